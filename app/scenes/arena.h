#pragma once

#include <cstdint>

#include <glm/glm.hpp>

#include "app/scenes/content.h"
#include "app/scenes/player_character.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"

namespace Engine {
class WorldText;
}

namespace Game {
class EnemySpawner;
class TriggerZone;
}  // namespace Game

namespace App {

/// Half the side of the walled, square arena round the world's origin.
inline constexpr float kArenaHalf = 25.0f;
/// Where the player starts and is put back after every fight.
inline constexpr glm::vec3 kPlayerStart{0.0f, 0.0f, -12.0f};
/// Enemies come out this far from the player and no farther, and every one of them is after the
/// player from the start: one who stands still is found by the whole crowd at once, but only after
/// some seconds of their walk. They see only a little beyond where they come out, so one who walks
/// off towards a few leaves the rest behind waiting, and meets the crowd a few at a time.
inline constexpr float kSpawnNearest = 10.0f;
inline constexpr float kSpawnFarthest = 15.0f;
inline constexpr float kEnemyDetectDistance = 15.5f;
/// Seconds after a fight begins before the first enemy comes out: with the walk in from the spawn
/// ring, one who stands still meets the first crowd some eight seconds in, not sooner.
inline constexpr float kOpeningCalm = 4.0f;
/// Enemies out at once in the first loop; later loops add to it (the level settings' content).
inline constexpr std::int32_t kActiveLimit = 15;
/// The exit that opens once a level is cleared.
inline constexpr glm::vec3 kFinishPosition{0.0f, 0.0f, 14.0f};

/// The arena's parts that the phase cycle switches and the application watches.
struct Arena {
    PlayerCharacter player;
    Game::EnemySpawner& spawner;
    /// Hidden until a level is cleared; walking into it leaves the arena.
    Game::TriggerZone& finish;
    /// "EXIT" over the finish's flag.
    Engine::WorldText& exitLabel;
};

/// The ground, its walls, the player's character, the enemy spawner with its drops and the
/// finish zone.
Arena AddArena(Engine::Scene& scene, Content& content, Engine::Joystick& joystick);

}  // namespace App
