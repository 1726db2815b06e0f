#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/ref.h"

namespace Engine {

class Collider;

/// One touching pair of colliders found by a physics step. Side a has the lower serial.
struct ContactRecord {
    Ref<Collider> a;
    Ref<Collider> b;
    bool trigger = false;
    glm::vec3 point{0.0f};
    /// Unit normal pointing from b towards a.
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    /// a's velocity minus b's.
    glm::vec3 relativeVelocity{0.0f};
};

/// Compares the touching pairs of one step with those of the step before. Pairs are keyed by
/// the colliders' registration serials, so delivery order is the same on every run.
class ContactTracker {
public:
    using Key = std::pair<std::uint64_t, std::uint64_t>;

    struct Changes {
        std::vector<ContactRecord> began;
        std::vector<ContactRecord> ended;
    };

    /// Starts gathering the pairs of a new step.
    void BeginStep() { current_.clear(); }
    /// Records a touching pair; the first record of a pair in a step wins.
    void Touch(std::uint64_t serialA, std::uint64_t serialB, ContactRecord record);
    /// The pairs that began and ended since the previous step, in serial order.
    Changes EndStep();
    /// Drops every pair of a collider that left the world, so that no end is ever reported for
    /// it: a collider deactivated or destroyed while touching simply stops touching.
    void Forget(std::uint64_t serial);
    void Clear();

    std::size_t TouchingCount() const { return previous_.size(); }

private:
    struct Entry {
        Key key;
        // Arrival within the step, so that the first record of a pair wins after sorting.
        std::size_t order = 0;
        ContactRecord record;
    };
    // Sorted by key after EndStep. Vectors, cleared and swapped, keep their storage, so that a
    // step whose pairs are those of the step before allocates nothing.
    using Pairs = std::vector<Entry>;

    static void ForgetIn(Pairs& pairs, std::uint64_t serial);
    static bool Holds(const Pairs& sorted, const Key& key);

    Pairs previous_;
    Pairs current_;
};

}  // namespace Engine
