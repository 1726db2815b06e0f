#include "game/pickups/pickup_support.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/transform.h"
#include "game/characters/characters.h"
#include "toolkit/pooling/object_pooling.h"

namespace Game::PickupSupport {

Engine::Ref<Engine::Transform> PlayerTransform() {
    return Characters::playerInstance->myTransform;
}

void CloneEffect(const Engine::Template& effect, const Engine::Transform& at) {
    // A pickup made without the usual root-and-child shape has no grandparent; its effect then
    // lands at the top of the scene.
    Engine::Transform* parent = at.Parent();
    Engine::Transform* holder = parent ? parent->Parent() : nullptr;
    Halvorn::ObjectPooling::ObjectPooling::Instantiate(effect, at.Position(),
                                                       glm::quat(1.0f, 0.0f, 0.0f, 0.0f), holder);
}

}  // namespace Game::PickupSupport
