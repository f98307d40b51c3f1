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
        fixed_text_.clear();
        graph::write_run(graph, snapshot);
        return;
    }
    const orvo_core::PlannedProfile& profile = *snapshot.planned;
    const std::span<const TempPoint> samples = snapshot.ist_curve;
    const graph::Frame frame = graph::frame_of(profile, samples, snapshot.elapsed_s);

    const bool frame_kept = profile_ && frame == frame_;
    if (!frame_kept) {
        fixed_points_.clear();
        fixed_text_.clear();
    }
    const bool scale_kept = frame_kept && !planned_path_.isEmpty() && graph.planned_path().isSharedWith(planned_path_) &&
                            *profile_ == profile;
    if (!scale_kept) {
        graph::write_scale(graph, profile, frame);
        planned_path_ = qs(graph::path_commands(profile.points, frame));
        graph.set_planned_path(planned_path_);
        // The graph may have held the same text already and kept its own string.
        planned_path_ = graph.planned_path();
        profile_ = profile;
        frame_ = frame;
    }
    graph.set_actual_path(actual_path(samples));
    graph.set_cursor(static_cast<float>(std::clamp(snapshot.elapsed_s / frame.t_max, 0.0, 1.0)));
}

QString RunGraph::actual_path(std::span<const TempPoint> samples) {
    const std::size_t known = fixed_points_.size();
    if (samples.size() <= known || !same_points(samples.first(known), fixed_points_)) {
        // A thinned or restarted curve: its points lie elsewhere now.
        fixed_points_.clear();
        fixed_text_.clear();
    }
    if (samples.empty()) {
        return QString();
    }
    const std::span<const TempPoint> settled = samples.first(samples.size() - 1).subspan(fixed_points_.size());
    graph::append_path_commands(fixed_text_, settled, frame_);
    fixed_points_.insert(fixed_points_.end(), settled.begin(), settled.end());

    std::string text = fixed_text_;
    graph::append_path_commands(text, samples.last(1), frame_);
    return qs(text);
}

}  // namespace orvo_ui::bridge
