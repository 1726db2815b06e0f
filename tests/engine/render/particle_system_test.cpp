/*
 * Steps particle systems in a headless world and checks emission, ageing, playback state and
 * motion without drawing. Make returns a running system with no emission set up; a test then
 * writes its settings before the first step, because bursts are emitted while stepping. The counts
 * rest on two time spans, the emission cycle and the particle lifetime, so many tests stretch one
 * to observe the other. The seed tests build their own worlds in order to vary the world seed.
 */
#include "engine/render/particle_system.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "support/test_world.h"

namespace Engine {
namespace {

// A one-shot of one second that emits nothing until a test says so; particles live 0.5 s.
class ParticleSystemTest : public ::testing::Test {
protected:
    // Adds the component to an inactive object and activates it last, so that play-on-enable
    // starts with the rate already at zero. Settings changed after the return still count for the
    // first step.
    ParticleSystem& Make(const std::string& name = "effect", SceneObject* parent = nullptr) {
        SceneObject& object = test.Create(name, parent);
        object.SetActive(false);
        auto& system = object.AddComponent<ParticleSystem>();
        system.rateOverTime = 0.0f;
        system.startLifetime = {0.5f, 0.5f};
        object.SetActive(true);
        return system;
    }

    TestSupport::TestWorld test;
};

TEST_F(ParticleSystemTest, ABurstEmitsItsCountOnTheFirstFrameUpToTheCap) {
    struct Case {
        int burst;
        int maxParticles;
        std::size_t expected;
    };
    // The cases cover a burst below the cap, one cut from 500 to 50, and an empty one. Earlier
    // systems stay in the world, but each count belongs to its own system.
    for (const Case c : {Case{30, 200, 30}, Case{500, 50, 50}, Case{0, 200, 0}}) {
        ParticleSystem& system = Make();
        system.maxParticles = c.maxParticles;
        system.bursts = {{0.0f, c.burst}};
        test.Step();
        EXPECT_EQ(system.ParticleCount(), c.expected) << "burst of " << c.burst;
    }
}

TEST_F(ParticleSystemTest, ALaterBurstWaitsForItsTimeInTheCycle) {
    ParticleSystem& system = Make();
    // Five-second lives keep the first burst alive, so the second count is the sum 3 + 4.
    system.startLifetime = {5.0f, 5.0f};
    system.bursts = {{0.0f, 3}, {0.5f, 4}};
    test.StepSeconds(0.4f);
    EXPECT_EQ(system.ParticleCount(), 3u);
    test.StepSeconds(0.2f);
    EXPECT_EQ(system.ParticleCount(), 7u);
}

TEST_F(ParticleSystemTest, TheRateEmitsItsShareOfEachFrameAndStopsWithTheCycle) {
    ParticleSystem& system = Make();
    // Steps of 1/16 s add up exactly, so the counts are exact too.
    system.rateOverTime = 16.0f;
    system.startLifetime = {5.0f, 5.0f};
    // At 16 per second a step of 1/16 s emits exactly one particle, so eight steps give 8.
    test.Step(8, 0.0625f);
    EXPECT_EQ(system.ParticleCount(), 8u);
    // These steps reach 1.5 s, but the cycle ends at 1 s, so only eight of the sixteen emit and
    // the total stops at 16. None has died, since each lives 5 s.
    test.Step(16, 0.0625f);
    EXPECT_EQ(system.ParticleCount(), 16u);
    EXPECT_FALSE(system.IsEmitting());
    EXPECT_TRUE(system.IsPlaying());  // particles remain
}

TEST_F(ParticleSystemTest, ParticlesDieAtTheEndOfTheirLifetimeAndThenTheSystemIsDone) {
    ParticleSystem& system = Make();
    system.bursts = {{0.0f, 5}};
    test.Step();
    // The burst has aged 0.45 s here, short of its 0.5 s; the next 0.1 s takes it past the end.
    test.StepSeconds(0.45f);
    EXPECT_EQ(system.ParticleCount(), 5u);
    test.StepSeconds(0.1f);
    EXPECT_EQ(system.ParticleCount(), 0u);
    EXPECT_TRUE(system.IsEmitting());  // the one-second cycle is still running
    // IsPlaying turns false only when both the cycle is over and no particle is left.
    test.StepSeconds(0.5f);
    EXPECT_FALSE(system.IsPlaying());
}

TEST_F(ParticleSystemTest, StopEndsEmissionButLiveParticlesFinishTheirLives) {
    ParticleSystem& system = Make();
    system.looping = true;
    system.rateOverTime = 60.0f;
    // About 18 particles exist after 0.3 s at 60 per second, and none has yet reached its 0.5 s
    // lifetime.
    test.StepSeconds(0.3f);
    const std::size_t live = system.ParticleCount();
    ASSERT_GT(live, 10u);
    system.Stop();
    EXPECT_FALSE(system.IsEmitting());
    EXPECT_TRUE(system.IsPlaying());
    // With emission off the count can only hold or fall; one short step is not enough to end the
    // youngest particles.
    test.Step();
    EXPECT_LE(system.ParticleCount(), live);
    EXPECT_GT(system.ParticleCount(), 0u);
    test.StepSeconds(0.5f);
    EXPECT_EQ(system.ParticleCount(), 0u);
    EXPECT_FALSE(system.IsPlaying());
}

TEST_F(ParticleSystemTest, ALoopingSystemStartsEachCycleAfresh) {
    ParticleSystem& system = Make();
    system.looping = true;
    system.duration = 0.5f;
    // Lives longer than the test make the count a running total of the bursts, two for each cycle
    // begun.
    system.startLifetime = {10.0f, 10.0f};
    system.bursts = {{0.0f, 2}};
    test.StepSeconds(1.2f);
    EXPECT_EQ(system.ParticleCount(), 6u);  // cycles at 0, 0.5 and 1.0 s
    EXPECT_TRUE(system.IsEmitting());
}

TEST_F(ParticleSystemTest, PlayRestartsAFinishedSystemButNotARunningOne) {
    ParticleSystem& system = Make();
    system.bursts = {{0.0f, 4}};
    system.startLifetime = {10.0f, 10.0f};
    test.StepSeconds(0.5f);
    system.Play();  // still emitting: no second burst
    test.Step();
    EXPECT_EQ(system.ParticleCount(), 4u);
    // This takes the clock past the one-second cycle while the four particles live on, so the
    // system has finished emitting but is still playing.
    test.StepSeconds(0.6f);
    ASSERT_FALSE(system.IsEmitting());
    // A restart rewinds the cycle and keeps the live particles, so the next step adds 4 to the
    // existing 4.
    system.Play();
    EXPECT_EQ(system.CycleTime(), 0.0f);
    test.Step();
    EXPECT_EQ(system.ParticleCount(), 8u);
}

TEST_F(ParticleSystemTest, ClearRemovesTheLiveParticles) {
    ParticleSystem& system = Make();
    system.bursts = {{0.0f, 9}};
    test.Step();
    // The particles are gone as soon as the call returns, with no step needed.
    system.Clear();
    EXPECT_EQ(system.ParticleCount(), 0u);
}

TEST_F(ParticleSystemTest, PlayAndStopReachTheChildSystemsUnlessToldNot) {
    ParticleSystem& parent = Make("impact");
    parent.playOnEnable = false;
    ParticleSystem& child = Make("sparks", &parent.Object());
    child.looping = true;
    // Make has already started both systems, so both are stopped here to give a known state. No
    // step follows, which means that every later change in IsEmitting comes from the Play and Stop
    // calls alone.
    child.Stop();
    parent.Stop();
    // Passing false limits the call to this system; the default argument also reaches the
    // children.
    parent.Play(false);
    EXPECT_FALSE(child.IsEmitting());
    parent.Play();
    EXPECT_TRUE(child.IsEmitting());
    parent.Stop(false);
    EXPECT_TRUE(child.IsEmitting());
    parent.Stop();
    EXPECT_FALSE(child.IsEmitting());
}

TEST_F(ParticleSystemTest, PlayOnEnableStartsOnActivationAndDeactivationLeavesNothing) {
    ParticleSystem& system = Make();
    system.bursts = {{0.0f, 5}};
    system.startLifetime = {10.0f, 10.0f};
    test.Step();
    ASSERT_EQ(system.ParticleCount(), 5u);
    // Deactivation drops the particles at once although they could live 10 s. The count after
    // reactivation is therefore 5 from a fresh burst, not 10.
    system.Object().SetActive(false);
    EXPECT_FALSE(system.IsPlaying());
    EXPECT_EQ(system.ParticleCount(), 0u);
    system.Object().SetActive(true);
    EXPECT_TRUE(system.IsEmitting());
    test.Step();
    EXPECT_EQ(system.ParticleCount(), 5u);
}

TEST_F(ParticleSystemTest, DeactivateWhenDoneReturnsTheObjectOnceTheLastParticleIsGone) {
    ParticleSystem& system = Make();
    system.deactivateWhenDone = true;
    // Emission ends at 0.2 s but the particles last until about 0.5 s, so the object must still be
    // active at 0.45 s and inactive at 0.55 s.
    system.duration = 0.2f;
    system.bursts = {{0.0f, 3}};
    test.StepSeconds(0.45f);
    EXPECT_TRUE(system.Object().ActiveSelf());
    test.StepSeconds(0.1f);
    EXPECT_FALSE(system.Object().ActiveSelf());
}

TEST_F(ParticleSystemTest, DeactivateWhenDoneWaitsForTheChildren) {
    ParticleSystem& parent = Make("puff");
    parent.deactivateWhenDone = true;
    // The parent emits nothing and its cycle ends at 0.1 s. Only the child's particle, alive for 2
    // s, holds the object active at 1.0 s; by 2.2 s it has died.
    parent.duration = 0.1f;
    ParticleSystem& child = Make("smoke", &parent.Object());
    child.startLifetime = {2.0f, 2.0f};
    child.bursts = {{0.0f, 1}};
    test.StepSeconds(1.0f);
    EXPECT_TRUE(parent.Object().ActiveSelf());
    test.StepSeconds(1.2f);
    EXPECT_FALSE(parent.Object().ActiveSelf());
}

TEST_F(ParticleSystemTest, DeactivateWhenDoneNeverEndsALoopThatKeepsPlaying) {
    ParticleSystem& system = Make();
    system.deactivateWhenDone = true;
    system.looping = true;
    // The cycle repeats about ten times in the second that follows, without a single particle.
    // Looping alone must count as still playing until Stop is called.
    system.duration = 0.1f;
    test.StepSeconds(1.0f);
    EXPECT_TRUE(system.Object().ActiveSelf());
    system.Stop();
    test.Step();
    EXPECT_FALSE(system.Object().ActiveSelf());
}

TEST_F(ParticleSystemTest, GravityAcceleratesParticlesDownTheWorld) {
    ParticleSystem& system = Make();
    system.startSpeed = {0.0f, 0.0f};
    system.gravityModifier = 2.0f;
    system.bursts = {{0.0f, 1}};
    // A quarter turn about z makes the object's own down differ from the world's, so gravity
    // applied in local space without conversion would show up as x velocity.
    system.GetTransform().Rotation(EulerDegrees(0.0f, 0.0f, 90.0f));  // local space is turned
    test.Step();
    // The step before this one only emits. Ten steps of 0.01 s then give 0.1 s of fall, so the
    // speed is 2 * 9.81 * 0.1 = 1.962 downwards.
    test.Step(10, 0.01f);
    const Particle& particle = system.Particles().at(0);
    const glm::vec3 worldVelocity = system.GetTransform().TransformDirection(particle.velocity);
    EXPECT_NEAR(worldVelocity.y, -2.0f * 9.81f * 0.1f, 1e-3f);
    EXPECT_NEAR(worldVelocity.x, 0.0f, 1e-4f);
    EXPECT_LT(system.WorldPosition(particle).y, 0.0f);
}

TEST_F(ParticleSystemTest, LocalParticlesFollowTheObjectAndWorldOnesStayBehind) {
    struct Case {
        SimulationSpace space;
        float expectedX;
    };
    for (const Case c : {Case{SimulationSpace::Local, 3.0f}, Case{SimulationSpace::World, 0.0f}}) {
        ParticleSystem& system = Make();
        system.simulationSpace = c.space;
        system.startSpeed = {0.0f, 0.0f};
        system.bursts = {{0.0f, 1}};
        system.Play();
        test.Step();
        // The object moves after emission and no step follows. A local particle is placed through
        // the current transform and reads x = 3, while a world one keeps its x of 0.
        system.GetTransform().Position({3.0f, 0.0f, 0.0f});
        EXPECT_FLOAT_EQ(system.WorldPosition(system.Particles().at(0)).x, c.expectedX);
    }
}

TEST_F(ParticleSystemTest, ParticlesLeaveWithinTheConeAtTheirStartSpeed) {
    ParticleSystem& system = Make();
    // The length of 3 must not affect the speed: unless the direction is normalised, speeds would
    // run from 6 to 12 instead of 2 to 4.
    system.direction = {0.0f, 0.0f, 3.0f};
    system.coneAngle = 30.0f;
    system.startSpeed = {2.0f, 4.0f};
    system.bursts = {{0.0f, 100}};
    test.Step();
    ASSERT_EQ(system.ParticleCount(), 100u);
    for (const Particle& particle : system.Particles()) {
        const float speed = glm::length(particle.velocity);
        EXPECT_GE(speed, 2.0f - 1e-4f);
        EXPECT_LE(speed, 4.0f + 1e-4f);
        // Velocity z over speed is the cosine of the angle to the cone's axis, so staying within
        // 30 degrees means at least about 0.866.
        EXPECT_GE(particle.velocity.z / speed, std::cos(glm::radians(30.0f)) - 1e-4f);
    }
}

TEST_F(ParticleSystemTest, ColourAndSizeMoveTowardsTheirEndValuesOverLife) {
    ParticleSystem& system = Make();
    system.startColor = {1.0f, 0.5f, 0.0f, 1.0f};
    system.endColor = {1.0f, 1.0f, 1.0f, 0.0f};
    system.startSize = {0.4f, 0.4f};
    system.endSize = 0.5f;
    system.bursts = {{0.0f, 1}};
    test.Step();
    // The emitting step does not age the particle, so this one puts it exactly at half life. End
    // values act as factors growing from 1: green stays 0.5 * 1 = 0.5, alpha is 1 * 0.5, and size
    // is 0.4 * 0.75 = 0.3.
    test.Step(1, 0.25f);  // half of the 0.5 s life
    const Particle& particle = system.Particles().at(0);
    EXPECT_NEAR(system.ColorOf(particle).a, 0.5f, 1e-5f);
    EXPECT_NEAR(system.ColorOf(particle).g, 0.5f, 1e-5f);
    EXPECT_NEAR(system.SizeOf(particle), 0.3f, 1e-5f);
}

TEST_F(ParticleSystemTest, ATimeScaleOfZeroFreezesTheSystem) {
    ParticleSystem& system = Make();
    system.bursts = {{0.0f, 2}};
    test.Step();
    test.World().Time().TimeScale(0.0f);
    // Two seconds would outlast both the lifetime and the cycle if the time were not scaled to
    // zero.
    test.StepSeconds(2.0f);
    EXPECT_EQ(system.ParticleCount(), 2u);
    EXPECT_TRUE(system.IsEmitting());
}

// Returns the particle positions after half a second in a fresh world. The component starts on an
// active object, before its seed and cone are set, and Play does not restart a running system.
// Stop followed by Play forces a new start with the settings in place.
std::vector<glm::vec3> SeededRun(std::uint64_t worldSeed, std::uint32_t systemSeed) {
    TestSupport::TestWorld world(worldSeed);
    auto& system = world.Create("effect").AddComponent<ParticleSystem>();
    system.seed = systemSeed;
    system.coneAngle = 90.0f;
    system.startSpeed = {1.0f, 3.0f};
    system.Play();
    system.Stop();
    system.Play();
    world.StepSeconds(0.5f);
    std::vector<glm::vec3> positions;
    for (const Particle& particle : system.Particles())
        positions.push_back(particle.position);
    return positions;
}

TEST(ParticleSystemSeedTest, TheSameSeedReplaysTheSameParticles) {
    const std::vector<glm::vec3> first = SeededRun(7, 0);
    // Guards the comparisons below, since two empty runs would count as equal.
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(SeededRun(7, 0), first);
    // A system seed of 0 takes its randomness from the world's seed, so another world seed must
    // give other positions.
    EXPECT_NE(SeededRun(8, 0), first);
    // A seed of the system's own ignores the world's.
    EXPECT_EQ(SeededRun(7, 99), SeededRun(8, 99));
}

}  // namespace
}  // namespace Engine
