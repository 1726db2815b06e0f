#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include <glm/glm.hpp>

namespace Engine {
class Transform;
}  // namespace Engine

namespace Game {

/// World positions of transforms that share a parent, the arena's crowd under its spawner: the
/// parent's matrix is kept while the versions along its chain stay the same, so that a position
/// costs one matrix-vector product instead of a matrix per link. The result has the bits of
/// `Transform::Position`.
class PositionCache {
public:
    glm::vec3 Position(const Engine::Transform& transform);

private:
    // Parent chains deeper than this are not kept; their positions are computed afresh.
    static constexpr std::size_t kDepth = 4;

    bool Holds(const Engine::Transform& parent) const;
    bool Take(const Engine::Transform& parent);

    std::array<const Engine::Transform*, kDepth> links_{};
    std::array<std::uint64_t, kDepth> versions_{};
    std::size_t depth_ = 0;
    glm::mat4 matrix_{1.0f};
};

}  // namespace Game
