#pragma once

#include "engine/core/ref.h"

namespace Engine {
class Template;
class Transform;
}  // namespace Engine

namespace Game {

/// What the two pickups share besides their flight.
namespace PickupSupport {

/// The player character's transform. Throws Engine::MissingReferenceError when there is no
/// player.
Engine::Ref<Engine::Transform> PlayerTransform();

/// Clones a collect effect through the pool where `at` stands, unturned, under the parent of
/// `at`'s parent: the object that holds the dropped pickups.
void CloneEffect(const Engine::Template& effect, const Engine::Transform& at);

}  // namespace PickupSupport
}  // namespace Game
