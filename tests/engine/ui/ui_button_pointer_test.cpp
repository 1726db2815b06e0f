/*
 * Drives a button with simulated pointer frames and checks when it clicks and which tint its image
 * is drawn with. The fixture puts the button on a 100 x 100 box at the screen's origin, so (50,
 * 50) is on it and (500, 500) is off it. Clicks are counted through a listener.
 */
#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "ui_fixture.h"

namespace Engine {
namespace {

class ButtonPointer : public ::testing::Test {
protected:
    ButtonPointer() {
        SceneObject& object = ui.MakeBox("button", ui.MakeCanvas(), glm::vec2(0), glm::vec2(100));
        button = &object.AddComponent<Button>();
        image = object.GetComponent<UiImage>();
        // Components other than 1 make the product of this colour and a tint differ from the tint
        // alone.
        image->color = glm::vec4(1, 0.5f, 0.5f, 1);
        token = button->onClick.AddListener([this] { ++clicks; });
    }

    UiTest::UiFixture ui;
    Button* button = nullptr;
    UiImage* image = nullptr;
    int clicks = 0;
    // Declared after `ui`, so it is destroyed first, while the world that holds the button still
    // exists.
    Subscription token;
};

TEST_F(ButtonPointer, PressAndReleaseOnTheButtonClicksOnce) {
    ui.Pointer({50, 50}, true);
    EXPECT_EQ(clicks, 0);
    ui.Pointer({50, 50}, false);
    // A further frame with the button still up must not repeat the click.
    ui.Pointer({50, 50}, false);
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonPointer, ReleaseOffTheButtonDoesNotClick) {
    ui.Pointer({50, 50}, true);
    ui.Pointer({500, 500}, false);
    EXPECT_EQ(clicks, 0);
}

TEST_F(ButtonPointer, PressElsewhereAndReleaseOnTheButtonDoesNotClick) {
    ui.Pointer({500, 500}, true);
    ui.Pointer({50, 50}, false);
    EXPECT_EQ(clicks, 0);
}

TEST_F(ButtonPointer, ANonInteractableButtonDoesNotClick) {
    button->interactable = false;
    ui.Tap({50, 50});
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(button->Pressed());
}

TEST_F(ButtonPointer, LooksTintTheImageOverItsColour) {
    struct Step {
        glm::vec2 pointer;
        bool held;
        bool interactable;
        glm::vec4 Button::*look;
    };
    // The steps share one button and build on each other: the fourth is the release of the third's
    // press, which returns the look to highlighted.
    const Step steps[] = {
        {{500, 500}, false, true, &Button::normalColor},
        {{50, 50}, false, true, &Button::highlightedColor},
        {{50, 50}, true, true, &Button::pressedColor},
        {{50, 50}, false, true, &Button::highlightedColor},
        {{50, 50}, false, false, &Button::disabledColor},
        {{500, 500}, false, true, &Button::normalColor},
    };
    for (const Step& step : steps) {
        button->interactable = step.interactable;
        ui.Pointer(step.pointer, step.held);
        // The tint multiplies by component: a look of (0.5, 0.5, 0.5, 1) would give (0.5, 0.25,
        // 0.25, 1).
        const glm::vec4 expected = image->color * ((*button).*step.look);
        const UiDrawList& list = ui.ui.BuildDrawList(glm::ivec2(1080, 1920));
        ASSERT_EQ(list.quads.size(), 1u);
        EXPECT_EQ(list.quads[0].color, expected);
    }
}

TEST_F(ButtonPointer, ADisabledButtonReturnsToItsPlainColour) {
    ui.Pointer({50, 50}, true);
    button->SetEnabled(false);
    // Read without running a frame, so disabling must drop the pressed tint at once.
    EXPECT_EQ(image->DrawColor(), image->color);
    ui.Pointer({50, 50}, false);
    EXPECT_EQ(clicks, 0);
}

}  // namespace
}  // namespace Engine
