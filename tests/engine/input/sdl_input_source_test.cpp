/*
 * Passes hand-built SDL events to SdlInputSource and checks the input state they leave behind,
 * without a window or SDL's event queue. Within a frame the order is BeginFrame on the source,
 * Translate for each event, then reading State or handing it to Input::BeginFrame. BeginFrame on
 * the source ends what lasts a single frame, such as presses and a lost focus, while held keys and
 * buttons carry over. Positions arrive with y counted from the top and leave with y counted from
 * the bottom, so many expected values are height - 1 - y.
 */
#include "engine/input/sdl_input_source.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/input/input.h"

namespace Engine {
namespace {

constexpr int kWidth = 540;
constexpr int kHeight = 960;

SDL_Event MouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event event{};
    event.type = type;
    event.button.button = button;
    event.button.x = x;
    event.button.y = y;
    // An ordinary mouse id, unlike SDL_TOUCH_MOUSEID, which marks a mouse event that SDL made from
    // a touch.
    event.button.which = 0;
    return event;
}

// SDL gives finger positions as fractions of the window, 0 to 1 from the top left, and not in
// pixels as for the mouse.
SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y) {
    SDL_Event event{};
    event.type = type;
    event.tfinger.touchId = 1;
    event.tfinger.fingerId = finger;
    event.tfinger.x = x;
    event.tfinger.y = y;
    return event;
}

// Only the scancode tells which key it is; the key symbol is not filled in, so a mapping based on
// the keyboard layout would not pass these tests.
SDL_Event KeyEvent(Uint32 type, SDL_Scancode scancode, Uint8 repeat = 0) {
    SDL_Event event{};
    event.type = type;
    event.key.keysym.scancode = scancode;
    event.key.repeat = repeat;
    return event;
}

TEST(SdlInputSource, MousePositionHasItsOriginAtTheBottomLeft) {
    SdlInputSource source(kWidth, kHeight);
    // Row 20 from the top is 960 - 1 - 20 = 939 from the bottom. The - 1 makes the last row, 959,
    // come out as 0 in the motion below.
    source.Translate(MouseButton(SDL_MOUSEBUTTONDOWN, 10, 20));
    EXPECT_EQ(source.State().pointer.position, glm::vec2(10.0f, kHeight - 1 - 20.0f));

    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = 0;
    motion.motion.y = kHeight - 1;
    source.Translate(motion);
    EXPECT_EQ(source.State().pointer.position, glm::vec2(0.0f, 0.0f));
}

TEST(SdlInputSource, AResizeChangesTheFlip) {
    SdlInputSource source(kWidth, kHeight);
    SDL_Event resize{};
    resize.type = SDL_WINDOWEVENT;
    resize.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    resize.window.data1 = 200;
    resize.window.data2 = 100;
    source.Translate(resize);
    // The top row of a window 100 high is 100 - 1 - 0 = 99; with the old height it would be 959.
    source.Translate(MouseButton(SDL_MOUSEBUTTONDOWN, 5, 0));
    EXPECT_EQ(source.State().pointer.position, glm::vec2(5.0f, 99.0f));
}

TEST(SdlInputSource, AHighDensityScreenScalesPointsToDrawablePixels) {
    // A 540 x 960 point window drawn at twice as many pixels each way.
    SdlInputSource source(kWidth, kHeight);
    source.SetPixelScale({2.0f, 2.0f});
    source.Translate(MouseButton(SDL_MOUSEBUTTONDOWN, 10, 20));
    // The point is scaled first and flipped in pixels: y is 20 * 2 = 40, then 1920 - 1 - 40 =
    // 1879.
    EXPECT_EQ(source.State().pointer.position, glm::vec2(20.0f, 2 * kHeight - 1 - 40.0f));
    source.Translate(MouseButton(SDL_MOUSEBUTTONUP, kWidth - 1, kHeight - 1));
    // The last row of points, 959, begins at pixel row 1918 of 1920, so it flips to 1 and not to
    // 0.
    EXPECT_EQ(source.State().pointer.position, glm::vec2(2.0f * (kWidth - 1), 1.0f));
    // A scale of zero on either axis is refused with an exception.
    EXPECT_THROW(source.SetPixelScale({0.0f, 1.0f}), std::invalid_argument);
}

TEST(SdlInputSource, ClickWithinOneFrameReachesInputAsDownAndUp) {
    SdlInputSource source(kWidth, kHeight);
    Input input;
    source.BeginFrame();
    source.Translate(MouseButton(SDL_MOUSEBUTTONDOWN, 30, 40));
    // The button is already up when Input reads the state, so a source that kept only the held
    // flag would lose the whole click.
    source.Translate(MouseButton(SDL_MOUSEBUTTONUP, 30, 40));
    input.BeginFrame(source.State());
    EXPECT_TRUE(input.GetMouseButtonDown(0));
    EXPECT_TRUE(input.GetMouseButtonUp(0));
    EXPECT_EQ(input.MousePosition(), glm::vec2(30.0f, kHeight - 41.0f));

    // A frame without events: the press and the release must both be gone.
    source.BeginFrame();
    input.BeginFrame(source.State());
    EXPECT_FALSE(input.GetMouseButton(0));
    EXPECT_FALSE(input.GetMouseButtonDown(0));
}

