#pragma once
// Texts of UTC times: the date and time of day with the files' fraction rule, the German date of the protocol
// pages, and the hours and minutes of a clock. Locale-free; the calendar is the proleptic Gregorian one in UTC.

#include <string>

#include "orvo_core/src/time.hpp"

namespace orvo_core {

// "YYYY-MM-DD", the separator, "HH:MM:SS", then the sub-second part when it is not zero: a point and 3 digits
// for whole milliseconds, 6 for whole microseconds, else 9 ("2025-03-01 08:15:30.120").
std::string date_time_text(UtcTime t, char separator);

// "DD.MM.YYYY HH:MM", with ":SS" when `with_seconds` ("05.03.2025 14:07:09").
std::string german_date_time_text(UtcTime t, bool with_seconds);

// "HH:MM", both zero-padded to two digits ("08:05").
std::string hours_minutes_text(int hours, int minutes);

}  // namespace orvo_core
