#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/ref.h"

namespace Engine {

class Collider;

/// One touching pair of colliders found by a physics step, its sides held as `Side`. Side a has
/// the lower serial.
template <class Side>
struct BasicContactRecord {
    Side a{};
    Side b{};
    bool trigger = false;
    glm::vec3 point{0.0f};
    /// Unit normal pointing from b towards a.
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    /// a's velocity minus b's.
    glm::vec3 relativeVelocity{0.0f};

    /// Swaps the sides, and with them the direction of the normal and the velocity.
    void Flip() {
        std::swap(a, b);
        normal = -normal;
        relativeVelocity = -relativeVelocity;
    }
};

/// The record that contact listeners receive: the sides as handles.
using ContactRecord = BasicContactRecord<Ref<Collider>>;

/// Compares the touching pairs of one step with those of the step before. Pairs are keyed by
/// the colliders' registration serials, so delivery order is the same on every run. `Record`
/// is what is kept of a pair (it has a `Flip()` that swaps its sides).
template <class Record>
class BasicContactTracker {
public:
    using Key = std::pair<std::uint64_t, std::uint64_t>;

    struct Changes {
        std::vector<Record> began;
        std::vector<Record> ended;
    };

    /// Room for this many touching pairs and changes a step before the lists first grow.
    static constexpr std::size_t kReserved = 256;

    BasicContactTracker() {
        previous_.reserve(kReserved);
        current_.reserve(kReserved);
        changes_.began.reserve(kReserved);
        changes_.ended.reserve(kReserved);
    }

    /// Starts gathering the pairs of a new step.
    void BeginStep() { current_.clear(); }
    /// Records a touching pair; the first record of a pair in a step wins.
    void Touch(std::uint64_t serialA, std::uint64_t serialB, Record record);
    /// The pairs that began and ended since the previous step, in serial order; valid until the
    /// next call.
    const Changes& EndStep();
    /// Drops every pair of a collider that left the world, so that no end is ever reported for
    /// it: a collider deactivated or destroyed while touching simply stops touching.
    void Forget(std::uint64_t serial);
    void Clear() {
        previous_.clear();
        current_.clear();
    }

    std::size_t TouchingCount() const { return previous_.size(); }

private:
    struct Entry {
        Key key;
        // Arrival within the step, so that the first record of a pair wins after sorting.
        std::size_t order = 0;
        Record record;
    };
    // Sorted by key after EndStep. Vectors, cleared and swapped, keep their storage, so that a
    // step whose pairs are those of the step before allocates nothing.
    using Pairs = std::vector<Entry>;

    static void ForgetIn(Pairs& pairs, std::uint64_t serial) {
        std::erase_if(pairs, [serial](const Entry& entry) {
            return entry.key.first == serial || entry.key.second == serial;
        });
    }

    Pairs previous_;
    Pairs current_;
    Changes changes_;
};

using ContactTracker = BasicContactTracker<ContactRecord>;

template <class Record>
void BasicContactTracker<Record>::Touch(std::uint64_t serialA, std::uint64_t serialB,
                                        Record record) {
    if (serialA > serialB) {
        std::swap(serialA, serialB);
        record.Flip();
    }
    current_.push_back({Key{serialA, serialB}, current_.size(), std::move(record)});
}

template <class Record>
const typename BasicContactTracker<Record>::Changes& BasicContactTracker<Record>::EndStep() {
    // std::sort, not std::stable_sort: the stable one may take a buffer from the heap.
    std::sort(current_.begin(), current_.end(), [](const Entry& x, const Entry& y) {
        return x.key != y.key ? x.key < y.key : x.order < y.order;
    });
    const auto repeats = std::unique(current_.begin(), current_.end(),
                                     [](const Entry& x, const Entry& y) { return x.key == y.key; });
    current_.erase(repeats, current_.end());
    // Both lists are sorted by key: one walk through them finds what began and what ended.
    Changes& changes = changes_;
    changes.began.clear();
    changes.ended.clear();
    auto before = previous_.cbegin();
    for (const Entry& entry : current_) {
        for (; before != previous_.cend() && before->key < entry.key; ++before)
            changes.ended.push_back(before->record);
        if (before != previous_.cend() && before->key == entry.key)
            ++before;
        else
            changes.began.push_back(entry.record);
    }
    for (; before != previous_.cend(); ++before)
        changes.ended.push_back(before->record);
    std::swap(previous_, current_);
    current_.clear();
    return changes_;
}

template <class Record>
void BasicContactTracker<Record>::Forget(std::uint64_t serial) {
    ForgetIn(previous_, serial);
    ForgetIn(current_, serial);
}

}  // namespace Engine
