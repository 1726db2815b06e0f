/*
 * Runs the change between the merge phase and the arena through one entry point, SetState. Each
 * entry cross-fades the animator, raises the phase's event and hands the live camera over by
 * priority. The two leaving states also save and start the music of the phase to come, so the
 * music changes during the transition and not after it. The start pose of the player is kept for
 * ResetPlayerPosition to restore.
 */
#include "game/flow/transition_events.h"

#include <stdexcept>

#include "engine/core/required.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "game/characters/characters.h"
#include "game/stats/player_stats.h"
#include "toolkit/music/music_manager.h"

namespace Game {

namespace {

struct Phase {
    const char* animatorState;
    bool leaving;
};

Phase PhaseOf(TransitionEvents::State state) {
    switch (state) {
        case TransitionEvents::State::GRID:
            return {"grid", false};
        case TransitionEvents::State::GRID_OUT:
            return {"grid_out", true};
        case TransitionEvents::State::SHOOT:
            return {"shoot", false};
        case TransitionEvents::State::SHOOT_OUT:
            return {"shoot_out", true};
    }
    // Reached only by a number cast to State that names none of the four.
    throw std::invalid_argument("TransitionEvents: unknown state");
}

}  // namespace

void TransitionEvents::OnStart() {
    // Set before SetState, which compares currentCam with the new camera and may lower its
    // priority.
    currentCam = gridCam;
    const Engine::Transform& player = *Characters::playerInstance->myTransform;
    playerPos = player.Position();
    playerRot = player.Rotation();
    SetState(State::GRID);
    // SetState starts music only for the leaving states, so the opening track has to be started
    // here.
    GridMusic();
    ResetPlayerPosition();
}

void TransitionEvents::SetState(State newState) {
    state = newState;
    const Phase phase = PhaseOf(newState);
    Engine::Ref<Engine::VirtualCamera> camera;
    switch (newState) {
        case State::GRID:
            camera = gridCam;
            break;
        case State::SHOOT:
            camera = playerCam;
            break;
        default:
            camera = TransitionCam;
            break;
    }
    animator->CrossFade(phase.animatorState, 0.0f);
    switch (newState) {
        case State::GRID:
            onGridStart.Invoke();
            break;
        case State::GRID_OUT:
            onGridOut.Invoke();
            break;
        case State::SHOOT:
            onShootingStart.Invoke();
            break;
        case State::SHOOT_OUT:
            onShootingOut.Invoke();
            break;
    }
    // Comes after the event, so whatever the listeners changed in the stats is there to be saved.
    if (phase.leaving) {
        // A save that fails (a full disk) is logged; the phase change goes on all the same.
        Stats().TrySave(newState == State::GRID_OUT ? "on leaving the merge phase"
                                                    : "on leaving the arena");
        if (newState == State::GRID_OUT) {
            ShootMusic();
        } else {
            GridMusic();
        }
    }
    // The new camera is raised before the old one is lowered, so there is no moment with both at
    // 0. When they are the same camera, as on the first entry to GRID, lowering it would undo the
    // raise, hence the check.
    camera->Priority(1);
    if (currentCam != camera)
        currentCam->Priority(0);
    currentCam = camera;
}

void TransitionEvents::PlayerEntered() {
    // Once the state is SHOOT_OUT, a repeated entry does nothing, so the arena is not left and
    // saved twice.
    if (state == State::SHOOT)
        SetState(State::SHOOT_OUT);
}

void TransitionEvents::ResetPlayerPosition() {
    Engine::Transform& player = *Characters::playerInstance->myTransform;
    player.Position(playerPos);
    player.Rotation(playerRot);
}

void TransitionEvents::OnPauseChanged(bool paused) {
    // Only the merge phase saves here, on pause and again on resume; the other states leave the
    // stats unsaved until a phase is left.
    if (state == State::GRID)
        Stats().TrySave(paused ? "on pause" : "on resume");
}

PlayerStats& TransitionEvents::Stats() const {
    return Engine::Required(stats, "TransitionEvents", Object(), "PlayerStats");
}

void TransitionEvents::PlayRandom(const std::vector<const Engine::AudioClip*>& tracks) {
    const int index = World().Random().Range(0, static_cast<int>(tracks.size()));
    // An empty list is a scene error: the choice fails as a read out of range would.
    const Engine::AudioClip* track = tracks.at(static_cast<std::size_t>(index));
    MusicManager::Instance->NextClip(track);
}

}  // namespace Game
