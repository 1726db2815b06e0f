/*
 * Checks the offset that a shaker returns for each frame, a sine along a chosen angle scaled by
 * strength and amplitude. An impulse starts a shake whose amplitude falls to zero over its length;
 * continuous mode keeps the amplitude it is given and has no end. Each update uses the time passed
 * before that step, so the first one after an impulse returns zero, and tests usually update twice
 * before looking.
 */
#include "toolkit/motion/shaker.h"

#include <gtest/gtest.h>

#include <cmath>
#include "support/expect_near.h"

namespace {

constexpr float kTolerance = 1e-5f;

using TestSupport::ExpectNear;

Shaker UpShaker() {
    Shaker shaker;
    // The angle is in degrees, so 90 puts the whole shake on y.
    shaker.angle = 90.0f;
    return shaker;
}

TEST(ShakerTest, DefaultsAreASmallQuickImpulse) {
    const Shaker shaker;
    EXPECT_EQ(shaker.speed, 7.0f);
    EXPECT_EQ(shaker.length, 0.2f);
    EXPECT_EQ(shaker.strength, 0.1f);
    EXPECT_EQ(shaker.angle, 0.0f);
    EXPECT_EQ(shaker.amplitude, 0.0f);
    EXPECT_FALSE(shaker.isContinious);
    EXPECT_EQ(shaker.offset, glm::vec3(0.0f));
}

TEST(ShakerTest, InitShakerSetsSpeedAndLength) {
    Shaker shaker;
    shaker.InitShaker(12.0f, 0.5f);
    EXPECT_EQ(shaker.speed, 12.0f);
    EXPECT_EQ(shaker.length, 0.5f);
}

TEST(ShakerTest, AnUpwardImpulseFollowsTheFallingEnvelope) {
    Shaker shaker = UpShaker();
    shaker.ApplyImpulse();
    ExpectNear(shaker.Update(0.05f), glm::vec3(0.0f), kTolerance, "sine starts at zero");
    // The envelope is 1 - (t / length) squared: at 0.05 s of 0.2 s that is 1 - 0.25 * 0.25 =
    // 0.9375. The sine has run 0.35 of a turn, about 0.809, which gives 0.1 * 0.809 * 0.9375 =
    // 0.0758.
    const float expected = 0.1f * std::sin(0.05f * 6.2831855f * 7.0f) * (1.0f - 0.0625f);
    ExpectNear(shaker.Update(0.05f), glm::vec3(0.0f, expected, 0.0f), kTolerance, "at 0.05 s");
    EXPECT_NEAR(expected, 0.0758f, 1e-4f);
    EXPECT_FLOAT_EQ(shaker.amplitude, 0.9375f);
}

TEST(ShakerTest, AngleZeroShakesAlongX) {
    Shaker shaker;
    shaker.ApplyImpulse();
    shaker.Update(0.01f);
    const glm::vec3 offset = shaker.Update(0.01f);
    EXPECT_GT(offset.x, 0.0f);
    EXPECT_EQ(offset.y, 0.0f);
    EXPECT_EQ(offset.z, 0.0f);
}

TEST(ShakerTest, TheStepThatReachesTheLengthEndsTheShakeUntilTheNextImpulse) {
    Shaker shaker = UpShaker();
    shaker.ApplyImpulse();
    shaker.Update(0.05f);
    // 0.05 + 0.15 reaches the length of 0.2, so this step returns zero at once instead of the
    // offset for 0.05 s.
    EXPECT_EQ(shaker.Update(0.15f), glm::vec3(0.0f));
    EXPECT_EQ(shaker.offset, glm::vec3(0.0f));
    for (int frame = 0; frame < 3; ++frame)
        EXPECT_EQ(shaker.Update(0.05f), glm::vec3(0.0f)) << frame;

    shaker.ApplyImpulse();
    shaker.Update(0.05f);
    // The new impulse restarts the clock, so the offset is 0.0758 again, as for a first shake.
    EXPECT_GT(shaker.Update(0.05f).y, 0.07f);
}

TEST(ShakerTest, ContinuousModeWithoutAmplitudeStaysStill) {
    Shaker shaker = UpShaker();
    // No impulse is applied, so amplitude stays at its default of 0 and cancels the sine.
    shaker.isContinious = true;
    for (int frame = 0; frame < 10; ++frame)
        EXPECT_EQ(shaker.Update(0.03f), glm::vec3(0.0f)) << frame;
}

TEST(ShakerTest, ContinuousModeNeverEndsAndFollowsTheAngle) {
    Shaker shaker;
    shaker.isContinious = true;
    shaker.amplitude = 0.5f;
    float time = 0.0f;
    // Adds up time in the same float steps as the shaker, to about 0.53 s, so that both carry the
    // same rounding.
    for (int frame = 0; frame < 53; ++frame, time += 0.01f)
        shaker.Update(0.01f);  // well past the impulse length
    const float s = std::sin(time * 6.2831855f * 7.0f);
    // Guards the check below: near a zero of the sine, a shaker that had stopped would pass as
    // well.
    ASSERT_GT(std::fabs(s), 0.5f);
    ExpectNear(shaker.Update(0.01f), glm::vec3(0.1f * s * 0.5f, 0.0f, 0.0f), kTolerance, "along x");
    shaker.angle = 90.0f;
    const glm::vec3 turned = shaker.Update(0.01f);
    // The cosine of 90 degrees is not exactly zero in float, hence the tolerance.
    EXPECT_NEAR(turned.x, 0.0f, kTolerance);
    EXPECT_NE(turned.y, 0.0f);
    EXPECT_EQ(shaker.amplitude, 0.5f);
}

}  // namespace
