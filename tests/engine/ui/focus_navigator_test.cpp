/*
 * Checks how keys, gamepad and pointer move the focus among buttons, when the ring shows, and
 * which input is kept from the world. A Gesture fills one InputState; Do feeds it, steps the
 * world, then feeds an empty state and steps again. Clicks are collected by name through each
 * button's listener, so a test compares both the focused name and the clicks so far. Tests that
 * ask what the world sees feed a single frame by hand instead of calling Do. The last test reads
 * the draw list to check the ring's place and contrast.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/focus_group.h"
#include "ui_fixture.h"

namespace Engine {
namespace {

// One input frame: a key, a gamepad button or the left stick, pressed and let go at once.
using Gesture = std::function<void(InputState&)>;

// The press and the release land in the same state, so the key is no longer held when the frame
// ends but its press can still be seen.
Gesture KeyTap(Key key) {
    return [key](InputState& state) {
        state.KeyState(key).Press();
        state.KeyState(key).Release();
    };
}

Gesture PadTap(GamepadButton button) {
    return [button](InputState& state) {
        state.gamepad.connected = true;
        state.ButtonOf(button).Press();
        state.ButtonOf(button).Release();
    };
}

// Three buttons one above the other in a group, each click noted by name.
class FocusTest : public ::testing::Test {
protected:
    FocusTest() : canvas(ui.MakeCanvas()) {
        group = &canvas.AddComponent<FocusGroup>();
        // The size is read before the push, so the rows are 0, 1 and 2 and the buttons' lower
        // edges stand at 1500, 1200 and 900.
        for (const char* name : {"first", "second", "third"})
            buttons.push_back(&AddButton(*group, name, static_cast<float>(buttons.size())));
    }

    // Rows go downwards, 300 units apart with buttons 200 high, which leaves a gap of 100 between
    // neighbours. The button joins the given group but not the buttons list, which the constructor
    // fills.
    Button& AddButton(FocusGroup& to, const std::string& name, float row) {
        auto& button = ui.MakeBox(name, to.Object(), {100, 1500 - 300 * row}, {400, 200})
                           .AddComponent<Button>();
        // The name is captured by copy, because the listener runs long after this call's argument
        // is gone.
        button.onClick.AddPersistentListener([this, name] { clicks.push_back(name); });
        to.Add(button);
        return button;
    }

    // Runs one frame with `gesture` and, after it, a frame with nothing, so that the next press
    // is a fresh edge.
    void Do(const Gesture& gesture) {
        InputState state;
        gesture(state);
        ui.input.Feed(state);
        ui.test.Step();
        // Stick left at rest, d-pad and keys let go.
        ui.input.Feed(InputState{});
        ui.test.Step();
    }

    // Gives an empty string both when nothing has the focus and when the focused element is not a
    // Button.
    std::string FocusedName() const {
        auto* button = dynamic_cast<Button*>(ui.ui.Focus().Focused());
        return button != nullptr ? button->Object().Name() : "";
    }

    UiTest::UiFixture ui;
    // Must stay declared after ui, since members are initialised in this order and the canvas is
    // made by ui.
    SceneObject& canvas;
    FocusGroup* group = nullptr;
    std::vector<Button*> buttons;
    std::vector<std::string> clicks;
};

struct DeviceCase {
    const char* name;
    Gesture down, up, submit;
};

class FocusByDevice : public FocusTest, public ::testing::WithParamInterface<DeviceCase> {};

TEST_P(FocusByDevice, TheFirstPressShowsTheRingThenTheFocusWalksAndClicks) {
    const DeviceCase& device = GetParam();
    ui.test.Step();
    EXPECT_FALSE(ui.ui.Focus().RingShown());
    Do(device.down);
    EXPECT_TRUE(ui.ui.Focus().RingShown());
    EXPECT_EQ(FocusedName(), "first") << "the first press only shows where the focus is";
    Do(device.down);
    Do(device.down);
    EXPECT_EQ(FocusedName(), "third");
    Do(device.down);
    EXPECT_EQ(FocusedName(), "first") << "round past the end";
    // Up from the first wraps round to the third, so the submit must click the third and nothing
    // else.
    Do(device.up);
    Do(device.submit);
    EXPECT_EQ(clicks, std::vector<std::string>{"third"});
}

INSTANTIATE_TEST_SUITE_P(
    Devices, FocusByDevice,
    ::testing::Values(DeviceCase{"Arrows", KeyTap(Key::Down), KeyTap(Key::Up), KeyTap(Key::Return)},
                      DeviceCase{"Wasd", KeyTap(Key::S), KeyTap(Key::W), KeyTap(Key::Space)},
                      DeviceCase{"DPad", PadTap(GamepadButton::DPadDown),
                                 PadTap(GamepadButton::DPadUp), PadTap(GamepadButton::A)},
                      DeviceCase{"Stick",
                                 [](InputState& s) {
                                     // Down is negative y. The small sideways part must not keep
                                     // this from counting as a move down.
                                     s.gamepad.leftStick = {0.1f, -0.9f};
                                 },
                                 [](InputState& s) {
                                     s.gamepad.leftStick = {0.0f, 0.8f};
                                 },
                                 PadTap(GamepadButton::A)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FocusTest, AButtonThatCannotBeUsedIsPassedOver) {
    buttons[1]->interactable = false;
    Do(KeyTap(Key::Down));
    // The first press only showed the ring on the first button, so this one is the first real move
    // and skips the second.
    Do(KeyTap(Key::Down));
    EXPECT_EQ(FocusedName(), "third");
}

TEST_F(FocusTest, TheKeysTheFocusTookNeverReachTheWorld) {
    Do(KeyTap(Key::Down));
    InputState state;
    // Do would add an empty frame, after which GetKeyDown would be false whether or not the focus
    // had taken the key.
    KeyTap(Key::Return)(state);
    ui.input.Feed(state);
    ui.test.Step();
    EXPECT_FALSE(ui.input.GetKeyDown(Key::Return));
    EXPECT_EQ(clicks, std::vector<std::string>{"first"});
}

TEST_F(FocusTest, ADialogTakesTheKeysAndGivesThemBackWhereTheyWere) {
    Do(KeyTap(Key::Down));
    Do(KeyTap(Key::Down));
    SceneObject& dialog = ui.test.Create("dialog", &canvas);
    dialog.AddComponent<UiRect>();
    auto& inner = dialog.AddComponent<FocusGroup>();
    Button& cancel = AddButton(inner, "cancel", 4.0f);
    inner.back = cancel;
    // The focus goes to the dialog's group during a step, with no key pressed.
    ui.test.Step();
    EXPECT_EQ(FocusedName(), "cancel");
    InputState state;
    KeyTap(Key::Escape)(state);
    ui.input.Feed(state);
    ui.test.Step();
    EXPECT_EQ(clicks, std::vector<std::string>{"cancel"}) << "Escape is the dialog's back button";
    EXPECT_FALSE(ui.input.GetKeyDown(Key::Escape)) << "and the world does not see it";
    // Of the two presses at the start, one showed the ring and one moved the focus, so the second
    // button is where it must return.
    dialog.SetActive(false);
    ui.test.Step();
    EXPECT_EQ(FocusedName(), "second");
}

TEST_F(FocusTest, EscapeGoesOnToTheWorldWhenTheGroupHasNoBackButton) {
    InputState state;
    KeyTap(Key::Escape)(state);
    ui.input.Feed(state);
    ui.test.Step();
    EXPECT_TRUE(ui.input.GetKeyDown(Key::Escape));
}

TEST_F(FocusTest, ThePointerHidesTheRingAndAKeyBringsItBackWhereItWas) {
    Do(KeyTap(Key::Down));
    Do(KeyTap(Key::Down));
    // No button is held in either frame: moving the pointer is enough to hide the ring.
    ui.Pointer({900, 100}, false);
    ui.Pointer({950, 120}, false);
    EXPECT_FALSE(ui.ui.Focus().RingShown());
    // This press only brings the ring back, so the focus stays on the second button instead of
    // moving to the third.
    Do(KeyTap(Key::Down));
    EXPECT_TRUE(ui.ui.Focus().RingShown());
    EXPECT_EQ(FocusedName(), "second");
    // The point lies in the first button, which spans x 100 to 500 and y 1500 to 1700, while the
    // focus is on the second.
    ui.Tap({300, 1600});  // the pointer still clicks as before
    EXPECT_EQ(clicks, std::vector<std::string>{"first"});
}

// Relative luminance and contrast ratio as the web's accessibility guidelines define them.
float Luminance(glm::vec4 c) {
    // Undoes the sRGB curve, so that the weights below apply to linear light. They add up to 1,
    // which gives white a luminance of 1; alpha is ignored.
    auto channel = [](float v) {
        return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
    };
    return 0.2126f * channel(c.r) + 0.7152f * channel(c.g) + 0.0722f * channel(c.b);
}

// The lighter colour goes on top, so the order of the arguments does not matter and the result is
// at least 1. Black against white gives 1.05 / 0.05 = 21.
float Contrast(glm::vec4 a, glm::vec4 b) {
    const float la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

TEST_F(FocusTest, TheRingFramesTheFocusedButtonAndStandsOutFromAnyColour) {
    Do(KeyTap(Key::Down));
    const UiDrawList& list = ui.ui.BuildDrawList({1080, 1920});
    const PixelRect button = buttons[0]->FocusRect();
    // Stops the test here if the list is shorter, as stepping back 12 from its end would then
    // leave the list.
    ASSERT_GE(list.quads.size(), 12u);
    int light = 0, dark = 0;
    // The ring is drawn last, over everything.
    for (auto quad = list.quads.end() - 12; quad != list.quads.end(); ++quad) {
        (quad->color == FocusNavigator::kRingLight ? light : dark)++;
        // Only a quad strictly inside on all four sides fails; one that touches or crosses the
        // button's edge is allowed.
        EXPECT_FALSE(quad->min.x > button.min.x && quad->max.x < button.max.x &&
                     quad->min.y > button.min.y && quad->max.y < button.max.y)
            << "the ring lies round the button, not over its face";
    }
    EXPECT_EQ(light, 4);
    EXPECT_EQ(dark, 8);
    // Sweeps from pure blue towards orange; at 0.5 the colour is (0.5, 0.4, 0.5). It is enough
    // that one of the ring's two colours reaches 3 to 1 against it.
    for (float grey = 0.0f; grey <= 1.0f; grey += 0.05f) {
        const glm::vec4 around(grey, grey * 0.8f, 1.0f - grey, 1.0f);
        EXPECT_GE(std::max(Contrast(FocusNavigator::kRingLight, around),
                           Contrast(FocusNavigator::kRingDark, around)),
                  3.0f);
    }
}

}  // namespace
}  // namespace Engine
