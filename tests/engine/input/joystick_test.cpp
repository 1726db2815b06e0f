/*
 * Feeds hand-made input to a Joystick in a test world, one frame at a time, and checks what it
 * reports. The path is the same throughout: a helper edits the fixture's InputState, Frame feeds
 * that state to the world's Input, and the world steps, so the joystick has seen the frame before
 * the test reads it. The state outlives the frame, so a key or button stays held until something
 * releases it, and several tests depend on that.
 */
#include "engine/input/joystick.h"

#include <cmath>

#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "support/test_world.h"

namespace Engine {
namespace {

// A 540 x 960 screen; the stick starts below y = 480 and has a rim 100 px out.
class JoystickTest : public ::testing::Test {
protected:
    // The joystick is the first object in the world and so updates before whatever a test creates
    // later. Tests that need another object to go first disable this one and add a second.
    void SetUp() override { joystick = &world.Create("Joystick").AddComponent<Joystick>(); }

    // One frame with the primary pointer at `pixel`, held at the end of the frame or not.
    void Pointer(glm::vec2 pixel, bool held) {
        // The new frame has to begin before the edits below, so that the press or release belongs
        // to it and not to the frame before.
        state.NextFrame();
        state.pointer.position = pixel;
        if (held) {
            // Press is repeated on each held frame and has to count as the same press going on:
            // the drag tests expect the centre to stay put over several such calls.
            state.pointer.buttons[0].Press();
        } else {
            state.pointer.buttons[0].Release();
        }
        Frame();
    }
    // Does not start a new input frame itself, so a test can change the state by hand and then run
    // it.
    void Frame() {
        Input::Of(world.World()).Feed(state);
        world.Step();
    }
    // An object before any joystick created after it, consuming the pointer every frame.
    void AddInterfaceTakingEveryPress() {
        auto& ui = world.Create("Interface")
                       .AddComponent<TestSupport::RecordingComponent>(world.recorder, "ui");
        ui.At("OnUpdate", [this](TestSupport::RecordingComponent&) {
            Input::Of(world.World()).ConsumePointer();
        });
    }
    void Keys(std::initializer_list<Key> keys) {
        state.NextFrame();
        // Releasing everything first makes the list the exact set of held keys; otherwise the keys
        // of the last call would add to it.
        for (auto& key : state.keys)
            key.Release();
        for (Key key : keys)
            state.KeyState(key).Press();
        Frame();
    }

