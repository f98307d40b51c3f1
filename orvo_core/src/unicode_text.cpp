/*
 * Trims a UTF-8 view from both ends by decoding whole code points with ICU, and finds a text blank
 * when trimming leaves nothing of it.
 */
#include "orvo_core/src/unicode_text.hpp"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <cstddef>
#include <cstdint>

namespace orvo_core {

std::string_view trim_white_space(std::string_view utf8) {
    // ICU counts in 32-bit offsets; no name comes near that, but a longer text must not wrap around.
    if (utf8.size() > static_cast<std::size_t>(INT32_MAX)) return utf8;
    const auto* s = reinterpret_cast<const std::uint8_t*>(utf8.data());
    const auto length = static_cast<std::int32_t>(utf8.size());
    std::int32_t begin = 0;
    while (begin < length) {
        std::int32_t next = begin;
        UChar32 c = 0;
        U8_NEXT(s, next, length, c);
        // U8_NEXT yields a negative c for an ill-formed sequence, which ends the scan.
        if (c < 0 || !u_isUWhiteSpace(c)) break;
        begin = next;
    }
    std::int32_t end = length;
    // After a text of white space only, begin equals length, so this loop is skipped and the
    // result is empty.
    while (end > begin) {
        std::int32_t prev = end;
        UChar32 c = 0;
        U8_PREV(s, begin, prev, c);
        if (c < 0 || !u_isUWhiteSpace(c)) break;
        end = prev;
    }
    return utf8.substr(static_cast<std::size_t>(begin), static_cast<std::size_t>(end - begin));
}

bool is_blank(std::string_view utf8) { return trim_white_space(utf8).empty(); }

}  // namespace orvo_core
