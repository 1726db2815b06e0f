#pragma once

#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/camera/virtual_camera.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"

namespace Engine {
class AudioClip;
}

namespace Game {

class PlayerStats;

/// The cycle of the two phases on one scene: which camera is live, the presentation animator's
/// state, the music of each phase, and the saves when a phase is left. The scene's wiring decides
/// when a phase ends; this component only enters the phase it is told.
class TransitionEvents : public Engine::Component {
public:
    enum class State : std::int32_t { GRID = 0, GRID_OUT = 1, SHOOT = 2, SHOOT_OUT = 3 };

    Engine::Ref<Engine::VirtualCamera> playerCam;
    Engine::Ref<Engine::VirtualCamera> gridCam;
    Engine::Ref<Engine::VirtualCamera> TransitionCam;
    Engine::Ref<Engine::Animator> animator;
    std::vector<const Engine::AudioClip*> shootMusic;
    std::vector<const Engine::AudioClip*> gridMusic;
    PlayerStats* stats = nullptr;
    Engine::Event onShootingStart;
    Engine::Event onGridStart;
    Engine::Event onShootingOut;
    Engine::Event onGridOut;
    Engine::Ref<Engine::VirtualCamera> currentCam;
    glm::vec3 playerPos{0.0f};
    glm::quat playerRot{1.0f, 0.0f, 0.0f, 0.0f};
    State state = State::SHOOT_OUT;

    void OnStart() override;
    void OnPauseChanged(bool paused) override;

    /// Enters `newState`. The saves of the leaving phases are contained: a failed one is logged
    /// and the music and cameras still change.
    void SetState(State newState);
    void GridOut() { SetState(State::GRID_OUT); }
    void ShootOut() { SetState(State::SHOOT_OUT); }
    /// The player walked into the finish: leaves the arena, but only from the arena.
    void PlayerEntered();
    void ResetPlayerPosition();

private:
    void ShootMusic() { PlayRandom(shootMusic); }
    void GridMusic() { PlayRandom(gridMusic); }
    void PlayRandom(const std::vector<const Engine::AudioClip*>& tracks);
    /// `stats`; throws MissingReferenceError when it is not set.
    PlayerStats& Stats() const;
};

}  // namespace Game
