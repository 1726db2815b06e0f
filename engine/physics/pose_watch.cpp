/*
 * Walks a transform's parent chain from the given transform to the root and checks each link
 * against the values Remember stored for it. The comparisons leave the store as it is, so a later
 * one still measures from the last Remember. A chain that has grown or shrunk counts as changed.
 */
#include "engine/physics/pose_watch.h"

#include "engine/core/transform.h"

namespace Engine {

bool PoseWatch::Link::Unchanged(const Transform& at) const {
    return transform == &at && version == at.Version();
}

PoseWatch::Change PoseWatch::Compare(const Transform& from) const {
    Change change = Change::NONE;
    std::size_t i = 0;
    for (const Transform* at = &from; at; at = at->Parent(), ++i) {
        if (i >= depth_)
            return Change::ANY;
        const Link& link = At(i);
        // A differing version alone is no change yet: the values decide below, so a pose that was
        // edited and put back still compares equal.
        if (link.Unchanged(*at))
            continue;
        if (link.transform != at || link.position != at->LocalPosition() ||
            link.scale != at->LocalScale())
            return Change::ANY;
        if (link.rotation != at->LocalRotation()) {
            // Turning a parent also moves what hangs below it, so only link 0 may differ in
            // rotation alone.
            if (i > 0)
                return Change::ANY;
            change = Change::ROTATION;
        }
    }
    // The loop catches a longer chain; this catches a shorter one, such as three stored links and
    // a walk that ended at two.
    return i == depth_ ? change : Change::ANY;
}

bool PoseWatch::ChangedBelow(const Transform& from, const Transform& frame) const {
    bool above = false;
    std::size_t i = 0;
    for (const Transform* at = &from; at; at = at->Parent(), ++i) {
        // Set at the frame itself and kept for its ancestors, so from there on only identity and
        // scale are compared.
        above = above || at == &frame;
        if (i >= depth_)
            return true;
        const Link& link = At(i);
        if (link.Unchanged(*at))
            continue;
        if (link.transform != at || link.scale != at->LocalScale())
            return true;
        if (!above &&
            (link.position != at->LocalPosition() || link.rotation != at->LocalRotation()))
            return true;
    }
    return i != depth_;
}

void PoseWatch::Remember(const Transform& from) {
    depth_ = 0;
    for (const Transform* at = &from; at; at = at->Parent(), ++depth_) {
        // With the four inline links full and far_ empty, depth 4 adds far_[0]; a later shallower
        // chain leaves the extra links allocated.
        if (depth_ >= kInline + far_.size())
            far_.emplace_back();
        At(depth_) =
            Link{at, at->LocalPosition(), at->LocalRotation(), at->LocalScale(), at->Version()};
    }
}

}  // namespace Engine
