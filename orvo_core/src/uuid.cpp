/*
 * Creates, reads and writes 16-byte identifiers: libuuid supplies the random bytes, parsing packs
 * pairs of hex digits into bytes, and formatting unpacks them in the same order, so formatted text
 * parses back to an equal value.
 */
#include "orvo_core/src/uuid.hpp"

#include <uuid/uuid.h>

#include <algorithm>

namespace orvo_core {

namespace {

int hex_value(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

Uuid Uuid::new_v4() {
    uuid_t raw;
    uuid_generate_random(raw);
    Bytes bytes;
    std::copy(std::begin(raw), std::end(raw), bytes.begin());
    return Uuid(bytes);
}

std::optional<Uuid> Uuid::parse(std::string_view text) {
    // Hyphens sit after the 8th, 12th, 16th and 20th hex digit in the long form.
    const bool hyphenated = text.size() == 36;
    if (!hyphenated && text.size() != 32) return std::nullopt;
    Bytes bytes{};
    std::size_t digit = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (hyphenated && (i == 8 || i == 13 || i == 18 || i == 23)) {
            if (text[i] != '-') return std::nullopt;
            // The digit counter stands still at a hyphen, so both forms end at exactly 32 digits
            // and fill all 16 bytes.
            continue;
        }
        const int v = hex_value(text[i]);
        if (v < 0) return std::nullopt;
        // The first digit of a pair sets the high half and the second is OR-ed in: "6f" gives
        // 0x60, then 0x6f.
        bytes[digit / 2] = static_cast<std::uint8_t>(bytes[digit / 2] | (digit % 2 == 0 ? v << 4 : v));
        ++digit;
    }
    return Uuid(bytes);
}

std::string Uuid::to_string() const {
    static constexpr char digits[] = "0123456789abcdef";
    std::string out;
    out.reserve(36);
    for (std::size_t i = 0; i < bytes_.size(); ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10) out.push_back('-');
        out.push_back(digits[bytes_[i] >> 4]);
        out.push_back(digits[bytes_[i] & 0x0f]);
    }
    return out;
}

bool Uuid::is_nil() const {
    return std::all_of(bytes_.begin(), bytes_.end(), [](std::uint8_t b) { return b == 0; });
}

}  // namespace orvo_core
