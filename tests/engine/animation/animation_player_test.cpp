/*
 * Plays clips on a small scene and checks the poses, events and end notices that result. Each test
 * adds its clips to the player, starts them by name and steps the world in tenths of a second,
 * then reads the panel's x or the list of notices gathered by the fixture's listeners. Playing a
 * clip applies its first pose immediately, while later poses and the notices need world steps.
 */
#include "engine/animation/animation_player.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "support/test_world.h"
#include "tests/engine/animation/animator_test_support.h"

namespace Engine {
namespace {

using AnimatorTests::SlideClip;
using ::testing::ElementsAre;

// Ten frames make one second, so a one-second slide from 0 to 10 moves x by 1 per frame.
constexpr float kFrame = 0.1f;

// A root with a child "Panel" and a player on the root.
class AnimationPlayerTest : public ::testing::Test {
protected:
    AnimationPlayerTest()
        : root(t.Create("Root")),
          panel(t.Create("Panel", &root)),
          player(root.AddComponent<AnimationPlayer>()) {
        // Both listeners write to one list, so a test can check the order of events and end
        // notices together. Events carry the frame number, as in "Middle@3"; end notices read
        // "FadeIn:ended".
        player.onEvent.AddPersistentListener([this](const std::string& name) {
            heard.push_back(name + "@" + std::to_string(t.World().Time().FrameCount()));
        });
        player.onClipEnded.AddPersistentListener(
            [this](const std::string& name) { heard.push_back(name + ":ended"); });
    }
    float PanelX() const { return panel.GetTransform().LocalPosition().x; }

