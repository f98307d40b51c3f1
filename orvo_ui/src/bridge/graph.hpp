#pragma once
// The data of the temperature graph: path texts of the planned and actual curves in a 1000 × 400 box, the step
// bands, the ticks of both axes, the time caption and the run cursor, written into the GraphData global.

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "orvo_core/src/profile.hpp"
#include "orvo_core/src/runner.hpp"

namespace orvo_ui {
class GraphData;
}
namespace orvo_ui::bridge {
class Window;
}

namespace orvo_ui::bridge::graph {

// What the paths, ticks and bands of one drawing share: the time span in seconds and the temperature range.
struct Frame {
    double t_max = 1.0;
    double lo = 0.0;
    double hi = 0.0;

    friend bool operator==(const Frame&, const Frame&) = default;
};

// The lowest and highest temperature of a drawing before its padding.
struct TempRange {
    double lo = 0.0;
    double hi = 0.0;
};

// The range of the planned curve.
TempRange planned_range(const orvo_core::PlannedProfile& profile);

// The range widened by the samples, taken in order; a bound that is not a number becomes the sample's value. So
// widening by the first samples and then by the rest gives the range of them all.
TempRange widen(TempRange range, std::span<const orvo_core::TempPoint> samples);

// The frame of a drawing: the planned time span (at least 1 s, stretched to a later cursor) and the temperature
// range, padded by 8 % (5 °C each way for a range under 1 °C).
Frame frame_from(const orvo_core::PlannedProfile& profile, TempRange range, std::optional<double> cursor_s);

// The same for the planned and the actual temperatures.
Frame frame_of(const orvo_core::PlannedProfile& profile, std::span<const orvo_core::TempPoint> samples,
               std::optional<double> cursor_s);

// Writes every property of GraphData from a planned profile, the actual samples of a run (may be empty) and an
// optional elapsed run time in seconds.
void push(Window& window, const orvo_core::PlannedProfile& profile, std::span<const orvo_core::TempPoint> samples,
          std::optional<double> cursor_s);

// The graph of the runner's program, or a cleared graph when no program is loaded.
void push_run(Window& window, const orvo_core::RunnerSnapshot& snapshot);

// The same, written into a GraphData object directly.
void write(GraphData& graph, const orvo_core::PlannedProfile& profile,
           std::span<const orvo_core::TempPoint> samples, std::optional<double> cursor_s);
void write_run(GraphData& graph, const orvo_core::RunnerSnapshot& snapshot);

// Tick values for the range a … b at a "nice" step chosen for about `count` ticks.
std::vector<double> nice_ticks(int count, double a, double b);

// "M x y L x y …" with two decimals per coordinate; empty without points.
std::string path_commands(std::span<const orvo_core::TempPoint> points, const Frame& frame);

// Appends the commands of more points to a path: "M x y" first when out is empty, then " L x y" per point. So
// appending the points in parts gives the same text as path_commands of all of them.
void append_path_commands(std::string& out, std::span<const orvo_core::TempPoint> points, const Frame& frame);

// Appends " L x y" per point: the commands of points that continue a path written elsewhere.
void append_path_lines(std::string& out, std::span<const orvo_core::TempPoint> points, const Frame& frame);

// The parts of GraphData that follow from the planned profile and the frame alone: the bands, the ticks of both
// axes and the time caption.
void write_scale(GraphData& graph, const orvo_core::PlannedProfile& profile, const Frame& frame);

}  // namespace orvo_ui::bridge::graph
