/*
 * Checks a second-order follower that chases a moving input, by comparing its coefficients, value
 * and velocity with worked numbers. The state carries over from call to call, so most step tests
 * make two calls from rest and judge the second. Update keeps a large step stable by raising k2,
 * while UpdateDelta switches to pole matching once w * T reaches z. The remaining tests cover the
 * edges: refused frequencies, zero steps and undamped motion.
 */
#include "toolkit/second_order_dynamics/second_order_dynamics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

namespace Veltro::SecondOrderDynamics {
namespace {

constexpr glm::vec3 kTarget{1.0f, 0.0f, 0.0f};

TEST(SecondOrderDynamicsTest, CriticallyDampedUnitFrequencyHasTheGivenCoefficients) {
    const SecondOrderDynamics dynamics(1.0f, 1.0f, 0.0f, glm::vec3(0.0f));
    EXPECT_EQ(dynamics._w, 6.2831855f);
    // With f = z = 1, k1 is 1 / pi = 0.31831 and k2 is 1 / (2 pi)^2 = 0.025330.
    EXPECT_NEAR(dynamics.k1, 0.31831f, 1e-5f);
    EXPECT_NEAR(dynamics.k2, 0.025330f, 1e-6f);
    EXPECT_EQ(dynamics.k3, 0.0f);
    EXPECT_EQ(dynamics._d, 0.0f);
    EXPECT_EQ(dynamics._z, 1.0f);
}

TEST(SecondOrderDynamicsTest, StartsAtRestOnItsStartingValue) {
    const glm::vec3 start(2.0f, -3.0f, 4.0f);
    const SecondOrderDynamics dynamics(2.0f, 0.5f, 1.0f, start);
    EXPECT_EQ(dynamics.xp, start);
    EXPECT_EQ(dynamics.y, start);
    EXPECT_EQ(dynamics.yd, glm::vec3(0.0f));
}

TEST(SecondOrderDynamicsTest, ANonPositiveFrequencyIsRefused) {
    // Infinity and NaN are refused too. NaN compares false with everything, so a plain f <= 0
    // check would let it through.
    for (float f : {0.0f, -1.0f, INFINITY, NAN})
        EXPECT_THROW(SecondOrderDynamics(f, 1.0f, 0.0f, glm::vec3(0.0f)), std::invalid_argument)
            << f;
}

// y1 and yd1 are the x parts of value and velocity after the first Update, y2 and yd2 those after
// the second.
struct StepCase {
    const char* name;
    float f, z, r, T;
    glm::vec3 xd;
    float y1, yd1, y2, yd2;
};

// Two Update steps from rest at 0 towards x = (1, 0, 0); a small step keeps k2, a large one
// takes the clamp T * T / 2 + k1 * T / 2, and a moving input adds its velocity times k3.
const StepCase kStepCases[] = {
    {"small step keeps k2", 1, 1, 0, 0.02f, {0, 0, 0}, 0.0f, 0.7895684f, 0.0157914f, 1.3682282f},
    {"large step is clamped", 1, 1, 0, 0.5f, {0, 0, 0}, 0.0f, 2.4440619f, 1.2220309f, 0.0f},
    {"input velocity drives",
     2,
     0.5f,
     2,
     0.02f,
     {3, 0, 0},
     0.0f,
     3.9122556f,
     0.0782451f,
     6.5941347f},
};

TEST(SecondOrderDynamicsTest, UpdateIntegratesWithTheClampedInertia) {
    for (const StepCase& c : kStepCases) {
        SecondOrderDynamics dynamics(c.f, c.z, c.r, glm::vec3(0.0f));
        // The value moves by the old velocity before the velocity changes, so the first step from
        // rest returns 0. In the small-step case yd then becomes 0.02 / 0.025330 = 0.78957, and
        // the second step moves y by 0.02 * 0.78957 = 0.01579.
        EXPECT_NEAR(dynamics.Update(c.T, kTarget, c.xd).x, c.y1, 1e-5f) << c.name;
        EXPECT_NEAR(dynamics.yd.x, c.yd1, 1e-4f) << c.name;
        EXPECT_NEAR(dynamics.Update(c.T, kTarget, c.xd).x, c.y2, 1e-5f) << c.name;
        EXPECT_NEAR(dynamics.yd.x, c.yd2, 1e-4f) << c.name;
        EXPECT_EQ(dynamics.y.y, 0.0f) << c.name;
    }
}

TEST(SecondOrderDynamicsTest, UpdateSettlesOnAStillTarget) {
    SecondOrderDynamics dynamics(1.5f, 0.8f, 0.0f, glm::vec3(0.0f));
    const glm::vec3 target(3.0f, -2.0f, 5.0f);
    // 600 frames of 1/60 s give ten seconds, ample time for this damping to die out.
    for (int frame = 0; frame < 600; ++frame)
        dynamics.Update(1.0f / 60.0f, target, glm::vec3(0.0f));
    EXPECT_NEAR(dynamics.y.x, target.x, 1e-4f);
    EXPECT_NEAR(dynamics.y.y, target.y, 1e-4f);
    EXPECT_NEAR(dynamics.y.z, target.z, 1e-4f);
}

// With z = w * T exactly, w * T < z is false, so the step already uses pole matching.
class UpdateDeltaBranch : public ::testing::Test {
protected:
    static constexpr float kStep = 0.25f;
    SecondOrderDynamics Make() const {
        // This repeats the product w * kStep in the same float arithmetic, so z equals it bit for
        // bit.
        return SecondOrderDynamics(1.0f, 6.2831855f * kStep, 0.0f, glm::vec3(0.0f));
    }
};

TEST_F(UpdateDeltaBranch, AStepWhereWTimesTEqualsZUsesPoleMatching) {
    SecondOrderDynamics dynamics = Make();
    ASSERT_EQ(dynamics._w * kStep, dynamics._z);
    dynamics.UpdateDelta(kStep, kTarget, glm::vec3(0.0f));
    // The first call only builds up velocity, so the second one reveals the branch: 1.0625, past
    // the target, where Update gives 0.5.
    EXPECT_NEAR(dynamics.UpdateDelta(kStep, kTarget, glm::vec3(0.0f)).x, 1.0624750f, 1e-5f);
    EXPECT_NEAR(dynamics.yd.x, -0.2349478f, 1e-5f);
}

TEST_F(UpdateDeltaBranch, UpdateAlwaysClampsAtTheSameStep) {
    SecondOrderDynamics dynamics = Make();
    dynamics.Update(kStep, kTarget, glm::vec3(0.0f));
    // Here k1 is 0.5, so the limit that binds is k1 * T = 0.125, above T * T / 2 + k1 * T / 2 =
    // 0.09375. The velocity becomes 0.25 / 0.125 = 2, which moves y to 0.5, and then 2 + 0.25 * (1
    // - 0.5 - 0.5 * 2) / 0.125 = 1.
    EXPECT_NEAR(dynamics.Update(kStep, kTarget, glm::vec3(0.0f)).x, 0.5f, 1e-5f);
    EXPECT_NEAR(dynamics.yd.x, 1.0f, 1e-5f);
}

TEST_F(UpdateDeltaBranch, AStepJustBelowMatchesUpdate) {
    SecondOrderDynamics delta = Make();
    SecondOrderDynamics plain = Make();
    // The next smaller float puts w * T under z, and exact equality then shows that both methods
    // do the same arithmetic.
    const float below = std::nextafter(kStep, 0.0f);
    for (int step = 0; step < 3; ++step) {
        EXPECT_EQ(delta.UpdateDelta(below, kTarget, glm::vec3(0.0f)),
                  plain.Update(below, kTarget, glm::vec3(0.0f)));
        EXPECT_EQ(delta.yd, plain.yd);
    }
}

TEST(SecondOrderDynamicsTest, AZeroStepLeavesTheStateAlone) {
    // Undamped, a zero step would divide zero by zero in the matched coefficients.
    for (float z : {0.0f, 0.5f}) {
        SecondOrderDynamics dynamics(1.0f, z, 1.0f, glm::vec3(0.0f));
        // This step gives the follower a velocity, so a zero step that altered the motion would be
        // noticed.
        dynamics.UpdateDelta(0.1f, kTarget, glm::vec3(0.0f));
        const glm::vec3 y = dynamics.y;
        const glm::vec3 yd = dynamics.yd;
        EXPECT_EQ(dynamics.UpdateDelta(0.0f, kTarget, glm::vec3(0.0f)), y) << z;
        EXPECT_EQ(dynamics.Update(0.0f, kTarget, glm::vec3(0.0f)), y) << z;
        EXPECT_EQ(dynamics.yd, yd) << z;
    }
}

TEST(SecondOrderDynamicsTest, UndampedStepsOfWholePeriodsStayFinite) {
    SecondOrderDynamics dynamics(1.0f, 0.0f, 0.0f, glm::vec3(0.0f));
    for (int step = 0; step < 4; ++step) {
        // At f = 1 a step of 1 spans one full period, where the cosine is back at 1. Only
        // finiteness is checked, not where the value lands.
        const glm::vec3 y = dynamics.UpdateDelta(1.0f, kTarget, glm::vec3(0.0f));
        EXPECT_TRUE(std::isfinite(y.x) && std::isfinite(dynamics.yd.x)) << step;
    }
}

}  // namespace
}  // namespace Veltro::SecondOrderDynamics
