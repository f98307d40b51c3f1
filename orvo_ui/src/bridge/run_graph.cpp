#include "orvo_ui/src/bridge/run_graph.hpp"

#include <algorithm>
#include <cstring>

#include "orvo_ui/src/bridge/view_text.hpp"
#include "orvo_ui/ui/globals/graph_data.hpp"

namespace orvo_ui::bridge {

using orvo_core::TempPoint;

namespace {

// Equal bits give equal commands; unlike ==, this also holds for a NaN sample.
bool same_points(std::span<const TempPoint> a, std::span<const TempPoint> b) {
    static_assert(sizeof(TempPoint) == 2 * sizeof(double), "points are compared as their bytes");
    return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size_bytes()) == 0);
}

}  // namespace

void RunGraph::write(GraphData& graph, const orvo_core::RunnerSnapshot& snapshot) {
    if (!snapshot.planned) {
        profile_.reset();
        planned_path_.clear();
        fixed_points_.clear();
        fixed_chars_ = 0;
        actual_revision_.reset();
        graph::write_run(graph, snapshot);
        return;
    }
    const orvo_core::PlannedProfile& profile = *snapshot.planned;
    const std::span<const TempPoint> samples = snapshot.ist_curve;

    const bool same_program = profile_ && *profile_ == profile;
    if (!same_program || samples.size() <= fixed_points_.size() ||
        !same_points(samples.first(fixed_points_.size()), fixed_points_)) {
        // Another program, or a thinned or restarted curve: its points lie elsewhere now.
        forget_points(profile);
    }
    // The samples settled since the last write (all but the newest) widen the range known so far; the newest
    // widens it for this frame only.
    const std::span<const TempPoint> settled =
        samples.empty() ? samples : samples.first(samples.size() - 1).subspan(fixed_points_.size());
    const graph::TempRange settled_range = graph::widen(fixed_range_, settled);
    const graph::Frame frame = graph::frame_from(
        profile, graph::widen(settled_range, samples.empty() ? samples : samples.last(1)), snapshot.elapsed_s);

    const bool frame_kept = same_program && frame == frame_;
    const bool scale_kept = frame_kept && !planned_path_.isEmpty() && graph.planned_path().isSharedWith(planned_path_);
    if (!scale_kept) {
        graph::write_scale(graph, profile, frame);
        planned_path_ = qs(graph::path_commands(profile.points, frame));
        graph.set_planned_path(planned_path_);
        // The graph may have held the same text already and kept its own string.
        planned_path_ = graph.planned_path();
        profile_ = profile;
        frame_ = frame;
    }
    // In another frame every point lies elsewhere; after another writer the graph holds other commands.
    const bool whole = !frame_kept || actual_revision_ != graph.actual_path_revision();
    if (whole) {
        forget_points(profile);
    }
    write_actual(graph, samples, whole);
    fixed_range_ = settled_range;
    graph.set_cursor(static_cast<float>(std::clamp(snapshot.elapsed_s / frame.t_max, 0.0, 1.0)));
}

void RunGraph::forget_points(const orvo_core::PlannedProfile& profile) {
    fixed_points_.clear();
    fixed_range_ = graph::planned_range(profile);
    fixed_chars_ = 0;
}

void RunGraph::write_actual(GraphData& graph, std::span<const TempPoint> samples, bool whole) {
    if (samples.empty()) {
        graph.set_actual_path(QString());
        fixed_points_.clear();
        fixed_chars_ = 0;
        actual_revision_ = graph.actual_path_revision();
        return;
    }
    const std::span<const TempPoint> settled = samples.first(samples.size() - 1).subspan(fixed_points_.size());
    text_.clear();
    const auto add = [this](std::span<const TempPoint> points) {
        if (fixed_chars_ == 0 && text_.empty()) {
            graph::append_path_commands(text_, points, frame_);
        } else {
            graph::append_path_lines(text_, points, frame_);
        }
    };
    add(settled);
    const qsizetype settled_chars = fixed_chars_ + static_cast<qsizetype>(text_.size());
    add(samples.last(1));
    const QLatin1String commands(text_.data(), static_cast<qsizetype>(text_.size()));
    if (whole) {
        graph.set_actual_path(QString(commands));
    } else {
        graph.set_actual_path_end(fixed_chars_, commands);
    }
    fixed_points_.insert(fixed_points_.end(), settled.begin(), settled.end());
    fixed_chars_ = settled_chars;
    actual_revision_ = graph.actual_path_revision();
}

}  // namespace orvo_ui::bridge
