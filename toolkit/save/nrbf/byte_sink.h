#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <utility>
#include <vector>

namespace Veltro::SaveSystem::Nrbf {

/// Appends the format's basic encodings (little-endian integers, length-prefixed strings).
class ByteSink {
public:
    explicit ByteSink(std::size_t reserve = 256) : bytes_(reserve) {}

    void U8(std::uint8_t v) {
        Room(1);
        bytes_[used_++] = static_cast<std::byte>(v);
    }
    void I32(std::int32_t v) { Fixed(static_cast<std::uint32_t>(v), 4); }
    /// The low `size` bytes (1 to 8) of `v`, least significant first.
    void Fixed(std::uint64_t v, std::size_t size) {
        Room(8);
        if constexpr (std::endian::native == std::endian::little) {
            std::memcpy(bytes_.data() + used_, &v, 8);
        } else {
            for (std::size_t i = 0; i < 8; ++i) {
                bytes_[used_ + i] = static_cast<std::byte>(v >> (8 * i));
            }
        }
        used_ += size;
    }
    void Raw(std::string_view text) {
        Room(text.size());
        if (!text.empty()) {
            std::memcpy(bytes_.data() + used_, text.data(), text.size());
        }
        used_ += text.size();
    }
    /// A LengthPrefixedString: the byte count as a 7-bit varint, then the bytes.
    void String(std::string_view text) {
        auto length = static_cast<std::uint32_t>(text.size());
        while (length >= 0x80) {
            U8(static_cast<std::uint8_t>(length | 0x80));
            length >>= 7;
        }
        U8(static_cast<std::uint8_t>(length));
        Raw(text);
    }
    void Header() {
        U8(0x00);
        I32(1);   // root id
        I32(-1);  // header id
        I32(1);   // major version
        I32(0);   // minor version
    }

    std::vector<std::byte> Take() {
        bytes_.resize(used_);
        used_ = 0;
        return std::move(bytes_);
    }

private:
    // Keeps the buffer's size ahead of what is used, so that writes are plain copies.
    void Room(std::size_t count) {
        if (used_ + count > bytes_.size()) {
            bytes_.resize(std::max(bytes_.size() * 2, used_ + count));
        }
    }

    std::vector<std::byte> bytes_;
    std::size_t used_ = 0;
};

}  // namespace Veltro::SaveSystem::Nrbf
