#include "game/characters/character_motion.h"

#include <algorithm>

namespace Game::CharacterMotion {

namespace {

constexpr float kShortestLength = 1e-5f;
const glm::vec3 kWorldUp(0.0f, 1.0f, 0.0f);

}  // namespace

glm::vec3 Smooth(const glm::vec3& velocity, const glm::vec3& target, float seconds,
                 float acceleration) {
    const float k = std::clamp(seconds * acceleration, 0.0f, 1.0f);
    return velocity + (target - velocity) * k;
}

glm::vec3 LookDirection(const glm::vec3& forward, const glm::vec3& facing) {
    const float weight = std::clamp(glm::length(facing), 0.0f, 1.0f);
    return forward + (facing - forward) * weight;
}

glm::quat LookRotation(const glm::vec3& look, const glm::quat& current) {
    // A look that has cancelled out (a short facing set against the current forward) or that
    // runs along the up axis names no heading; snapping to some default would spin the
    // character, so it keeps the one it has.
    if (glm::length(look) < kShortestLength)
        return current;
    const glm::vec3 forward = glm::normalize(look);
    const glm::vec3 right = glm::cross(kWorldUp, forward);
    if (glm::length(right) < kShortestLength)
        return current;
    const glm::vec3 unitRight = glm::normalize(right);
    return glm::normalize(
        glm::quat_cast(glm::mat3(unitRight, glm::cross(forward, unitRight), forward)));
}

glm::quat Nlerp(const glm::quat& from, const glm::quat& to, float t) {
    const float clamped = std::clamp(t, 0.0f, 1.0f);
    // q and -q are the same rotation; blending towards the nearer sign takes the shorter arc.
    const glm::quat target = glm::dot(from, to) < 0.0f ? -to : to;
    return glm::normalize(from * (1.0f - clamped) + target * clamped);
}

glm::vec3 Normalized(const glm::vec3& v) {
    const float length = glm::length(v);
    return length > kShortestLength ? v / length : glm::vec3(0.0f);
}

}  // namespace Game::CharacterMotion