    TestSupport::TestWorld world;
    InputState state;
    Joystick* joystick = nullptr;
};

TEST_F(JoystickTest, AppearsWhereThePressLandsAndTheKnobFollowsWithinTheRim) {
    joystick->deadZone = 0.0f;
    Pointer({200, 150}, true);
    EXPECT_TRUE(joystick->IsHeld());
    EXPECT_EQ(joystick->Centre(), glm::vec2(200, 150));
    EXPECT_EQ(joystick->Direction(), glm::vec2(0.0f));

    // The offset is (60, -80), whose length is sqrt(3600 + 6400) = 100. The pointer is exactly on
    // the rim, so the knob is not pulled back and the direction is (60 / 100, -80 / 100).
    Pointer({260, 70}, true);
    EXPECT_EQ(joystick->Knob(), glm::vec2(260, 70));
    EXPECT_NEAR(joystick->Direction().x, 0.6f, 1e-6f);
    EXPECT_NEAR(joystick->Direction().y, -0.8f, 1e-6f);

    Pointer({200, 450}, true);  // 300 px up: held at the rim
    // The knob stops at the centre plus the rim, 150 + 100 = 250, although the pointer is at 450.
    EXPECT_NEAR(joystick->Knob().y, 250.0f, 1e-4f);
    EXPECT_NEAR(glm::length(joystick->Direction()), 1.0f, 1e-6f);
    EXPECT_EQ(joystick->Centre(), glm::vec2(200, 150)) << "the stick stays where it appeared";

    Pointer({200, 450}, false);
    EXPECT_FALSE(joystick->IsHeld());
    EXPECT_EQ(joystick->Direction(), glm::vec2(0.0f));
    EXPECT_EQ(joystick->Knob(), joystick->Centre());
}

TEST_F(JoystickTest, TheDeadZoneGivesZeroAndTheRestIsStretchedToAFullPush) {
    struct Case {
        float pushPixels;
        float expectedLength;
    };
    // With a dead zone of 0.2 a push of 60 px is 0.6 of the rim and gives (0.6 - 0.2) / (1 - 0.2)
    // = 0.5. The edge itself, 20 px, still gives 0, and 180 px counts as 100.
    const Case cases[] = {
        {10.0f, 0.0f}, {19.0f, 0.0f}, {20.0f, 0.0f}, {60.0f, 0.5f}, {100.0f, 1.0f}, {180.0f, 1.0f},
    };
    joystick->deadZone = 0.2f;
    for (const Case& c : cases) {
        // Each case presses anew and releases at the end, so the push is measured from a fresh
        // centre at (100, 100).
        Pointer({100, 100}, true);
        Pointer({100 + c.pushPixels, 100}, true);
        EXPECT_NEAR(joystick->Direction().x, c.expectedLength, 1e-5f) << c.pushPixels;
        EXPECT_EQ(joystick->Direction().y, 0.0f);
        Pointer({100, 100}, false);
    }
}

TEST_F(JoystickTest, PressesThatDoNotStartTheStick) {
    Pointer({200, 700}, true);  // the upper part of the screen
    Pointer({200, 600}, true);
    EXPECT_FALSE(joystick->IsHeld()) << "pressed above the lower part";
    EXPECT_EQ(joystick->Direction(), glm::vec2(0.0f));
    Pointer({200, 600}, false);

    // Written out by hand because Pointer makes only one of the two calls in a frame. The position
    // is in the lower part, so only the early release can keep the stick away.
    state.NextFrame();
    state.pointer.position = {200, 100};
    state.pointer.buttons[0].Press();
    state.pointer.buttons[0].Release();
    Frame();
    EXPECT_FALSE(joystick->IsHeld()) << "a tap within one frame";

    // The limit moves from 480 up to 960, so the same press at 700 now lies below it.
    joystick->lowerFraction = 1.0f;
    Pointer({200, 700}, true);
    EXPECT_TRUE(joystick->IsHeld()) << "the whole screen counts when the fraction is 1";
}

TEST_F(JoystickTest, APressTheInterfaceConsumedIsNotTheSticks) {
    AddInterfaceTakingEveryPress();
    // The interface must look at the press first: a joystick created after it updates later.
    joystick->SetEnabled(false);
    Joystick& later = world.Create("Later").AddComponent<Joystick>();
    // The point is low enough to start a stick, so the consumed pointer is the only thing that
    // prevents it.
    Pointer({200, 100}, true);
    Pointer({260, 100}, true);
    EXPECT_FALSE(later.IsHeld());
}

// The interface may come up under a finger already down (the arena's, once the camera is there):
// that press starts the stick where it rests, with the knob at rest, unless it lies above the
// lower part or the interface took it.
TEST_F(JoystickTest, APressHeldWhenTheStickComesOnStartsItWhereThePointerRests) {
    joystick->deadZone = 0.0f;
    joystick->SetEnabled(false);
    Pointer({200, 150}, true);
    Pointer({230, 150}, true);
    joystick->SetEnabled(true);
    // The centre is 230, where the pointer is now, and not 200, where it went down; measured from
    // 200 the stick would start with a push of 0.3.
    Pointer({230, 150}, true);
    EXPECT_TRUE(joystick->IsHeld());
    EXPECT_EQ(joystick->Centre(), glm::vec2(230, 150));
    EXPECT_EQ(joystick->Direction(), glm::vec2(0.0f));
    Pointer({280, 150}, true);
    EXPECT_NEAR(joystick->Direction().x, 0.5f, 1e-6f);
    Pointer({280, 150}, false);

    joystick->SetEnabled(false);
    Pointer({200, 700}, true);
    joystick->SetEnabled(true);
    Pointer({200, 700}, true);
    // Moving the same press down to 300 does not help: it was above 480 when the stick came on,
    // and it stays refused until released.
    Pointer({200, 300}, true);
    EXPECT_FALSE(joystick->IsHeld()) << "held in the upper part when the stick came on";
    Pointer({200, 300}, false);

    AddInterfaceTakingEveryPress();
    joystick->SetEnabled(false);
    Joystick& later = world.Create("Later").AddComponent<Joystick>();
    later.SetEnabled(false);
    Pointer({200, 100}, true);  // lands on the interface
    later.SetEnabled(true);
    Pointer({200, 100}, true);
    EXPECT_FALSE(later.IsHeld()) << "the interface's press";
}

TEST_F(JoystickTest, KeysDriveTheDirectionWhileTheStickIsReleased) {
    // Each list is initialised in place by the braces of the array, so its keys live as long as
    // the array does.
    struct Case {
        std::initializer_list<Key> keys;
        glm::vec2 expected;
    };
    // Two keys at right angles give (1, 1) cut to length 1, which is 0.707 each way, so a diagonal
    // is no stronger than a straight push. Two keys for one direction count once, and opposite
    // keys cancel.
    const float diagonal = std::sqrt(0.5f);
    const Case cases[] = {
        {{Key::W}, {0, 1}},
        {{Key::Down}, {0, -1}},
        {{Key::A, Key::Left}, {-1, 0}},
        {{Key::W, Key::D}, {diagonal, diagonal}},
        {{Key::Up, Key::Right}, {diagonal, diagonal}},
        {{Key::A, Key::D}, {0, 0}},
        {{}, {0, 0}},
    };
    for (const Case& c : cases) {
        Keys(c.keys);
        EXPECT_NEAR(joystick->Direction().x, c.expected.x, 1e-6f);
        EXPECT_NEAR(joystick->Direction().y, c.expected.y, 1e-6f);
    }
}

TEST_F(JoystickTest, TheStickWinsOverTheKeysAndKeysCanBeSwitchedOff) {
    joystick->deadZone = 0.0f;
    Keys({Key::W});
    // W is still held here. The y of exactly 0 below shows that the keys are not mixed into the
    // stick's direction, and they take over again in the frame of the release.
    Pointer({200, 100}, true);
    Pointer({250, 100}, true);
    EXPECT_NEAR(joystick->Direction().x, 0.5f, 1e-6f);
    EXPECT_EQ(joystick->Direction().y, 0.0f);
    Pointer({250, 100}, false);
    EXPECT_EQ(joystick->Direction(), glm::vec2(0, 1));

    joystick->keysAndGamepad = false;
    Frame();
    EXPECT_EQ(joystick->Direction(), glm::vec2(0.0f));
}

TEST_F(JoystickTest, TheGamepadsLeftStickGoesThroughTheDeadZone) {
    joystick->deadZone = 0.1f;
    state.gamepad.leftStick = {0.55f, 0.0f};
    Frame();
    EXPECT_EQ(joystick->Direction(), glm::vec2(0.0f)) << "no gamepad connected";

    state.gamepad.connected = true;
    Frame();
    // (0.55 - 0.1) / (1 - 0.1) = 0.5. Below, (0.05, 0.05) has length 0.07 and falls inside the
    // dead zone, while (1, 1) has length 1.41 and is cut to 1.
    EXPECT_NEAR(joystick->Direction().x, 0.5f, 1e-6f);
    state.gamepad.leftStick = {0.05f, 0.05f};
    Frame();
    EXPECT_EQ(joystick->Direction(), glm::vec2(0.0f));
    state.gamepad.leftStick = {1.0f, 1.0f};
    Frame();
    EXPECT_NEAR(glm::length(joystick->Direction()), 1.0f, 1e-6f);
}

TEST_F(JoystickTest, AReaderBeforeTheJoysticksUpdateSeesThisFrame) {
    joystick->deadZone = 0.0f;
    Joystick* stick = joystick;
    glm::vec2 seen{0.0f};
    // The physics steps run before any update of the frame, the joystick's own included.
    auto& reader =
        world.Create("Reader").AddComponent<TestSupport::RecordingComponent>(world.recorder, "r");
    reader.At("OnPhysicsStep",
              [&](TestSupport::RecordingComponent&) { seen = stick->Direction(); });
    Pointer({200, 100}, true);
    // The pointer moves from the centre to the rim in this frame. A direction worked out only in
    // the joystick's update would still be 0 in the physics step.
    Pointer({300, 100}, true);
    EXPECT_NEAR(seen.x, 1.0f, 1e-6f) << "read inside the frame's physics step";
}

TEST_F(JoystickTest, ADisabledJoystickLetsGo) {
    Pointer({200, 100}, true);
    Pointer({300, 100}, true);
    ASSERT_TRUE(joystick->IsHeld());
    joystick->SetEnabled(false);
    // Letting go happens inside SetEnabled, with no frame run in between.
    EXPECT_FALSE(joystick->IsHeld());
    EXPECT_EQ(joystick->Direction(), glm::vec2(0.0f));
    Pointer({300, 100}, true);
    EXPECT_EQ(joystick->Direction(), glm::vec2(0.0f));
}

}  // namespace
}  // namespace Engine
