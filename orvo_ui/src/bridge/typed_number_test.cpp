/*
 * Checks parse_number against a table of typed texts and their expected values, then against the
 * words for infinity and NaN, which need their own predicates.
 */
#include "orvo_ui/src/bridge/typed_number.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>

namespace orvo_ui::bridge::editor {
namespace {

constexpr double inf = std::numeric_limits<double>::infinity();

TEST(ParseNumber, AcceptsTypedDecimalsAndRefusesEverythingElse) {
    struct Case {
        const char* text;
        std::optional<double> value;
    };
    // Out of range without an exponent that tells: the digits decide whether the number is tiny or huge.
    const std::string tiny_plain = "0." + std::string(330, '0') + "1";
    // This is 10^395, beyond the range of double despite the negative exponent: below_one gets 400
    // - 5 = 395, not negative, so the result is infinity. The tiny text gets -331 and becomes
    // zero.
    const std::string huge_lowered = "1" + std::string(400, '0') + "e-5";
    // "1.000,5" turns into "1.000.5", where from_chars stops at the second point; text left over
    // means no number. "1e" and "0x10" fail the same way, at the "e" and the "x".
    const Case cases[] = {
        {"12", 12.0},
        {"  12\t", 12.0},
        {"\u00a012\u2003", 12.0},  // no-break space and em space are white space too
        {"1,5", 1.5},
        {"1.5", 1.5},
        {"-50", -50.0},
        {"+7", 7.0},
        {",5", 0.5},
        {"5,", 5.0},
        {"1e3", 1000.0},
        {"2,5E-1", 0.25},
        {"1e999", inf},
        {"-1e999", -inf},
        {"1e-999", 0.0},
        {tiny_plain.c_str(), 0.0},
        {huge_lowered.c_str(), inf},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {",", std::nullopt},
        {"1 000", std::nullopt},
        {"1.000,5", std::nullopt},
        {"1,2,3", std::nullopt},
        {"12abc", std::nullopt},
        {"--5", std::nullopt},
        {"+-5", std::nullopt},
        {"1e", std::nullopt},
        {"e5", std::nullopt},
        {"0x10", std::nullopt},
        {"nan(1)", std::nullopt},
        {"\xff", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(parse_number(c.text), c.value) << '"' << c.text << '"';
    }
}

TEST(ParseNumber, ReadsTheWordsForInfinityAndNotANumber) {
    for (const char* text : {"inf", "INF", "Infinity", "-inf", " iNfInItY "}) {
        const auto v = parse_number(text);
        ASSERT_TRUE(v) << text;
        EXPECT_TRUE(std::isinf(*v)) << text;
    }
    // NaN is unequal even to itself, so these texts cannot be rows of the table above, which
    // compares with EXPECT_EQ.
    for (const char* text : {"nan", "NaN", "-nan"}) {
        const auto v = parse_number(text);
        ASSERT_TRUE(v) << text;
        EXPECT_TRUE(std::isnan(*v)) << text;
    }
}

}  // namespace
}  // namespace orvo_ui::bridge::editor