TEST(SdlInputSource, RightAndMiddleButtonsAreOneAndTwo) {
    SdlInputSource source(kWidth, kHeight);
    source.Translate(MouseButton(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_BUTTON_RIGHT));
    source.Translate(MouseButton(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_BUTTON_MIDDLE));
    // SDL numbers the middle button 2 and the right button 3, while here the right is 1 and the
    // middle 2, so the index is not just SDL's number minus one.
    const auto& buttons = source.State().pointer.buttons;
    EXPECT_FALSE(buttons[0].held);
    EXPECT_TRUE(buttons[1].held);
    EXPECT_TRUE(buttons[2].held);
}

TEST(SdlInputSource, FirstFingerIsThePointerAndOthersAreIgnored) {
    SdlInputSource source(kWidth, kHeight);
    source.Translate(Finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f));
    source.Translate(Finger(SDL_FINGERDOWN, 8, 0.9f, 0.9f));
    source.Translate(Finger(SDL_FINGERUP, 8, 0.9f, 0.9f));
    // x is 0.5 * 540 = 270, and 0.25 * 960 = 240 from the top becomes 719 from the bottom. Finger
    // 8 has neither moved the pointer nor, by lifting, released it.
    EXPECT_EQ(source.State().pointer.position, glm::vec2(270.0f, kHeight - 1 - 240.0f));
    EXPECT_TRUE(source.State().pointer.buttons[0].held);

    source.Translate(Finger(SDL_FINGERUP, 7, 1.0f, 1.0f));
    EXPECT_FALSE(source.State().pointer.buttons[0].held);
    // A fraction of 1 would be column 540 and row -1, both just outside the window, so the
    // position is kept at 539 and 0.
    EXPECT_EQ(source.State().pointer.position, glm::vec2(kWidth - 1, 0.0f));

    // Once the first finger is lifted, the next finger down becomes the pointer.
    source.Translate(Finger(SDL_FINGERDOWN, 8, 0.0f, 0.0f));
    EXPECT_EQ(source.State().pointer.position, glm::vec2(0.0f, kHeight - 1));
}

TEST(SdlInputSource, SyntheticEventsDoNotCountATouchTwice) {
    SdlInputSource source(kWidth, kHeight);
    // SDL can report one touch as a mouse event as well, and one mouse click as a touch. The
    // copies carry these special ids and have to be dropped, or a single press would count twice.
    SDL_Event fromTouch = MouseButton(SDL_MOUSEBUTTONDOWN, 3, 3);
    fromTouch.button.which = SDL_TOUCH_MOUSEID;
    source.Translate(fromTouch);
    SDL_Event fromMouse = Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f);
    fromMouse.tfinger.touchId = SDL_MOUSE_TOUCHID;
    source.Translate(fromMouse);
    EXPECT_FALSE(source.State().pointer.buttons[0].held);
    EXPECT_FALSE(source.State().pointer.buttons[0].pressed);
}

TEST(SdlInputSource, ScancodesMapToKeysByPlace) {
    struct Case {
        SDL_Scancode scancode;
        Key key;
    };
    // SDL puts the scancode of 0 after that of 9, so 0 is tested apart from the run 1 to 9.
    // AC_BACK is the back button on Android and acts as Escape.
    const Case cases[] = {
        {SDL_SCANCODE_A, Key::A},           {SDL_SCANCODE_W, Key::W},
        {SDL_SCANCODE_Z, Key::Z},           {SDL_SCANCODE_0, Key::Digit0},
        {SDL_SCANCODE_1, Key::Digit1},      {SDL_SCANCODE_9, Key::Digit9},
        {SDL_SCANCODE_F1, Key::F1},         {SDL_SCANCODE_F12, Key::F12},
        {SDL_SCANCODE_UP, Key::Up},         {SDL_SCANCODE_RIGHT, Key::Right},
        {SDL_SCANCODE_SPACE, Key::Space},   {SDL_SCANCODE_RETURN, Key::Return},
        {SDL_SCANCODE_ESCAPE, Key::Escape}, {SDL_SCANCODE_AC_BACK, Key::Escape},
    };
    for (const Case& c : cases) {
        // A new source for each case, so a key pressed by an earlier case cannot make this one
        // pass.
        SdlInputSource source(kWidth, kHeight);
        source.Translate(KeyEvent(SDL_KEYDOWN, c.scancode));
        EXPECT_TRUE(source.State().keys[static_cast<std::size_t>(c.key)].pressed)
            << SDL_GetScancodeName(c.scancode);
    }
}

