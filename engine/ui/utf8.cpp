/*
 * Decodes UTF-8 one sequence at a time, replacing bad input instead of failing.
 */
#include "engine/ui/utf8.h"

#include <cstddef>
#include <cstdint>

namespace Engine {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

int SequenceLength(std::uint8_t lead) {
    if (lead < 0x80)
        return 1;
    // 0xC0 and 0xC1 could only start overlong forms; like stray continuation bytes, they yield 0.
    if (lead >= 0xC2 && lead <= 0xDF)
        return 2;
    if (lead >= 0xE0 && lead <= 0xEF)
        return 3;
    if (lead >= 0xF0 && lead <= 0xF4)
        return 4;
    return 0;
}

bool Valid(char32_t codepoint, int length) {
    // Indexed by length: E0 80 80 decodes to 0, below 0x800, and is rejected as overlong.
    static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (codepoint < kSmallest[length] || codepoint > 0x10FFFF)
        return false;
    return codepoint < 0xD800 || codepoint > 0xDFFF;
}

// Reads one sequence at `at`; advances by at least one byte.
char32_t Next(std::string_view text, std::size_t& at) {
    const auto lead = static_cast<std::uint8_t>(text[at]);
    const int length = SequenceLength(lead);
    if (length == 0 || at + static_cast<std::size_t>(length) > text.size()) {
        ++at;
        return kReplacement;
    }
    // The mask drops the length bits: for E2 82 AC it keeps 2, and the loop builds 0x20AC.
    char32_t codepoint = length == 1 ? lead : lead & (0x7F >> length);
    for (int i = 1; i < length; ++i) {
        const auto next = static_cast<std::uint8_t>(text[at + static_cast<std::size_t>(i)]);
        if ((next & 0xC0) != 0x80) {
            // Stops at the offending byte so it is read again as a lead: C3 41 gives U+FFFD, then
            // "A".
            at += static_cast<std::size_t>(i);
            return kReplacement;
        }
        codepoint = (codepoint << 6) | (next & 0x3F);
    }
    at += static_cast<std::size_t>(length);
    return Valid(codepoint, length) ? codepoint : kReplacement;
}

}  // namespace

std::u32string DecodeUtf8(std::string_view text) {
    std::u32string decoded;
    // Each code point uses at least one byte, so this is always enough room.
    decoded.reserve(text.size());
    for (std::size_t at = 0; at < text.size();)
        decoded.push_back(Next(text, at));
    return decoded;
}

}  // namespace Engine
