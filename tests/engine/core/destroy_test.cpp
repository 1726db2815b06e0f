/*
 * Checks when destroyed objects and components really go and what their references do afterwards.
 * Destroy only marks its target; at the end of the frame the object, its children and their
 * components run their last steps and are freed, after which each Ref to them reads false and
 * throws when used. Recording components log the steps they run and can call a hook at a named
 * step, which lets the tests destroy or create objects in the middle of a frame. The last two
 * tests end the whole world instead.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

#include "support/test_world.h"

namespace {

using Engine::Component;
using Engine::MissingReferenceError;
using Engine::Ref;
using Engine::SceneObject;
using Engine::Transform;
using ::testing::ElementsAre;
using TestSupport::RecordingComponent;
using TestSupport::TestWorld;

class DestroyTest : public ::testing::Test {
protected:
    TestWorld t;
};

TEST_F(DestroyTest, IsDeferredToTheEndOfTheFrameThenEveryRefIsFalse) {
    SceneObject& target = t.Create("Target");
    RecordingComponent& targetComponent = t.AddRecorder(target, "T");
    SceneObject& child = t.Create("Child", &target);
    t.AddRecorder(child, "C");
    const Ref<SceneObject> targetRef = target;
    const Ref<SceneObject> childRef = child;
    const Ref<Transform> transformRef = target.GetTransform();
    const Ref<RecordingComponent> componentRef = targetComponent;

    bool aliveAfterDestroyCall = false;
    bool done = false;
    t.AddRecorder(t.Create("Killer"), "K").At("OnUpdate", [&](RecordingComponent& self) {
        // Lets the hook act once: in a later frame `target` would refer to a freed object.
        if (std::exchange(done, true))
            return;
        self.Scene().Destroy(target);
        // Read inside the same update, before the frame ends, to show that nothing has gone yet.
        aliveAfterDestroyCall = targetRef && childRef && componentRef;
    });
    t.Step();  // the Killer's first frame
    t.recorder.Clear();

    EXPECT_TRUE(aliveAfterDestroyCall);
    EXPECT_FALSE(targetRef);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(transformRef);
    EXPECT_FALSE(componentRef);
    // Using a dead reference throws instead of reaching freed memory.
    EXPECT_THROW(targetRef->Name(), MissingReferenceError);
    EXPECT_THROW(componentRef.Get(), MissingReferenceError);
    EXPECT_THROW(transformRef->Position(), MissingReferenceError);
    EXPECT_EQ(t.Scene().Find("Target"), nullptr);
    // Only the Killer is left; the child went with its parent.
    EXPECT_EQ(t.Scene().ObjectCount(), 1u);
}

TEST_F(DestroyTest, RunsDisableThenDestroyStepsOfTheWholeTree) {
    SceneObject& target = t.Create("Target");
    t.AddRecorder(target, "T");
    t.AddRecorder(t.Create("Child", &target), "C");
    // Disabled before its first frame, so at the end it gets OnDestroyed but no OnDisabled.
    t.Create("Off", &target).AddComponent<RecordingComponent>(t.recorder, "O").SetEnabled(false);
    t.Step();
    // Drops the entries of the first frame, leaving those caused by the destruction.
    t.recorder.Clear();

    t.Scene().Destroy(target);
    // The call itself runs no steps; they wait for the end of the frame.
    EXPECT_THAT(t.recorder.Entries(), ::testing::IsEmpty());
    t.Step();
    // The whole tree is disabled before anything in it is destroyed, and a parent comes before its
    // child in both rounds.
    EXPECT_THAT(t.recorder.WithoutFrames(),
                ElementsAre("T:OnDisabled", "C:OnDisabled", "T:OnDestroyed", "C:OnDestroyed",
                            "O:OnDestroyed"));
    EXPECT_EQ(t.recorder.Count("T:OnUpdate"), 0u) << "a doomed object runs no more frames";
}

TEST_F(DestroyTest, DestroyingAComponentKeepsItsObject) {
    SceneObject& object = t.Create("Object");
    RecordingComponent& doomed = t.AddRecorder(object, "D");
    t.AddRecorder(object, "K");
    const Ref<Component> doomedRef = doomed;
    t.World().Destroy(doomed);
    t.Step();
    // The reference is to the Component base, and it turns false just like one to the exact type.
    EXPECT_FALSE(doomedRef);
    ASSERT_EQ(object.ComponentCount(), 1u);
    EXPECT_EQ(object.GetComponent<RecordingComponent>()->Label(), "K");
    EXPECT_EQ(t.recorder.Count("D:OnDestroyed"), 1u);
    EXPECT_EQ(t.recorder.Count("K:OnDestroyed"), 0u);
}

TEST_F(DestroyTest, DestroyedInsideOnDestroyedGoesInTheSameFrame) {
    SceneObject& first = t.Create("First");
    SceneObject& second = t.Create("Second");
    const Ref<SceneObject> secondRef = second;
    // This hook runs while the end-of-frame destruction is under way. What it adds has to be
    // handled in the same pass, as only one step follows.
    t.AddRecorder(first, "F").At("OnDestroyed", [&](RecordingComponent& self) {
        self.Scene().Destroy(second);
    });
    t.Scene().Destroy(first);
    t.Step();
    EXPECT_FALSE(secondRef);
}

TEST(WorldEnd, DestroysEverythingAndTurnsRefsFalse) {
    auto t = std::make_unique<TestWorld>();
    SceneObject& object = t->Create("Object");
    RecordingComponent& component = t->AddRecorder(object, "A");
    const Ref<SceneObject> objectRef = object;
    const Ref<RecordingComponent> componentRef = component;
    t->Step();
    // Ends the world but keeps the TestWorld, so its recorder can still be read below.
    t->EndWorld();
    EXPECT_FALSE(objectRef);
    EXPECT_FALSE(componentRef);
    EXPECT_THROW(componentRef->Label(), MissingReferenceError);
    EXPECT_EQ(t->recorder.Count("A:OnDisabled"), 1u);
    EXPECT_EQ(t->recorder.Count("A:OnDestroyed"), 1u);
}

TEST(WorldEnd, ObjectsMadeDuringTeardownAreFreedWithoutSteps) {
    auto t = std::make_unique<TestWorld>();
    // Declared outside the hook so that it outlives the object and can be tested after the world
    // has ended.
    Ref<SceneObject> late;
    t->AddRecorder(t->Create("Maker"), "M").At("OnDestroyed", [&](RecordingComponent& self) {
        // Creating objects still works during teardown, but there are no more frames: the new
        // object is freed without its component ever running OnCreate.
        SceneObject& made = self.Scene().CreateObject("Late");
        made.AddComponent<RecordingComponent>(t->recorder, "L");
        late = made;
    });
    t->EndWorld();
    EXPECT_FALSE(late);
    EXPECT_EQ(t->recorder.Count("L:OnCreate"), 0u);
}

}  // namespace
