/*
 * Reads the cursor's two variable-length items, strings and single characters, and words the error
 * for a read that runs short. Both return views into the source bytes, which must outlive them.
 */
#include "toolkit/save/nrbf/byte_source.h"

#include <string>

#include "toolkit/save/nrbf/error.h"

namespace Veltro::SaveSystem::Nrbf {

void ByteSource::Truncated(std::size_t count) const {
    throw FormatError("truncated stream at offset " + std::to_string(pos_) + ": " +
                      std::to_string(count) + " bytes needed, " + std::to_string(Remaining()) +
                      " left");
}

std::string_view ByteSource::String() {
    const std::size_t start = pos_;
    std::uint32_t length = 0;
    for (int i = 0;; ++i) {
        if (i == 5) {
            throw FormatError("string length at offset " + std::to_string(start) +
                              " runs past 5 bytes");
        }
        const std::uint8_t byte = U8();
        // The fifth byte is shifted by 28, so a value above 0x07 would set the sign bit of a
        // 32-bit length. One with its high bit set goes on to the five-byte check instead.
        if (i == 4 && byte > 0x07 && (byte & 0x80) == 0) {
            throw FormatError("negative string length at offset " + std::to_string(start));
        }
        // Low groups come first: bytes 0xAC 0x02 give 44 + (2 << 7) = 300.
        length |= static_cast<std::uint32_t>(byte & 0x7f) << (7 * i);
        if ((byte & 0x80) == 0) {
            break;
        }
    }
    Need(length);
    const auto* data = reinterpret_cast<const char*>(bytes_.data() + pos_);
    pos_ += length;
    return {data, length};
}

std::string_view ByteSource::Utf8Char() {
    const std::size_t start = pos_;
    const std::uint8_t lead = U8();
    std::size_t length = 1;
    if (lead >= 0xf0 && lead < 0xf8) {
        length = 4;
    } else if (lead >= 0xe0) {
        // Leads of 0xf8 and above also land here and get length 0, which is refused.
        length = lead < 0xf0 ? 3 : 0;
    } else if (lead >= 0xc0) {
        length = 2;
    } else if (lead >= 0x80) {
        length = 0;
    }
    if (length == 0) {
        throw FormatError("invalid UTF-8 character at offset " + std::to_string(start));
    }
    // Step back so that the check and the view include the lead byte.
    pos_ = start;
    Need(length);
    const auto* data = reinterpret_cast<const char*>(bytes_.data() + pos_);
    pos_ += length;
    return {data, length};
}

}  // namespace Veltro::SaveSystem::Nrbf
