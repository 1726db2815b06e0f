/*
 * Computes world positions from a kept copy of the parent's matrix. Holds compares the stored
 * chain of ancestors and versions with the current one, and Take replaces it when they differ.
 * Only one chain is kept, so calls gain when grouped by parent.
 */
#include "game/enemies/position_cache.h"

#include "engine/core/transform.h"

namespace Game {

glm::vec3 PositionCache::Position(const Engine::Transform& transform) {
    const Engine::Transform* parent = transform.Parent();
    if (parent == nullptr)
        return transform.LocalPosition();
    if (!Holds(*parent) && !Take(*parent))
        return transform.Position();
    // The same product as Transform::TransformPoint, so that the bits agree.
    return glm::vec3(matrix_ * glm::vec4(transform.LocalPosition(), 1.0f));
}

bool PositionCache::Holds(const Engine::Transform& parent) const {
    std::size_t i = 0;
    for (const Engine::Transform* at = &parent; at; at = at->Parent(), ++i) {
        if (i >= depth_ || links_[i] != at || versions_[i] != at->Version())
            return false;
    }
    // A chain that ends before the stored one does is no match, and depth 0 means nothing is
    // stored.
    return i == depth_ && depth_ > 0;
}

bool PositionCache::Take(const Engine::Transform& parent) {
    depth_ = 0;
    for (const Engine::Transform* at = &parent; at; at = at->Parent(), ++depth_) {
        if (depth_ >= kDepth) {
            // The links are already overwritten while the matrix is still the old one, so the
            // cache must count as empty.
            depth_ = 0;
            return false;
        }
        links_[depth_] = at;
        versions_[depth_] = at->Version();
    }
    matrix_ = parent.LocalToWorld();
    return true;
}

}  // namespace Game
