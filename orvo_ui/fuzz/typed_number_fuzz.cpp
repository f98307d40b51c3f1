// Feeds arbitrary bytes to the parser of the numbers the operator types into the step panel. Checked on every
// input:
// - "," and "." read alike, and white space around the text changes nothing;
// - a sign in front of a text that has none negates the number, or leaves it refused;
// - a plain decimal number (digits, one point, an optional exponent) reads as the C library reads it, but that
//   a value too small for a normal double may read as zero.
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "orvo_ui/src/bridge/typed_number.hpp"

namespace {

using orvo_ui::bridge::editor::parse_number;

bool same(std::optional<double> a, std::optional<double> b) {
    if (a.has_value() != b.has_value()) return false;
    if (!a) return true;
    return std::isnan(*a) ? std::isnan(*b) : *a == *b;
}

std::optional<double> negated(std::optional<double> v) {
    if (v) *v = -*v;
    return v;
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Digits with at most one point and at least one digit, then an optional exponent with its own digits.
bool is_plain_decimal(std::string_view s) {
    std::size_t i = 0;
    std::size_t digits = 0;
    while (i < s.size() && is_digit(s[i])) ++i, ++digits;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && is_digit(s[i])) ++i, ++digits;
    }
    if (digits == 0) return false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
        const std::size_t start = i;
        while (i < s.size() && is_digit(s[i])) ++i;
        if (i == start) return false;
    }
    return i == s.size();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::optional<double> value = parse_number(text);

    std::string dotted = text;
    for (char& c : dotted) {
        if (c == ',') c = '.';
    }
    if (!same(parse_number(dotted), value)) __builtin_trap();
    if (!same(parse_number(" \t" + text + "\n "), value)) __builtin_trap();

    const char first = text.empty() ? '\0' : text.front();
    if (is_digit(first) || first == '.' || first == ',' || (first >= 'a' && first <= 'z') ||
        (first >= 'A' && first <= 'Z')) {
        if (!same(parse_number("-" + text), negated(value))) __builtin_trap();
        if (!same(parse_number("+" + text), value)) __builtin_trap();
    }

    if (is_plain_decimal(dotted)) {
        const double expected = std::strtod(dotted.c_str(), nullptr);
        if (!value) __builtin_trap();
        const bool tiny = expected != 0.0 && std::fabs(expected) < DBL_MIN;
        if (!(*value == expected || (tiny && *value == 0.0))) __builtin_trap();
    }
    return 0;
}
