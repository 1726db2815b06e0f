/*
 * Checks the vector conversions and rounding helpers at the values where rounding modes differ:
 * negatives, exact halves and numbers that do not fit an int.
 */
#include "toolkit/extensions/vector_extensions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

namespace {

using Veltro::Extensions::VectorExtensions;

TEST(VectorExtensionsTest, ToVector2DropsZAndTruncatesTowardZero) {
    EXPECT_EQ(VectorExtensions::ToVector2({2.7f, -1.5f, 9.0f}), glm::vec2(2.0f, -1.0f));
    // Flooring would turn -0.9 into -1. Truncation may leave -0.0, which still compares equal to
    // 0.0.
    EXPECT_EQ(VectorExtensions::ToVector2({-0.9f, 0.9f, 0.0f}), glm::vec2(0.0f, 0.0f));
}

TEST(VectorExtensionsTest, RoundTakesHalvesToTheEvenNeighbour) {
    EXPECT_EQ(VectorExtensions::Round(glm::vec2(0.5f, 1.5f)), glm::vec2(0.0f, 2.0f));
    EXPECT_EQ(VectorExtensions::Round(glm::vec2(2.5f, 3.5f)), glm::vec2(2.0f, 4.0f));
    // -2.5 goes to the even -2; rounding halves away from zero would give -3.
    EXPECT_EQ(VectorExtensions::Round(glm::vec3(-2.5f, -0.5f, 2.6f)), glm::vec3(-2.0f, 0.0f, 3.0f));
    EXPECT_EQ(VectorExtensions::Round(glm::vec3(1.49f, -1.51f, 7.0f)),
              glm::vec3(1.0f, -2.0f, 7.0f));
}

TEST(VectorExtensionsTest, ToVector3IntTruncatesTowardZero) {
    EXPECT_EQ(VectorExtensions::ToVector3Int({2.9f, -2.9f, 0.4f}), glm::ivec3(2, -2, 0));
}

TEST(VectorExtensionsTest, ToVector3IntRefusesWhatAnIntCannotHold) {
    // The largest 32-bit int is 2147483647, below 3e9, and NaN has no integer value. Such a cast
    // is undefined in C++, so the check has to come before it.
    for (float bad : {NAN, INFINITY, 3e9f, -3e9f}) {
        EXPECT_THROW(VectorExtensions::ToVector3Int({0.0f, bad, 0.0f}), std::out_of_range) << bad;
    }
}

TEST(VectorExtensionsTest, FlatZeroesOnlyY) {
    EXPECT_EQ(VectorExtensions::Flat({1.5f, -7.0f, 3.0f}), glm::vec3(1.5f, 0.0f, 3.0f));
}

}  // namespace
