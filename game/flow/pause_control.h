#pragma once

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"

namespace Game {

class SlotGrabber;

/// Pauses and resumes the play: while paused the world's time stands (physics, tweens on scaled
/// time, animation and every timer of the game), its music and sounds hold their place, and the
/// pause panel shows. Escape (the Back key on a phone) and a gamepad's Start open the panel and
/// close it again; losing the focus, being minimised or going to the background only pause. The
/// world's pause steps run on both changes, so the merge phase saves when it is paused.
class PauseControl : public Engine::Component {
public:
    /// Shown while paused.
    Engine::Ref<Engine::SceneObject> panel;
    /// An item held in the grid goes back to its slot before the pause, so that the save holds it.
    Engine::Ref<SlotGrabber> grabber;
    Engine::Event onPause;
    Engine::Event onResume;
    /// Raised by Quit, for the application to end.
    Engine::Event onQuit;

    bool Paused() const { return paused_; }
    void Pause();
    void Resume();
    /// Resumes the world, so that leaving saves and sounds as usual, then asks the application to
    /// end.
    void Quit();

    void OnUpdate() override;
    void OnDestroyed() override;

private:
    bool paused_ = false;
    float timeScale_ = 1.0f;
};

}  // namespace Game
