#pragma once

#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/animation/animation_clip.h"
#include "engine/animation/animator.h"
#include "engine/animation/animator_controller.h"
#include "support/test_world.h"

namespace AnimatorTests {

/// A clip moving the object "Panel" along x from `fromX` to `toX` over `length` seconds.
inline std::shared_ptr<Engine::AnimationClip> SlideClip(const std::string& name, float fromX,
                                                        float toX, float length = 1.0f,
                                                        bool loop = false) {
    auto clip = std::make_shared<Engine::AnimationClip>(name, loop);
    clip->AddTrack(Engine::TrackKey{"Panel", Engine::TrackProperty::LOCAL_POSITION, {}})
        .Add(0.0f, glm::vec3(fromX, 0, 0))
        .Add(length, glm::vec3(toX, 0, 0));
    clip->Length(length);
    return clip;
}

/// An object "Root" with a child "Panel" and an animator on the root, in a headless world.
struct AnimatorScene {
    explicit AnimatorScene(std::shared_ptr<Engine::AnimatorController> controller)
        : controller(std::move(controller)),
          root(world.Create("Root")),
          panel(world.Create("Panel", &root)),
          animator(root.AddComponent<Engine::Animator>(this->controller)) {}

    float PanelX() const { return panel.GetTransform().LocalPosition().x; }
    float Normalized() const { return animator.GetCurrentStateInfo().normalizedTime; }

    std::shared_ptr<Engine::AnimatorController> controller;
    TestSupport::TestWorld world;
    Engine::SceneObject& root;
    Engine::SceneObject& panel;
    Engine::Animator& animator;
};

}  // namespace AnimatorTests
