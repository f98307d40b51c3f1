#include "orvo_deploy/src/text.hpp"

namespace orvo_deploy {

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
