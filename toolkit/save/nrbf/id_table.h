#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Veltro::SaveSystem::Nrbf {

/// A map from a stream's signed 32-bit ids to indexes, so that parsing a stream costs a few
/// allocations instead of one per object. Writers number objects from 1 up and inline value
/// objects from -1 down, so ids near zero go to a directly indexed table (folded so that both
/// signs stay small) and only the others to a small open-addressing table. Small tables live
/// inline.
class IdTable {
public:
    IdTable() = default;
    IdTable(const IdTable&) = delete;
    IdTable& operator=(const IdTable&) = delete;

    /// Forgets every id and sizes the direct table for `count` ids near zero, keeping the
    /// memory of earlier streams.
    void Reset(std::size_t count);
    /// Forgets every id and gives the memory back.
    void Release();

    /// False when the id is already present (the table is left unchanged).
    bool Insert(std::int32_t id, std::uint32_t index) {
        const std::uint32_t folded = Fold(id);
        if (folded < direct_.size()) {
            std::uint32_t& entry = direct_[folded];
            if (entry != 0) {
                return false;
            }
            entry = index + 1;
            return true;
        }
        return InsertHashed(id, index);
    }

    /// The index an id maps to, kMissing when it is absent. A plain number rather than an
    /// optional: the parser asks for every object and reference, and GCC returns a small
    /// optional through memory in a way that stalls the load reading it back.
    static constexpr std::uint32_t kMissing = 0xffffffff;
    std::uint32_t Find(std::int32_t id) const {
        const std::uint32_t folded = Fold(id);
        if (folded < direct_.size()) {
            return direct_[folded] - 1;  // an absent id's 0 wraps to kMissing
        }
        for (std::size_t i = Slot(id);; i = (i + 1) & (capacity_ - 1)) {
            const Entry& entry = entries_[i];
            if (!entry.used) {
                return kMissing;
            }
            if (entry.id == id) {
                return entry.index;
            }
        }
    }

private:
    struct Entry {
        std::int32_t id = 0;
        std::uint32_t index = 0;
        bool used = false;
    };

    // 0, -1, 1, -2, 2, ... become 0, 1, 2, 3, 4, ...
    static std::uint32_t Fold(std::int32_t id) {
        const auto bits = static_cast<std::uint32_t>(id);
        return (bits << 1) ^ (id < 0 ? ~0u : 0u);
    }

    std::size_t Slot(std::int32_t id) const {
        return (static_cast<std::uint32_t>(id) * 0x9e3779b1u) & (capacity_ - 1);
    }

    bool InsertHashed(std::int32_t id, std::uint32_t index);
    void Grow(std::size_t count);

    static constexpr std::size_t kInline = 16;
    std::vector<std::uint32_t> direct_;  // index + 1; 0 where the id is absent
    Entry inline_[kInline] = {};
    std::vector<Entry> heap_;
    Entry* entries_ = inline_;
    std::size_t capacity_ = kInline;
    std::size_t count_ = 0;
};

}  // namespace Veltro::SaveSystem::Nrbf
