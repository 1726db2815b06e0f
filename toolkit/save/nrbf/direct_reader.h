#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>

#include "toolkit/save/nrbf/types.h"

namespace Veltro::SaveSystem::Nrbf {

/// The cursor and bookkeeping of the typed decoder's direct path, which reads a stream straight
/// into a record for the shapes writers give it and otherwise gives up, leaving the stream to the
/// full parser. Nothing here refuses a stream: every read returns false where the full parser
/// might object or where the stream takes a shape this reader does not follow, so that errors
/// are only ever reported by the one parser that words them.
class DirectReader {
public:
    static constexpr std::uint32_t kMaxMembers = 16;
    static constexpr std::uint8_t kNoField = 0xff;
    /// Deeper nesting is left to the full parser, which bounds it with its own messages.
    static constexpr int kMaxDirectDepth = kMaxDepth / 2;

    struct Member {
        std::string_view name;
        std::uint8_t category;   // a BinaryType
        std::uint8_t primitive;  // a PrimitiveType, for a primitive member
    };

    struct Layout {
        std::int32_t id;  // of the class record that declared it
        std::uint32_t count;
        std::string_view name;
        std::string_view library;
        /// Every member is a primitive of fixed size (as an enum's value is): their bytes together.
        bool fixed;
        std::uint32_t fixedBytes;
        /// The type whose fields `field` maps the members to, if any yet; for an enum, where its
        /// value sits among the fixed bytes and its type.
        const void* mappedFor;
        std::uint8_t field[kMaxMembers];
        std::uint32_t valueOffset;
        std::uint8_t valueType;
        Member members[kMaxMembers];
    };

    /// What to do with an object once its record is met: decode into `dest`.
    using Handler = bool (*)(DirectReader&, std::uint8_t code, void* dest, int depth);

    explicit DirectReader(std::span<const std::byte> bytes)
        : data_(reinterpret_cast<const std::uint8_t*>(bytes.data())), size_(bytes.size()) {}

    std::size_t Remaining() const { return size_ - pos_; }

    bool U8(std::uint8_t& out) {
        if (pos_ == size_) {
            return false;
        }
        out = data_[pos_++];
        return true;
    }

    bool I32(std::int32_t& out) {
        if (Remaining() < 4) {
            return false;
        }
        out = static_cast<std::int32_t>(Load(pos_, 4));
        pos_ += 4;
        return true;
    }

    bool PeekI32(std::int32_t& out) const {
        if (Remaining() < 4) {
            return false;
        }
        out = static_cast<std::int32_t>(Load(pos_, 4));
        return true;
    }

    /// A little-endian value of `size` (1 to 8) bytes.
    bool Fixed(std::size_t size, std::uint64_t& out) {
        if (Remaining() < size) {
            return false;
        }
        out = Load(pos_, size);
        pos_ += size;
        return true;
    }

    /// A LengthPrefixedString, viewed in place.
    bool String(std::string_view& out) {
        std::uint32_t length = 0;
        for (int i = 0;; ++i) {
            std::uint8_t byte = 0;
            if (i == 5 || !U8(byte) || (i == 4 && byte > 0x07)) {
                return false;
            }
            length |= static_cast<std::uint32_t>(byte & 0x7f) << (7 * i);
            if ((byte & 0x80) == 0) {
                break;
            }
        }
        if (Remaining() < length) {
            return false;
        }
        out = {reinterpret_cast<const char*>(data_ + pos_), length};
        pos_ += length;
        return true;
    }

    /// `size` bytes at `offset` from here as a little-endian value, without moving; the caller
    /// has made sure they are there.
    std::uint64_t PeekFixed(std::size_t offset, std::size_t size) const {
        return Load(pos_ + offset, size);
    }
    bool Skip(std::size_t count) {
        if (Remaining() < count) {
            return false;
        }
        pos_ += count;
        return true;
    }

    /// The header: a stream of version 1.0, with its root's id.
    bool Header(std::int32_t& rootId);

