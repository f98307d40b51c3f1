#pragma once
// nmcli's terse output ("-t"): one record per line, fields separated by ":", and ":" and "\" inside a field
// escaped with "\". Field contents come from outside (any station in radio range names its own network), so
// the reader takes every byte as it is and never fails.

#include <string>
#include <string_view>
#include <vector>

namespace orvo_net::terse {

// The fields of one line: an unescaped ":" ends a field, "\" makes the next character literal and is itself
// dropped (also at the very end of the line). Always at least one field; an empty line gives one empty field.
std::vector<std::string> split_record(std::string_view line);

// The lines of a text: each ends at "\n", a "\r" directly before it is dropped, a last line without "\n"
// counts, and a "\n" at the very end starts no further line. Blank lines are kept.
std::vector<std::string_view> split_lines(std::string_view text);

}  // namespace orvo_net::terse
