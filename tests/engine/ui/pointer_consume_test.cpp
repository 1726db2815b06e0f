/*
 * Checks that a pointer press on the interface is hidden from the world's mouse reads, while a
 * press on empty space gets through. Who owns a press is settled when it begins and holds until
 * its release, wherever the pointer moves meanwhile. The tests drive frames through the fixture
 * and then read the same three button queries that game code would use.
 */
#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "ui_fixture.h"

namespace Engine {
namespace {

struct WorldReads {
    bool down, held, up;
    // Lets whole sequences of reads be compared as vectors.
    bool operator==(const WorldReads&) const = default;
};

WorldReads Reads(const Input& input) {
    return {input.GetMouseButtonDown(0), input.GetMouseButton(0), input.GetMouseButtonUp(0)};
}

// Press, hold, release, then one idle frame, at `pixel`; the world's reads after each frame.
std::vector<WorldReads> PressSequence(UiTest::UiFixture& ui, glm::vec2 pixel) {
    std::vector<WorldReads> reads;
    // Two held frames tell the first frame of a press from a plain hold, and the last frame shows
    // that the release is reported once.
    for (bool held : {true, true, false, false}) {
        ui.Pointer(pixel, held);
        reads.push_back(Reads(ui.input));
    }
    return reads;
}

TEST(PointerConsume, APressOnAButtonNeverReachesTheWorld) {
    UiTest::UiFixture ui;
    ui.MakeBox("button", ui.MakeCanvas(), glm::vec2(0), glm::vec2(100)).AddComponent<Button>();
    // The release must be hidden too, or the world would see a button go up that never went down.
    const std::vector<WorldReads> expected(4, WorldReads{false, false, false});
    EXPECT_EQ(PressSequence(ui, {50, 50}), expected);
}

TEST(PointerConsume, APressOnEmptySpaceReachesTheWorld) {
    UiTest::UiFixture ui;
    ui.MakeBox("button", ui.MakeCanvas(), glm::vec2(0), glm::vec2(100)).AddComponent<Button>();
    // Down is seen in the first frame only, held in two, and up in the third, when held is already
    // false.
    const std::vector<WorldReads> expected{
        {true, true, false}, {false, true, false}, {false, false, true}, {false, false, false}};
    EXPECT_EQ(PressSequence(ui, {500, 500}), expected);
}

TEST(PointerConsume, TheNextPressOnEmptySpaceIsFreeAgain) {
    UiTest::UiFixture ui;
    ui.MakeBox("button", ui.MakeCanvas(), glm::vec2(0), glm::vec2(100)).AddComponent<Button>();
    PressSequence(ui, {50, 50});
    // The earlier press was released, so its hiding has ended and may not carry over to this one.
    ui.Pointer({500, 500}, true);
    EXPECT_TRUE(ui.input.GetMouseButtonDown(0));
}

TEST(PointerConsume, ATapOnTheInterfaceIsHiddenAndTheNextFrameIsClean) {
    UiTest::UiFixture ui;
    ui.MakeBox("panel", ui.MakeCanvas(), glm::vec2(0), glm::vec2(100));
    // Press and release fall within one frame, so the hiding must cover both at once. The box has
    // no button on it, yet it still takes the pointer.
    ui.Tap({50, 50});
    EXPECT_EQ(Reads(ui.input), (WorldReads{false, false, false}));
    // The raw state keeps the press, so hiding it changes what the world reads and not the input
    // itself.
    EXPECT_TRUE(ui.input.RawMouseButton(0).pressed);
    ui.Tap({500, 500});
    EXPECT_EQ(Reads(ui.input), (WorldReads{true, true, true}));
}

TEST(PointerConsume, MovingOffTheInterfaceDuringThePressKeepsItHidden) {
    UiTest::UiFixture ui;
    ui.MakeBox("panel", ui.MakeCanvas(), glm::vec2(0), glm::vec2(100));
    ui.Pointer({50, 50}, true);
    // The pointer is now over empty space, but the press began on the panel and stays hidden
    // through its release.
    ui.Pointer({500, 500}, true);
    EXPECT_FALSE(ui.input.GetMouseButton(0));
    ui.Pointer({500, 500}, false);
    EXPECT_FALSE(ui.input.GetMouseButtonUp(0));
}

TEST(PointerConsume, ConsumingWithNothingHeldChangesNothing) {
    Input input;
    // Consuming applies to buttons that are down at that moment. None is, so the press in the next
    // frame must not be caught by it.
    input.ConsumePointer();
    InputState state;
    state.pointer.buttons[0].Press();
    input.BeginFrame(state);
    EXPECT_TRUE(input.GetMouseButtonDown(0));
    EXPECT_FALSE(input.PointerConsumed(0));
    // An index beyond the known buttons throws instead of reporting false.
    EXPECT_THROW(input.PointerConsumed(9), std::out_of_range);
}

}  // namespace
}  // namespace Engine
