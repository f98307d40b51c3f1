/*
 * Checks how the program editor changes and describes steps: typing a value into a field,
 * converting a step to another kind, the texts of a band, and detecting unsaved changes. The first
 * three run a table of named rows through one loop, so a new case is a new row and a failure
 * prints the row's name. Field results are compared with tolerance because units are converted on
 * the way; conversions between kinds are compared exactly. The tests for unsaved changes begin
 * with equal working and saved copies and alter only the working one.
 */
#include "orvo_ui/src/bridge/editor.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>

namespace orvo_ui::bridge::editor {
namespace {

using orvo_core::HoldStep;
using orvo_core::MarkerStep;
using orvo_core::Program;
using orvo_core::RampStep;
using orvo_core::Step;
using orvo_core::StepBand;
using orvo_core::StepKind;
using orvo_core::TimeUnit;

constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();

// Rate is in °C per minute and duration in minutes whatever unit is given; the unit is stored
// beside them and scales nothing. An empty rate or duration means the step does not set it.
Step heat(double target, std::optional<double> rate, std::optional<double> duration,
          TimeUnit unit = TimeUnit::Minutes, bool notify = false) {
    return Step::heat(RampStep{target, rate, duration, unit, notify});
}

// Unit conversions multiply by 1/60, so stored values may differ from the decimal ones in the last bit.
void expect_near_opt(const std::optional<double>& a, const std::optional<double>& b, const char* what) {
    // The values are dereferenced below, so a mismatch must stop here. ASSERT leaves only this
    // helper; the calling function goes on with its own checks.
    ASSERT_EQ(a.has_value(), b.has_value()) << what;
    if (a) {
        // Allows a difference of a few units in the last place, unlike a plain comparison of the
        // optionals.
        EXPECT_DOUBLE_EQ(*a, *b) << what;
    }
}

// Compares a step member by member, so that only the computed numbers get a tolerance. The kinds
// are asserted first because the pointers taken from the expected step are dereferenced without a
// check of their own.
void expect_near_step(const Step& actual, const Step& expected, const char* what) {
    ASSERT_EQ(actual.kind(), expected.kind()) << what;
    if (const RampStep* r = actual.as_ramp()) {
        const RampStep& e = *expected.as_ramp();
        EXPECT_DOUBLE_EQ(r->target_c, e.target_c) << what;
        expect_near_opt(r->rate_c_per_min, e.rate_c_per_min, what);
        expect_near_opt(r->duration_min, e.duration_min, what);
        EXPECT_EQ(r->time_unit, e.time_unit) << what;
    } else if (const HoldStep* h = actual.as_hold()) {
        EXPECT_DOUBLE_EQ(h->duration_min, expected.as_hold()->duration_min) << what;
        EXPECT_EQ(h->time_unit, expected.as_hold()->time_unit) << what;
    } else {
        // Markers hold no converted numbers, so whole-value equality is right for them.
        EXPECT_EQ(actual, expected) << what;
    }
    EXPECT_EQ(actual.notify(), expected.notify()) << what;
}

TEST(WriteField, ConvertsFromTheUnitShownAndClamps) {
    struct Case {
        const char* what;
        Step before;
        Field field;
        // The unit the value is typed in. It is not written to the step: rows typed in hours or
        // seconds still expect a step stored with minutes.
        TimeUnit unit;
        double value;
        Step after;
    };
    const Step hold = Step::hold(HoldStep{30.0, TimeUnit::Minutes, false});
    // Rates and durations are converted to minutes first and limited afterwards. 1.5 °C/h is 1.5 /
    // 60 = 0.025 °C/min, 0.1 °C/s is 6 °C/min, 2 h are 120 min and 90 s are 1.5 min. The lower
    // limits are therefore the same in each unit: 0.01 °C/min for a rate, 1/60 min for a duration.
    // Setting the rate empties the duration and the other way round. A field the step's kind does
    // not have, or a value that is not finite, leaves the step as it was.
    const Case cases[] = {
        {"target", heat(200, 5.0, {}), Field::Target, TimeUnit::Minutes, 650, heat(650, 5.0, {})},
        {"target below −20", heat(200, 5.0, {}), Field::Target, TimeUnit::Minutes, -50, heat(-20, 5.0, {})},
        {"target above 1400", heat(200, 5.0, {}), Field::Target, TimeUnit::Hours, 2000, heat(1400, 5.0, {})},
        {"rate in hours", heat(200, {}, 20.0), Field::Rate, TimeUnit::Hours, 1.5, heat(200, 0.025, {})},
        {"rate 0 in minutes", heat(200, 5.0, {}), Field::Rate, TimeUnit::Minutes, 0, heat(200, 0.01, {})},
        {"rate 0 in hours", heat(200, 5.0, {}), Field::Rate, TimeUnit::Hours, 0, heat(200, 0.01, {})},
        {"rate in seconds", heat(200, 5.0, {}), Field::Rate, TimeUnit::Seconds, 0.1, heat(200, 6.0, {})},
        {"duration clears rate", heat(200, 5.0, {}), Field::Duration, TimeUnit::Hours, 2, heat(200, {}, 120.0)},
        {"duration 0 is one second", heat(200, 5.0, {}), Field::Duration, TimeUnit::Minutes, 0,
         heat(200, {}, 1.0 / 60.0)},
        {"duration in seconds", heat(200, 5.0, {}), Field::Duration, TimeUnit::Seconds, 90, heat(200, {}, 1.5)},
        {"hold", hold, Field::Hold, TimeUnit::Hours, 1.5, Step::hold(HoldStep{90.0, TimeUnit::Minutes, false})},
        {"hold below a second", hold, Field::Hold, TimeUnit::Seconds, -5,
         Step::hold(HoldStep{1.0 / 60.0, TimeUnit::Minutes, false})},
        {"hold on a ramp", heat(200, 5.0, {}), Field::Hold, TimeUnit::Minutes, 10, heat(200, 5.0, {})},
        {"target on a hold", hold, Field::Target, TimeUnit::Minutes, 10, hold},
        {"rate on a marker", Step::start(), Field::Rate, TimeUnit::Minutes, 10, Step::start()},
        {"nan", heat(200, 5.0, {}), Field::Target, TimeUnit::Minutes, nan, heat(200, 5.0, {})},
        {"inf", heat(200, 5.0, {}), Field::Rate, TimeUnit::Minutes, inf, heat(200, 5.0, {})},
        {"-inf", hold, Field::Hold, TimeUnit::Minutes, -inf, hold},
    };
    for (const Case& c : cases) {
        // write_field changes the step in place, so it works on a copy and the table row stays
        // intact.
        Step step = c.before;
        write_field(step, c.field, c.unit, c.value);
        expect_near_step(step, c.after, c.what);
    }
}

TEST(ConvertStep, KeepsWhatStillFitsTheNewKind) {
    // Neither rate nor duration is set here, so a conversion to heat has to supply a rate; the row
    // expects 5 °C/min.
    const RampStep cool_natural{80.0, std::nullopt, std::nullopt, TimeUnit::Hours, true};
    struct Case {
        const char* what;
        Step old;
        StepKind kind;
        // The temperature in °C that the program has reached when the step begins; it decides
        // whether the old target still fits the new kind.
        double before;
        Step expected;
    };
    // A target is kept if it lies on the right side of the temperature before the step; otherwise
    // it is set 100 °C away, so 1000 gives 900 for cooling and 500 gives 600 for heating. Limits
    // apply: 1350 gives 1400, and cooling from 20 stays at 20. With nan before, the rows expect 80
    // for cooling and 1400 for heating. A rate of 5 °C/min is filled in only if rate and duration
    // are both empty. A ramp's duration does not carry over to a hold, which starts at 30 min,
    // whereas notify does carry over.
    const Case cases[] = {
        {"heat above start to cool", heat(600, 10.0, {}), StepKind::Cool, 20,
         Step::cool(RampStep{20, 10.0, {}, TimeUnit::Minutes, false})},
        {"cool keeps a target below", Step::cool(RampStep{80, {}, 45.0, TimeUnit::Seconds, true}), StepKind::Cool,
         200, Step::cool(RampStep{80, {}, 45.0, TimeUnit::Seconds, true})},
        {"cool from 1000 goes 100 down", heat(1200, 5.0, {}), StepKind::Cool, 1000,
         Step::cool(RampStep{900, 5.0, {}, TimeUnit::Minutes, false})},
        {"cool with nan before", heat(100, 5.0, {}), StepKind::Cool, nan,
         Step::cool(RampStep{80, 5.0, {}, TimeUnit::Minutes, false})},
        {"hold at 1350 to heat", Step::hold(HoldStep{15, TimeUnit::Hours, true}), StepKind::Heat, 1350,
         Step::heat(RampStep{1400, 5.0, {}, TimeUnit::Hours, true})},
        {"automatic heat to heat", heat(300, {}, {}), StepKind::Heat, 20, heat(300, 5.0, {})},
        {"heat at or below start", heat(200, 7.0, {}), StepKind::Heat, 200, heat(300, 7.0, {})},
        {"heat with nan before", heat(200, 7.0, {}), StepKind::Heat, nan, heat(1400, 7.0, {})},
        {"natural cool to heat", Step::cool(cool_natural), StepKind::Heat, 500,
         Step::heat(RampStep{600, 5.0, {}, TimeUnit::Hours, true})},
        {"ramp duration to hold", heat(300, {}, 12.0, TimeUnit::Seconds, true), StepKind::Hold, 20,
         Step::hold(HoldStep{30, TimeUnit::Seconds, true})},
        {"hold to hold", Step::hold(HoldStep{15, TimeUnit::Hours, false}), StepKind::Hold, 20,
         Step::hold(HoldStep{15, TimeUnit::Hours, false})},
        {"start to heat", Step::start(MarkerStep{true, "x"}), StepKind::Heat, 20,
         Step::heat(RampStep{120, 5.0, {}, TimeUnit::Minutes, true})},
        {"end to end", Step::end(MarkerStep{true, "Fertig"}), StepKind::End, 20,
         Step::end(MarkerStep{true, "Fertig"})},
        {"heat to start", heat(200, 5.0, {}, TimeUnit::Minutes, true), StepKind::Start, 20,
         Step::start(MarkerStep{true, std::nullopt})},
    };
    for (const Case& c : cases) {
        // Exact equality works because the expected numbers are copied or are whole degrees and
        // minutes, which a double holds without rounding.
        EXPECT_EQ(convert_step(c.old, c.kind, c.before), c.expected) << c.what;
    }
}

// Builds a band from times in seconds and temperatures in °C; the members not set here keep their
// defaults.
StepBand band(StepKind kind, double t_start, double t_end, double temp_start, double temp_end) {
    StepBand b;
    b.kind = kind;
    b.t_start = t_start;
    b.t_end = t_end;
    b.temp_start = temp_start;
    b.temp_end = temp_end;
    return b;
}

TEST(BandTexts, SummaryAndWarningOfEachKindOfBand) {
    struct Case {
        const char* what;
        StepBand band;
        TimeUnit unit;
        std::string summary;
        std::optional<std::string> warning;
    };
    // 2160 s are 36 min, and 180 °C in 36 min are 5 °C/min; shown in hours the same band reads 0.6
    // h and 300 °C/h. Cooling carries its sign in the difference, while its rate is shown without
    // one. A band of zero length loses duration and rate and gets the warning. The rise of 0.04 °C
    // in 100 min is only 0.0004 °C/min, so the rate is left out, but there is no warning because
    // the band does take time. Markers give an empty summary.
    const Case cases[] = {
        {"heat", band(StepKind::Heat, 0, 2160, 20, 200), TimeUnit::Minutes,
         "20 °C → 200 °C · +180 °C · 36 min · 5 °C/min", std::nullopt},
        {"heat in hours", band(StepKind::Heat, 0, 2160, 20, 200), TimeUnit::Hours,
         "20 °C → 200 °C · +180 °C · 0.6 h · 300 °C/h", std::nullopt},
        {"hold", band(StepKind::Hold, 100, 1900, 200, 200), TimeUnit::Minutes, "hält 200 °C · 30 min",
         std::nullopt},
        {"cool", band(StepKind::Cool, 0, 1440, 200, 80), TimeUnit::Minutes,
         "200 °C → 80 °C · −120 °C · 24 min · 5 °C/min", std::nullopt},
        {"cool without effect", band(StepKind::Cool, 50, 50, 80, 80), TimeUnit::Minutes, "80 °C → 80 °C · +0 °C",
         "Ohne Wirkung: hier sind es nur 80 °C. Ziel tiefer setzen oder Schritt verschieben."},
        {"heat without effect", band(StepKind::Heat, 50, 50, 250, 250), TimeUnit::Seconds,
         "250 °C → 250 °C · +0 °C",
         "Ohne Wirkung: hier sind schon 250 °C erreicht. Ziel höher setzen oder Schritt verschieben."},
        {"rise below 0.001 °C/min", band(StepKind::Heat, 0, 6000, 20, 20.04), TimeUnit::Minutes,
         "20 °C → 20 °C · +0 °C · 100 min", std::nullopt},
        {"start", band(StepKind::Start, 0, 0, 20, 20), TimeUnit::Minutes, "", std::nullopt},
        {"end", band(StepKind::End, 0, 0, 20, 20), TimeUnit::Minutes, "", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(band_summary(c.band, c.unit), c.summary) << c.what;
        EXPECT_EQ(step_warning(c.band), c.warning) << c.what;
    }
}

// The created program already has steps on both sides of the appended ramp: the tests below rely
// on a marker at index 0, the ramp at index 1 and a further step at index 2.
Program two_step_program() {
    Program p = Program::create("Glasur");
    p.append_step(heat(200, 5.0, {}));
    return p;
}

TEST(HasChanges, ComparesTypedNameAndStepsWithTheSavedCopy) {
    // Without a saved copy there is nothing to equal, so even an untouched program with the
    // matching name counts as changed.
    EditorState never_saved{std::nullopt, two_step_program(), std::nullopt, std::nullopt, {}};
    EXPECT_TRUE(never_saved.has_changes("Glasur"));

    const Program saved = two_step_program();
    // Returns a fresh state in which working and saved copy are equal until the given change
    // alters the working copy, so each expectation tests a single difference.
    const auto state_with = [&](auto change) {
        EditorState s{std::nullopt, saved, saved, std::nullopt, {}};
        change(s.program);
        return s;
    };
    EXPECT_FALSE(state_with([](Program&) {}).has_changes("Glasur"));
    // The typed name is compared exactly: a trailing blank or another case is already a change.
    EXPECT_TRUE(state_with([](Program&) {}).has_changes("Glasur "));
    EXPECT_TRUE(state_with([](Program&) {}).has_changes("glasur"));
    // Only the typed name counts, not the one stored in the working copy; ids and times do not count at all.
    EXPECT_FALSE(state_with([](Program& p) {
                     p.name = "Anders";
                     p.touch();
                     p.id = orvo_core::Uuid::new_v4();
                 }).has_changes("Glasur"));
    EXPECT_TRUE(state_with([](Program& p) { p.append_step(Step::hold({})); }).has_changes("Glasur"));
    // Adding a step and removing it again leads back to no changes, so the comparison goes by
    // content and not by whether an edit took place.
    EXPECT_FALSE(state_with([](Program& p) { p.remove_step(p.append_step(Step::hold({}))); }).has_changes("Glasur"));
    // The stored unit counts as a change even though the rate in °C per minute stays the same.
    EXPECT_TRUE(state_with([](Program& p) { p.steps[1].as_ramp()->time_unit = TimeUnit::Hours; })
                    .has_changes("Glasur"));
    EXPECT_TRUE(state_with([](Program& p) { p.steps[1].as_ramp()->rate_c_per_min.reset(); }).has_changes("Glasur"));
    // An empty note is not the same as the note a new program's first marker has.
    EXPECT_TRUE(state_with([](Program& p) { p.steps[0].as_marker()->note = ""; }).has_changes("Glasur"));
    EXPECT_TRUE(state_with([](Program& p) { p.steps[2].set_notify(!p.steps[2].notify()); }).has_changes("Glasur"));

    // A target that is not a number never equals anything, not even an identical copy.
    Program odd = saved;
    odd.steps[1].as_ramp()->target_c = nan;
    EditorState nan_state{std::nullopt, odd, odd, std::nullopt, {}};
    EXPECT_TRUE(nan_state.has_changes("Glasur"));
}

}  // namespace
}  // namespace orvo_ui::bridge::editor
