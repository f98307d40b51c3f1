/*
 * Turns a planned profile and the measured samples of a run into the path texts, bands, ticks and
 * cursor of the temperature graph. The temperature range of the plan is widened by the samples and
 * padded into a Frame, and each coordinate is then scaled by that one Frame. Curves, bands and
 * ticks fit together only if they were written with the same Frame, so a changed Frame calls for
 * writing them all again. The scale and the path pieces can also be written separately, which lets
 * a path grow by new points while its Frame stays the same.
 */
#include "orvo_ui/src/bridge/graph.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

#include "orvo_core/src/format.hpp"
#include "orvo_ui/src/bridge/view_text.hpp"
#include "orvo_ui/src/bridge/window.hpp"
#include "orvo_ui/ui/globals/graph_data.hpp"

namespace orvo_ui::bridge::graph {

using orvo_core::PlannedProfile;
using orvo_core::TempPoint;

namespace {

// The drawing box: 1000 × 400 units, temperatures between y = 384 (lower end) and y = 16 (upper end).
constexpr double box_width = 1000.0;
constexpr double box_height = 400.0;
constexpr double y_bottom = 384.0;
constexpr double y_span = 368.0;

// A value that is not a number fails both comparisons and comes out unchanged.
double clamp01(double x) { return std::clamp(x, 0.0, 1.0); }

// Height of the temperature range used as divisor; at least 1 °C.
double range_span(const Frame& frame) {
    const double d = frame.hi - frame.lo;
    // The separate test is needed because std::max(d, 1.0) returns d when d is not a number.
    return std::isnan(d) ? 1.0 : std::max(d, 1.0);
}

// y grows downwards, so a warmer point gets a smaller y: in a frame from 0 to 100 °C, 50 °C lies
// at 384 − 368 · 0.5 = 200. Temperatures outside the frame stay on its edge.
double y_of(double temp_c, const Frame& frame) {
    return y_bottom - y_span * clamp01((temp_c - frame.lo) / range_span(frame));
}

// to_chars ignores the locale, so the decimal separator is a point, as path commands require.
void append_fixed2(std::string& out, double value) {
    std::array<char, 64> buffer{};
    // + 0.0 turns a negative zero into zero, so no "-0.00" appears in a path.
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value + 0.0,
                                      std::chars_format::fixed, 2);
    // to_chars writes no terminating zero; result.ptr marks the end of the text.
    out.append(buffer.data(), result.ptr);
}

// "x y" of a point in the drawing box, two decimals each.
void append_point(std::string& out, const TempPoint& p, const Frame& frame) {
    // The division relies on t_max being above zero; frame_from ensures this by never going below
    // 1 s.
    append_fixed2(out, box_width * clamp01(p.t_s / frame.t_max));
    out += ' ';
    append_fixed2(out, box_height * y_of(p.temp_c, frame) / box_height);
}

}  // namespace

TempRange planned_range(const PlannedProfile& profile) { return TempRange{profile.min_c, profile.max_c}; }

TempRange widen(TempRange range, std::span<const TempPoint> samples) {
    for (const TempPoint& p : samples) {
        // A bound that is not a number would survive std::min and std::max, hence the test. A
        // sample that is not a number loses the comparison and leaves a numeric bound as it is.
        range.lo = std::isnan(range.lo) ? p.temp_c : std::min(range.lo, p.temp_c);
        range.hi = std::isnan(range.hi) ? p.temp_c : std::max(range.hi, p.temp_c);
    }
    return range;
}

Frame frame_from(const PlannedProfile& profile, TempRange range, std::optional<double> cursor_s) {
    Frame frame;
    frame.t_max = std::isnan(profile.total_s) ? 1.0 : std::max(profile.total_s, 1.0);
    // Only the cursor stretches the time span, not the samples; later samples are drawn on the
    // right edge.
    if (cursor_s && *cursor_s > frame.t_max) frame.t_max = *cursor_s;

    const double s = range.hi - range.lo;
    // A flat curve gets a fixed margin, since 8 % of almost nothing would leave it no room: 20 …
    // 20 °C becomes 15 … 25 °C. A range of 20 … 200 °C becomes 5.6 … 214.4 °C.
    if (std::fabs(s) < 1.0) {
        frame.lo = range.lo - 5.0;
        frame.hi = range.hi + 5.0;
    } else {
        frame.lo = range.lo - 0.08 * s;
        frame.hi = range.hi + 0.08 * s;
    }
    return frame;
}

Frame frame_of(const PlannedProfile& profile, std::span<const TempPoint> samples, std::optional<double> cursor_s) {
    return frame_from(profile, widen(planned_range(profile), samples), cursor_s);
}

