/*
 * Writes each hook a component receives as one "label:Hook" string into a shared log, then runs
 * the action registered for that hook, if there is one. The filters compare only the hook part, so
 * they pick across all labels, and they return copies that leave the log as it was.
 */
#include "support/recording_component.h"

#include <algorithm>
#include <utility>

namespace TestSupport {

namespace {

// Searches from the right, so a label may itself hold colons: "a:b:OnStart" gives "OnStart". The
// result is a view into the entry and must not outlive it.
std::string_view HookOf(std::string_view entry) {
    const std::size_t colon = entry.rfind(':');
    return colon == std::string_view::npos ? entry : entry.substr(colon + 1);
}

}  // namespace

std::vector<std::string> Recorder::Only(std::initializer_list<std::string_view> hooks) const {
    std::vector<std::string> kept;
    for (const std::string& entry : entries_) {
        if (std::find(hooks.begin(), hooks.end(), HookOf(entry)) != hooks.end())
            kept.push_back(entry);
    }
    return kept;
}

std::vector<std::string> Recorder::WithoutFrames() const {
    std::vector<std::string> kept;
    for (const std::string& entry : entries_) {
        const std::string_view hook = HookOf(entry);
        if (hook != "OnUpdate" && hook != "OnAfterUpdate" && hook != "OnPhysicsStep")
            kept.push_back(entry);
    }
    return kept;
}

std::size_t Recorder::Count(std::string_view entry) const {
    return static_cast<std::size_t>(std::count(entries_.begin(), entries_.end(), entry));
}

RecordingComponent::RecordingComponent(Recorder& recorder, std::string label)
    : recorder_(recorder), label_(std::move(label)) {}

RecordingComponent& RecordingComponent::At(const std::string& hook, Action action) {
    // A second action for the same hook replaces the first.
    actions_[hook] = std::move(action);
    return *this;
}

void RecordingComponent::Hit(const char* hook) {
    recorder_.Add(label_ + ":" + hook);
    // The map's transparent comparator lets a string_view find its key without building a string.
    auto it = actions_.find(std::string_view(hook));
    if (it != actions_.end() && it->second)
        it->second(*this);
}

}  // namespace TestSupport
