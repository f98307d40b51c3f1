#include "orvo_core/src/profile.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "orvo_test_support/src/steps.hpp"

namespace orvo_core {
namespace {

constexpr double nan = std::numeric_limits<double>::quiet_NaN();

using orvo_test::cool;
using orvo_test::heat;
using orvo_test::hold;

Program program_of(std::vector<Step> steps) {
    Program p = Program::create("P");
    p.steps = std::move(steps);
    return p;
}

// The time the natural curve needs from t0 down to max(target, 20.05), computed as the planner does.
double natural_time(double from, double to) { return 300.0 * std::log((from - 20.0) / (std::fmax(to, 20.05) - 20.0)); }

void expect_invariants(const PlannedProfile& p, double start_c) {
    ASSERT_FALSE(p.points.empty());
    EXPECT_EQ(p.points.front(), (TempPoint{0.0, start_c}));
    for (std::size_t i = 1; i < p.points.size(); ++i) EXPECT_GE(p.points[i].t_s, p.points[i - 1].t_s) << i;
    for (std::size_t i = 0; i < p.bands.size(); ++i) {
        EXPECT_EQ(p.bands[i].index, i);
        if (i + 1 < p.bands.size()) {
            EXPECT_EQ(p.bands[i].t_end, p.bands[i + 1].t_start);
            EXPECT_EQ(p.bands[i].temp_end, p.bands[i + 1].temp_start);
        }
    }
    if (!p.bands.empty()) {
        EXPECT_EQ(p.bands.front().t_start, 0.0);
        EXPECT_EQ(p.bands.back().t_end, p.total_s);
    }
}

TEST(PlannedProfile, EmptyProgramIsOnePointAtTheStart) {
    const PlannedProfile p = planned_profile(Program{}, 35.0);
    EXPECT_EQ(p.points, (std::vector<TempPoint>{{0.0, 35.0}}));
    EXPECT_TRUE(p.bands.empty());
    EXPECT_EQ(p.total_s, 0.0);
    EXPECT_EQ(p.min_c, 35.0);
    EXPECT_EQ(p.max_c, 35.0);
}

TEST(PlannedProfile, FiringWithNaturalCoolDown) {
    const Program prog = program_of({Step::start(), heat(600, 10.0), hold(30), cool(100), Step::end()});
    const PlannedProfile p = planned_profile(prog, 20.0);
    expect_invariants(p, 20.0);

    // 1 + start + heat + hold + 8 natural + end.
    ASSERT_EQ(p.points.size(), 13u);
    ASSERT_EQ(p.bands.size(), 5u);
    EXPECT_EQ(p.points[1], (TempPoint{0.0, 20.0}));
    EXPECT_EQ(p.points[2], (TempPoint{3480.0, 600.0}));  // 580 °C at 10 °C/min
    EXPECT_EQ(p.points[3], (TempPoint{5280.0, 600.0}));

    const double u = 300.0 * std::log(580.0 / 80.0);
    EXPECT_NEAR(u, 594.3, 0.05);
    const double expected[7][2] = {{74.3, 472.8},  {148.6, 373.5}, {222.9, 295.9}, {297.2, 235.4},
                                   {371.4, 188.2}, {445.7, 151.3}, {520.0, 122.5}};
    for (std::size_t k = 0; k < 7; ++k) {
        EXPECT_NEAR(p.points[4 + k].t_s - 5280.0, expected[k][0], 0.05) << k;
        EXPECT_NEAR(p.points[4 + k].temp_c, expected[k][1], 0.05) << k;
    }
    EXPECT_EQ(p.points[11], (TempPoint{5280.0 + u, 100.0}));
    EXPECT_EQ(p.points[12], p.points[11]);  // end step

    const StepBand cool_band = p.bands[3];
    EXPECT_EQ(cool_band.label, "Abkühlen");
    EXPECT_EQ(cool_band.kind, StepKind::Cool);
    EXPECT_EQ(cool_band.t_start, 5280.0);
    EXPECT_EQ(cool_band.t_end, 5280.0 + u);
    EXPECT_EQ(cool_band.temp_start, 600.0);
    EXPECT_EQ(cool_band.temp_end, 100.0);
    EXPECT_EQ(p.bands[0].t_start, p.bands[0].t_end);  // start and end take no time
    EXPECT_EQ(p.bands[4].label, "Ende");
    EXPECT_EQ(p.total_s, 5280.0 + u);
    EXPECT_EQ(p.min_c, 20.0);
    EXPECT_EQ(p.max_c, 600.0);
}

TEST(PlannedProfile, CoolDownIsAStraightLineOnlyWhenNotFasterThanNatural) {
    const double u = natural_time(600, 100);
    // A duration whose asked time equals the natural time exactly, found among the neighbours of u / 60.
    double exact = u / 60.0;
    for (int i = 0; i < 8 && 60.0 * exact != u; ++i) exact = std::nextafter(exact, 60.0 * exact < u ? 1e9 : 0.0);
    ASSERT_EQ(60.0 * exact, u);

    struct Case {
        Step step;
        std::size_t points;  // points of the cool step
        double t_end;
    };
    const Case cases[] = {
        {cool(100, 10.0), 1, 3000.0},   // 3000 s ≥ u
        {cool(100, -10.0), 1, 3000.0},  // absolute rate
        {cool(100, 100.0), 8, u},       // 300 s < u
        {cool(100, std::nullopt, 50.0), 1, 3000.0},
        {cool(100, std::nullopt, exact), 1, u},
        {cool(100, std::nullopt, std::nextafter(exact, 0.0)), 8, u},
        {cool(100, std::nullopt, -5.0), 8, u},  // asked time 0
        {cool(100, nan), 8, u},                 // NaN asked time falls back to the natural curve
        {cool(700), 1, 0.0},                    // already below the target
        {cool(nan), 8, natural_time(600, 20.05)},
    };
    for (const auto& c : cases) {
        const PlannedProfile p = planned_profile(program_of({c.step}), 600.0);
        expect_invariants(p, 600.0);
        EXPECT_EQ(p.points.size(), 1 + c.points) << c.step.details();
        EXPECT_EQ(p.total_s, c.t_end) << c.step.details();
    }
}

TEST(PlannedProfile, CoolDownNearAndBelowTheAmbient) {
    // To 20 °C: the natural curve down to the 20.05 °C floor, the last point carrying the target itself.
    const PlannedProfile to_ambient = planned_profile(program_of({cool(20)}), 600.0);
    ASSERT_EQ(to_ambient.points.size(), 9u);
    EXPECT_EQ(to_ambient.points.back(), (TempPoint{natural_time(600, 20.05), 20.0}));
    EXPECT_GT(to_ambient.points[7].temp_c, 20.05);
    EXPECT_EQ(to_ambient.min_c, 20.0);

    // From at or below the floor: no time passes without an asked time, even towards a lower target.
    const PlannedProfile at_floor = planned_profile(program_of({cool(-10)}), 20.04);
    EXPECT_EQ(at_floor.points, (std::vector<TempPoint>{{0.0, 20.04}, {0.0, 20.04}}));
    EXPECT_EQ(at_floor.bands[0].temp_end, 20.04);

    // With an asked time it is a straight line to the target.
    const PlannedProfile asked = planned_profile(program_of({cool(20, 10.0)}), 20.04);
    ASSERT_EQ(asked.points.size(), 2u);
    EXPECT_NEAR(asked.points[1].t_s, 0.24, 1e-12);
    EXPECT_EQ(asked.points[1].temp_c, 20.0);
}

TEST(PlannedProfile, HeatAndHoldTimes) {
    struct Case {
        Step step;
        double start_c;
        double t_end;
        double temp_end;
    };
    const Case cases[] = {
        {heat(620, 10.0), 20, 3600, 620},
        {heat(620, -10.0), 20, 3600, 620},
        {heat(30, 0.0), 20, 60000, 30},                        // rate 0 → 0.01 °C/min
        {heat(620, std::nullopt, 45.0), 20, 2700, 620},        // the duration, whatever the distance
        {heat(620, std::nullopt, -45.0), 20, 0, 620},
        {heat(620, std::nullopt), 20, 3600, 620},              // automatic 10 °C/min
        {heat(200, 5.0), 300, 0, 300},                         // already above: the cursor stays
        {heat(300, 5.0), 300, 0, 300},
        {heat(620, nan), 20, 0, 620},
        {hold(30), 500, 1800, 500},
        {hold(-30), 500, 0, 500},
        {hold(nan), 500, 0, 500},
    };
    for (const auto& c : cases) {
        const PlannedProfile p = planned_profile(program_of({c.step, Step::end()}), c.start_c);
        expect_invariants(p, c.start_c);
        ASSERT_EQ(p.points.size(), 3u);
        EXPECT_EQ(p.bands[0].t_end, c.t_end) << c.step.details();
        EXPECT_EQ(p.bands[0].temp_end, c.temp_end) << c.step.details();
        EXPECT_EQ(p.bands[1].t_start, p.bands[1].t_end);
    }
}

TEST(PlannedProfile, NanTemperaturesDoNotDisplaceTheRange) {
    const PlannedProfile p = planned_profile(program_of({heat(nan, 5.0), heat(800, 5.0)}), 100.0);
    EXPECT_EQ(p.min_c, 100.0);
    EXPECT_EQ(p.max_c, 800.0);
}

}  // namespace
}  // namespace orvo_core
