#include "orvo_core/src/rfc3339.hpp"

#include <cstdint>

#include <date/date.h>

#include "orvo_core/src/time_text.hpp"

namespace orvo_core {

namespace {

// The number held by `count` decimal digits at `pos`, or -1 when any of them is not a digit.
int digits_at(std::string_view text, std::size_t pos, std::size_t count) {
    if (pos + count > text.size()) return -1;
    int value = 0;
    for (std::size_t i = pos; i < pos + count; ++i) {
        const char c = text[i];
        if (c < '0' || c > '9') return -1;
        value = value * 10 + (c - '0');
    }
    return value;
}

}  // namespace

std::string format_rfc3339(UtcTime t) { return date_time_text(t, 'T') + 'Z'; }

std::optional<UtcTime> parse_rfc3339(std::string_view text) {
    using namespace std::chrono;
    // Fixed part: "YYYY-MM-DDTHH:MM:SS" (19 characters).
    if (text.size() < 20) return std::nullopt;
    const int year = digits_at(text, 0, 4);
    const int month = digits_at(text, 5, 2);
    const int day = digits_at(text, 8, 2);
    const int hour = digits_at(text, 11, 2);
    const int minute = digits_at(text, 14, 2);
    const int second = digits_at(text, 17, 2);
    if (year < 0 || month < 0 || day < 0 || hour < 0 || minute < 0 || second < 0) return std::nullopt;
    if (text[4] != '-' || text[7] != '-' || text[13] != ':' || text[16] != ':') return std::nullopt;
    if (text[10] != 'T' && text[10] != 't' && text[10] != ' ') return std::nullopt;
    if (hour > 23 || minute > 59 || second > 59) return std::nullopt;

    const date::year_month_day ymd{date::year{year}, date::month{static_cast<unsigned>(month)},
                                   date::day{static_cast<unsigned>(day)}};
    if (!ymd.ok()) return std::nullopt;

    std::size_t pos = 19;
    std::int64_t nanos = 0;
    if (text[pos] == '.') {
        ++pos;
        const std::size_t first = pos;
        std::int64_t scale = 100'000'000;
        while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
            nanos += (text[pos] - '0') * scale;
            scale /= 10;
            ++pos;
        }
        if (pos == first) return std::nullopt;
    }
    if (pos >= text.size()) return std::nullopt;

    int offset_minutes = 0;
    const char zone = text[pos];
    if (zone == 'Z' || zone == 'z') {
        ++pos;
    } else if (zone == '+' || zone == '-') {
        const int oh = digits_at(text, pos + 1, 2);
        const int om = digits_at(text, pos + 4, 2);
        if (oh < 0 || om < 0 || text[pos + 3] != ':' || oh > 23 || om > 59) return std::nullopt;
        offset_minutes = (oh * 60 + om) * (zone == '-' ? -1 : 1);
        pos += 6;
    } else {
        return std::nullopt;
    }
    if (pos != text.size()) return std::nullopt;

    // Exactly the times UtcTime holds, the same range the writer covers: the nanosecond count is formed with
    // overflow checks (the seconds of years 0000 to 9999 fit easily).
    const std::int64_t days = date::sys_days{ymd}.time_since_epoch().count();
    std::int64_t secs = days * 86'400 + hour * 3'600 + minute * 60 + second - offset_minutes * 60;
    // Before 1970 the fraction is taken from the next second up, so the earliest second of the range, whose
    // start lies just outside it, does not overflow on the way.
    if (secs < 0 && nanos > 0) {
        ++secs;
        nanos -= 1'000'000'000;
    }
    std::int64_t count = 0;
    if (__builtin_mul_overflow(secs, std::int64_t{1'000'000'000}, &count)) return std::nullopt;
    if (__builtin_add_overflow(count, nanos, &count)) return std::nullopt;
    return UtcTime{nanoseconds{count}};
}

}  // namespace orvo_core