TEST(SdlInputSource, KeyRepeatsAreNotNewPresses) {
    SdlInputSource source(kWidth, kHeight);
    Input input;
    source.Translate(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_D));
    input.BeginFrame(source.State());
    source.BeginFrame();
    // SDL goes on sending key-down events with the repeat flag while a key is held. They must
    // leave the key held without a second press.
    source.Translate(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_D, 1));
    input.BeginFrame(source.State());
    EXPECT_FALSE(input.GetKeyDown(Key::D));
    EXPECT_TRUE(input.GetKey(Key::D));
    source.BeginFrame();
    source.Translate(KeyEvent(SDL_KEYUP, SDL_SCANCODE_D));
    input.BeginFrame(source.State());
    EXPECT_TRUE(input.GetKeyUp(Key::D));
}

TEST(SdlInputSource, GamepadStickIsUpPositiveAndOnlyTheFirstPadIsRead) {
    SdlInputSource source(kWidth, kHeight);
    SDL_Event axis{};
    axis.type = SDL_CONTROLLERAXISMOTION;
    axis.caxis.which = 4;
    axis.caxis.axis = SDL_CONTROLLER_AXIS_LEFTY;
    // The axis runs from -32768 to 32767, and both ends must give exactly 1 in size. SDL counts
    // down as positive, so y also changes its sign.
    axis.caxis.value = -32768;  // pushed away from the player
    source.Translate(axis);
    axis.caxis.axis = SDL_CONTROLLER_AXIS_LEFTX;
    axis.caxis.value = 32767;
    source.Translate(axis);
    // Pad 5 pushes the same axis the other way. Pad 4 was heard first and is the one being read,
    // so x has to stay at 1.
    axis.caxis.which = 5;
    axis.caxis.value = -32767;
    source.Translate(axis);

    SDL_Event button{};
    button.type = SDL_CONTROLLERBUTTONDOWN;
    button.cbutton.which = 4;
    button.cbutton.button = SDL_CONTROLLER_BUTTON_A;
    source.Translate(button);

    const GamepadState& pad = source.State().gamepad;
    EXPECT_TRUE(pad.connected);
    EXPECT_EQ(pad.leftStick, glm::vec2(1.0f, 1.0f));
    EXPECT_TRUE(pad.buttons[static_cast<std::size_t>(GamepadButton::A)].pressed);

    // No button-up or centring event is sent before this, so the removal itself has to clear the
    // stick and the buttons.
    SDL_Event removed{};
    removed.type = SDL_CONTROLLERDEVICEREMOVED;
    removed.cdevice.which = 4;
    source.Translate(removed);
    EXPECT_FALSE(source.State().gamepad.connected);
    EXPECT_EQ(source.State().gamepad.leftStick, glm::vec2(0.0f));
    EXPECT_FALSE(source.State().gamepad.buttons[0].held);
}

TEST(SdlInputSource, AnAddedPadThatCannotBeOpenedIsNotConnected) {
    SdlInputSource source(kWidth, kHeight);  // SDL's controller subsystem is not running here
    SDL_Event added{};
    added.type = SDL_CONTROLLERDEVICEADDED;
    // For an added pad this is a device index, whereas the other controller events carry an
    // instance id.
    added.cdevice.which = 0;
    source.Translate(added);
    EXPECT_FALSE(source.State().gamepad.connected);
}

// One event and whether it counts as losing the focus. Minimising, hiding and going to the
// background count too; the application events have no window event, so theirs is 0.
struct FocusCase {
    Uint32 type;
    Uint8 windowEvent;
    bool lost;
};

class SdlFocusTest : public ::testing::TestWithParam<FocusCase> {};

TEST_P(SdlFocusTest, LosingTheFocusIsReportedForOneFrame) {
    SdlInputSource source(kWidth, kHeight);
    SDL_Event event{};
    event.type = GetParam().type;
    event.window.event = GetParam().windowEvent;
    source.Translate(event);
    EXPECT_EQ(source.State().focusLost, GetParam().lost);
    source.BeginFrame();
    EXPECT_FALSE(source.State().focusLost);
}

INSTANTIATE_TEST_SUITE_P(
    Events, SdlFocusTest,
    ::testing::Values(FocusCase{SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_LOST, true},
                      FocusCase{SDL_WINDOWEVENT, SDL_WINDOWEVENT_MINIMIZED, true},
                      FocusCase{SDL_WINDOWEVENT, SDL_WINDOWEVENT_HIDDEN, true},
                      FocusCase{SDL_APP_WILLENTERBACKGROUND, 0, true},
                      FocusCase{SDL_APP_DIDENTERBACKGROUND, 0, true},
                      FocusCase{SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_GAINED, false},
                      FocusCase{SDL_WINDOWEVENT, SDL_WINDOWEVENT_RESTORED, false}));

// The event's type says it all, so nothing else is filled in.
TEST(SdlInputSource, QuitIsReported) {
    SdlInputSource source(kWidth, kHeight);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    source.Translate(quit);
    EXPECT_TRUE(source.State().quitRequested);
}

}  // namespace
}  // namespace Engine
