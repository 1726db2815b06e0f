/*
 * Checks a slider under the pointer and under focus moves. Two listeners record its events:
 * onValueChanged for each new value along a drag, onValueSet for a finished change. The pointer
 * tests work in pixels, which equal design units on the fixture's screen.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/slider.h"
#include "ui_fixture.h"

namespace Engine {
namespace {

// A slider 1000 pixels wide from x = 40, recording every change and every finished one.
class SliderTest : public ::testing::Test {
protected:
    SliderTest()
        : slider(ui.MakeBox("slider", ui.MakeCanvas(), {40, 500}, {1000, 100})
                     .AddComponent<Slider>()) {
        slider.onValueChanged.AddPersistentListener([this](float v) { changed.push_back(v); });
        slider.onValueSet.AddPersistentListener([this](float v) { set.push_back(v); });
        ui.test.Step();
    }

    UiTest::UiFixture ui;
    Slider& slider;
    std::vector<float> changed, set;
};

TEST_F(SliderTest, APressSetsTheValueADragMovesItAndTheReleaseFinishesIt) {
    // The slider starts at x = 40, so 340 is 300 of its 1000 pixels, or 0.3.
    ui.Pointer({340, 550}, true);
    EXPECT_NEAR(slider.Value(), 0.3f, 1e-4f);
    ui.Pointer({640, 550}, true);
    ui.Pointer({2000, 550}, true);  // past the end: held at the end
    EXPECT_FLOAT_EQ(slider.Value(), 1.0f);
    EXPECT_TRUE(set.empty()) << "not finished while held";
    // The release moves the value too, which makes four changes: 0.3, 0.6, 1 and 0.5.
    ui.Pointer({540, 550}, false);
    EXPECT_NEAR(slider.Value(), 0.5f, 1e-4f);
    EXPECT_EQ(set.size(), 1u);
    EXPECT_EQ(changed.size(), 4u);
}

TEST_F(SliderTest, LeftAndRightStepWithinTheEndsAndUpAndDownPassOn) {
    EXPECT_TRUE(slider.MoveWithin(FocusMove::Right));
    EXPECT_FLOAT_EQ(slider.Value(), 1.0f) << "already at the top";
    struct Step {
        FocusMove move;
        float value;
    };
    for (const Step& step :
         {Step{FocusMove::Left, 0.9f}, Step{FocusMove::Left, 0.8f}, Step{FocusMove::Right, 0.9f}}) {
        EXPECT_TRUE(slider.MoveWithin(step.move));
        EXPECT_NEAR(slider.Value(), step.value, 1e-5f);
    }
    EXPECT_FALSE(slider.MoveWithin(FocusMove::Up));
    EXPECT_FALSE(slider.MoveWithin(FocusMove::Down));
    // The first Right counts as well, though the value stayed at 1.
    EXPECT_EQ(set.size(), 4u) << "every step is a finished change";
    // Twenty steps of 0.1 from 0.9 would run far below zero, so the value must be held there.
    for (int i = 0; i < 20; ++i)
        slider.MoveWithin(FocusMove::Left);
    EXPECT_FLOAT_EQ(slider.Value(), 0.0f);
}

}  // namespace
}  // namespace Engine
