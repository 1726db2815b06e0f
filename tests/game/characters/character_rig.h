#pragma once

#include <cmath>
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/animation/animation_clip.h"
#include "engine/animation/animator.h"
#include "engine/animation/animator_controller.h"
#include "engine/core/scene_object.h"
#include "engine/physics/body.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "game/characters/characters.h"
#include "game/characters/input_interface.h"
#include "game/characters/state_animation.h"
#include "support/test_world.h"

namespace CharacterTests {

/// An input source whose direction the test sets.
class ScriptedInput : public Engine::Component, public Game::InputInterface {
public:
    glm::vec2 GetDirection() override { return direction; }
    glm::vec2 direction{0.0f};
};

/// The animator states a character's StateAnimation fades between, each a looping one-second
/// clip, with "idle" as the default.
inline std::shared_ptr<Engine::AnimatorController> CharacterController() {
    auto controller = std::make_shared<Engine::AnimatorController>("Character");
    for (const char* name : {"idle", "run", "runBack", "walkZombi"}) {
        auto clip = std::make_shared<Engine::AnimationClip>(name, true);
        clip->Length(1.0f);
        controller->AddState(name, clip);
    }
    return controller;
}

/// What a character is built from; the defaults are a player without animation.
struct CharacterOptions {
    bool isEnemy = false;
    bool withBody = true;
    bool withInput = true;
    bool withAnimation = false;
    bool useGravity = false;
    glm::vec3 position{0.0f};
};

/// A character's parts, in the order the game's scenes add them.
struct CharacterParts {
    Engine::SceneObject* object = nullptr;
    Engine::Body* body = nullptr;
    ScriptedInput* input = nullptr;
    Game::Characters* character = nullptr;
    Engine::Animator* animator = nullptr;
    Game::StateAnimation* animation = nullptr;

    Engine::Transform& Transform() const { return object->GetTransform(); }
    float HeadingDegrees() const {
        const glm::vec3 f = Transform().Forward();
        return glm::degrees(std::atan2(f.x, f.z));
    }
};

/// A headless world with physics in which characters are built inactive, so that every part is
/// in place when the character's creation step runs.
class CharacterRig {
public:
    CharacterRig() : physics(world.World().AddSystem<Engine::PhysicsWorld>()) {}

    /// Builds the character; `beforeCreation` may adjust the parts (subscribe, set fields) before
    /// the object is activated and the creation steps run.
    template <class F>
    CharacterParts Build(const CharacterOptions& options, F beforeCreation) {
        CharacterParts parts;
        parts.object = &world.Create(options.isEnemy ? "Enemy" : "Player");
        parts.object->SetActive(false);
        parts.object->GetTransform().Position(options.position);
        AddParts(parts, options);
        beforeCreation(parts);
        parts.object->SetActive(true);
        return parts;
    }
    CharacterParts Build(const CharacterOptions& options = {}) {
        return Build(options, [](CharacterParts&) {});
    }

    /// Sets the fixed-step length and runs `steps` frames of exactly one step each.
    void StepPhysics(int steps, float stepLength = 0.02f) {
        world.World().Time().FixedDeltaTime(stepLength);
        world.Step(steps, stepLength);
    }

    TestSupport::TestWorld world;
    Engine::PhysicsWorld& physics;
    std::shared_ptr<Engine::AnimatorController> controller = CharacterController();

private:
    void AddParts(CharacterParts& parts, const CharacterOptions& options) {
        if (options.withBody) {
            parts.body = &parts.object->AddComponent<Engine::Body>();
            parts.body->FreezeRotation(true);
            parts.body->useGravity = options.useGravity;
            parts.object->AddComponent<Engine::Collider>().SetCapsule(0.3f, 1.8f, {0, 0.9f, 0});
        }
        if (options.withInput)
            parts.input = &parts.object->AddComponent<ScriptedInput>();
        parts.character = &parts.object->AddComponent<Game::Characters>();
        parts.character->isEnemy = options.isEnemy;
        if (options.withAnimation) {
            parts.animator = &parts.object->AddComponent<Engine::Animator>(controller);
            parts.animation = &parts.object->AddComponent<Game::StateAnimation>();
            parts.animation->animator = Engine::Ref<Engine::Animator>(*parts.animator);
        }
    }
};

}  // namespace CharacterTests
