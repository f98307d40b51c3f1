/*
 * Works in two independent steps: split_lines cuts text into views that point into the caller's
 * buffer, which must outlive them, and split_record turns one such line into owned, unescaped
 * strings.
 */
#include "orvo_net/src/terse.hpp"

namespace orvo_net::terse {

std::vector<std::string> split_record(std::string_view line) {
    std::vector<std::string> fields;
    std::string field;
    bool escaped = false;
    for (const char c : line) {
        if (escaped) {
            field.push_back(c);
            escaped = false;
        } else if (c == ':') {
            fields.push_back(std::move(field));
            // A moved-from string has an unspecified value; the clear makes the next field start
            // empty.
            field.clear();
        } else if (c == '\\') {
            escaped = true;
        } else {
            field.push_back(c);
        }
    }
    fields.push_back(std::move(field));
    return fields;
}

std::vector<std::string_view> split_lines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find('\n', pos);
        // At npos this wraps to 0, which would restart the loop forever if the branch below did
        // not replace it.
        std::size_t next = end + 1;
        if (end == std::string_view::npos) {
            end = text.size();
            next = end;
        }
        std::string_view line = text.substr(pos, end - pos);
        if (end < text.size() && !line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.push_back(line);
        pos = next;
    }
    return lines;
}

}  // namespace orvo_net::terse
