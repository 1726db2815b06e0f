#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/ui/ui_rect.h"

namespace App {

/// A short shower of paper bits falling over a screen as it is shown: each bit starts above the
/// top at its own place across, sways as it falls and is gone after `kSeconds`. The bits' places
/// come from their index, not from the world's random numbers, so a seeded run plays the same with
/// or without it.
class Confetti : public Engine::Component {
public:
    static constexpr float kSeconds = 2.6f;
    static constexpr int kBits = 48;

    std::vector<Engine::Ref<Engine::UiRect>> bits;

    bool Falling() const { return elapsed_ < kSeconds; }

    void OnEnabled() override;
    void OnUpdate() override;

private:
    void Place(std::size_t bit);
    void ShowBits(bool shown);
    float elapsed_ = kSeconds;
};

/// The confetti over `screen` (which covers the window), falling each time the screen is shown.
Confetti& AddConfetti(Engine::SceneObject& screen);

}  // namespace App