// Divides the range into count − 1 parts and rounds that width to 1, 2, 5 or 10 times a power of
// ten. For 5.6 … 214.4 and a count of 4 the width is 69.6, which is 6.96 · 10, so the step is 50
// and the ticks are 50, 100, 150 and 200. The number of ticks can differ from count.
std::vector<double> nice_ticks(int count, double a, double b) {
    if (std::isnan(a)) a = b;
    if (std::isnan(b)) b = a;
    const double lo = std::min(a, b);
    const double hi = std::max(a, b);

    const double diff = hi - lo;
    // The lower bound of 1e-9 keeps the logarithm below away from zero when both ends are equal. A
    // count of 1 divides by zero and gives an infinite step; the loop then finds no tick and the
    // fallback at the end takes over.
    const double raw = (std::isnan(diff) ? 1e-9 : std::max(diff, 1e-9)) / (static_cast<double>(count) - 1.0);
    const double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
    const double q = raw / magnitude;
    double step = 10.0 * magnitude;
    if (q <= 1.5) {
        step = magnitude;
    } else if (q <= 3.0) {
        step = 2.0 * magnitude;
    } else if (q <= 7.0) {
        step = 5.0 * magnitude;
    }

    std::vector<double> ticks;
    // The small allowance keeps a last tick that repeated addition has pushed just above the upper
    // end.
    const double limit = hi + step * 1e-9;
    // + 0.0: a range that starts just below zero would otherwise begin at a negative zero, labelled "-0".
    double v = std::ceil(lo / step) * step + 0.0;
    while (v <= limit) {
        ticks.push_back(v);
        const double next = v + step;
        // Far from zero a small step can vanish in rounding; stop rather than emit the same value forever.
        if (!(next > v)) break;
        v = next;
    }
    // No multiple of the step lies in the range, as with 1.1 … 1.9 and a step of 1, so the ends
    // themselves serve as ticks; ends that coincide give one tick.
    if (ticks.empty()) {
        ticks.push_back(lo);
        if (std::fabs(hi - lo) > 1e-9) ticks.push_back(hi);
    }
    return ticks;
}

std::string path_commands(std::span<const TempPoint> points, const Frame& frame) {
    std::string out;
    append_path_commands(out, points, frame);
    return out;
}

void append_path_commands(std::string& out, std::span<const TempPoint> points, const Frame& frame) {
    if (out.empty() && !points.empty()) {
        out += "M ";
        append_point(out, points.front(), frame);
        // The first point is used up by the M command and must not appear again as a line.
        points = points.subspan(1);
    }
    append_path_lines(out, points, frame);
}

void append_path_lines(std::string& out, std::span<const TempPoint> points, const Frame& frame) {
    // A point needs at most 17 characters, as in " L 1000.00 384.00", so the loop does not have to
    // reallocate.
    out.reserve(out.size() + points.size() * 18);
    for (const TempPoint& p : points) {
        out += " L ";
        append_point(out, p, frame);
    }
}

void write_scale(GraphData& graph, const PlannedProfile& profile, const Frame& frame) {
    std::vector<GraphBand> bands;
    bands.reserve(profile.bands.size());
    for (const orvo_core::StepBand& band : profile.bands) {
        // Leaves out bands without length, and written this way also those with a time that is not
        // a number.
        if (!(band.t_end > band.t_start)) continue;
        const double start = clamp01(band.t_start / frame.t_max);
        // Both ends are limited before subtracting, so a band that reaches past the frame is cut
        // off at its edge.
        const double span = clamp01(band.t_end / frame.t_max) - start;
        bands.push_back(GraphBand{QString::fromUtf8(orvo_core::step_kind_key(band.kind)), static_cast<float>(span),
                                  static_cast<float>(start)});
    }

    std::vector<GraphTick> temp_ticks;
    for (const double v : nice_ticks(4, frame.lo, frame.hi)) {
        // The same scaling as in y_of, given as a fraction of the box height from the top, so a
        // tick lies level with the curve at its temperature.
        const double q = clamp01((v - frame.lo) / range_span(frame));
        temp_ticks.push_back(
            GraphTick{qs(orvo_core::format::number(v)), static_cast<float>((y_bottom - y_span * q) / box_height)});
    }

    const bool minutes = frame.t_max >= 120.0;
    std::vector<GraphTick> time_ticks;
    // The steps are round in seconds and converted only for the label, so labels in minutes can be
    // uneven: 20 s reads 0.3.
    for (const double v : nice_ticks(5, 0.0, frame.t_max)) {
        time_ticks.push_back(GraphTick{qs(orvo_core::format::number(minutes ? v / 60.0 : v)),
                                       static_cast<float>(clamp01(v / frame.t_max))});
    }

    graph.set_bands(std::move(bands));
    graph.set_temp_ticks(std::move(temp_ticks));
    graph.set_time_ticks(std::move(time_ticks));
    graph.set_time_caption(minutes ? QStringLiteral("Zeit (min)") : QStringLiteral("Zeit (s)"));
}

void write(GraphData& graph, const PlannedProfile& profile, std::span<const TempPoint> samples,
           std::optional<double> cursor_s) {
    const Frame frame = frame_of(profile, samples, cursor_s);
    write_scale(graph, profile, frame);
    graph.set_planned_path(qs(path_commands(profile.points, frame)));
    graph.set_actual_path(qs(path_commands(samples, frame)));
    // Positions run from 0 to 1, so −1 stands for no cursor.
    graph.set_cursor(cursor_s ? static_cast<float>(clamp01(*cursor_s / frame.t_max)) : -1.0f);
}

void write_run(GraphData& graph, const orvo_core::RunnerSnapshot& snapshot) {
    if (snapshot.planned) {
        write(graph, *snapshot.planned, snapshot.ist_curve, snapshot.elapsed_s);
        return;
    }
    // The GraphData object keeps its values between calls, so each property has to be reset or the
    // previous program would stay visible.
    graph.set_planned_path(QString());
    graph.set_actual_path(QString());
    graph.set_bands({});
    graph.set_temp_ticks({});
    graph.set_time_ticks({});
    graph.set_time_caption(QStringLiteral("Zeit"));
    graph.set_cursor(-1.0f);
}

void push(Window& window, const PlannedProfile& profile, std::span<const TempPoint> samples,
          std::optional<double> cursor_s) {
    write(window.graph_data(), profile, samples, cursor_s);
}

void push_run(Window& window, const orvo_core::RunnerSnapshot& snapshot) { write_run(window.graph_data(), snapshot); }

}  // namespace orvo_ui::bridge::graph
