#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace Engine {
class UiImage;
}  // namespace Engine

namespace Game {

/// The fill image that shows the share of the level's enemies still to kill. Its object hides
/// itself at creation; the scene shows it.
class EnemyProgressBar : public Engine::Component {
public:
    /// The bar the spawner feeds; reset with the process-wide state.
    static inline Engine::Ref<EnemyProgressBar> Instance;

    Engine::Ref<Engine::UiImage> image;

    /// Sets the fill amount to `value` clamped to [0, 1]; a value that is not a number empties
    /// the bar. Throws Engine::MissingReferenceError without an image.
    void UpdateProgress(float value);

    void OnCreate() override;
};

}  // namespace Game
