/*
 * Checks what a world does in one frame: the order of its hooks, the split of frame time into
 * fixed steps, and scaled against unscaled time. It also covers pausing, refused times and the
 * lookup of systems and of the current world. Two probes supply the evidence: a system that writes
 * its hooks into the recorder shared with the components, and a component that stores the length
 * of each fixed step. The fixture attaches the step counter before each test body runs, and its
 * lengths accumulate across the steps of a test.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/test_world.h"

namespace {

using Engine::SceneObject;
using Engine::WorldSystem;
using ::testing::ElementsAre;
using ::testing::FloatEq;
using TestSupport::Recorder;
using TestSupport::RecordingComponent;
using TestSupport::TestWorld;

/// A system that records its hooks into the shared recorder.
class RecordingSystem : public WorldSystem {
public:
    explicit RecordingSystem(Recorder& recorder) : recorder_(recorder) {}
    void OnFrameBegin() override { recorder_.Add("sys:OnFrameBegin"); }
    void OnBeforeFixedStep() override { recorder_.Add("sys:OnBeforeFixedStep"); }
    void OnFixedStep(float) override { recorder_.Add("sys:OnFixedStep"); }
    void OnAfterFixedStep() override { recorder_.Add("sys:OnAfterFixedStep"); }
    void OnUpdate() override { recorder_.Add("sys:OnUpdate"); }
    void OnFrameEnd() override { recorder_.Add("sys:OnFrameEnd"); }
    void OnObjectDestroyed(SceneObject& object) override {
        recorder_.Add("sys:OnObjectDestroyed:" + object.Name());
    }
    void OnPauseChanged(bool paused) override { recorder_.Add(paused ? "sys:paused" : "sys:go"); }

private:
    // Borrowed, not owned: the recorder has to outlive the system, as hooks write to it.
    Recorder& recorder_;
};

/// Counts fixed steps and the step length seen in each.
class StepCounter : public Engine::Component {
public:
    // Inside a fixed step DeltaTime reads as the step length rather than the frame length, which
    // is why the tests can check it here.
    void OnPhysicsStep() override { lengths.push_back(World().Time().DeltaTime()); }
    std::vector<float> lengths;
};

class WorldFrameTest : public ::testing::Test {
protected:
    TestWorld t;
    StepCounter& counter = t.Create("Counter").AddComponent<StepCounter>();
};

TEST_F(WorldFrameTest, OneFrameRunsItsMomentsInOrder) {
    t.World().AddSystem<RecordingSystem>(t.recorder);
    SceneObject& doomed = t.Create("Doomed");
    // Destroys its own object in the middle of the frame. The destruction is deferred, so its
    // hooks appear after the update moments and just before the frame ends.
    t.AddRecorder(doomed, "C").At("OnAfterUpdate", [](RecordingComponent& self) {
        self.Scene().Destroy(self.Object());
    });
    // Drops what the setup recorded, leaving the entries of the single frame below.
    t.recorder.Clear();
    // A frame as long as the default fixed step makes the physics moments occur exactly once in
    // the list.
    t.Step(1, 0.02f);
    EXPECT_THAT(t.recorder.Entries(),
                ElementsAre("sys:OnFrameBegin", "C:OnStart", "sys:OnBeforeFixedStep",
                            "C:OnPhysicsStep", "sys:OnFixedStep", "sys:OnAfterFixedStep",
                            "C:OnUpdate", "sys:OnUpdate", "C:OnAfterUpdate", "C:OnDisabled",
                            "C:OnDestroyed", "sys:OnObjectDestroyed:Doomed", "sys:OnFrameEnd"));
}

TEST_F(WorldFrameTest, FixedStepsCarryTheRemainderToTheNextFrame) {
    // 0.05 s holds two steps of 0.02 s and leaves 0.01 s over.
    t.Step(1, 0.05f);
    EXPECT_EQ(counter.lengths.size(), 2u);
    t.Step(1, 0.01f);  // 0.01 carried + 0.01
    EXPECT_EQ(counter.lengths.size(), 3u);
    // The third step used up the carried time, so 0.01 s alone is not enough for another.
    t.Step(1, 0.01f);
    EXPECT_EQ(counter.lengths.size(), 3u);
    EXPECT_THAT(counter.lengths, ElementsAre(FloatEq(0.02f), FloatEq(0.02f), FloatEq(0.02f)));
}

TEST_F(WorldFrameTest, AStepLengthChangedBetweenFramesAppliesFromTheNextStep) {
    t.Step(1, 0.02f);
    t.World().Time().FixedDeltaTime(0.01f);
    // The same 0.02 s now divides into two steps of 0.01 s.
    t.Step(1, 0.02f);
    EXPECT_THAT(counter.lengths, ElementsAre(FloatEq(0.02f), FloatEq(0.01f), FloatEq(0.01f)));
}

TEST_F(WorldFrameTest, AStepLengthChangedDuringAStepAppliesFromTheNextStep) {
    bool changed = false;
    t.AddRecorder(t.Create("Changer"), "X").At("OnPhysicsStep", [&](RecordingComponent& self) {
        // The exchange sets the flag and returns its former value, so the length is changed in the
        // first step alone.
        if (!std::exchange(changed, true))
            self.World().Time().FixedDeltaTime(0.01f);
    });
    t.Step(1, 0.04f);
    // The step under way keeps 0.02 s. The remaining 0.02 s of the frame is then split by the new
    // length into two steps.
    EXPECT_THAT(counter.lengths, ElementsAre(FloatEq(0.02f), FloatEq(0.01f), FloatEq(0.01f)));
}

TEST_F(WorldFrameTest, AVeryLongFrameRunsABoundedNumberOfStepsAndDropsTheRest) {
    // 5 s would be 250 steps of 0.02 s, but the default limit stops at 8.
    t.Step(1, 5.0f);
    EXPECT_EQ(counter.lengths.size(), 8u);
    // A frame of no length shows that the surplus was discarded; if it had been carried over, more
    // steps would run here.
    t.Step(1, 0.0f);
    EXPECT_EQ(counter.lengths.size(), 8u);
    t.World().MaxFixedStepsPerFrame(3);
    // Again far more time than the limit allows: 3 further steps on top of 8 give 11.
    t.Step(1, 1.0f);
    EXPECT_EQ(counter.lengths.size(), 11u);
}

TEST_F(WorldFrameTest, TimeAdvancesScaledAndUnscaled) {
    Engine::Time& time = t.World().Time();
    time.TimeScale(0.5f);
    // Two frames of 0.1 s at half speed are 0.1 s of scaled time, which is 5 steps of 0.02 s.
    t.Step(2, 0.1f);
    EXPECT_FLOAT_EQ(time.DeltaTime(), 0.05f);
    EXPECT_FLOAT_EQ(time.UnscaledDeltaTime(), 0.1f);
    EXPECT_FLOAT_EQ(time.Elapsed(), 0.1f);
    EXPECT_FLOAT_EQ(time.UnscaledElapsed(), 0.2f);
    EXPECT_EQ(time.FrameCount(), 2u);
    EXPECT_EQ(counter.lengths.size(), 5u) << "fixed steps follow scaled time";

    time.TimeScale(0.0f);
    t.Step(10, 0.1f);
    EXPECT_EQ(counter.lengths.size(), 5u);
}

TEST_F(WorldFrameTest, BadTimesAreRefused) {
    Engine::Time& time = t.World().Time();
    EXPECT_THROW(time.TimeScale(-1.0f), std::invalid_argument);
    EXPECT_THROW(time.FixedDeltaTime(0.0f), std::invalid_argument);
    EXPECT_THROW(time.FixedDeltaTime(std::numeric_limits<float>::infinity()),
                 std::invalid_argument);
    EXPECT_THROW(t.World().Tick(-0.1f), std::invalid_argument);
    EXPECT_THROW(t.World().Tick(std::nanf("")), std::invalid_argument);
    // The rejected values must not have been stored; the default length is still in force.
    EXPECT_FLOAT_EQ(time.FixedDeltaTime(), 0.02f);
}

TEST_F(WorldFrameTest, TickFromInsideAFrameIsRefusedAndContained) {
    // The nested call throws inside a component hook, where the world catches and logs it. Two
    // frames therefore give two errors, and the frame count stays at 2 because the inner calls
    // never count.
    t.AddRecorder(t.Create("Nested"), "N").At("OnUpdate", [](RecordingComponent& self) {
        self.World().Tick(0.1f);
    });
    t.Step(2);
    EXPECT_EQ(t.World().Time().FrameCount(), 2u);
    EXPECT_EQ(t.log.Count(Engine::LogLevel::Error), 2u);
}

TEST_F(WorldFrameTest, PauseIsBroadcastOnlyOnAChange) {
    t.World().AddSystem<RecordingSystem>(t.recorder);
    t.AddRecorder(t.Create("Live"), "L");
    SceneObject& off = t.Create("Off");
    t.AddRecorder(off, "O");
    off.SetActive(false);
    t.recorder.Clear();
    t.World().Pause(true);
    // Repeats the current state and must add nothing to the list.
    t.World().Pause(true);
    t.World().Pause(false);
    // The component on the inactive object gets no message, and live components hear of a change
    // before systems do.
    EXPECT_THAT(t.recorder.Entries(),
                ElementsAre("L:OnPaused", "sys:paused", "L:OnResumed", "sys:go"));
}

TEST_F(WorldFrameTest, SystemsAreFoundByTypeAndTheWorldIsCurrent) {
    RecordingSystem& added = t.World().AddSystem<RecordingSystem>(t.recorder);
    EXPECT_EQ(t.World().GetSystem<RecordingSystem>(), &added);
    // Asking for the base class finds the derived system too.
    EXPECT_EQ(t.World().GetSystem<WorldSystem>(), &added);
    EXPECT_EQ(&added.World(), &t.World());
    EXPECT_EQ(&Engine::World::Current(), &t.World());
    EXPECT_EQ(&t.World().ActiveScene(), &t.Scene());
}

// Uses no fixture, because a TestWorld would keep a world alive for the whole test. The inner
// block ends the world before the checks.
TEST(WorldCurrent, IsNoneOnceTheLastWorldHasEnded) {
    { Engine::World world; }
    EXPECT_EQ(Engine::World::TryCurrent(), nullptr);
    EXPECT_THROW(Engine::World::Current(), std::logic_error);
}

}  // namespace
