/*
 * Runs tables of times and texts through the RFC 3339 writer and reader. Where a time has one
 * written form, both directions are checked; offsets, lower case letters and surplus digits are
 * only read. The last two tests cover the limits of the nanosecond count and the texts that must
 * yield nothing.
 */
#include "orvo_core/src/rfc3339.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include <date/date.h>

#include "orvo_core/src/time_text.hpp"

namespace orvo_core {
namespace {

using namespace std::chrono_literals;

// The sum is counted in nanoseconds, so midnight itself must lie in the range: 1677-09-22 is the
// earliest day that works.
UtcTime day_time(int y, unsigned mo, unsigned d, std::chrono::nanoseconds since_midnight) {
    return date::sys_days{date::year{y} / date::month{mo} / date::day{d}} + since_midnight;
}

TEST(Rfc3339, FractionHasZeroThreeSixOrNineDigits) {
    const struct {
        UtcTime t;
        const char* text;
    } cases[] = {
        {day_time(2025, 3, 1, 8h + 15min + 30s), "2025-03-01T08:15:30Z"},
        {day_time(2025, 3, 1, 8h + 15min + 30s + 123ms), "2025-03-01T08:15:30.123Z"},
        {day_time(2025, 3, 1, 8h + 15min + 30s + 100ms), "2025-03-01T08:15:30.100Z"},
        {day_time(2025, 3, 1, 8h + 15min + 30s + 123456us), "2025-03-01T08:15:30.123456Z"},
        {day_time(2025, 3, 1, 8h + 15min + 30s + 123456789ns), "2025-03-01T08:15:30.123456789Z"},
        {day_time(2025, 3, 1, 1ns), "2025-03-01T00:00:00.000000001Z"},
        // Before the epoch the fraction still counts forwards from the whole second.
        {day_time(1969, 12, 31, 23h + 59min + 59s + 250ms), "1969-12-31T23:59:59.250Z"},
        {day_time(2024, 2, 29, 0ns), "2024-02-29T00:00:00Z"},
    };
    // For 1969-12-31T23:59:59.250Z the reader gets second -1 and 250'000'000 ns, shifts them to
    // second 0 and -750'000'000 ns, and so arrives at 750 ms before the epoch.
    for (const auto& c : cases) {
        EXPECT_EQ(format_rfc3339(c.t), c.text);
        EXPECT_EQ(parse_rfc3339(c.text), c.t) << c.text;
    }
}

TEST(Rfc3339, ReadingConvertsOffsetsToUtc) {
    const UtcTime utc = day_time(2025, 3, 1, 8h + 15min + 30s);
    // The offset is subtracted: 10:15:30+02:00 loses 120 minutes and gives 08:15:30, while 01:00
    // at +02:00 falls back to 23:00 on the previous day. A tenth fraction digit adds nothing,
    // because the reader's scale has reached 0 by then.
    const struct {
        const char* text;
        UtcTime t;
    } cases[] = {
        {"2025-03-01T10:15:30+02:00", utc},
        {"2025-03-01T03:45:30-04:30", utc},
        {"2025-03-01T08:15:30-00:00", utc},
        {"2025-03-01t08:15:30z", utc},
        {"2025-03-01 08:15:30Z", utc},
        {"2025-03-01T01:00:00+02:00", day_time(2025, 2, 28, 23h)},
        {"2025-03-01T08:15:30.5Z", utc + 500ms},
        {"2025-03-01T08:15:30.1234567891Z", utc + 123456789ns},
    };
    for (const auto& c : cases) EXPECT_EQ(parse_rfc3339(c.text), c.t) << c.text;
}

// Reader and writer cover the same range, exactly what UtcTime holds: both ends and the seconds next to them
// are written and read back, and one nanosecond beyond either end is refused.
TEST(Rfc3339, BothEndsOfTheRangeRoundTrip) {
    using std::chrono::nanoseconds;
    constexpr auto min = UtcTime{nanoseconds{std::numeric_limits<std::int64_t>::min()}};
    constexpr auto max = UtcTime{nanoseconds{std::numeric_limits<std::int64_t>::max()}};
    const struct {
        UtcTime t;
        const char* text;
    } cases[] = {
        {min, "1677-09-21T00:12:43.145224192Z"},
        // The start of the first day lies outside the range, so these are not counted from it.
        {UtcTime{std::chrono::seconds{-9'223'372'036}}, "1677-09-21T00:12:44Z"},
        {day_time(1677, 9, 22, 0ns) - 1ms, "1677-09-21T23:59:59.999Z"},
        {day_time(1677, 9, 22, 0ns), "1677-09-22T00:00:00Z"},
        {day_time(2262, 4, 11, 23h + 47min + 16s), "2262-04-11T23:47:16Z"},
        {max, "2262-04-11T23:47:16.854775807Z"},
    };
    // min is second -9'223'372'037 plus 145'224'192 ns. The reader turns this into second
    // -9'223'372'036 and -854'775'808 ns, so neither its multiplication nor its addition
    // overflows.
    for (const auto& c : cases) {
        EXPECT_EQ(format_rfc3339(c.t), c.text);
        EXPECT_EQ(parse_rfc3339(c.text), c.t) << c.text;
    }
    // The fraction is cut off towards the earlier second, also before 1970: 43.145 s shows as 43,
    // not 44.
    EXPECT_EQ(german_date_time_text(min, true), "21.09.1677 00:12:43");
    EXPECT_EQ(german_date_time_text(max, true), "11.04.2262 23:47:16");
    // One nanosecond too many overflows in the addition, a whole second too many already in the
    // multiplication. 01:12:43+01:00 looks in range but is 00:12:43 in UTC, before the start.
    for (const char* text : {"1677-09-21T00:12:43.145224191Z", "1677-09-21T00:12:43Z", "2262-04-11T23:47:16.854775808Z",
                             "2262-04-11T23:47:17Z", "1677-09-21T01:12:43+01:00", "2262-04-11T23:47:17-00:01"}) {
        EXPECT_EQ(parse_rfc3339(text), std::nullopt) << text;
    }
    // An offset can bring a time from beyond the end of a day back into the range.
    EXPECT_EQ(parse_rfc3339("2262-04-12T00:47:16+01:00"), day_time(2262, 4, 11, 23h + 47min + 16s));
}

TEST(Rfc3339, RejectsMalformedImpossibleAndUnrepresentableTimes) {
    // Years 1500 and 2263 pass every field check and fail only when the nanosecond count is
    // formed. "+025" is refused because a sign is not a digit, and "ZZ" because text is left over
    // after the zone.
    for (const char* text : {"", "2025-03-01", "2025-03-01T08:15:30", "2025-03-01T08:15:30+0200", "2025-3-01T08:15:30Z",
                             "2025-03-01T08:15Z", "2025-03-01T08:15:30.Z", "2025-03-01T08:15:30ZZ",
                             "2025-02-29T08:15:30Z", "2025-13-01T08:15:30Z", "2025-03-01T24:00:00Z",
                             "2025-03-01T08:60:00Z", "2025-03-01T08:15:30+24:00", "+025-03-01T08:15:30Z",
                             "1500-01-01T00:00:00Z", "2263-01-01T00:00:00Z", "2025-03-01X08:15:30Z"}) {
        EXPECT_EQ(parse_rfc3339(text), std::nullopt) << text;
    }
}

}  // namespace
}  // namespace orvo_core
