#pragma once

#include <deque>
#include <glm/vec2.hpp>

#include "app/pilot/arena_pilot.h"
#include "engine/camera/camera.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/input/input_state.h"
#include "engine/input/joystick.h"
#include "engine/ui/button.h"
#include "game/characters/characters.h"
#include "game/flow/transition_events.h"
#include "game/flow/trigger_zone.h"
#include "game/grid/grid_spacer.h"
#include "game/spawning/enemy_spawner.h"

namespace App {

/// A built-in player for runs with no person: it plays through the same input a person gives,
/// tapping the shop's buttons, dragging equal items onto each other on screen, tapping the
/// action button when nothing is left to buy or merge, and in the arena holding the on-screen
/// joystick in the direction the ArenaPilot chooses.
class Bot : public Engine::Component {
public:
    Engine::Ref<Game::GridSpacer> grid;
    Engine::Ref<Engine::Button> buyFood;
    Engine::Ref<Engine::Button> buyDrink;
    Engine::Ref<Engine::Button> action;
    Engine::Ref<Game::TransitionEvents> cycle;
    Engine::Ref<Engine::Joystick> joystick;
    Engine::Ref<Game::Characters> player;
    Engine::Ref<Game::EnemySpawner> spawner;
    Engine::Ref<Game::TriggerZone> finish;
    /// Frames to wait between two actions, so that a person could follow.
    int pause = 8;

    void OnUpdate() override;

    /// What the pilot is shown of the arena this frame.
    ArenaView ViewArena() const;

private:
    struct Step {
        glm::vec2 pixel;
        bool down = false;
        bool up = false;
    };

    bool InArena() const;
    void PlayGrid();
    void PlayArena();
    void ReleaseStick();
    bool PlanMerge();
    bool PlanPurchase();
    bool PlanAction();
    void Tap(glm::vec2 pixel);
    void Drag(glm::vec2 from, glm::vec2 to);
    glm::vec2 SlotPixel(std::size_t slot) const;

    std::deque<Step> steps_;
    Engine::InputState state_;
    ArenaPilot pilot_;
    int waiting_ = 0;
    int purchases_ = 0;
    bool holding_ = false;
};

/// A plain steer for a pilot-less arena: towards the finish once shown, else at the nearest
/// enemy or pickup while keeping a few units off the nearest chaser. x along world x, y along z.
glm::vec2 SteerFallback(const ArenaView& view);

}  // namespace App
