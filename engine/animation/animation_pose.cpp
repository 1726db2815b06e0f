/*
 * Type checks and blending for pose values. BlendPoses pairs the values of two poses by key, fills
 * a missing side from the base pose and hands each pair to BlendValue, which picks the
 * interpolation from the types the variants hold.
 */
#include "engine/animation/animation_pose.h"

#include <stdexcept>

namespace Engine {

bool HoldsTypeOf(TrackProperty property, const PoseValue& value) {
    switch (property) {
        case TrackProperty::LOCAL_POSITION:
        case TrackProperty::LOCAL_SCALE:
            return std::holds_alternative<glm::vec3>(value);
        case TrackProperty::LOCAL_ROTATION:
            return std::holds_alternative<glm::quat>(value);
        case TrackProperty::ACTIVE:
            return std::holds_alternative<bool>(value);
        case TrackProperty::CUSTOM:
            return std::holds_alternative<float>(value);
    }
    return false;
}

namespace {

struct Blender {
    float weight;
    PoseValue operator()(const glm::vec3& a, const glm::vec3& b) const {
        return glm::mix(a, b, weight);
    }
    PoseValue operator()(const glm::quat& a, const glm::quat& b) const {
        return glm::slerp(a, b, weight);
    }
    // Bools cannot be mixed, so they switch at the middle: 0.49 still gives the first value, 0.5
    // the second.
    PoseValue operator()(bool a, bool b) const { return weight < 0.5f ? a : b; }
    PoseValue operator()(float a, float b) const { return a + (b - a) * weight; }
    // std::visit needs an overload for every pairing of types; this one takes the mixed pairs.
    // BlendValue returns early at the ends, so a mismatch throws only for weights strictly between
    // 0 and 1.
    template <class A, class B>
    PoseValue operator()(const A&, const B&) const {
        throw std::invalid_argument("BlendValue: the two values are of different types");
    }
};

const PoseValue* Find(const AnimationPose& pose, const TrackKey& key) {
    auto it = pose.find(key);
    return it == pose.end() ? nullptr : &it->second;
}

}  // namespace

PoseValue BlendValue(const PoseValue& from, const PoseValue& to, float weight) {
    // The ends are returned untouched so that a finished blend lands exactly on its target.
    if (weight <= 0.0f)
        return from;
    if (weight >= 1.0f)
        return to;
    return std::visit(Blender{weight}, from, to);
}

AnimationPose BlendPoses(const AnimationPose& from, const AnimationPose& to, float weight,
                         const AnimationPose& base) {
    // Starting from a copy keeps the properties that only this side animates; the second loop then
    // moves them towards the base.
    AnimationPose result = from;
    for (const auto& [key, value] : to) {
        const PoseValue* start = Find(from, key);
        if (!start)
            start = Find(base, key);
        // With no starting value on either side there is nothing to blend from, so the target
        // value applies in full at any weight.
        result[key] = start ? BlendValue(*start, value, weight) : value;
    }
    for (auto& [key, value] : result) {
        // Keys present in the target pose were finished by the first loop; blending them again
        // would pull them towards the base.
        if (Find(to, key))
            continue;
        // A scale of 3 that only the old pose animates, over a base of 1, becomes 2 at weight 0.5
        // and reaches 1 when the blend completes.
        if (const PoseValue* rest = Find(base, key))
            value = BlendValue(value, *rest, weight);
    }
    return result;
}

}  // namespace Engine
