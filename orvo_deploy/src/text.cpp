#include "orvo_deploy/src/text.hpp"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <cstdint>

#include "orvo_core/src/unicode_text.hpp"

namespace orvo_deploy {

std::string_view trim(std::string_view utf8) {
    const auto* s = reinterpret_cast<const std::uint8_t*>(utf8.data());
    const auto length = static_cast<std::int32_t>(utf8.size());
    std::int32_t begin = 0;
    while (begin < length) {
        std::int32_t next = begin;
        UChar32 c = 0;
        U8_NEXT(s, next, length, c);
        if (c < 0 || !u_isUWhiteSpace(c)) break;
        begin = next;
    }
    std::int32_t end = length;
    while (end > begin) {
        std::int32_t prev = end;
        UChar32 c = 0;
        U8_PREV(s, begin, prev, c);
        if (c < 0 || !u_isUWhiteSpace(c)) break;
        end = prev;
    }
    return utf8.substr(static_cast<size_t>(begin), static_cast<size_t>(end - begin));
}

bool is_blank(std::string_view utf8) { return orvo_core::is_blank(utf8); }

std::string mask_url_credentials(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    size_t pos = 0;
    for (;;) {
        const size_t sep = text.find("://", pos);
        if (sep == std::string_view::npos) break;
        const size_t authority = sep + 3;
        // The authority ends where the path, query or fragment starts, or where the surrounding text resumes.
        size_t end = authority;
        while (end < text.size()) {
            const char c = text[end];
            if (c == '/' || c == '?' || c == '#' || c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\'' ||
                c == '"' || c == '<' || c == '>' || c == '`') {
                break;
            }
            ++end;
        }
        const size_t at = text.substr(authority, end - authority).rfind('@');
        out.append(text.substr(pos, authority - pos));
        if (at != std::string_view::npos) {
            out.append("***");
            out.append(text.substr(authority + at, end - authority - at));
        } else {
            out.append(text.substr(authority, end - authority));
        }
        pos = end;
    }
    out.append(text.substr(pos));
    return out;
}

}  // namespace orvo_deploy
