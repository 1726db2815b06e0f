#pragma once

#include <string_view>

#include "engine/core/ref.h"
#include "engine/core/scene.h"
#include "engine/input/joystick.h"
#include "engine/ui/button.h"
#include "game/characters/characters.h"
#include "game/flow/transition_events.h"
#include "game/flow/trigger_zone.h"
#include "game/grid/grid_spacer.h"
#include "game/spawning/enemy_spawner.h"
#include "toolkit/gui/gdpr_control.h"

namespace App {

/// The parts of the game scene that a player looks at and presses, found in a loaded scene.
struct GameParts {
    Engine::Ref<Game::GridSpacer> grid;
    Engine::Ref<Engine::Button> buyFood;
    Engine::Ref<Engine::Button> buyDrink;
    Engine::Ref<Engine::Button> action;
    Engine::Ref<Game::TransitionEvents> cycle;
    Engine::Ref<Engine::Joystick> joystick;
    Engine::Ref<Game::Characters> player;
    Engine::Ref<Game::EnemySpawner> spawner;
    Engine::Ref<Game::TriggerZone> finish;
    /// The settings: the cog that opens the panel, one of its toggles and its close button.
    /// A scene without them still plays.
    Engine::Ref<Engine::Button> settingsOpen;
    Engine::Ref<Engine::Button> settingsToggle;
    Engine::Ref<Engine::Button> settingsClose;
    /// The victory screen's button that begins the next loop; optional as the settings are.
    Engine::Ref<Engine::Button> victoryNext;

    /// Every part the game needs found and still alive.
    bool Complete() const;
};

/// The consent dialog's parts: its control, the toggle row and the confirm button.
struct ConsentParts {
    Engine::Ref<Veltro::GUI::GdprControl> control;
    Engine::Ref<Engine::Button> toggle;
    Engine::Ref<Engine::Button> ok;

    bool Complete() const;
    /// The dialog is up and waiting for the player.
    bool Shown() const;
};

/// Looks the game scene's parts up in `scene`: the shop's buttons by their captions ("Buy food",
/// "Buy drink", "FIGHT!"), the finish as the trigger zone of the object "Finish", the settings
/// as "Settings Button", "Vibration Toggle" and "Settings Close", the victory screen's button as
/// "Victory Next", the rest by component type.
/// Missing parts stay empty.
GameParts FindGameParts(const Engine::Scene& scene);

/// Looks the consent dialog up in `scene` through its GdprControl: the OK button is its
/// `okButton`, the toggle the button that holds its `acceptImage`.
ConsentParts FindConsentParts(const Engine::Scene& scene);

/// The first T anywhere in `scene`, active or not; nullptr when none.
template <class T>
T* FindInScene(const Engine::Scene& scene) {
    for (const Engine::SceneObject* root : scene.Roots()) {
        if (T* found = root->GetComponentInChildren<T>(true))
            return found;
    }
    return nullptr;
}

/// The first object in `scene`, depth first, whose name starts with `prefix`; nullptr when none.
Engine::SceneObject* FindByPrefix(const Engine::Scene& scene, std::string_view prefix);

}  // namespace App
