#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Veltro::SaveSystem::Nrbf {

/// A small open-addressing map from a stream's signed 32-bit ids to indexes, so that parsing a
/// stream costs a few allocations instead of one per object. Small tables live inline.
class IdTable {
public:
    IdTable() = default;
    IdTable(const IdTable&) = delete;
    IdTable& operator=(const IdTable&) = delete;

    /// Sizes the table for `count` ids so that filling it never rehashes.
    void Reserve(std::size_t count);

    /// False when the id is already present (the table is left unchanged).
    bool Insert(std::int32_t id, std::uint32_t index) {
        if ((count_ + 1) * 2 > capacity_) {
            Reserve(count_ + 1);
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

    const std::uint32_t* Find(std::int32_t id) const {
        for (std::size_t i = Slot(id);; i = (i + 1) & (capacity_ - 1)) {
            const Entry& entry = entries_[i];
            if (!entry.used) {
                return nullptr;
            }
            if (entry.id == id) {
                return &entry.index;
            }
        }
    }

    std::size_t Size() const { return count_; }

private:
    struct Entry {
        std::int32_t id = 0;
        std::uint32_t index = 0;
        bool used = false;
    };

    std::size_t Slot(std::int32_t id) const {
        return (static_cast<std::uint32_t>(id) * 0x9e3779b1u) & (capacity_ - 1);
    }

    static constexpr std::size_t kInline = 16;
    Entry inline_[kInline] = {};
    std::vector<Entry> heap_;
    Entry* entries_ = inline_;
    std::size_t capacity_ = kInline;
    std::size_t count_ = 0;
};

}  // namespace Veltro::SaveSystem::Nrbf
