/*
 * Makes one component throw from a chosen hook and checks that the damage stays within that call.
 * The parameterized test drives two objects through creation, frames, a disable and enable cycle
 * and destruction, once for each hook name, then compares the thrower with an unharmed bystander.
 * The last test throws while a template is being cloned and checks that the clone still starts and
 * updates.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/core/template.h"
#include "support/test_world.h"

namespace {

using Engine::LogLevel;
using TestSupport::RecordingComponent;
using TestSupport::TestWorld;

// A component on "Thrower" throws from one hook; a component on "Bystander", made after it,
// must still get that same hook, and the thrower its later ones.
class HookExceptionTest : public ::testing::TestWithParam<const char*> {
protected:
    TestWorld t;
};

TEST_P(HookExceptionTest, IsLoggedWithTheObjectNameAndEndsThatStepOnly) {
    const std::string hook = GetParam();
    Engine::SceneObject& thrower = t.Create("Thrower");
    Engine::SceneObject& bystander = t.Create("Bystander");
    thrower.SetActive(false);  // so that the action is in place before OnCreate
    bystander.SetActive(false);
    t.AddRecorder(thrower, "T").At(hook, [](RecordingComponent&) {
        throw std::runtime_error("boom");
    });
    t.AddRecorder(bystander, "B");
    auto setActive = [&](bool active) {
        thrower.SetActive(active);
        bystander.SetActive(active);
    };
    setActive(true);
    t.Step(2, 0.02f);  // one fixed step per frame
    // Going off and on again makes OnDisabled run and gives OnEnabled a second run before the
    // objects are destroyed.
    setActive(false);
    setActive(true);
    t.Scene().Destroy(thrower);
    t.Scene().Destroy(bystander);
    // Destruction is deferred, so one more frame is needed before OnDestroyed is recorded.
    t.Step();

    EXPECT_TRUE(t.log.Contains(LogLevel::Error, "Thrower")) << hook;
    EXPECT_TRUE(t.log.Contains(LogLevel::Error, "boom"));
    EXPECT_TRUE(t.log.Contains(LogLevel::Error, hook));
    // Compared with each other because the hooks run a different number of times, for example
    // OnCreate once but OnUpdate twice. The recorder counts a hook even when its action throws.
    EXPECT_EQ(t.recorder.Count("B:" + hook), t.recorder.Count("T:" + hook));
    EXPECT_GE(t.recorder.Count("B:" + hook), 1u);
    if (hook != "OnDestroyed") {
        EXPECT_EQ(t.recorder.Count("T:OnDestroyed"), 1u);
    }
    if (hook == "OnUpdate") {
        EXPECT_EQ(t.recorder.Count("T:OnUpdate"), 2u) << "a throwing update still runs each frame";
    }
}

INSTANTIATE_TEST_SUITE_P(EveryStep, HookExceptionTest,
                         ::testing::Values("OnCreate", "OnEnabled", "OnStart", "OnUpdate",
                                           "OnAfterUpdate", "OnPhysicsStep", "OnDisabled",
                                           "OnDestroyed"));

TEST(HookException, ThrownWhileCloningLeavesTheCloneCreatedAndTheFrameGoingOn) {
    TestWorld t;
    const Engine::Template tpl("Fragile", [&](Engine::SceneObject& root) {
        t.AddRecorder(root, "F").At(
            "OnEnabled", [](RecordingComponent&) { throw std::logic_error("bad field"); });
        t.AddRecorder(root, "G");
    });
    Engine::SceneObject& clone = t.Scene().Clone(tpl, glm::vec3(0), glm::quat(1, 0, 0, 0));
    t.Step();
    EXPECT_TRUE(clone.ActiveInHierarchy());
    EXPECT_EQ(t.recorder.Count("F:OnStart"), 1u);
    EXPECT_EQ(t.recorder.Count("G:OnUpdate"), 1u);
    // One throw gives one log entry; the frame that follows adds no further error.
    EXPECT_EQ(t.log.Count(LogLevel::Error), 1u);
}

}  // namespace
