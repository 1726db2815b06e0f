#pragma once

#include <cstddef>
#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"

namespace TestSupport {

/// A shared log of "label:Hook" strings, in the order the hooks ran.
class Recorder {
public:
    // Built in place: moving a temporary string in draws a false GCC 12 -O3 -Warray-bounds.
    void Add(std::string_view entry) { entries_.emplace_back(entry); }
    const std::vector<std::string>& Entries() const { return entries_; }
    /// The entries of the given hooks only ("OnCreate", "OnEnabled", ...), in order.
    std::vector<std::string> Only(std::initializer_list<std::string_view> hooks) const;
    /// The entries without the per-frame hooks (OnUpdate, OnAfterUpdate, OnPhysicsStep).
    std::vector<std::string> WithoutFrames() const;
    std::size_t Count(std::string_view entry) const;
    void Clear() { entries_.clear(); }

private:
    std::vector<std::string> entries_;
};

/// A component that records every lifecycle hook as "label:Hook" and can run an action when a
/// hook fires (after recording it), to change the world from inside a step.
class RecordingComponent : public Engine::Component {
public:
    using Action = std::function<void(RecordingComponent&)>;

    RecordingComponent(Recorder& recorder, std::string label);

    /// Runs `action` each time `hook` fires ("OnStart", "OnUpdate", ...).
    RecordingComponent& At(const std::string& hook, Action action);
    const std::string& Label() const { return label_; }

    void OnCreate() override { Hit("OnCreate"); }
    void OnEnabled() override { Hit("OnEnabled"); }
    void OnStart() override { Hit("OnStart"); }
    void OnUpdate() override { Hit("OnUpdate"); }
    void OnAfterUpdate() override { Hit("OnAfterUpdate"); }
    void OnPhysicsStep() override { Hit("OnPhysicsStep"); }
    void OnDisabled() override { Hit("OnDisabled"); }
    void OnDestroyed() override { Hit("OnDestroyed"); }
    void OnPauseChanged(bool paused) override { Hit(paused ? "OnPaused" : "OnResumed"); }

private:
    void Hit(const char* hook);

    Recorder& recorder_;
    std::string label_;
    std::map<std::string, Action, std::less<>> actions_;
};

}  // namespace TestSupport
