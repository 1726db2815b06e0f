/*
 * Pins down how the two forms of IsPlaying read an Animator. The fixture gives the animator a
 * controller with two clips of different length; each test calls Play with a normalised start time
 * and asks at once, without stepping the world. The one-argument form compares that time with the
 * clip length in seconds, while the named form wants the right state and at least one whole pass.
 */
#include "toolkit/extensions/animator_extensions.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "engine/animation/animation_clip.h"
#include "engine/animation/animator.h"
#include "engine/animation/animator_controller.h"
#include "support/test_world.h"

namespace {

using Veltro::Extensions::AnimatorExtensions;

// "short" lasts half a second, "long" two seconds; neither loops.
std::shared_ptr<Engine::AnimatorController> Controller() {
    auto controller = std::make_shared<Engine::AnimatorController>("extensions");
    for (auto [name, length] : {std::pair{"short", 0.5f}, std::pair{"long", 2.0f}}) {
        auto clip = std::make_shared<Engine::AnimationClip>(name);
        clip->Length(length);
        controller->AddState(name, clip);
    }
    return controller;
}

class AnimatorExtensionsTest : public ::testing::Test {
protected:
    AnimatorExtensionsTest()
        : animator(world.Create("Character").AddComponent<Engine::Animator>(Controller())) {}

    // Declared before animator, whose initialiser creates the character in this world; members are
    // initialised in declaration order.
    TestSupport::TestWorld world;
    Engine::Animator& animator;
};

TEST_F(AnimatorExtensionsTest, IsPlayingComparesNormalisedTimeWithTheLengthInSeconds) {
    animator.Play("short", 0.4f);
    EXPECT_TRUE(AnimatorExtensions::IsPlaying(animator)) << "0.4 passes < 0.5 s";
    animator.Play("short", 0.6f);
    EXPECT_FALSE(AnimatorExtensions::IsPlaying(animator)) << "0.6 passes >= 0.5 s, mid-pass";
    // 1.5 passes of this clip are 3 s of play, yet the answer stays true because 1.5 itself is
    // compared with 2.
    animator.Play("long", 1.5f);
    EXPECT_TRUE(AnimatorExtensions::IsPlaying(animator)) << "past one pass but below 2";
}

TEST_F(AnimatorExtensionsTest, NamedTestNeedsTheStateAndOneWholePass) {
    struct Case {
        const char* playing;
        float time;
        const char* asked;
        bool expected;
    };
    // Exactly 1.0 already counts as a whole pass and 0.99 does not. Enough passes of one state say
    // nothing for another, as the fourth row shows.
    const Case cases[] = {{"long", 0.99f, "long", false},
                          {"long", 1.0f, "long", true},
                          {"long", 2.5f, "long", true},
                          {"long", 1.5f, "short", false},
                          {"short", 0.2f, "long", false}};
    for (const Case& c : cases) {
        animator.Play(c.playing, c.time);
        EXPECT_EQ(AnimatorExtensions::IsPlaying(animator, c.asked, 0), c.expected)
            << c.playing << " at " << c.time << ", asked " << c.asked;
    }
}

// The state name is valid here, so the exception comes from the layer index alone.
TEST_F(AnimatorExtensionsTest, AnUnknownLayerThrows) {
    EXPECT_THROW(AnimatorExtensions::IsPlaying(animator, "long", 3), std::out_of_range);
}

}  // namespace
