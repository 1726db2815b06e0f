#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"

namespace Engine {
class UiText;
}  // namespace Engine

namespace Game {

class PlayerStats;

/// A label that shows one of the player's numbers as plain digits: refreshed on the number's
/// event, when enabled, and at its first frame, since the stats may be loaded by a creation step
/// that runs after the label was enabled.
class PlayerStatLabel : public Engine::Component {
public:
    PlayerStats* stats = nullptr;
    Engine::Ref<Engine::UiText> label;

    void OnCreate() override;
    void OnEnabled() override;
    void OnStart() override;
    void OnDestroyed() override;

protected:
    /// Which number it shows and the event that says it changed, named `type` in its errors.
    PlayerStatLabel(const char* type, std::int32_t PlayerStats::*shown,
                    Engine::Event PlayerStats::*changed);

    void Refresh();

private:
    const char* type_;
    std::int32_t PlayerStats::*shown_;
    Engine::Event PlayerStats::*changed_;
    Engine::Subscription onChanged_;
};

}  // namespace Game
