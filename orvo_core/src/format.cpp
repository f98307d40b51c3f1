#include "orvo_core/src/format.hpp"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string_view>

namespace orvo_core::format {

namespace {

std::string fixed(double x, int decimals) {
    // Enough for any double in fixed notation (up to 309 integer digits).
    char buf[400];
    const auto res = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::fixed, decimals);
    return std::string(buf, res.ptr);
}

std::string unsigned_text(std::uint64_t v, int min_digits) {
    char buf[32];
    const auto res = std::to_chars(buf, buf + sizeof buf, v);
    std::string out(buf, res.ptr);
    if (static_cast<int>(out.size()) < min_digits) out.insert(0, static_cast<std::size_t>(min_digits) - out.size(), '0');
    return out;
}

}  // namespace

std::string number(double x) {
    if (!std::isfinite(x)) return "—";
    const double r = std::round(x);  // halves away from zero
    if (std::fabs(x - r) < 0.05) {
        // r is whole, so no rounding happens here; a negative zero keeps its sign ("-0").
        return fixed(r, 0);
    }
    // to_chars rounds the exact binary value to the nearest tenth, ties to even, like printf("%.1f").
    return fixed(x, 1);
}

std::string temperature(double temp_c) { return number(temp_c) + " °C"; }

std::string rate(double rate_c_per_min, TimeUnit unit) {
    std::string out = number(rate_c_per_min * minutes_per_unit(unit));
    out += ' ';
    out += rate_unit_text(unit);
    return out;
}

std::string duration(double duration_min, TimeUnit unit) {
    std::string out = number(duration_min / minutes_per_unit(unit));
    out += ' ';
    out += duration_unit_text(unit);
    return out;
}

std::string clock(double seconds) {
    std::uint64_t s = 0;
    if (seconds > 0) {  // negative and NaN stay 0
        const double r = std::round(seconds);
        // 2^64 is exactly representable; anything at or beyond it saturates.
        constexpr double limit = 18446744073709551616.0;
        s = r >= limit ? std::numeric_limits<std::uint64_t>::max() : static_cast<std::uint64_t>(r);
    }
    if (s < 3600) return unsigned_text(s / 60, 1) + ":" + unsigned_text(s % 60, 2);
    return unsigned_text(s / 3600, 1) + ":" + unsigned_text(s % 3600 / 60, 2) + ":" + unsigned_text(s % 60, 2);
}

}  // namespace orvo_core::format
