#pragma once

#include "app/scenes/settings_panel.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "game/flow/pause_control.h"

namespace Game {
class SlotGrabber;
}

namespace App {

/// The pause button, the panel it opens and the control that stops the world meanwhile.
struct PausePanel {
    /// The pause buttons of the two phases: in the merge phase's top left corner, and at the top
    /// in the middle of the arena, between the energy and the money.
    Engine::Button& openInMerge;
    Engine::Button& openInArena;
    /// The panel's root; shown while paused.
    Engine::SceneObject& panel;
    Engine::Button& resume;
    /// Opens the settings over the pause; closing them comes back to the pause.
    Engine::Button& settings;
    /// Opens the collection over the pause; closing it comes back to the pause.
    Engine::Button& collection;
    /// Ends the game; none in a browser, where a page is left by its tab.
    Engine::Button* quit;
    Game::PauseControl& control;
};

/// Adds a pause button to each phase's interface root and the pause panel on `canvas`, drawn over
/// everything made before. The settings panel moves onto `canvas` itself, so that it can be
/// opened from the arena's pause too.
PausePanel AddPausePanel(Engine::SceneObject& canvas, Engine::SceneObject& mergeRoot,
                         Engine::SceneObject& arenaRoot, SettingsPanel& settings,
                         Game::SlotGrabber& grabber);

}  // namespace App
