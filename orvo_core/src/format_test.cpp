/*
 * Checks the display texts against tables of inputs and exact expected strings, so a change in
 * rounding, sign, padding or unit wording shows up as a mismatch. The plain number cases also
 * underpin the temperature, rate and duration cases, since those convert their value and then put
 * it through the same number formatting.
 */
#include "orvo_core/src/format.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace orvo_core {
namespace {

constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();

TEST(Format, NumberRoundsToWholeOrOneDecimal) {
    struct Case {
        double x;
        const char* text;
    };
    // 2.96 lies 0.04 from 3 and loses its decimal, while 2.94 lies 0.06 away and keeps it; 2.25 is
    // an exact tie and goes to the even tenth.
    const Case cases[] = {
        {120, "120"},   {2.96, "3"},     {2.05, "2"},      {2.94, "2.9"},  {0.0833, "0.1"},
        {2.25, "2.2"},  {0.04, "0"},     {-0.04, "-0"},    {-0.02, "-0"},  {0.05, "0.1"},
        {-12.5, "-12.5"}, {1e6, "1000000"}, {1e21, "1000000000000000000000"}, {nan, "—"},
        {inf, "—"},     {-inf, "—"},     {2.5, "2.5"},     {0.96, "1"},    {-2.96, "-3"},
    };
    for (const auto& c : cases) EXPECT_EQ(format::number(c.x), c.text) << c.x;
}

TEST(Format, TemperatureRateAndDurationInEveryUnit) {
    EXPECT_EQ(format::temperature(20), "20 °C");
    EXPECT_EQ(format::temperature(1234.56), "1234.6 °C");
    EXPECT_EQ(format::temperature(nan), "— °C");

    EXPECT_EQ(format::rate(5, TimeUnit::Minutes), "5 °C/min");
    EXPECT_EQ(format::rate(5, TimeUnit::Hours), "300 °C/h");
    // 5 / 60 is 0.0833, more than 0.05 away from 0, so one decimal is shown.
    EXPECT_EQ(format::rate(5, TimeUnit::Seconds), "0.1 °C/s");

    EXPECT_EQ(format::duration(90, TimeUnit::Minutes), "90 min");
    EXPECT_EQ(format::duration(90, TimeUnit::Hours), "1.5 h");
    EXPECT_EQ(format::duration(90, TimeUnit::Seconds), "5400 s");
    EXPECT_EQ(format::duration(0.5, TimeUnit::Seconds), "30 s");
}

TEST(Format, Clock) {
    struct Case {
        double s;
        const char* text;
    };
    // 90061 is 25 × 3600 + 61: hours run on past 24 and are not turned into days.
    const Case cases[] = {
        {0, "0:00"},         {7, "0:07"},          {59.5, "1:00"},      {3599, "59:59"},
        {3599.4, "59:59"},   {3599.5, "1:00:00"},  {3600, "1:00:00"},   {90061, "25:01:01"},
        {-5, "0:00"},        {nan, "0:00"},        {-inf, "0:00"},
        {inf, "5124095576030431:00:15"},           // saturates at the largest 64-bit count
        {1e30, "5124095576030431:00:15"},
    };
    for (const auto& c : cases) EXPECT_EQ(format::clock(c.s), c.text) << c.s;
}

}  // namespace
}  // namespace orvo_core
