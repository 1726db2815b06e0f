#include "toolkit/save/nrbf/id_table.h"

#include <algorithm>
#include <utility>

namespace Veltro::SaveSystem::Nrbf {

void IdTable::Reserve(std::size_t count) {
    // Twice the ids expected, as the folded ids of both signs share the table.
    // Ids already in the hashed part would be looked for in the wrong place once in range.
    if (count_ == 0 && direct_.size() < count * 2) {
        std::vector<std::uint32_t> direct(count * 2, 0);
        std::copy(direct_.begin(), direct_.end(), direct.begin());
        direct_ = std::move(direct);
    }
}

bool IdTable::InsertHashed(std::int32_t id, std::uint32_t index) {
    if ((count_ + 1) * 2 > capacity_) {
        Grow(count_ + 1);
    }
    for (std::size_t i = Slot(id);; i = (i + 1) & (capacity_ - 1)) {
        Entry& entry = entries_[i];
        if (!entry.used) {
            entry = {id, index, true};
            ++count_;
            return true;
        }
        if (entry.id == id) {
            return false;
        }
    }
}

void IdTable::Grow(std::size_t count) {
    std::size_t capacity = capacity_;
    while (capacity < count * 2) {
        capacity *= 2;
    }
    std::vector<Entry> old(entries_, entries_ + capacity_);
    heap_.assign(capacity, Entry{});
    entries_ = heap_.data();
    capacity_ = capacity;
    count_ = 0;
    for (const Entry& entry : old) {
        if (entry.used) {
            InsertHashed(entry.id, entry.index);
        }
    }
}

}  // namespace Veltro::SaveSystem::Nrbf