    /// The next record's code, past any BinaryLibrary records before it.
    bool Code(std::uint8_t& code) {
        if (!U8(code)) {
            return false;
        }
        return code != static_cast<std::uint8_t>(RecordType::BinaryLibrary) ||
               CodeAfterLibraries(code);
    }

    /// A class record's head after its code: the object's id claimed, then its layout, declared
    /// here or earlier. Null when the reader does not follow it.
    Layout* ClassHead(std::uint8_t code) {
        if (code != static_cast<std::uint8_t>(RecordType::ClassWithId) || Remaining() < 8) {
            return ClassHeadWithLayout(code);
        }
        const auto id = static_cast<std::int32_t>(Load(pos_, 4));
        const auto metadataId = static_cast<std::int32_t>(Load(pos_ + 4, 4));
        pos_ += 8;
        for (std::uint32_t i = 0; i < layoutCount_; ++i) {
            if (layouts_[i].layout.id == metadataId) {
                return Claim(id) ? &layouts_[i].layout : nullptr;
            }
        }
        return nullptr;
    }

    /// An object id met in a record: not zero, not seen before, not waited for.
    bool Claim(std::int32_t id) {
        const std::uint32_t folded = Fold(id);
        if (id == 0 || folded >= kIdBits || Test(seen_, folded) || Test(waited_, folded)) {
            return false;
        }
        seen_[folded / 64] |= 1ull << (folded % 64);
        return true;
    }
    /// Array elements declared in the stream, against the stream's total.
    bool ClaimElements(std::int32_t count);

    /// A reference to an object met later: `handler` decodes it into `dest` when it comes.
    bool Defer(std::int32_t id, Handler handler, void* dest, int depth);
    /// The objects after the root, each handed to what waits for it, up to MessageEnd.
    bool Rest();

    /// The library a declared id names.
    bool LibraryName(std::int32_t id, std::string_view& out) const;
    /// The additional information a member or element type of `category` carries.
    bool AdditionalInfo(std::uint8_t category, Member& member);

private:
    std::uint64_t Load(std::size_t at, std::size_t size) const {
        std::uint64_t value = 0;
        if constexpr (std::endian::native == std::endian::little) {
            if (size_ - at >= 8) {
                std::memcpy(&value, data_ + at, 8);
                return size == 8 ? value : value & ((1ull << (8 * size)) - 1);
            }
        }
        for (std::size_t i = 0; i < size; ++i) {
            value |= static_cast<std::uint64_t>(data_[at + i]) << (8 * i);
        }
        return value;
    }

    bool Library();
    bool CodeAfterLibraries(std::uint8_t& code);
    Layout* ClassHeadWithLayout(std::uint8_t code);
    Layout* ReadLayout(std::int32_t id, bool system);

    // Ids near zero, folded as 0, -1, 1, -2, ... into bits; others are left to the full parser.
    static constexpr std::uint32_t kIdBits = 1024;
    static std::uint32_t Fold(std::int32_t id) {
        const auto bits = static_cast<std::uint32_t>(id);
        return (bits << 1) ^ (id < 0 ? ~0u : 0u);
    }
    bool Test(const std::uint64_t* set, std::uint32_t folded) const {
        return (set[folded / 64] >> (folded % 64)) & 1;
    }

    struct LibraryEntry {
        std::int32_t id;
        std::string_view name;
    };
    struct Pending {
        std::int32_t id;
        Handler handler;
        void* dest;
        int depth;
    };

    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t pos_ = 0;
    std::int64_t elements_ = 0;
    std::uint32_t libraryCount_ = 0;
    std::uint32_t layoutCount_ = 0;
    std::uint32_t pendingCount_ = 0;
    std::uint64_t seen_[kIdBits / 64] = {};
    std::uint64_t waited_[kIdBits / 64] = {};
    LibraryEntry libraries_[4];
    Pending pending_[8];
    // Left unset until a layout is read into it: clearing them all would cost a stream's decode
    // more than reading its layouts.
    union LayoutSlot {
        LayoutSlot() {}
        Layout layout;
    };
    LayoutSlot layouts_[8];
};

}  // namespace Veltro::SaveSystem::Nrbf
