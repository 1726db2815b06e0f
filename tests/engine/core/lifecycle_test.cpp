/*
 * Pins down the order in which component hooks run when scenes start, templates are cloned, and
 * objects or components are switched on, off or destroyed. Recorders write entries such as
 * "A:OnCreate" to one shared log in the test world, and the tests compare that log after each
 * action. Creation and enable hooks run inside the call that makes an object active, while OnStart
 * waits for a frame or fixed step. Many tests clear the log first so that only the later hooks are
 * compared.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/template.h"
#include "support/test_world.h"

namespace {

using Engine::SceneObject;
using Engine::Template;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using TestSupport::RecordingComponent;
using TestSupport::TestWorld;
using Strings = std::vector<std::string>;

// Gives the position of the first match, so for a hook that ran several times it is the earliest
// run that is compared. An absent entry gives -1.
std::ptrdiff_t IndexOf(const Strings& entries, const std::string& entry) {
    auto it = std::find(entries.begin(), entries.end(), entry);
    return it == entries.end() ? -1 : it - entries.begin();
}

class LifecycleTest : public ::testing::Test {
protected:
    TestWorld t;
};

TEST_F(LifecycleTest, LoadedSceneRunsEveryCreationStepBeforeAnyFirstFrameStep) {
    Engine::Scene& level = t.World().CreateScene("Level");
    SceneObject& parent = level.CreateObject("Parent");
    t.AddRecorder(parent, "A");
    SceneObject& child = level.CreateObject("Child", &parent.GetTransform());
    t.AddRecorder(child, "C");
    t.AddRecorder(parent, "B");  // added after the child's, still runs before it
    t.AddRecorder(level.CreateObject("Other"), "D");
    EXPECT_THAT(t.recorder.Entries(), IsEmpty());

    t.World().StartScene(level);
    // Creation goes object by object, parent before child, and finishes one object's components
    // before moving on. That is why B comes before C although it was added later.
    EXPECT_THAT(t.recorder.Entries(),
                ElementsAre("A:OnCreate", "A:OnEnabled", "B:OnCreate", "B:OnEnabled", "C:OnCreate",
                            "C:OnEnabled", "D:OnCreate", "D:OnEnabled"));

    t.recorder.Clear();
    t.Step();
    // OnStart follows the order in which components were added, across objects, so here C comes
    // before B.
    EXPECT_THAT(t.recorder.Only({"OnStart"}),
                ElementsAre("A:OnStart", "C:OnStart", "B:OnStart", "D:OnStart"));
    const Strings entries = t.recorder.Entries();
    EXPECT_LT(IndexOf(entries, "D:OnStart"), IndexOf(entries, "A:OnUpdate"));
}

TEST_F(LifecycleTest, CloneDuringPlayRunsCreationInsideCloneAndStartBeforeFirstUpdate) {
    const Template enemy("Enemy", [&](SceneObject& root) {
        t.AddRecorder(root, "E");
        t.AddRecorder(t.Scene().CreateObject("Eye", &root.GetTransform()), "Eye");
    });
    Strings seenWhenCloneReturned;
    t.AddRecorder(t.Create("Spawner"), "S").At("OnUpdate", [&](RecordingComponent& self) {
        // Later updates return here, so the spawner clones once and the copy of the log is not
        // overwritten.
        if (!seenWhenCloneReturned.empty())
            return;
        self.Scene().Clone(enemy, glm::vec3(0), glm::quat(1, 0, 0, 0));
        // Copied as soon as Clone returns: it holds the creation hooks of root and child but no
        // OnStart for either.
        seenWhenCloneReturned = t.recorder.WithoutFrames();
    });
    t.Step();
    EXPECT_THAT(seenWhenCloneReturned,
                ElementsAre("S:OnCreate", "S:OnEnabled", "S:OnStart", "E:OnCreate", "E:OnEnabled",
                            "Eye:OnCreate", "Eye:OnEnabled"));
    EXPECT_EQ(t.recorder.Count("E:OnUpdate"), 0u) << "it has not started yet";

    t.recorder.Clear();
    t.Step();
    const Strings entries = t.recorder.Entries();
    ASSERT_EQ(t.recorder.Count("E:OnStart"), 1u);
    EXPECT_LT(IndexOf(entries, "E:OnStart"), IndexOf(entries, "E:OnUpdate"));
    EXPECT_LT(IndexOf(entries, "Eye:OnStart"), IndexOf(entries, "Eye:OnUpdate"));
}

TEST_F(LifecycleTest, CloneBetweenFramesStartsAndUpdatesInTheNextFrame) {
    const Template coin("Coin", [&](SceneObject& root) { t.AddRecorder(root, "Coin"); });
    t.Scene().Clone(coin, glm::vec3(0), glm::quat(1, 0, 0, 0));
    // Clone has already run OnCreate and OnEnabled; clearing them leaves just what the next frame
    // adds.
    t.recorder.Clear();
    t.Step();
    EXPECT_THAT(t.recorder.Entries(),
                ElementsAre("Coin:OnStart", "Coin:OnUpdate", "Coin:OnAfterUpdate"));
}

TEST_F(LifecycleTest, ComponentClonedDuringAFixedStepStartsBeforeItsFirstPhysicsStep) {
    const Template bullet("Bullet", [&](SceneObject& root) { t.AddRecorder(root, "B"); });
    bool cloned = false;
    t.AddRecorder(t.Create("Gun"), "G").At("OnPhysicsStep", [&](RecordingComponent& self) {
        // std::exchange returns the old value and stores true, so the clone is made in the first
        // physics step alone.
        if (!std::exchange(cloned, true))
            self.Scene().Clone(bullet, glm::vec3(0), glm::quat(1, 0, 0, 0));
    });
    t.Step(1, 0.04f);  // two fixed steps of 0.02 s
    // The first step runs G, which clones the bullet. Before the second step the bullet starts,
    // and then G and B both take part in it.
    EXPECT_THAT(t.recorder.Only({"OnPhysicsStep", "OnStart"}),
                ElementsAre("G:OnStart", "G:OnPhysicsStep", "B:OnStart", "G:OnPhysicsStep",
                            "B:OnPhysicsStep"));
}

TEST_F(LifecycleTest, ObjectAuthoredInactiveRunsItsCreationStepWhenFirstActivated) {
    // The trailing false makes the template's root inactive, so cloning it runs no hook.
    const Template hidden(
        "Hidden", [&](SceneObject& root) { t.AddRecorder(root, "H"); }, {}, false);
    SceneObject& clone = t.Scene().Clone(hidden, glm::vec3(0), glm::quat(1, 0, 0, 0));
    t.Step(3);
    EXPECT_THAT(t.recorder.Entries(), IsEmpty());

    clone.SetActive(true);
    EXPECT_THAT(t.recorder.Entries(), ElementsAre("H:OnCreate", "H:OnEnabled"));
    t.Step();
    EXPECT_THAT(t.recorder.WithoutFrames(), ElementsAre("H:OnCreate", "H:OnEnabled", "H:OnStart"));
    EXPECT_EQ(t.recorder.Count("H:OnUpdate"), 1u);
}

TEST_F(LifecycleTest, ComponentDisabledAtCreationStartsWhenFirstEnabled) {
    RecordingComponent* late = nullptr;
    const Template tpl("Turret", [&](SceneObject& root) {
        // Kept by the builder because the test has to enable this very component after the clone
        // is made.
        late = &t.AddRecorder(root, "L");
        late->SetEnabled(false);
    });
    t.Scene().Clone(tpl, glm::vec3(0), glm::quat(1, 0, 0, 0));
    t.Step(3);
    // A disabled component on an active object still gets OnCreate, but no OnEnabled, OnStart or
    // update.
    EXPECT_THAT(t.recorder.Entries(), ElementsAre("L:OnCreate"));

    late->SetEnabled(true);
    t.Step();
    // Toggling a component that has already started repeats OnDisabled and OnEnabled but not
    // OnStart.
    late->SetEnabled(false);
    late->SetEnabled(true);
    t.Step();
    EXPECT_THAT(t.recorder.WithoutFrames(), ElementsAre("L:OnCreate", "L:OnEnabled", "L:OnStart",
                                                        "L:OnDisabled", "L:OnEnabled"));
    const Strings entries = t.recorder.Entries();
    EXPECT_LT(IndexOf(entries, "L:OnStart"), IndexOf(entries, "L:OnUpdate"));
}

TEST_F(LifecycleTest, ObjectDeactivatedDuringItsCreationWaitsUntilActivated) {
    SceneObject& object = t.Create("Holder");
    // Switched off while the components are added, so that both are in place when SetActive(true)
    // begins creation.
    object.SetActive(false);
    t.AddRecorder(object, "A").At("OnCreate", [](RecordingComponent& self) {
        self.Object().SetActive(false);
    });
    t.AddRecorder(object, "B");
    object.SetActive(true);
    t.Step(2);
    // A's OnCreate turned the object off again, which held back A's own OnEnabled and the whole
    // creation of B.
    EXPECT_THAT(t.recorder.Entries(), ElementsAre("A:OnCreate"));

    object.SetActive(true);
    t.Step();
    // Creation picks up where it stopped: A is enabled without a second OnCreate, then B is
    // created and enabled.
    EXPECT_THAT(t.recorder.WithoutFrames(), ElementsAre("A:OnCreate", "A:OnEnabled", "B:OnCreate",
                                                        "B:OnEnabled", "A:OnStart", "B:OnStart"));
}

TEST_F(LifecycleTest, ObjectDestroyedDuringItsCreationNeverStartsOrUpdates) {
    const Template doomed("Doomed", [&](SceneObject& root) {
        t.AddRecorder(root, "A").At(
            "OnCreate", [](RecordingComponent& self) { self.Scene().Destroy(self.Object()); });
        t.AddRecorder(root, "B");
    });
    // Held as a Ref, not a plain reference, because the object is gone after the steps and the
    // test must be able to ask about that.
    Engine::Ref<SceneObject> clone = t.Scene().Clone(doomed, glm::vec3(0), glm::quat(1, 0, 0, 0));
    t.Step(2);
    EXPECT_FALSE(clone);
    // A was created, so it gets OnDestroyed; it was not enabled, so there is no OnDisabled. B was
    // not created and gets neither.
    EXPECT_THAT(t.recorder.Entries(), ElementsAre("A:OnCreate", "A:OnDestroyed"));
}

TEST_F(LifecycleTest, StepsOfADisabledComponentRunOnlyOnRealChanges) {
    RecordingComponent& component = t.AddRecorder(t.Create("Object"), "C");
    // The component is already enabled, so this call records nothing, and neither does the second
    // SetEnabled(false) below. Four calls therefore add just two entries.
    component.SetEnabled(true);
    component.SetEnabled(false);
    component.SetEnabled(false);
    component.SetEnabled(true);
    EXPECT_THAT(t.recorder.Entries(),
                ElementsAre("C:OnCreate", "C:OnEnabled", "C:OnDisabled", "C:OnEnabled"));
}

// Root(R1, R2) > [Child(c) > [Grandchild(g)], Hidden(h, inactive), Quiet(q, disabled)]
class ActivationTest : public LifecycleTest {
protected:
    void SetUp() override {
        t.AddRecorder(root, "R1");
        t.AddRecorder(root, "R2");
        SceneObject& child = t.Create("Child", &root);
        t.AddRecorder(child, "c");
        t.AddRecorder(t.Create("Grandchild", &child), "g");
        hidden = &t.Create("Hidden", &root);
        hidden->SetActive(false);
        t.AddRecorder(*hidden, "h");
        t.AddRecorder(t.Create("Quiet", &root), "q").SetEnabled(false);
        // Drops the hooks that building the tree ran, so each test sees just the effect of its own
        // action.
        t.recorder.Clear();
    }

    // Initialized from t, which is ready by then because base class members are constructed before
    // those of the derived class.
    SceneObject& root = t.Create("Root");
    SceneObject* hidden = nullptr;
};

TEST_F(ActivationTest, DeactivatingRunsDisableStepsOfTheActiveTreeInOrder) {
    root.SetActive(false);
    // Parents come before children. The components h and q are missing because they were not
    // enabled to begin with.
    EXPECT_THAT(t.recorder.Entries(),
                ElementsAre("R1:OnDisabled", "R2:OnDisabled", "c:OnDisabled", "g:OnDisabled"));
    t.recorder.Clear();
    root.SetActive(false);
    EXPECT_THAT(t.recorder.Entries(), IsEmpty());
}

TEST_F(ActivationTest, ActivatingRunsEnableStepsAndCreationStepsThatNeverRan) {
    root.SetActive(false);
    hidden->SetActive(true);  // its parent is inactive: nothing yet
    EXPECT_THAT(t.recorder.Only({"OnCreate", "OnEnabled"}), IsEmpty());

    t.recorder.Clear();
    root.SetActive(true);
    // The component h was inactive from the start, so it gets its OnCreate only now, while the
    // others are just enabled again. The component q stays out because it is itself disabled.
    EXPECT_THAT(t.recorder.Entries(), ElementsAre("R1:OnEnabled", "R2:OnEnabled", "c:OnEnabled",
                                                  "g:OnEnabled", "h:OnCreate", "h:OnEnabled"));
}

TEST_F(ActivationTest, MovingUnderAnInactiveParentDisables) {
    SceneObject& loose = t.Create("Loose");
    t.AddRecorder(loose, "L");
    root.SetActive(false);
    t.recorder.Clear();
    loose.GetTransform().SetParent(&root.GetTransform());
    EXPECT_THAT(t.recorder.Entries(), ElementsAre("L:OnDisabled"));
    // Being active in the hierarchy depends on the parents too, while the object's own flag is
    // left as it was.
    EXPECT_FALSE(loose.ActiveInHierarchy());
    EXPECT_TRUE(loose.ActiveSelf());
}

TEST_F(LifecycleTest, MomentsRunInCreationOrderAcrossObjects) {
    SceneObject& first = t.Create("First");
    SceneObject& second = t.Create("Second");
    t.AddRecorder(second, "s1");
    t.AddRecorder(first, "f1");
    t.AddRecorder(second, "s2");
    t.recorder.Clear();
    t.Step();
    // The order is that of adding the components, not of creating the objects: s1 runs before f1
    // although First was created first, and s2 is not grouped with s1.
    EXPECT_THAT(t.recorder.Only({"OnUpdate"}),
                ElementsAre("s1:OnUpdate", "f1:OnUpdate", "s2:OnUpdate"));
}

}  // namespace
