#include "toolkit/save/nrbf/id_table.h"

#include <utility>

namespace Veltro::SaveSystem::Nrbf {

void IdTable::Reserve(std::size_t count) {
    std::size_t capacity = capacity_;
    while (capacity < count * 2) {
        capacity *= 2;
    }
    if (capacity == capacity_) {
        return;
    }
    std::vector<Entry> old(entries_, entries_ + capacity_);
    heap_.assign(capacity, Entry{});
    entries_ = heap_.data();
    capacity_ = capacity;
    count_ = 0;
    for (const Entry& entry : old) {
        if (entry.used) {
            Insert(entry.id, entry.index);
        }
    }
}

}  // namespace Veltro::SaveSystem::Nrbf
