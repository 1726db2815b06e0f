/*
 * Keeps the ids that fall outside the direct table in an open-addressing table with linear
 * probing. Its capacity starts at 16 and only doubles, so capacity - 1 works as a bit mask.
 */
#include "toolkit/save/nrbf/id_table.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace Veltro::SaveSystem::Nrbf {

void IdTable::Reset(std::size_t count) {
    // Twice the ids expected, as the folded ids of both signs share the table.
    direct_.assign(count * 2, 0u);
    if (count_ != 0) {
        std::fill(entries_, entries_ + capacity_, Entry{});
        count_ = 0;
    }
}

void IdTable::Release() {
    direct_ = {};
    heap_ = {};
    std::fill(std::begin(inline_), std::end(inline_), Entry{});
    entries_ = inline_;
    capacity_ = kInline;
    count_ = 0;
}

// At most half the entries are ever used, so a probe for an absent id ends at a free one. With
// capacity 16 the eighth id still fits; the ninth grows the table to 32.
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
    // Copied first, since entries_ may already point into heap_, which the next line overwrites.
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
