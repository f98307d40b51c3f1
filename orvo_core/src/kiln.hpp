#pragma once
// The one kiln model that the planner and the runner share: heating at a rate in °C per minute while the heater
// is on, natural cooling towards the ambient temperature with a fixed constant while it is off.

namespace orvo_core::kiln {

inline constexpr double ambient_c = 20.0;
// Natural cooling: T(t) = ambient + (T0 − ambient) · e^(−0.2 · minutes).
inline constexpr double cooling_constant_per_min = 0.2;
// Heating rate of a heating step that gives neither rate nor duration.
inline constexpr double auto_heat_rate_c_per_min = 10.0;
inline constexpr double min_rate_c_per_min = 0.01;
inline constexpr double max_rate_c_per_min = 6000.0;

// Target temperatures a ramp may have: what validation accepts and what the editor lets the operator set.
inline constexpr double min_target_c = -20.0;
inline constexpr double max_target_c = 1400.0;

// The values of new steps (Step::default_for), which the editor also falls back on when a step changes kind:
// heating to 200 °C at 5 °C/min, holding for 30 minutes, cooling naturally to 80 °C.
inline constexpr double default_heat_target_c = 200.0;
inline constexpr double default_rate_c_per_min = 5.0;
inline constexpr double default_hold_min = 30.0;
inline constexpr double default_cool_target_c = 80.0;

// A rate limited to 0.01 … 6000 °C/min; a NaN rate passes through unchanged.
constexpr double limit_rate(double rate_c_per_min) {
    if (rate_c_per_min < min_rate_c_per_min) return min_rate_c_per_min;
    if (rate_c_per_min > max_rate_c_per_min) return max_rate_c_per_min;
    return rate_c_per_min;
}

}  // namespace orvo_core::kiln
