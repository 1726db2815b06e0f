/*
 * Drives an AnimatorUtility inside a simulated world and checks its effects on three things: the
 * Animator on the same object, the scene object it targets, and its own event. The fixture builds
 * a character carrying both components and a separate door as the target, so a test calls the
 * utility and reads the result from the animator or the door. The last test builds a bare object
 * instead, to pin down what happens when neither animator nor target is there.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/animation/animation_clip.h"
#include "engine/animation/animator.h"
#include "engine/animation/animator_controller.h"
#include "engine/core/ref.h"
#include "support/test_world.h"
#include "toolkit/glue/animator_utility.h"

namespace {

std::shared_ptr<Engine::AnimatorController> Controller() {
    auto controller = std::make_shared<Engine::AnimatorController>("utility");
    for (const char* name : {"idle", "run"}) {
        auto clip = std::make_shared<Engine::AnimationClip>(name);
        clip->Length(1.0f);
        controller->AddState(name, clip);
    }
    controller->AddBool("enabled");
    return controller;
}

class AnimatorUtilityTest : public ::testing::Test {
protected:
    // Members are initialised in declaration order, so the world exists before the objects are
    // created from it, and the animator is added to the character before the utility.
    AnimatorUtilityTest()
        : object(world.Create("Character")),
          animator(object.AddComponent<Engine::Animator>(Controller())),
          utility(object.AddComponent<AnimatorUtility>()),
          target(world.Create("Door")) {
        utility.target = Engine::Ref<Engine::SceneObject>(target);
    }

    // Declared first so that it is destroyed last; the members below are plain references to
    // objects created in it.
    TestSupport::TestWorld world;
    Engine::SceneObject& object;
    Engine::Animator& animator;
    AnimatorUtility& utility;
    Engine::SceneObject& target;
};

TEST_F(AnimatorUtilityTest, SetsBoolParametersOfItsOwnAnimator) {
    utility.SetBoolTrue("enabled");
    EXPECT_TRUE(animator.GetBool("enabled"));
    utility.SetBoolFalse("enabled");
    EXPECT_FALSE(animator.GetBool("enabled"));
}

TEST_F(AnimatorUtilityTest, PlaysAStateFromItsStart) {
    world.Step(30);
    utility.Play("run");
    EXPECT_EQ(animator.GetCurrentStateName(), "run");
    EXPECT_FLOAT_EQ(animator.GetCurrentStateInfo().normalizedTime, 0.0f);
    // Lets "run" advance, so the zero time checked below can only come from a restart.
    world.Step(30);
    utility.Play("run");
    EXPECT_FLOAT_EQ(animator.GetCurrentStateInfo().normalizedTime, 0.0f) << "restarts";
}

TEST_F(AnimatorUtilityTest, DisablesEnablesAndDestroysItsTarget) {
    utility.SceneObjectDisable();
    EXPECT_FALSE(target.ActiveSelf());
    utility.SceneObjectEnable();
    EXPECT_TRUE(target.ActiveSelf());
    // Taken before the destruction, because the plain reference target must not be used
    // afterwards, while a Ref can be asked whether its object still exists.
    const Engine::Ref<Engine::SceneObject> door(target);
    utility.SceneObjectDestroy();
    world.Step();
    EXPECT_FALSE(door);
    // The utility's own reference to the door is dead by now, and using it throws.
    EXPECT_THROW(utility.SceneObjectEnable(), Engine::MissingReferenceError);
}

TEST_F(AnimatorUtilityTest, TriggerEventRaisesItsEvent) {
    int raised = 0;
    utility.onTriggerEvent.AddPersistentListener([&] { ++raised; });
    utility.TriggerEvent();
    EXPECT_EQ(raised, 1);
}

TEST(AnimatorUtilityAlone, WithoutAnAnimatorTheAnimatorOperationsThrow) {
    TestSupport::TestWorld world;
    // No Animator is added and target is left unset, so both kinds of operation fail with the same
    // error type.
    AnimatorUtility& utility = world.Create("Bare").AddComponent<AnimatorUtility>();
    EXPECT_THROW(utility.SetBoolTrue("enabled"), Engine::MissingReferenceError);
    EXPECT_THROW(utility.Play("run"), Engine::MissingReferenceError);
    EXPECT_THROW(utility.SceneObjectDestroy(), Engine::MissingReferenceError) << "no target";
}

}  // namespace
