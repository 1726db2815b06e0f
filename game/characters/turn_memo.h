#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace Game {

/// One turn step of a character, remembered by the exact bits of what it was computed from, so
/// that asking the same step again returns the same rotation without computing it.
class TurnMemo {
public:
    /// The rotation stored for bitwise these `current`, `facing` and `t`; nullptr when they
    /// differ from the last stored ones or nothing is stored.
    const glm::quat* Find(const glm::quat& current, const glm::vec3& facing, float t) const;
    void Store(const glm::quat& current, const glm::vec3& facing, float t, const glm::quat& next);

private:
    bool valid_ = false;
    glm::quat current_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 facing_{0.0f};
    float t_ = 0.0f;
    glm::quat next_{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace Game
