// The interface keeps out of a phone's notch, rounded corners and home bar: its canvases cover
// the window inside the safe area, and taps find the elements where they are drawn.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/process_state.h"
#include "ui_fixture.h"

namespace Engine {
namespace {

// Puts the safe area back for the tests after this one.
class SafeAreaTest : public ::testing::Test {
protected:
    ~SafeAreaTest() override { UiSystem::SetSafeArea({}); }
};

TEST_F(SafeAreaTest, ACanvasLaysOutInsideTheInsetsAndScalesToThem) {
    UiTest::UiFixture ui;
    SceneObject& canvas = ui.MakeCanvas();
    SceneObject& corner = ui.MakeBox("corner", canvas, glm::vec2(0.0f), glm::vec2(100.0f));
    // A notch of a tenth of the height at the top, a home bar of a twentieth at the bottom.
    UiSystem::SetSafeArea({0.0f, 0.1f, 0.0f, 0.05f});
    ui.HitNames({0.0f, 0.0f});
    const PixelRect& rect = corner.GetComponent<UiRect>()->WorldRect();
    EXPECT_FLOAT_EQ(rect.min.y, 96.0f);
    // The design's 1920 units of height now span 1632 pixels: 0.85 per unit (the canvas blends
    // the width's 1.0 with it geometrically).
    const float scale = std::sqrt(1.0f * 0.85f);
    EXPECT_NEAR(rect.Size().y, 100.0f * scale, 0.01f);
    EXPECT_EQ(ui.HitNames({10.0f, 50.0f}), std::vector<std::string>{}) << "below the inset";
    EXPECT_EQ(ui.HitNames({10.0f, 100.0f}), std::vector<std::string>{"corner"});
}

TEST_F(SafeAreaTest, WrongReportsAreClamped) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    UiSystem::SetSafeArea({-0.2f, nan, 3.0f, 0.1f});
    const SafeArea area = UiSystem::CurrentSafeArea();
    EXPECT_EQ(area.left, 0.0f);
    EXPECT_EQ(area.top, 0.0f);
    EXPECT_EQ(area.right, SafeArea::kMaxInset);
    EXPECT_FLOAT_EQ(area.bottom, 0.1f);
    const PixelRect inside = area.Inside({1000, 2000});
    EXPECT_EQ(inside.min, glm::vec2(0.0f, 200.0f));
    EXPECT_EQ(inside.max, glm::vec2(750.0f, 2000.0f));
}

TEST_F(SafeAreaTest, AProcessResetForgetsTheInsets) {
    UiSystem::SetSafeArea({0.1f, 0.1f, 0.1f, 0.1f});
    ProcessState::ResetAll();
    const SafeArea area = UiSystem::CurrentSafeArea();
    EXPECT_EQ(area.left + area.top + area.right + area.bottom, 0.0f);
}

}  // namespace
}  // namespace Engine
