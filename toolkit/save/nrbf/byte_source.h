#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>

namespace Veltro::SaveSystem::Nrbf {

/// A cursor over untrusted bytes: every read checks what is left and throws FormatError with
/// the offset when the stream is too short.
class ByteSource {
public:
    explicit ByteSource(std::span<const std::byte> bytes) : bytes_(bytes) {}

    std::size_t Offset() const { return pos_; }
    std::size_t Remaining() const { return bytes_.size() - pos_; }

    /// Throws unless `count` more bytes are present.
    void Need(std::size_t count) const {
        if (count > Remaining()) {
            Truncated(count);
        }
    }

    std::uint8_t U8() {
        Need(1);
        return static_cast<std::uint8_t>(bytes_[pos_++]);
    }

    std::int32_t I32() {
        Need(4);
        std::uint32_t value = 0;
        if constexpr (std::endian::native == std::endian::little) {
            std::memcpy(&value, bytes_.data() + pos_, 4);
        } else {
            for (std::size_t i = 0; i < 4; ++i) {
                value |= static_cast<std::uint32_t>(bytes_[pos_ + i]) << (8 * i);
            }
        }
        pos_ += 4;
        return static_cast<std::int32_t>(value);
    }

    /// A little-endian unsigned value of 1 to 8 bytes.
    std::uint64_t Fixed(std::size_t size) {
        Need(size);
        std::uint64_t value = 0;
        if (std::endian::native == std::endian::little && Remaining() >= 8) {
            std::memcpy(&value, bytes_.data() + pos_, 8);
            value &= size == 8 ? ~0ull : (1ull << (8 * size)) - 1;
        } else {
            for (std::size_t i = 0; i < size; ++i) {
                value |= static_cast<std::uint64_t>(bytes_[pos_ + i]) << (8 * i);
            }
        }
        pos_ += size;
        return value;
    }

    /// Fixed without the check, for a caller that has made sure of `size` + 7 bytes (the value is
    /// loaded as 8 bytes and masked).
    std::uint64_t FixedUnchecked(std::size_t size) {
        std::uint64_t value = 0;
        if constexpr (std::endian::native == std::endian::little) {
            std::memcpy(&value, bytes_.data() + pos_, 8);
            value &= ~0ull >> (64 - 8 * size);
        } else {
            for (std::size_t i = 0; i < size; ++i) {
                value |= static_cast<std::uint64_t>(bytes_[pos_ + i]) << (8 * i);
            }
        }
        pos_ += size;
        return value;
    }

    /// A LengthPrefixedString, viewed in place.
    std::string_view String();
    /// One UTF-8 encoded character, viewed in place.
    std::string_view Utf8Char();

private:
    [[noreturn]] void Truncated(std::size_t count) const;

    std::span<const std::byte> bytes_;
    std::size_t pos_ = 0;
};

}  // namespace Veltro::SaveSystem::Nrbf
