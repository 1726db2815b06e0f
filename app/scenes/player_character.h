#pragma once

#include "app/scenes/content.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"

namespace Engine {
class Animator;
class Joystick;
class Transform;
}  // namespace Engine

namespace Game {
class Characters;
class DirectionIndicator;
class GunSystem;
class TargetingSystem;
}  // namespace Game

namespace App {

/// The player's character and what it carries.
struct PlayerCharacter {
    Engine::SceneObject& object;
    Game::Characters& character;
    Game::TargetingSystem& targeting;
    Game::GunSystem& gun;
    Game::DirectionIndicator& indicator;
};

/// The chef the player runs under `joystick`: a physics character that aims and shoots by
/// itself, collects what its reach touches, shows sad particles when hurt and carries the arrow
/// that points at the last enemies or at `finish`. Tagged "Player".
PlayerCharacter AddPlayerCharacter(Engine::Scene& scene, Content& content,
                                   Engine::Joystick& joystick, Engine::Transform& finish,
                                   glm::vec3 start);

}  // namespace App
