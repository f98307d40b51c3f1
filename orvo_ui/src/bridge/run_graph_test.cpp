#include "orvo_ui/src/bridge/run_graph.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "orvo_ui/src/bridge/graph.hpp"
#include "orvo_ui/ui/globals/graph_data.hpp"

namespace orvo_ui::bridge {
namespace {

using orvo_core::PlannedProfile;
using orvo_core::RunnerSnapshot;
using orvo_core::StepBand;
using orvo_core::StepKind;
using orvo_core::TempPoint;

PlannedProfile profile(double total_s, double hot_c) {
    PlannedProfile p;
    p.points = {{0, 20}, {total_s / 2, hot_c}, {total_s, hot_c}};
    p.bands = {StepBand{.label = "Aufheizen", .index = 0, .t_start = 0, .t_end = total_s / 2, .kind = StepKind::Heat},
               StepBand{.label = "Halten", .index = 1, .t_start = total_s / 2, .t_end = total_s, .kind = StepKind::Hold}};
    p.total_s = total_s;
    p.min_c = 20;
    p.max_c = hot_c;
    return p;
}

void expect_same_graph(const GraphData& got, const GraphData& want, const std::string& what) {
    EXPECT_EQ(got.planned_path(), want.planned_path()) << what;
    EXPECT_EQ(got.actual_path(), want.actual_path()) << what;
    EXPECT_EQ(got.cursor(), want.cursor()) << what;
    EXPECT_EQ(got.time_caption(), want.time_caption()) << what;
    EXPECT_EQ(got.bands_rows(), want.bands_rows()) << what;
    EXPECT_EQ(got.temp_ticks_rows(), want.temp_ticks_rows()) << what;
    EXPECT_EQ(got.time_ticks_rows(), want.time_ticks_rows()) << what;
}

// Tick by tick, through everything a run does to its graph, the writer that keeps what it wrote shows exactly
// what a full write of the same snapshot shows; also after another page has drawn its own graph in between.
TEST(RunGraph, EveryWriteShowsWhatAFullWriteShows) {
    GraphData shown;
    RunGraph writer;
    RunnerSnapshot run;
    run.planned = profile(1000, 200);
    const auto step = [&](const std::string& what) {
        writer.write(shown, run);
        GraphData full;
        graph::write_run(full, run);
        expect_same_graph(shown, full, what);
    };

    run.ist_curve = {{0, 20}};
    step("first sample");
    for (int tick = 1; tick <= 30; ++tick) {
        run.elapsed_s = tick * 10.0;
        if (tick % 4 == 0) {
            run.ist_curve.push_back({run.elapsed_s, 20 + tick * 3.0});
        } else {
            run.ist_curve.back() = {run.elapsed_s, 20 + tick * 3.0};
        }
        step("tick " + std::to_string(tick));
    }
    // The curve thinned to every other point: the same count of points can hold other ones.
    std::vector<TempPoint> thinned;
    for (std::size_t i = 0; i < run.ist_curve.size(); i += 2) thinned.push_back(run.ist_curve[i]);
    run.ist_curve = thinned;
    step("thinned curve");
    run.ist_curve.back().temp_c += 1;
    step("after thinning");

    // Other points and more of them, as a new run shows when its graph was last written for an earlier one.
    for (TempPoint& point : run.ist_curve) point.temp_c += 2;
    run.ist_curve.push_back({run.elapsed_s + 5, 90});
    step("a longer curve of other points");

    run.ist_curve.push_back({400, 260});
    step("hotter than planned: the temperature range grows");
    run.elapsed_s = 1500;
    run.ist_curve.push_back({1500, 250});
    step("longer than planned: the time span grows");

    graph::write(shown, profile(600, 120), {}, std::nullopt);
    run.ist_curve.back().temp_c = 249;
    step("after another page drew its own graph");
    shown.set_actual_path(QStringLiteral("M 0.00 0.00 L 1000.00 400.00"));
    run.ist_curve.back().temp_c = 250;
    step("after another writer changed the actual curve alone");

    run.planned = profile(1000, 300);
    run.ist_curve.back().temp_c = 248;
    step("another program");

    run.ist_curve.push_back({1510, std::numeric_limits<double>::quiet_NaN()});
    step("a sample that is not a number");
    run.ist_curve.push_back({1520, 240});
    step("after it");

    run.ist_curve.clear();
    step("no samples");

    RunnerSnapshot idle;
    writer.write(shown, idle);
    EXPECT_EQ(shown.planned_path(), QString());
    EXPECT_TRUE(shown.bands_rows().empty());
    run.ist_curve = {{0, 20}, {10, 25}};
    run.elapsed_s = 10;
    step("a new run after the graph was cleared");
}

}  // namespace
}  // namespace orvo_ui::bridge
