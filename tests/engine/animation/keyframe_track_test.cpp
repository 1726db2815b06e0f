/*
 * Checks keyframe tracks, the clips that collect them and the blending of two poses, all without a
 * world or an animator. A track keeps its keys in time order and Sample returns a variant whose
 * type depends on the property, so tests read it with std::get. Clips add a length and the rule of
 * one track per property, and BlendPoses mixes sampled values by track key.
 */
#include "engine/animation/keyframe_track.h"

#include <stdexcept>
#include <vector>

#include <gtest/gtest.h>
#include <glm/gtc/quaternion.hpp>

#include "engine/animation/animation_clip.h"
#include "engine/animation/animation_pose.h"

namespace {

using Engine::AnimationClip;
using Engine::KeyframeTrack;
using Engine::PoseValue;
using Engine::TrackKey;
using Engine::TrackProperty;

// Works only for tracks holding vec3 values; for another type std::get throws
// std::bad_variant_access.
float XAt(const KeyframeTrack& track, float time) {
    return std::get<glm::vec3>(track.Sample(time)).x;
}

// In time order the keys are x = 0 at 0 s, 10 at 1 s and 0 at 2 s, so x rises and falls again.
KeyframeTrack PositionTrack(bool step) {
    KeyframeTrack track(TrackKey{"Panel", TrackProperty::LOCAL_POSITION, {}}, step);
    // Added out of order on purpose: the track keeps its keys sorted.
    track.Add(1.0f, glm::vec3(10, 0, 0)).Add(0.0f, glm::vec3(0, 0, 0)).Add(2.0f, glm::vec3(0));
    return track;
}

TEST(KeyframeTrack, InterpolatesLinearlyAndHoldsTheEnds) {
    struct Case {
        float time;
        float x;
    };
    const KeyframeTrack track = PositionTrack(false);
    // Times before the first key and after the last take the nearest key's value. Between keys the
    // value is proportional: 0.25 s gives 2.5, and 1.5 s is halfway back from 10 to 0, which gives
    // 5.
    for (const Case& c : std::vector<Case>{
             {-1.0f, 0.0f}, {0.0f, 0.0f}, {0.25f, 2.5f}, {1.0f, 10.0f}, {1.5f, 5.0f}, {9.0f, 0.0f}})
        EXPECT_FLOAT_EQ(XAt(track, c.time), c.x) << "at " << c.time;
    EXPECT_FLOAT_EQ(track.EndTime(), 2.0f);
}

// A key takes effect exactly at its own time: 0.99 s still gives the old value and 1.0 s the new
// one.
TEST(KeyframeTrack, SteppedTrackHoldsEachKeyUntilTheNext) {
    const KeyframeTrack track = PositionTrack(true);
    EXPECT_FLOAT_EQ(XAt(track, 0.99f), 0.0f);
    EXPECT_FLOAT_EQ(XAt(track, 1.0f), 10.0f);
    EXPECT_FLOAT_EQ(XAt(track, 1.99f), 10.0f);
}

// Stepping is not requested in the constructor; the property alone decides it, as there is nothing
// between false and true.
TEST(KeyframeTrack, ActiveFlagAlwaysSteps) {
    KeyframeTrack track(TrackKey{"", TrackProperty::ACTIVE, {}});
    track.Add(0.0f, false).Add(1.0f, true);
    EXPECT_TRUE(track.Steps());
    EXPECT_FALSE(std::get<bool>(track.Sample(0.9f)));
    EXPECT_TRUE(std::get<bool>(track.Sample(1.0f)));
}

TEST(KeyframeTrack, RotationTakesTheShortArc) {
    KeyframeTrack track(TrackKey{"", TrackProperty::LOCAL_ROTATION, {}});
    const glm::quat quarter = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
    // -quarter is the same rotation; the short way from identity is still 45 degrees at half.
    track.Add(0.0f, glm::quat(1, 0, 0, 0)).Add(1.0f, -quarter);
    // The long way round spans 270 degrees and would give 135 at half.
    const glm::quat half = std::get<glm::quat>(track.Sample(0.5f));
    EXPECT_NEAR(glm::degrees(glm::angle(half)), 45.0f, 1e-3f);
}

// The value's type must fit the property, so a float is refused for a scale. Negative times are
// refused too, and a custom track needs a property name.
TEST(KeyframeTrack, RejectsBadKeys) {
    KeyframeTrack track(TrackKey{"", TrackProperty::LOCAL_SCALE, {}});
    EXPECT_THROW(track.Add(0.0f, 1.0f), std::invalid_argument);
    EXPECT_THROW(track.Add(-1.0f, glm::vec3(1)), std::invalid_argument);
    // Both additions above failed, so the track is still empty and has no value to return.
    EXPECT_THROW(track.Sample(0.0f), std::logic_error);
    EXPECT_THROW(KeyframeTrack(TrackKey{"", TrackProperty::CUSTOM, {}}), std::invalid_argument);
}

// Until a length is set, it follows the content: the key at 0.8 s, then the later event at 1.2 s.
// An explicit length takes precedence over both.
TEST(AnimationClip, LengthDefaultsToTheLatestKeyOrEvent) {
    AnimationClip clip("walk");
    clip.AddTrack(TrackKey{"", TrackProperty::LOCAL_SCALE, {}}).Add(0.8f, glm::vec3(1));
    EXPECT_FLOAT_EQ(clip.Length(), 0.8f);
    clip.AddEvent(1.2f, "step");
    EXPECT_FLOAT_EQ(clip.Length(), 1.2f);
    clip.Length(2.0f);
    EXPECT_FLOAT_EQ(clip.Length(), 2.0f);
}

// Path and property together identify a track, so "Leg" may have a rotation although "Arm" has one
// already.
TEST(AnimationClip, RejectsASecondTrackForOneProperty) {
    AnimationClip clip("walk");
    clip.AddTrack(TrackKey{"Arm", TrackProperty::LOCAL_ROTATION, {}});
    EXPECT_THROW(clip.AddTrack(TrackKey{"Arm", TrackProperty::LOCAL_ROTATION, {}}),
                 std::invalid_argument);
    EXPECT_NO_THROW(clip.AddTrack(TrackKey{"Leg", TrackProperty::LOCAL_ROTATION, {}}));
    EXPECT_THROW(clip.AddEvent(0.5f, ""), std::invalid_argument);
}

// A pose that lacks a property is filled in from the base. At half, the scale goes from the base's
// 1 to 3 and gives 2, and the position goes from 4 to the base's 0 and gives 2.
TEST(BlendPoses, PropertyOnOneSideBlendsAgainstTheBase) {
    const TrackKey shared{"", TrackProperty::CUSTOM, "fill"};
    const TrackKey onlyTo{"", TrackProperty::LOCAL_SCALE, {}};
    const TrackKey onlyFrom{"", TrackProperty::LOCAL_POSITION, {}};
    const Engine::AnimationPose from{{shared, 0.0f}, {onlyFrom, glm::vec3(4, 0, 0)}};
    const Engine::AnimationPose to{{shared, 1.0f}, {onlyTo, glm::vec3(3)}};
    const Engine::AnimationPose base{{onlyTo, glm::vec3(1)}, {onlyFrom, glm::vec3(0)}};

    const Engine::AnimationPose half = Engine::BlendPoses(from, to, 0.5f, base);
    EXPECT_FLOAT_EQ(std::get<float>(half.at(shared)), 0.5f);
    EXPECT_FLOAT_EQ(std::get<glm::vec3>(half.at(onlyTo)).x, 2.0f);
    EXPECT_FLOAT_EQ(std::get<glm::vec3>(half.at(onlyFrom)).x, 2.0f);
}

}  // namespace
