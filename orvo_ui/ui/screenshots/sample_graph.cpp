/*
 * Derives both curves of the graph from one planned profile that starts at 20 °C. With `running`
 * set, a synthetic measurement is computed from the plan and passed on with the elapsed time;
 * otherwise the samples are empty and the time is absent.
 */
#include "orvo_core/src/sample_program.hpp"
#include "orvo_ui/ui/screenshots/sample_graph.hpp"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "orvo_core/src/profile.hpp"
#include "orvo_ui/src/bridge/graph.hpp"

namespace orvo_ui::screenshots {

namespace {

constexpr double elapsed_s = 400.0;

// The planned temperature at a time, between the profile's points.
double planned_at(const orvo_core::PlannedProfile& profile, double t_s) {
    const auto& points = profile.points;
    // Starts at 1 because each pass also reads the point before.
    for (std::size_t i = 1; i < points.size(); ++i) {
        if (t_s <= points[i].t_s) {
            const auto& a = points[i - 1];
            const auto& b = points[i];
            // Two points at the same time would divide by zero below, so the later one's
            // temperature counts.
            if (b.t_s <= a.t_s) return b.temp_c;
            // Linear: between 20 °C at 0 s and 200 °C at 180 s, 90 s gives 110 °C.
            return a.temp_c + (b.temp_c - a.temp_c) * (t_s - a.t_s) / (b.t_s - a.t_s);
        }
    }
    // Past the last point its temperature holds; the profile must have at least one point.
    return points.back().temp_c;
}

// The kiln lags the plan by a few seconds and overshoots the hold a little.
std::vector<orvo_core::TempPoint> actual_samples(const orvo_core::PlannedProfile& profile) {
    std::vector<orvo_core::TempPoint> samples;
    for (double t = 0.0; t <= elapsed_s; t += 2.0) {
        const double lagged = planned_at(profile, std::max(0.0, t - 6.0));
        // Half a sine wave: zero at 180 s, 2.5 °C at 240 s and back to about zero at 300 s, so the
        // curve has no jump.
        const double overshoot = t > 180.0 && t < 300.0 ? 2.5 * std::sin((t - 180.0) / 120.0 * 3.14159) : 0.0;
        samples.push_back({t, lagged + overshoot});
    }
    return samples;
}

}  // namespace

void push_sample_graph(Globals& g, bool running) {
    const orvo_core::PlannedProfile profile = orvo_core::planned_profile(orvo_core::sample_program(), 20.0);
    const std::vector<orvo_core::TempPoint> samples = running ? actual_samples(profile)
                                                              : std::vector<orvo_core::TempPoint>{};
    bridge::graph::write(g.graph_data(), profile, samples,
                         running ? std::optional<double>(elapsed_s) : std::nullopt);
}

}  // namespace orvo_ui::screenshots
