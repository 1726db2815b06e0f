#pragma once

#include <string>

#include <gtest/gtest.h>
#include <glm/vec3.hpp>

namespace TestSupport {

/// Expects each coordinate of `actual` within `tolerance` of `expected`; `what` names the case in
/// the failure message.
inline void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-5f,
                       const std::string& what = {}) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

}  // namespace TestSupport
