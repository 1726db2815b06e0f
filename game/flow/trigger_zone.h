#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"

namespace Game {

/// Turns a trigger volume into bound events for colliders of one tag.
class TriggerZone : public Engine::Component {
public:
    bool isActive = true;
    std::string targetTag;
    Engine::Event onEnter;
    Engine::Event onExit;
    float enterScale = 1.0f;
    float exitScale = 3.0f;

    void OnTriggerEntered(Engine::Collider& other) override;
    void OnTriggerLeft(Engine::Collider& other) override;
    void EnterScale();
    void ExitScale();
};

}  // namespace Game
