/*
 * Gathers the touching pairs of a step through Touch, then EndStep compares them with the previous
 * step's to report which began and which ended. Both lists hold entries keyed by a pair of
 * serials, lower first, and the finished list becomes the next step's baseline.
 */
#include "engine/physics/contact_tracker.h"

#include <algorithm>

namespace Engine {

void ContactTracker::Touch(std::uint64_t serialA, std::uint64_t serialB, ContactRecord record) {
    // Serials (7, 3) are stored as (3, 7), so both orders give one key. The normal and velocity
    // turn round with the sides to keep pointing from b to a.
    if (serialA > serialB) {
        std::swap(serialA, serialB);
        std::swap(record.a, record.b);
        record.normal = -record.normal;
        record.relativeVelocity = -record.relativeVelocity;
    }
    current_.push_back({Key{serialA, serialB}, current_.size(), std::move(record)});
}

ContactTracker::Changes ContactTracker::EndStep() {
    // std::sort, not std::stable_sort: the stable one may take a buffer from the heap.
    std::sort(current_.begin(), current_.end(), [](const Entry& x, const Entry& y) {
        return x.key != y.key ? x.key < y.key : x.order < y.order;
    });
    // std::unique keeps the first of each run of equal keys, which the tie-break on order makes
    // the earliest record.
    const auto repeats = std::unique(current_.begin(), current_.end(),
                                     [](const Entry& x, const Entry& y) { return x.key == y.key; });
    current_.erase(repeats, current_.end());
    Changes changes;
    // Holds searches by halves, so both lists must be sorted by now. With 1-2 and 1-3 before and
    // 1-3 and 2-4 now, 2-4 began and 1-2 ended.
    for (const Entry& entry : current_) {
        if (!Holds(previous_, entry.key))
            changes.began.push_back(entry.record);
    }
    for (const Entry& entry : previous_) {
        if (!Holds(current_, entry.key))
            changes.ended.push_back(entry.record);
    }
    std::swap(previous_, current_);
    current_.clear();
    return changes;
}

bool ContactTracker::Holds(const Pairs& sorted, const Key& key) {
    const auto at =
        std::lower_bound(sorted.begin(), sorted.end(), key,
                         [](const Entry& entry, const Key& k) { return entry.key < k; });
    return at != sorted.end() && at->key == key;
}

void ContactTracker::ForgetIn(Pairs& pairs, std::uint64_t serial) {
    // Erasing keeps the remaining entries in order, so previous_ stays fit for the search in
    // Holds.
    std::erase_if(pairs, [serial](const Entry& entry) {
        return entry.key.first == serial || entry.key.second == serial;
    });
}

void ContactTracker::Forget(std::uint64_t serial) {
    ForgetIn(previous_, serial);
    ForgetIn(current_, serial);
}

void ContactTracker::Clear() {
    previous_.clear();
    current_.clear();
}

}  // namespace Engine
