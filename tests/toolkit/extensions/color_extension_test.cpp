/*
 * Checks the two colour helpers on glm::vec4 values: a grey made from the channel mean, and a
 * per-channel blend whose factor is held to 0..1.
 */
#include "toolkit/extensions/color_extension.h"

#include <gtest/gtest.h>

namespace {

using Veltro::Extensions::ColorExtension;

TEST(ColorExtensionTest, DesaturateGivesTheMeanGreyAndKeepsAlpha) {
    // (0.9 + 0.3 + 0.0) / 3 = 0.4, with each channel weighing the same.
    const glm::vec4 grey = ColorExtension::Desaturate({0.9f, 0.3f, 0.0f, 0.25f});
    EXPECT_FLOAT_EQ(grey.r, 0.4f);
    EXPECT_FLOAT_EQ(grey.g, 0.4f);
    EXPECT_FLOAT_EQ(grey.b, 0.4f);
    EXPECT_FLOAT_EQ(grey.a, 0.25f);
}

TEST(ColorExtensionTest, MixInterpolatesEveryChannelWithTClamped) {
    const glm::vec4 from{0.0f, 1.0f, 0.2f, 0.0f};
    const glm::vec4 to{1.0f, 0.0f, 0.6f, 1.0f};
    const glm::vec4 half = ColorExtension::Mix(from, to, 0.5f);
    EXPECT_FLOAT_EQ(half.r, 0.5f);
    EXPECT_FLOAT_EQ(half.g, 0.5f);
    EXPECT_FLOAT_EQ(half.b, 0.4f);
    EXPECT_FLOAT_EQ(half.a, 0.5f) << "alpha is mixed too";
    // -3 clamps to 0 and 7 to 1, so the end colours must come back exactly.
    EXPECT_EQ(ColorExtension::Mix(from, to, -3.0f), from);
    EXPECT_EQ(ColorExtension::Mix(from, to, 7.0f), to);
}

}  // namespace
