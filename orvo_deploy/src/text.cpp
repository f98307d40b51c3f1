#include "orvo_deploy/src/text.hpp"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <cstdint>

namespace orvo_deploy {

std::vector<std::string_view> split_white_space(std::string_view utf8) {
    std::vector<std::string_view> tokens;
    const auto* s = reinterpret_cast<const std::uint8_t*>(utf8.data());
    size_t pos = 0;
    size_t start = 0;
    bool in_token = false;
    while (pos < utf8.size()) {
        // One code point at a time through a window of at most four bytes, so that ICU's 32-bit offsets never
        // limit the length of the text.
        const auto window = static_cast<std::int32_t>(std::min<size_t>(4, utf8.size() - pos));
        std::int32_t step = 0;
        UChar32 c = 0;
        U8_NEXT(s + pos, step, window, c);
        const bool white = c >= 0 && u_isUWhiteSpace(c);
        if (white && in_token) {
            tokens.push_back(utf8.substr(start, pos - start));
            in_token = false;
        } else if (!white && !in_token) {
            start = pos;
            in_token = true;
        }
        pos += static_cast<size_t>(step);
    }
    if (in_token) tokens.push_back(utf8.substr(start));
    return tokens;
}

FirstLines first_lines(std::string_view text, std::size_t count) {
    FirstLines cut;
    size_t pos = 0;
    for (size_t lines = 0; lines < count && pos < text.size(); ++lines) {
        const size_t end = text.find('\n', pos);
        pos = end == std::string_view::npos ? text.size() : end + 1;
    }
    cut.head = text.substr(0, pos);
    while (pos < text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        if (!is_blank(text.substr(pos, end - pos))) ++cut.more;
        pos = end + 1;
    }
    return cut;
}

std::string left_out_text(std::size_t count, std::string_view what, std::size_t shown) {
    return std::to_string(count) + " weitere " + std::string(what) + " nicht angezeigt (höchstens " +
           std::to_string(shown) + ")";
}

std::string trimmed(std::string utf8) {
    const std::string_view kept = trim(utf8);
    const size_t start = static_cast<size_t>(kept.data() - utf8.data());
    utf8.erase(start + kept.size());
    utf8.erase(0, start);
    return utf8;
}

std::string mask_url_credentials(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    size_t pos = 0;
    // The stretch of the last address looked at: where it ends and its last "@". An address that begins inside
    // it ends where it ends, so a line of many "://" is read once, not once for each of them.
    size_t stretch_end = std::string_view::npos;
    size_t stretch_at = std::string_view::npos;
    for (;;) {
        const size_t sep = text.find("://", pos);
        if (sep == std::string_view::npos) break;
        const size_t authority = sep + 3;
        // A user information typed into deploy.json may hold a raw "/", "?", "#", blank or tab, which would
        // otherwise end the address early and leave the rest of a secret in the clear. So the address is taken to
        // run to the end of its line or to a quotation mark or bracket around it, and everything up to the last
        // "@" in that stretch is hidden. A plain address with an "@" in its path loses its host to the mask too:
        // showing too little is the safe side.
        if (stretch_end == std::string_view::npos || authority > stretch_end) {
            size_t end = authority;
            while (end < text.size()) {
                const char c = text[end];
                if (c == '\n' || c == '\r' || c == '\'' || c == '"' || c == '<' || c == '>' || c == '`') break;
                ++end;
            }
            stretch_end = end;
            const size_t at = text.substr(authority, end - authority).rfind('@');
            stretch_at = at == std::string_view::npos ? at : authority + at;
        }
        out.append(text.substr(pos, authority - pos));
        if (stretch_at == std::string_view::npos || stretch_at < authority) {
            // No user information: the text goes on after "://", where a further address may follow.
            pos = authority;
            continue;
        }
        out.append("***");
        pos = stretch_at;
    }
    out.append(text.substr(pos));
    return out;
}

}  // namespace orvo_deploy
