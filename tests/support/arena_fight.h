#pragma once

#include <filesystem>

#include <glm/glm.hpp>

#include "tests/support/arena_rig.h"

namespace TestSupport {

/// A running fight in the shipped arena: `count` zombies at their shipped speed, all after a
/// player who walks a slow circle while the gun shoots them. Killed enemies drop money that flies
/// to the player, who walks to the nearest reward on the ground; enemies that touch the player run
/// off and come back; the spawner keeps `count` out, and the level holds so many that it does not
/// end within a measurement.
class ArenaFight {
public:
    ArenaFight(const std::filesystem::path& assetFolder, int count);

    /// Plays `frames` frames of the rig's length, turning the player's stick a little each frame.
    void Step(int frames = 1);
    /// The ring round the player in which enemies spawn, wide enough to hold the crowd.
    static float RingOuter(int count) { return count > 100 ? 23.0f : 15.0f; }

    ArenaRig rig;
    int Kills() const;

private:
    /// Where the nearest reward lies on the ground; y below 0 when there is none.
    glm::vec3 NearestReward() const;

    float heading_ = 0.0f;
    int frame_ = 0;
    glm::vec3 reward_{0.0f, -1.0f, 0.0f};
};

}  // namespace TestSupport
