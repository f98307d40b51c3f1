#include "orvo_ui/src/bridge/typed_number.hpp"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <limits>
#include <string>
#include <system_error>

#include "orvo_core/src/unicode_text.hpp"

namespace orvo_ui::bridge::editor {

namespace {

// Whether a well-formed decimal number without sign and not zero lies below 1 in magnitude: its first
// significant digit and its exponent decide, so "0.000…01" is tiny and "1000…0e-5" is not.
bool below_one(std::string_view number) {
    const std::size_t e = number.find_first_of("eE");
    const std::string_view mantissa = number.substr(0, e);
    const std::size_t point = std::min(mantissa.find('.'), mantissa.size());
    const std::size_t first = mantissa.find_first_not_of("0.");
    if (first == std::string_view::npos) return true;
    // Decimal exponent of the first significant digit; the digit counts are bounded by the text's length.
    std::int64_t exponent = first < point ? static_cast<std::int64_t>(point - first) - 1
                                          : -static_cast<std::int64_t>(first - point);
    if (e != std::string_view::npos) {
        std::string_view digits = number.substr(e + 1);
        const bool negative = !digits.empty() && digits.front() == '-';
        if (!digits.empty() && (digits.front() == '-' || digits.front() == '+')) digits.remove_prefix(1);
        // Saturate: a larger exponent than this decides the same way.
        std::int64_t written = 0;
        for (const char c : digits) written = std::min<std::int64_t>(written * 10 + (c - '0'), 1'000'000'000'000);
        exponent += negative ? -written : written;
    }
    return exponent < 0;
}

}  // namespace

std::optional<double> parse_number(std::string_view text) {
    std::string s(orvo_core::trim_white_space(text));
    std::replace(s.begin(), s.end(), ',', '.');
    // from_chars takes no plus sign and, for NaN, also the form "nan(...)", which is not a number as typed.
    std::string_view body = s;
    bool negative = false;
    if (!body.empty() && (body.front() == '+' || body.front() == '-')) {
        negative = body.front() == '-';
        body.remove_prefix(1);
    }
    if (body.empty() || body.front() == '+' || body.front() == '-' || body.find('(') != std::string_view::npos) {
        return std::nullopt;
    }
    double value = 0.0;
    const char* first = body.data();
    const char* last = body.data() + body.size();
    const auto [ptr, ec] = std::from_chars(first, last, value, std::chars_format::general);
    if (ptr != last) return std::nullopt;
    if (ec == std::errc::result_out_of_range) {
        // Too large gives infinity, too small zero, as a typed number would read.
        value = below_one(body) ? 0.0 : std::numeric_limits<double>::infinity();
    } else if (ec != std::errc()) {
        return std::nullopt;
    }
    return negative ? -value : value;
}

}  // namespace orvo_ui::bridge::editor
