/*
 * Checks the graph data at two levels: tick values and path texts directly from their functions,
 * and the finished GraphData properties after pushing a profile or a runner snapshot to a fake
 * window. The expected coordinates follow from the 1000 × 400 box, with temperatures between y =
 * 384 and y = 16, so a change to these measures or to the padding changes the numbers here. The
 * push tests reuse one window for several pushes, so they also show that a later push replaces
 * what an earlier one wrote.
 */
#include "orvo_ui/src/bridge/graph.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "orvo_test_support/src/application.hpp"
#include "orvo_test_support/src/fake_window.hpp"

namespace orvo_ui::bridge::graph {
namespace {

using orvo_core::PlannedProfile;
using orvo_core::RunnerSnapshot;
using orvo_core::StepBand;
using orvo_core::StepKind;
using orvo_core::TempPoint;

constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();

TEST(NiceTicks, PicksRoundStepsAndAlwaysEnds) {
    struct Case {
        const char* what;
        int count;
        double a, b;
        std::vector<double> ticks;
    };
    // For 36 minutes the raw step is 2160 / 4 = 540, rounded to 500. For −7 … 3 it is 10 / 2 = 5,
    // and the first multiple inside is −5. The infinite range and the count of one yield no usable
    // step and fall back to the ends. At 1e17 neighbouring doubles are 16 apart, so adding the
    // step of 5 changes nothing.
    const Case cases[] = {
        {"unit span", 5, 0, 1, {0, 0.2, 0.4, 0.6000000000000001, 0.8, 1}},
        {"padded flat range", 4, 15, 25, {15, 20, 25}},
        {"padded 20 … 200 °C", 4, 5.6, 214.4, {50, 100, 150, 200}},
        {"36 minutes", 5, 0, 2160, {0, 500, 1000, 1500, 2000}},
        {"bounds swapped", 4, 214.4, 5.6, {50, 100, 150, 200}},
        {"negative range", 3, -7, 3, {-5, 0}},
        // A padded range from just below zero: the first tick is zero, not a negative zero labelled "-0".
        {"range from just below zero", 4, -82.4, 1402.4, {0, 500, 1000}},
        {"nan bound takes the other", 4, nan, 10, {10}},
        {"no tick inside the range", 2, 1.1, 1.9, {1.1, 1.9}},
        {"single point", 4, 3, 3, {3}},
        {"both nan", 4, nan, nan, {nan}},
        {"infinite range", 4, -inf, inf, {-inf, inf}},
        {"count of one", 1, 0, 10, {0, 10}},
        // Far from zero the step vanishes in rounding: the next value does not grow, so the ticks stop.
        {"step lost in rounding", 4, 1e17, 1e17 + 16, {1e17}},
    };
    for (const Case& c : cases) {
        const std::vector<double> ticks = nice_ticks(c.count, c.a, c.b);
        // The loop below indexes both vectors by the same counter, so unequal sizes must end the
        // test.
        ASSERT_EQ(ticks.size(), c.ticks.size()) << c.what;
        for (std::size_t i = 0; i < ticks.size(); ++i) {
            // A value that is not a number is unequal even to itself and needs its own check.
            if (std::isnan(c.ticks[i])) {
                EXPECT_TRUE(std::isnan(ticks[i])) << c.what;
            } else {
                EXPECT_DOUBLE_EQ(ticks[i], c.ticks[i]) << c.what << " #" << i;
                // EXPECT_DOUBLE_EQ treats 0.0 and −0.0 as equal; only the sign bit reveals a
                // negative zero.
                EXPECT_EQ(std::signbit(ticks[i]), std::signbit(c.ticks[i])) << c.what << " #" << i;
            }
        }
    }
}

TEST(PathCommands, WritesTwoDecimalsAndClampsToTheBox) {
    // With both spans at 100, times and temperatures read as percentages of the box. The point at
    // 150 s and 120 °C ends in the upper right corner, the one at −10 s and −40 °C in the lower
    // left.
    const Frame frame{100.0, 0.0, 100.0};
    EXPECT_EQ(path_commands({}, frame), "");
    const std::vector<TempPoint> points = {{0, 0}, {50, 50}, {100, 100}, {150, 120}, {-10, -40}, {33.333, 12.345}};
    EXPECT_EQ(path_commands(points, frame),
              "M 0.00 384.00 L 500.00 200.00 L 1000.00 16.00 L 1000.00 16.00 L 0.00 384.00 L 333.33 338.57");
    // A range narrower than 1 °C is divided by 1.
    EXPECT_EQ(path_commands(std::vector<TempPoint>{{10, 20.5}}, Frame{100.0, 20.0, 20.0}), "M 100.00 200.00");
}

// Builds a straight ramp with a single heat band over the whole time. The band's t_start keeps its
// default, which the stretched-frame test expects to be drawn at 0.
PlannedProfile two_point_profile(double total_s, double from_c, double to_c) {
    PlannedProfile p;
    p.points = {{0, from_c}, {total_s, to_c}};
    StepBand band;
    band.kind = StepKind::Heat;
    band.t_end = total_s;
    band.temp_start = from_c;
    band.temp_end = to_c;
    p.bands = {band};
    p.total_s = total_s;
    p.min_c = std::min(from_c, to_c);
    p.max_c = std::max(from_c, to_c);
    return p;
}

TEST(GraphPush, TimeAxisIsInMinutesFrom120Seconds) {
    orvo_test::FakeWindow window;
    GraphData& g = window.graph_data();
    push(window, two_point_profile(120, 20, 100), {}, std::nullopt);
    EXPECT_EQ(g.time_caption(), QStringLiteral("Zeit (min)"));
    std::vector<QString> labels;
    for (const GraphTick& t : g.time_ticks_rows()) labels.push_back(t.label);
    // 120 / 4 = 30 s is rounded to a step of 20 s, which gives seven ticks from 0 to 120 s; their
    // labels are these seconds divided by 60.
    EXPECT_EQ(labels, (std::vector<QString>{"0", "0.3", "0.7", "1", "1.3", "1.7", "2"}));

    push(window, two_point_profile(119.9, 20, 100), {}, std::nullopt);
    EXPECT_EQ(g.time_caption(), QStringLiteral("Zeit (s)"));
    // The step is again 20 s, but 120 s now lies beyond the end, so 100 is the last tick.
    EXPECT_EQ(g.time_ticks_rows().back().label, QStringLiteral("100"));
}

TEST(GraphPush, ARunLongerAndHotterThanPlannedStretchesTheFrame) {
    orvo_test::FakeWindow window;
    GraphData& g = window.graph_data();
    RunnerSnapshot snapshot;
    snapshot.planned = two_point_profile(1000, 20, 200);
    snapshot.ist_curve = {{0, 20}, {1000, 260}, {2000, 240}};
    snapshot.elapsed_s = 2000;
    push_run(window, snapshot);

    // Time span 2000 s; range 20 … 260 °C padded by 8 % of 240: 0.8 … 279.2 °C.
    EXPECT_FLOAT_EQ(g.cursor(), 1.0f);
    // 20 °C is (20 − 0.8) / 278.4 of the range, about 0.069, so y is 384 − 25.38 = 358.62. The
    // plan ends at x = 500 because 1000 s is half the stretched time span.
    EXPECT_EQ(g.planned_path(), QStringLiteral("M 0.00 358.62 L 500.00 120.69"));
    EXPECT_EQ(g.actual_path(), QStringLiteral("M 0.00 358.62 L 500.00 41.38 L 1000.00 67.82"));
    ASSERT_EQ(g.bands_rows().size(), 1u);
    EXPECT_FLOAT_EQ(g.bands_rows()[0].start, 0.0f);
    EXPECT_FLOAT_EQ(g.bands_rows()[0].span, 0.5f);
    // The raw step of 278.4 / 3 = 92.8 is rounded to 100; 300 would lie above the frame.
    EXPECT_EQ(g.temp_ticks_rows().back().label, QStringLiteral("200"));

    // With the cursor back inside the plan the time span returns to 1000 s, although a sample
    // still lies at 2000 s, so 500 s is the middle.
    snapshot.elapsed_s = 500;
    push_run(window, snapshot);
    EXPECT_FLOAT_EQ(g.cursor(), 0.5f);

    // Without a program in the runner the graph is cleared.
    push_run(window, RunnerSnapshot{});
    EXPECT_EQ(g.planned_path(), QString());
    EXPECT_EQ(g.actual_path(), QString());
    EXPECT_TRUE(g.bands_rows().empty());
    EXPECT_TRUE(g.temp_ticks_rows().empty());
    EXPECT_TRUE(g.time_ticks_rows().empty());
    EXPECT_EQ(g.time_caption(), QStringLiteral("Zeit"));
    EXPECT_EQ(g.cursor(), -1.0f);
}

}  // namespace
}  // namespace orvo_ui::bridge::graph
