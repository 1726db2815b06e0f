/*
 * Checks how scripted touches become pointer input. Tap and Drag queue a gesture that Play then
 * writes into the input state one frame at a time, while Press, MoveTo and Lift change the state
 * at once. Frame is the small loop body that the queued tests share.
 */
#include "app/pilot/finger.h"

#include <gtest/gtest.h>

namespace App {
namespace {

// Plays one frame as the input system sees it: the edges of the last frame are cleared first.
Engine::InputState Frame(Finger& finger, Engine::InputState& state) {
    state.NextFrame();
    finger.Play(state);
    // Returned by value, so a test can keep one frame's edges while the next frame overwrites the
    // state.
    return state;
}

TEST(Finger, ATapGoesDownAndUpOnThePointInTwoFrames) {
    Finger finger;
    Engine::InputState state;
    finger.Tap({120.0f, 80.0f});
    const Engine::InputState down = Frame(finger, state);
    EXPECT_TRUE(down.pointer.buttons[0].pressed);
    EXPECT_EQ(down.pointer.position, glm::vec2(120.0f, 80.0f));
    const Engine::InputState up = Frame(finger, state);
    EXPECT_TRUE(up.pointer.buttons[0].released);
    EXPECT_FALSE(up.pointer.buttons[0].held);
    EXPECT_FALSE(finger.Busy());
}

TEST(Finger, ADragSlidesHeldFromTheStartToTheEnd) {
    Finger finger;
    Engine::InputState state;
    // Four steps take five frames: the press, three slides that each move further right, and the
    // release on the end point.
    finger.Drag({0.0f, 0.0f}, {100.0f, 50.0f}, 4);
    EXPECT_TRUE(Frame(finger, state).pointer.buttons[0].pressed);
    float lastX = 0.0f;
    for (int k = 1; k < 4; ++k) {
        const Engine::InputState slide = Frame(finger, state);
        EXPECT_TRUE(slide.pointer.buttons[0].held);
        EXPECT_GT(slide.pointer.position.x, lastX);
        lastX = slide.pointer.position.x;
    }
    const Engine::InputState end = Frame(finger, state);
    EXPECT_TRUE(end.pointer.buttons[0].released);
    EXPECT_EQ(end.pointer.position, glm::vec2(100.0f, 50.0f));
    EXPECT_FALSE(finger.Busy());
}

TEST(Finger, AHeldPressMovesAndLiftsOnce) {
    Finger finger;
    Engine::InputState state;
    finger.Press(state, {10.0f, 10.0f});
    finger.MoveTo(state, {30.0f, 10.0f});
    EXPECT_TRUE(finger.Down());
    EXPECT_TRUE(state.pointer.buttons[0].held);
    EXPECT_EQ(state.pointer.position, glm::vec2(30.0f, 10.0f));
    finger.Lift(state);
    // The second lift finds the finger already up and must change nothing.
    finger.Lift(state);
    EXPECT_FALSE(finger.Down());
    EXPECT_FALSE(state.pointer.buttons[0].held);
}

// An idle finger must not overwrite a pointer position that came from elsewhere.
TEST(Finger, NothingQueuedLeavesThePointerAlone) {
    Finger finger;
    Engine::InputState state;
    state.pointer.position = {5.0f, 6.0f};
    Frame(finger, state);
    EXPECT_EQ(state.pointer.position, glm::vec2(5.0f, 6.0f));
    EXPECT_FALSE(state.pointer.buttons[0].pressed);
}

}  // namespace
}  // namespace App
