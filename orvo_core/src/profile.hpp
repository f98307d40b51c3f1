#pragma once
// The planned temperature curve of a program: what the program is expected to produce, from a start temperature,
// in simulated seconds and °C. The planner models the same kiln as the runner, with a fixed ambient of 20 °C.

#include <cstdint>
#include <string>
#include <vector>

#include "orvo_core/src/program.hpp"

namespace orvo_core {

struct TempPoint {
    double t_s = 0.0;
    double temp_c = 0.0;

    friend bool operator==(const TempPoint&, const TempPoint&) = default;
};

// The stretch of the planned curve that belongs to one step.
struct StepBand {
    std::string label;
    std::uint64_t index = 0;
    double t_start = 0.0;
    double t_end = 0.0;
    double temp_start = 0.0;
    double temp_end = 0.0;
    StepKind kind = StepKind::Start;

    friend bool operator==(const StepBand&, const StepBand&) = default;
};

struct PlannedProfile {
    // Never empty; the first point is (0, start temperature); times never decrease.
    std::vector<TempPoint> points;
    // Exactly one per step, in step order.
    std::vector<StepBand> bands;
    double total_s = 0.0;
    double min_c = 0.0;
    double max_c = 0.0;

    friend bool operator==(const PlannedProfile&, const PlannedProfile&) = default;
};

// Plans any program, valid or not; never fails.
PlannedProfile planned_profile(const Program& program, double start_temp_c);

}  // namespace orvo_core
