/*
 * Checks what each kind of track does to its target: rotation, active flag, bound custom property
 * and a target that does not exist. HintController puts all of them in one clip, next to an idle
 * state without a clip, and HintScene adds the child object that the clip's path names. Tests play
 * "hint", step the world and look at the objects, the bound callback or the log.
 */
#include <vector>

#include <gtest/gtest.h>
#include <glm/gtc/quaternion.hpp>

#include "animator_test_support.h"

namespace {

using AnimatorTests::AnimatorScene;
using Engine::AnimationClip;
using Engine::AnimatorController;
using Engine::TrackKey;
using Engine::TrackProperty;

// A hint that fades in: it turns a quarter about y, shows the child "Panel/Glow" half a second
// in and fills a bar.
std::shared_ptr<AnimatorController> HintController() {
    auto hint = std::make_shared<AnimationClip>("hint");
    hint->AddTrack(TrackKey{"Panel", TrackProperty::LOCAL_ROTATION, {}})
        .Add(0.0f, glm::quat(1, 0, 0, 0))
        .Add(1.0f, glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
    hint->AddTrack(TrackKey{"Panel/Glow", TrackProperty::ACTIVE, {}})
        .Add(0.0f, false)
        .Add(0.5f, true);
    hint->AddTrack(TrackKey{"Panel", TrackProperty::CUSTOM, "fill"})
        .Add(0.0f, 0.0f)
        .Add(1.0f, 1.0f);
    // No object has this name, so the track is there to provoke a warning.
    hint->AddTrack(TrackKey{"Missing", TrackProperty::LOCAL_SCALE, {}}).Add(0.0f, glm::vec3(2));
    auto controller = std::make_shared<AnimatorController>("hint");
    // Added first, so scenes start here and nothing is animated until a test plays "hint".
    controller->AddState("idle", nullptr);
    controller->AddState("hint", hint);
    return controller;
}

// "Glow" is created after the base has already added the animator, so the path "Panel/Glow" can
// only be resolved later than that.
struct HintScene : AnimatorScene {
    HintScene() : AnimatorScene(HintController()), glow(world.Create("Glow", &panel)) {}
    Engine::SceneObject& glow;
};

TEST(AnimatorTracks, DriveRotationActiveFlagAndBoundProperty) {
    HintScene scene;
    std::vector<float> fills;
    // The binding has to come before Play, because Play already applies the first pose and
    // delivers the value at time 0.
    scene.animator.BindProperty("Panel", "fill", [&](float value) { fills.push_back(value); });
    scene.animator.Play("hint");
    EXPECT_FALSE(scene.glow.ActiveSelf());

    scene.world.StepSeconds(0.5f, 0.25f);
    const glm::quat rotation = scene.panel.GetTransform().LocalRotation();
    EXPECT_NEAR(glm::degrees(glm::angle(rotation)), 45.0f, 1e-2f);
    EXPECT_TRUE(scene.glow.ActiveSelf());
    // One value comes from Play and one from each of the two frames: 0, 0.25 and 0.5. The
    // assertion stops the test before back() could be called on an empty vector.
    ASSERT_EQ(fills.size(), 3u);
    EXPECT_FLOAT_EQ(fills.back(), 0.5f);
}

TEST(AnimatorTracks, MissingTargetsAndBindingsWarnOnceAndAnimateTheRest) {
    HintScene scene;
    scene.animator.Play("hint");
    scene.world.Step(5);
    // Five frames, but only two warnings: one for the missing object and one for "fill", which
    // this test leaves unbound.
    EXPECT_EQ(scene.world.log.Count(Engine::LogLevel::Warning), 2u);
    EXPECT_TRUE(scene.world.log.Contains(Engine::LogLevel::Warning, "'Missing'"));
    EXPECT_TRUE(scene.world.log.Contains(Engine::LogLevel::Warning, "'fill'"));
    EXPECT_GT(glm::angle(scene.panel.GetTransform().LocalRotation()), 0.0f);
}

// A position set by hand survives, since a state without a clip writes no pose. Such a state
// reports a normalized time of 1.
TEST(AnimatorTracks, StateWithoutClipLeavesTheSceneAlone) {
    HintScene scene;
    scene.panel.GetTransform().LocalPosition(glm::vec3(3, 0, 0));
    scene.world.Step(3);
    EXPECT_EQ(scene.animator.GetCurrentStateName(), "idle");
    EXPECT_FLOAT_EQ(scene.PanelX(), 3.0f);
    EXPECT_FLOAT_EQ(scene.Normalized(), 1.0f);
}

// Both roots have a child called "Panel", and each animator looks up paths below its own root. The
// second animator stays in "idle", so its panel must not turn although the controller and its
// clips are shared.
TEST(AnimatorTracks, AnimatorsSharingAControllerKeepTheirPosesApart) {
    HintScene scene;
    Engine::SceneObject& otherRoot = scene.world.Create("OtherRoot");
    Engine::SceneObject& otherPanel = scene.world.Create("Panel", &otherRoot);
    otherRoot.AddComponent<Engine::Animator>(scene.controller);
    scene.animator.Play("hint");
    scene.world.Step(1, 0.5f);
    EXPECT_GT(glm::angle(scene.panel.GetTransform().LocalRotation()), 0.1f);
    EXPECT_FLOAT_EQ(glm::angle(otherPanel.GetTransform().LocalRotation()), 0.0f);
}

}  // namespace
