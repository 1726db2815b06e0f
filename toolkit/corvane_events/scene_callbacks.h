#pragma once

#include "engine/core/component.h"
#include "engine/core/event.h"

namespace Corvane::Events {

/// Relays engine moments of its object to bound events; the other collider or the collision
/// is not passed on.
class SceneCallbacks : public Engine::Component {
public:
    Engine::Event onStart;
    Engine::Event onTriggerEnter;
    Engine::Event onTriggerExit;
    Engine::Event onCollisionEnter;
    Engine::Event onCollisionExit;

    void OnStart() override;
    void OnTriggerEntered(Engine::Collider& other) override;
    void OnTriggerLeft(Engine::Collider& other) override;
    void OnCollisionBegan(Engine::Collision& collision) override;
    void OnCollisionEnded(Engine::Collision& collision) override;
};

}  // namespace Corvane::Events
