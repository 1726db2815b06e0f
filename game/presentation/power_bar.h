#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/ui_text.h"
#include "toolkit/ui/progress_bar_2_layer.h"

namespace Game {

class LevelSettings;
class PlayerStats;
class SlotGrabber;

/// Shows the grid's power in the merge phase: the energy the grid's items carry into the arena,
/// as a label "ENERGY 12" and a bar filled against the hit points of the current level's toughest
/// enemy, so that a full bar fells every enemy of the level with one shot.
class PowerBar : public Engine::Component {
public:
    /// The bar's scale when no level can be read.
    static constexpr std::int64_t kFallbackTarget = 64;

    PlayerStats* stats = nullptr;
    LevelSettings* levels = nullptr;
    /// Its held item still counts, so that the bar holds steady during a drag.
    Engine::Ref<SlotGrabber> grabber;
    Engine::Ref<Veltro::UI::ProgressBar_2Layer> bar;
    Engine::Ref<Engine::UiText> label;

    /// The grid's worth with the held item added.
    std::int64_t Power() const;
    /// The most hit points of any enemy of the current level, else kFallbackTarget.
    std::int64_t Target() const;

    /// Shows a change of power or target: the first at once, later ones animated.
    void OnUpdate() override;

private:
    void Show(std::int64_t power, std::int64_t target);

    std::int64_t shownPower_ = -1;
    std::int64_t shownTarget_ = -1;
};

}  // namespace Game
