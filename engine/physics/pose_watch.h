#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace Engine {

class Transform;

/// Remembers the local poses along a transform's parent chain, so that a world pose, scale or
/// owner that depends on them only is known to be unchanged without computing it. A world pose
/// is a function of exactly these values, so the test is exact, however the chain was edited.
class PoseWatch {
public:
    /// What moved since the last Remember.
    enum class Change { NONE, ROTATION, ANY };

    /// Compares the whole chain. ROTATION: only the first transform's local rotation differs.
    Change Compare(const Transform& from) const;
    /// True when anything differs except the local positions and rotations of `frame` and its
    /// ancestors: what a shape's pose inside the body at `frame` and its scale depend on.
    bool ChangedBelow(const Transform& from, const Transform& frame) const;
    /// Storage grows only when the chain gets deeper than it has been.
    void Remember(const Transform& from);
    /// Makes the next comparison report a change.
    void Forget() { depth_ = 0; }

private:
    struct Link {
        const Transform* transform = nullptr;
        glm::vec3 position{0.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        glm::vec3 scale{1.0f};
        // The transform's version then: while it holds, so do the values.
        std::uint64_t version = 0;

        bool Unchanged(const Transform& at) const;
    };

    // The first links live here, so that a comparison of a shallow chain reads no other memory.
    static constexpr std::size_t kInline = 4;

    const Link& At(std::size_t i) const { return i < kInline ? near_[i] : far_[i - kInline]; }
    Link& At(std::size_t i) { return i < kInline ? near_[i] : far_[i - kInline]; }

    std::array<Link, kInline> near_;
    std::vector<Link> far_;
    std::size_t depth_ = 0;
};

}  // namespace Engine
