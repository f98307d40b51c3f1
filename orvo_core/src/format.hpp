#pragma once
// Display texts of the firing core's numbers. Locale-free: the decimal separator is always a point, there is no
// thousands separator, and the unit words are fixed.

#include <string>

#include "orvo_core/src/program.hpp"

namespace orvo_core::format {

// Whole numbers (within 0.05) without decimals, others with one decimal; "—" for infinities and NaN.
std::string number(double x);
// "{} °C".
std::string temperature(double temp_c);
// The rate converted to the unit, then "{} {}" with the rate unit text ("°C/s", "°C/min", "°C/h").
std::string rate(double rate_c_per_min, TimeUnit unit);
// The duration converted to the unit, then "{} {}" with the duration unit text ("s", "min", "h").
std::string duration(double duration_min, TimeUnit unit);
// "m:ss" below one hour, "h:mm:ss" from one hour on; negative and NaN count as 0.
std::string clock(double seconds);

}  // namespace orvo_core::format
