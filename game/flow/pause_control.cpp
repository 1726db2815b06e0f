/*
 * Stops the world's clock behind a panel and starts it again. Key presses or a lost focus seen in
 * OnUpdate, or a call from outside, lead to Pause or Resume. `paused_` turns a repeated call into
 * nothing, and `timeScale_` carries the speed found at the pause over to the resume.
 */
#include "game/flow/pause_control.h"

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "game/grid/slot_grabber.h"

namespace Game {

void PauseControl::Pause() {
    // A second pass would store the 0 set below in `timeScale_`, and Resume would then leave time
    // standing.
    if (paused_)
        return;
    if (SlotGrabber* hand = grabber.TryGet())
        hand->PutBack();
    paused_ = true;
    timeScale_ = World().Time().TimeScale();
    World().Time().TimeScale(0.0f);
    World().Pause(true);
    if (Engine::SceneObject* shown = panel.TryGet())
        shown->SetActive(true);
    onPause.Invoke();
}

void PauseControl::Resume() {
    if (!paused_)
        return;
    paused_ = false;
    World().Time().TimeScale(timeScale_);
    World().Pause(false);
    if (Engine::SceneObject* shown = panel.TryGet())
        shown->SetActive(false);
    onResume.Invoke();
}

void PauseControl::Quit() {
    // Returns at once when not paused, so onQuit is raised either way.
    Resume();
    onQuit.Invoke();
}

void PauseControl::OnUpdate() {
    const Engine::Input& input = Engine::Input::Of(World());
    if (input.GetKeyDown(Engine::Key::Escape) ||
        input.GetGamepadButtonDown(Engine::GamepadButton::Start)) {
        if (paused_)
            Resume();
        else
            Pause();
    } else if (input.FocusLost()) {
        Pause();
    }
}

// A scene that goes while paused must not leave the world's clock standing.
void PauseControl::OnDestroyed() {
    if (paused_)
        World().Time().TimeScale(timeScale_);
}

}  // namespace Game
