#include "orvo_core/src/time_text.hpp"

#include <charconv>
#include <cstdint>

#include <date/date.h>

namespace orvo_core {

namespace {

// The number with at least `width` digits, zero-padded after its sign.
void append_padded(std::string& out, long long value, int width) {
    char digits[24];
    const unsigned long long magnitude =
        value < 0 ? 0ULL - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
    char* const end = std::to_chars(digits, digits + sizeof digits, magnitude).ptr;
    if (value < 0) out += '-';
    const auto length = static_cast<int>(end - digits);
    if (length < width) out.append(static_cast<std::size_t>(width - length), '0');
    out.append(digits, end);
}

struct Civil {
    long long year;
    long long month;
    long long day;
    long long hours;
    long long minutes;
    long long seconds;
    long long nanos;
};

// Worked out on plain counts: the start of the day as a time in nanoseconds lies outside what UtcTime holds for
// the first hours of its range (1677-09-21), so the calendar is split off in seconds and days instead.
Civil civil(UtcTime t) {
    constexpr std::int64_t ns_per_s = 1'000'000'000;
    constexpr std::int64_t s_per_day = 86'400;
    const std::int64_t ns = t.time_since_epoch().count();
    // Floor divisions, so that times before 1970 count forwards from their second and their day.
    std::int64_t secs = ns / ns_per_s;
    std::int64_t nanos = ns % ns_per_s;
    if (nanos < 0) {
        nanos += ns_per_s;
        --secs;
    }
    std::int64_t days = secs / s_per_day;
    std::int64_t of_day = secs % s_per_day;
    if (of_day < 0) {
        of_day += s_per_day;
        --days;
    }
    // Some 107 000 days either side of 1970: well within the day count of the calendar.
    const date::year_month_day ymd{date::sys_days{date::days{static_cast<date::days::rep>(days)}}};
    return Civil{static_cast<int>(ymd.year()),    static_cast<unsigned>(ymd.month()),
                 static_cast<unsigned>(ymd.day()), of_day / 3'600,
                 of_day / 60 % 60,                 of_day % 60,
                 nanos};
}

}  // namespace

std::string date_time_text(UtcTime t, char separator) {
    const Civil c = civil(t);
    std::string out;
    out.reserve(32);
    append_padded(out, c.year, 4);
    out += '-';
    append_padded(out, c.month, 2);
    out += '-';
    append_padded(out, c.day, 2);
    out += separator;
    append_padded(out, c.hours, 2);
    out += ':';
    append_padded(out, c.minutes, 2);
    out += ':';
    append_padded(out, c.seconds, 2);
    if (c.nanos != 0) {
        out += '.';
        if (c.nanos % 1'000'000 == 0) {
            append_padded(out, c.nanos / 1'000'000, 3);
        } else if (c.nanos % 1'000 == 0) {
            append_padded(out, c.nanos / 1'000, 6);
        } else {
            append_padded(out, c.nanos, 9);
        }
    }
    return out;
}

std::string german_date_time_text(UtcTime t, bool with_seconds) {
    const Civil c = civil(t);
    std::string out;
    append_padded(out, c.day, 2);
    out += '.';
    append_padded(out, c.month, 2);
    out += '.';
    append_padded(out, c.year, 4);
    out += ' ';
    out += hours_minutes_text(static_cast<int>(c.hours), static_cast<int>(c.minutes));
    if (with_seconds) {
        out += ':';
        append_padded(out, c.seconds, 2);
    }
    return out;
}

std::string hours_minutes_text(int hours, int minutes) {
    std::string out;
    append_padded(out, hours, 2);
    out += ':';
    append_padded(out, minutes, 2);
    return out;
}

}  // namespace orvo_core