    TestSupport::TestWorld t;
    SceneObject& root;
    SceneObject& panel;
    AnimationPlayer& player;
    std::vector<std::string> heard;
};

TEST_F(AnimationPlayerTest, PlayShowsTheFirstPoseAtOnceAndStopsOnTheLastOne) {
    player.AddClip(SlideClip("FadeIn", 0.0f, 10.0f, 1.0f));
    // Starts away from the clip's range, so the 0 read after playing proves that the pose was
    // written without a step.
    panel.GetTransform().LocalPosition(glm::vec3(-3, 0, 0));
    player.Play("FadeIn");
    EXPECT_FLOAT_EQ(PanelX(), 0.0f);
    EXPECT_TRUE(player.IsPlaying("FadeIn"));

    t.Step(5, kFrame);
    EXPECT_NEAR(PanelX(), 5.0f, 1e-4f);
    t.Step(5, kFrame);
    EXPECT_FLOAT_EQ(PanelX(), 10.0f);
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_THAT(heard, ElementsAre("FadeIn:ended"));
    t.Step(3, kFrame);
    EXPECT_FLOAT_EQ(PanelX(), 10.0f) << "the last pose stays";
}

TEST_F(AnimationPlayerTest, PlayStopsTheOtherClipsOfItsLayerOnly) {
    player.AddClip(SlideClip("FadeIn", 0.0f, 10.0f));
    player.AddClip(SlideClip("FadeOut", 10.0f, 0.0f));
    auto spin = std::make_shared<AnimationClip>("Spin", true);
    spin->AddTrack(TrackKey{"", TrackProperty::LOCAL_SCALE, {}})
        .Add(0.0f, glm::vec3(1))
        .Add(1.0f, glm::vec3(2));
    // Layer 1 keeps this clip apart from the two fades, which share the default layer and
    // therefore stop each other.
    player.AddClip(spin, 1);
    player.Play("Spin");
    player.Play("FadeIn");
    t.Step(2, kFrame);
    player.Play("FadeOut");
    EXPECT_FALSE(player.IsPlaying("FadeIn"));
    EXPECT_TRUE(player.IsPlaying("FadeOut"));
    EXPECT_TRUE(player.IsPlaying("Spin"));
    // The first fade had reached 2 after two frames; reading 10 shows that nothing of it is
    // blended in.
    EXPECT_FLOAT_EQ(PanelX(), 10.0f) << "the new clip starts at its own start";
}

TEST_F(AnimationPlayerTest, HigherLayerWinsAPropertyBothAnimate) {
    player.AddClip(SlideClip("Low", 1.0f, 1.0f), 0);
    player.AddClip(SlideClip("High", 7.0f, 7.0f), 2);
    // The higher layer is started first, so its win cannot be explained by being the latest one
    // played.
    player.Play("High");
    player.Play("Low");
    t.Step(1, kFrame);
    EXPECT_FLOAT_EQ(PanelX(), 7.0f);
}

TEST_F(AnimationPlayerTest, PlayingAClipAlreadyPlayingDoesNotRewindIt) {
    player.AddClip(SlideClip("FadeIn", 0.0f, 10.0f));
    player.Play("FadeIn");
    t.Step(4, kFrame);
    // A rewind would show x = 0 here, since playing applies the first pose at once.
    player.Play("FadeIn");
    EXPECT_NEAR(PanelX(), 4.0f, 1e-4f);
}

TEST_F(AnimationPlayerTest, EventsAreRaisedOnceWhenPlaybackReachesTheirTimes) {
    auto clip = SlideClip("FadeIn", 0.0f, 1.0f, 0.5f);
    // The middle event lies between frame 2 (0.2 s) and frame 3 (0.3 s), so frame 3 raises it. The
    // clip ends on frame 5, and the three frames after that would expose a repeated event.
    clip->AddEvent(0.0f, "Begin").AddEvent(0.25f, "Middle").AddEvent(0.5f, "Load");
    player.AddClip(clip);
    int loads = 0;
    player.EventHandlers("Load").AddPersistentListener([&] { ++loads; });
    player.Play("FadeIn");
    t.Step(8, kFrame);
    // Frames count from 1; the event at the end comes before the end notice.
    EXPECT_THAT(heard, ElementsAre("Begin@1", "Middle@3", "Load@5", "FadeIn:ended"));
    EXPECT_EQ(loads, 1);
}

TEST_F(AnimationPlayerTest, CustomPropertiesGoThroughTheirBinding) {
    auto fade = std::make_shared<AnimationClip>("FadeOut");
    fade->AddTrack(TrackKey{"Panel", TrackProperty::CUSTOM, "alpha"})
        .Add(0.0f, 1.0f)
        .Add(1.0f, 0.0f);
    player.AddClip(fade);
    // Outside the clip's range of 1 to 0, so the first check passes only if the binding was
    // called. The path and name given to the binding match those in the track's key.
    float alpha = -1.0f;
    player.BindProperty("Panel", "alpha", [&](float value) { alpha = value; });
    player.Play("FadeOut");
    EXPECT_FLOAT_EQ(alpha, 1.0f);
    t.Step(10, kFrame);
    EXPECT_FLOAT_EQ(alpha, 0.0f);
}

TEST_F(AnimationPlayerTest, UnknownClipsAndBadValuesThrow) {
    EXPECT_THROW(player.Play("FadeIn"), std::out_of_range);
    EXPECT_THROW(player.Stop("FadeIn"), std::out_of_range);
    EXPECT_THROW(player.AddClip(nullptr), std::invalid_argument);
    EXPECT_THROW(player.Speed(-1.0f), std::invalid_argument);
    EXPECT_FALSE(player.HasClip("FadeIn"));
}

TEST_F(AnimationPlayerTest, InactivePlayerHoldsItsClipsStill) {
    player.AddClip(SlideClip("FadeIn", 0.0f, 10.0f));
    player.Play("FadeIn");
    root.SetActive(false);
    t.Step(5, kFrame);
    root.SetActive(true);
    t.Step(1, kFrame);
    // Only the frame after reactivation counts: x is 1, where counting the five inactive frames
    // would give 6.
    EXPECT_NEAR(PanelX(), 1.0f, 1e-4f);
}

}  // namespace
}  // namespace Engine
