#include "orvo_core/src/rfc3339.hpp"

#include <gtest/gtest.h>

#include <date/date.h>

namespace orvo_core {
namespace {

using namespace std::chrono_literals;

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
    for (const auto& c : cases) {
        EXPECT_EQ(format_rfc3339(c.t), c.text);
        EXPECT_EQ(parse_rfc3339(c.text), c.t) << c.text;
    }
}

TEST(Rfc3339, ReadingConvertsOffsetsToUtc) {
    const UtcTime utc = day_time(2025, 3, 1, 8h + 15min + 30s);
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

TEST(Rfc3339, RejectsMalformedImpossibleAndUnrepresentableTimes) {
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
