/*
 * Checks how the input system turns raw states into per-frame answers: pressed now, held, released
 * now. A state reaches it directly through BeginFrame, or through NextFrame, which takes a queued
 * state first, then asks the source, and otherwise carries the held buttons on without their
 * edges. Most tests drive an Input by hand in this way. The last one runs it inside a world and
 * reads it from a component's OnUpdate, the place where game code would.
 */
#include "engine/input/input.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "engine/core/component.h"
#include "engine/input/input_source.h"
#include "support/test_world.h"

namespace Engine {
namespace {

// Builds a tap shorter than a frame: both edges are set in the one state, although the button ends
// up released.
InputState PointerPressedAndReleased() {
    InputState state;
    state.pointer.buttons[0].Press();
    state.pointer.buttons[0].Release();
    return state;
}

TEST(Input, PressAndReleaseInOneFrameGiveDownAndUpThenNothingHeld) {
    Input input;
    input.BeginFrame(PointerPressedAndReleased());
    EXPECT_TRUE(input.GetMouseButtonDown(0));
    EXPECT_TRUE(input.GetMouseButtonUp(0));
    EXPECT_TRUE(input.GetMouseButton(0));  // a tap within one frame still counts as held then

    input.NextFrame();
    EXPECT_FALSE(input.GetMouseButtonDown(0));
    EXPECT_FALSE(input.GetMouseButtonUp(0));
    EXPECT_FALSE(input.GetMouseButton(0));
}

TEST(Input, HeldAcrossFramesGivesOneDownAndOneUp) {
    Input input;
    InputState state;
    state.KeyState(Key::Space).Press();
    input.BeginFrame(state);
    std::vector<bool> down{input.GetKeyDown(Key::Space)}, held{input.GetKey(Key::Space)},
        up{input.GetKeyUp(Key::Space)};
    // Two frames without new input: the key must stay held, but the down edge must not repeat.
    for (int frame = 0; frame < 2; ++frame) {
        input.NextFrame();
        down.push_back(input.GetKeyDown(Key::Space));
        held.push_back(input.GetKey(Key::Space));
        up.push_back(input.GetKeyUp(Key::Space));
    }
    // Clears the press edge left from the first frame, so that the state handed over next carries
    // a release alone.
    state.NextFrame();
    state.KeyState(Key::Space).Release();
    input.BeginFrame(state);
    down.push_back(input.GetKeyDown(Key::Space));
    held.push_back(input.GetKey(Key::Space));
    up.push_back(input.GetKeyUp(Key::Space));

    // One entry for each of the four frames: the press, two frames of holding, and the release.
    EXPECT_EQ(down, (std::vector<bool>{true, false, false, false}));
    EXPECT_EQ(held, (std::vector<bool>{true, true, true, false}));
    EXPECT_EQ(up, (std::vector<bool>{false, false, false, true}));
    EXPECT_FALSE(input.GetKey(Key::W));
}

// A source may set the held flag and no edges. Input then compares with the previous frame: false
// to true is a press, true to true is neither, and true to false is a release.
TEST(Input, EdgesAreDerivedWhenASourceFillsOnlyHeld) {
    Input input;
    InputState state;
    state.gamepad.buttons[0].held = true;
    input.BeginFrame(state);
    EXPECT_TRUE(input.GetGamepadButtonDown(GamepadButton::A));
    input.BeginFrame(state);
    EXPECT_FALSE(input.GetGamepadButtonDown(GamepadButton::A));
    EXPECT_TRUE(input.GetGamepadButton(GamepadButton::A));
    state.gamepad.buttons[0].held = false;
    input.BeginFrame(state);
    EXPECT_TRUE(input.GetGamepadButtonUp(GamepadButton::A));
}

TEST(Input, ReleaseAndPressAgainInOneFrameStaysHeldWithBothEdges) {
    Input input;
    InputState state;
    state.pointer.buttons[0].Press();
    input.BeginFrame(state);
    state.NextFrame();
    // The order matters: the button was held, so release comes first and press second, which
    // leaves it held at the end.
    state.pointer.buttons[0].Release();
    state.pointer.buttons[0].Press();
    input.BeginFrame(state);
    EXPECT_TRUE(input.GetMouseButtonDown(0));
    EXPECT_TRUE(input.GetMouseButtonUp(0));
    input.NextFrame();
    EXPECT_TRUE(input.GetMouseButton(0));
    EXPECT_FALSE(input.GetMouseButtonDown(0));
}

TEST(Input, BadIndicesThrowInsteadOfReadingOutside) {
    Input input;
    // The count is one past the last valid index, so this is the smallest index that must be
    // refused. The Count enumerators below play the same part for keys and gamepad buttons.
    EXPECT_THROW((void)input.GetMouseButtonDown(kPointerButtonCount), std::out_of_range);
    EXPECT_THROW((void)input.GetMouseButton(99), std::out_of_range);
    EXPECT_THROW((void)input.GetKeyDown(Key::Count), std::out_of_range);
    EXPECT_THROW((void)input.GetGamepadButton(GamepadButton::Count), std::out_of_range);
}

// Plays back prepared states, one for each poll from the front of the list, and returns an empty
// state once they run out.
class ScriptedSource : public InputSource {
public:
    std::vector<InputState> frames;
    InputState Poll() override {
        InputState next = frames.empty() ? InputState{} : frames.front();
        if (!frames.empty())
            frames.erase(frames.begin());
        return next;
    }
};

TEST(Input, QueuedStateWinsOverTheSourceForOneFrame) {
    Input input;
    ScriptedSource source;
    InputState fromSource;
    fromSource.pointer.position = {1.0f, 2.0f};
    // Two equal states, so the second check holds whether or not the source was also polled during
    // the frame that used the queued state.
    source.frames = {fromSource, fromSource};
    input.SetSource(&source);
    InputState fed;
    fed.pointer.position = {7.0f, 8.0f};
    input.Feed(fed);

    input.NextFrame();
    EXPECT_EQ(input.MousePosition(), glm::vec2(7.0f, 8.0f));
    input.NextFrame();
    EXPECT_EQ(input.MousePosition(), glm::vec2(1.0f, 2.0f));
}

// Records what the pointer read during each OnUpdate.
class PointerProbe : public Component {
public:
    // One entry is added to each list per update, so an index is the number of the frame.
    std::vector<bool> downs;
    std::vector<bool> ups;
    std::vector<glm::vec2> positions;
    void OnUpdate() override {
        Input& input = Input::Current();
        downs.push_back(input.GetMouseButtonDown(0));
        ups.push_back(input.GetMouseButtonUp(0));
        positions.push_back(input.MousePosition());
    }
};

TEST(Input, AWorldFrameSeesTheFedStateInItsUpdatesAndOnlyInThatFrame) {
    TestSupport::TestWorld test;
    auto& probe = test.Create("probe").AddComponent<PointerProbe>();
    // An ordinary frame before the tap, which gives the first false in both lists.
    test.Step();
    InputState tap = PointerPressedAndReleased();
    tap.pointer.position = {100.0f, 200.0f};
    Input::Of(test.World()).Feed(tap);
    // The first of these frames consumes the tap. The second shows that the edges are gone while
    // the pointer position stays where it was.
    test.Step(2);

    EXPECT_EQ(probe.downs, (std::vector<bool>{false, true, false}));
    EXPECT_EQ(probe.ups, (std::vector<bool>{false, true, false}));
    EXPECT_EQ(probe.positions.back(), glm::vec2(100.0f, 200.0f));
    EXPECT_EQ(&Input::Of(test.World()), test.World().GetSystem<Input>());
}

}  // namespace
}  // namespace Engine
