#pragma once
// UTC times as RFC 3339 text, as the files store them.

#include <optional>
#include <string>
#include <string_view>

#include "orvo_core/src/time.hpp"

namespace orvo_core {

// "2025-03-01T08:15:30Z": no fraction when the nanoseconds are 0, otherwise 3 digits for whole milliseconds, 6 for
// whole microseconds, else 9 ("2025-03-01T08:15:30.123456789Z").
std::string format_rfc3339(UtcTime t);

// Reads "YYYY-MM-DDTHH:MM:SS[.fraction](Z|+HH:MM|-HH:MM)" ("t", "z" and a blank in place of "T" accepted) and
// converts it to UTC. Fraction digits beyond nanoseconds are dropped. Nothing for any other text, for dates
// that do not exist, and for times outside what UtcTime holds (1677-09-21T00:12:43.145224192Z to
// 2262-04-11T23:47:16.854775807Z); format_rfc3339 writes every time of that range.
std::optional<UtcTime> parse_rfc3339(std::string_view text);

}  // namespace orvo_core
