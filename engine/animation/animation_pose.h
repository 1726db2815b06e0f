#pragma once

#include <map>
#include <string>
#include <tuple>
#include <variant>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace Engine {

/// What a keyframe track animates on its target object.
enum class TrackProperty { LOCAL_POSITION, LOCAL_ROTATION, LOCAL_SCALE, ACTIVE, CUSTOM };

/// One animated property: the target's path relative to the animator's object ("" is the object
/// itself, "Grid/Panel" a descendant), the property and, for CUSTOM, the property's name.
struct TrackKey {
    std::string path;
    TrackProperty property = TrackProperty::LOCAL_POSITION;
    std::string name;

    bool operator==(const TrackKey&) const = default;
    // Spelled out: a defaulted <=> is deleted where std::string has no <=> (older libc++).
    bool operator<(const TrackKey& other) const {
        return std::tie(path, property, name) < std::tie(other.path, other.property, other.name);
    }
};

/// A vec3 for position and scale, a quat for rotation, a bool for the active flag, a float for a
/// custom property.
using PoseValue = std::variant<glm::vec3, glm::quat, bool, float>;

/// True when `value` holds the type that `property` animates.
bool HoldsTypeOf(TrackProperty property, const PoseValue& value);

/// Interpolates two values of one type: lerp, slerp on the short path, and a step at the middle
/// for bools. Throws std::invalid_argument when the types differ.
PoseValue BlendValue(const PoseValue& from, const PoseValue& to, float weight);

/// The values that one sampling of a state produces, one per animated property.
using AnimationPose = std::map<TrackKey, PoseValue>;

/// Blends `from` towards `to` by `weight` in [0, 1]. A property that only one side animates is
/// blended against its value in `base` (what the scene held when the blend began), or taken
/// from the side that has it when `base` lacks it too.
AnimationPose BlendPoses(const AnimationPose& from, const AnimationPose& to, float weight,
                         const AnimationPose& base);

}  // namespace Engine
