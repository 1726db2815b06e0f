#include "engine/physics/contact_tracker.h"

#include <utility>

namespace Engine {

void ContactTracker::Touch(std::uint64_t serialA, std::uint64_t serialB, ContactRecord record) {
    if (serialA > serialB) {
        std::swap(serialA, serialB);
        std::swap(record.a, record.b);
        record.normal = -record.normal;
        record.relativeVelocity = -record.relativeVelocity;
    }
    current_.try_emplace(Key{serialA, serialB}, std::move(record));
}

ContactTracker::Changes ContactTracker::EndStep() {
    Changes changes;
    for (const auto& [key, record] : current_) {
        if (!previous_.contains(key))
            changes.began.push_back(record);
    }
    for (const auto& [key, record] : previous_) {
        if (!current_.contains(key))
            changes.ended.push_back(record);
    }
    previous_ = std::move(current_);
    current_.clear();
    return changes;
}

void ContactTracker::ForgetIn(std::map<Key, ContactRecord>& pairs, std::uint64_t serial) {
    std::erase_if(pairs, [serial](const auto& entry) {
        return entry.first.first == serial || entry.first.second == serial;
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
