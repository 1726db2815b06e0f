#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace Game::CharacterMotion {

/// `velocity` moved towards `target` by the fraction `seconds` × `acceleration`, clamped to
/// 0..1, on all three axes.
glm::vec3 Smooth(const glm::vec3& velocity, const glm::vec3& target, float seconds,
                 float acceleration);

/// The direction between `forward` and `facing`, weighed by the length of `facing` clamped to
/// 0..1: a unit or longer `facing` is taken whole, a zero one leaves `forward`.
glm::vec3 LookDirection(const glm::vec3& forward, const glm::vec3& facing);

/// The rotation whose forward (+z) runs along `look` with the world's up as up; `current` when
/// `look` is too short to name a direction or points straight up or down.
glm::quat LookRotation(const glm::vec3& look, const glm::quat& current);

/// Normalised linear interpolation from `from` to `to` along the shorter arc; `t` is clamped
/// to 0..1.
glm::quat Nlerp(const glm::quat& from, const glm::quat& to, float t);

/// The unit vector of `v`, or zero for a vector too short to have a direction.
glm::vec3 Normalized(const glm::vec3& v);

}  // namespace Game::CharacterMotion
