/*
 * Checks how programs are built, edited and shown, through the public calls of Program and Step.
 * The editing tests build lists of hold steps whose durations serve as labels, insert, remove,
 * duplicate or move one of them, and read the order back as numbers. The rule behind them is that
 * the first and last positions are fixed: edits aimed at them are refused and leave the list
 * alone, and a list of two or more steps takes a new step between them. The remaining tests
 * compare steps by value and pin detail texts, ramp rate limits and key spellings.
 */
#include "orvo_core/src/program.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace orvo_core {
namespace {

// A program whose steps are told apart by the hold duration: hold(n) stands for "step n".
Step hold_n(double n) { return Step::hold(HoldStep{n, TimeUnit::Minutes, false}); }

// The first and last steps are holds here as well, so tests built on this show that the fixed
// positions follow from the index, not from the step kind. program_of(4) carries 0, 1, 2, 3.
Program program_of(std::size_t count) {
    Program p;
    for (std::size_t i = 0; i < count; ++i) p.steps.push_back(hold_n(static_cast<double>(i)));
    return p;
}

// Meant for programs made of hold steps alone, since as_hold() is dereferenced unchecked.
std::vector<double> order(const Program& p) {
    std::vector<double> out;
    for (const Step& s : p.steps) out.push_back(s.as_hold()->duration_min);
    return out;
}

TEST(Program, CreateHasConfirmingStartAndDefaultEnd) {
    const Program p = Program::create("Neues Programm");
    EXPECT_EQ(p.name, "Neues Programm");
    EXPECT_EQ(p.created_at, p.updated_at);
    ASSERT_EQ(p.steps.size(), 2u);
    // A created program has the flag of its start marker set, while default_for(StepKind::Start)
    // in the next test leaves it unset.
    EXPECT_EQ(p.steps[0], Step::start(MarkerStep{true, std::nullopt}));
    EXPECT_EQ(p.steps[1], Step::default_for(StepKind::End));
    EXPECT_NE(Program::create("x").id, p.id);

    Program touched = p;
    touched.touch();
    // Not a strict comparison, because two clock reads in quick succession can give the same time.
    EXPECT_GE(touched.updated_at, p.updated_at);
    EXPECT_EQ(touched.created_at, p.created_at);
}

TEST(Program, DefaultSteps) {
    EXPECT_EQ(Step::default_for(StepKind::Start), Step::start(MarkerStep{false, std::nullopt}));
    EXPECT_EQ(Step::default_for(StepKind::Heat),
              Step::heat(RampStep{200.0, 5.0, std::nullopt, TimeUnit::Minutes, false}));
    EXPECT_EQ(Step::default_for(StepKind::Hold), Step::hold(HoldStep{30.0, TimeUnit::Minutes, false}));
    EXPECT_EQ(Step::default_for(StepKind::Cool),
              Step::cool(RampStep{80.0, std::nullopt, std::nullopt, TimeUnit::Minutes, false}));
    EXPECT_EQ(Step::default_for(StepKind::End), Step::end(MarkerStep{true, std::string("Fertig")}));
    // Heat and cool share the payload type, but the kind tells them apart.
    EXPECT_NE(Step::heat(RampStep{}), Step::cool(RampStep{}));
}

TEST(Program, EqualityTreatsAbsentAndEmptyNoteAndNanAsDifferent) {
    EXPECT_NE(Step::end(MarkerStep{false, std::nullopt}), Step::end(MarkerStep{false, std::string()}));
    // NaN is unequal to itself, and step equality passes that through, so such a step does not
    // even equal itself.
    const Step nan_hold = hold_n(std::numeric_limits<double>::quiet_NaN());
    EXPECT_NE(nan_hold, nan_hold);
}

TEST(Program, InsertPositions) {
    // `after` is ignored in rows with `append` set; `position` is the index where the new step
    // must be found.
    struct Case {
        std::size_t length;
        bool append;  // append_step, else insert_after(after)
        std::size_t after;
        std::size_t position;
    };
    const Case cases[] = {
        {0, true, 0, 0},    // an empty list (possible in a file) just receives the step
        {0, false, 0, 0},
        {0, false, 7, 0},
        {1, true, 0, 1},    // one step: the new step goes behind it
        {1, false, 0, 1},
        {2, true, 0, 1},
        {2, false, 0, 1},
        {2, false, 1, 1},
        {4, true, 0, 3},
        {4, false, 0, 1},
        {4, false, 1, 2},
        {4, false, 2, 3},   // i ≥ length − 2: just before the last step
        {4, false, 3, 3},
        {4, false, 99, 3},
        {4, false, std::numeric_limits<std::size_t>::max(), 3},
    };
    for (const auto& c : cases) {
        Program p = program_of(c.length);
        // No program_of list contains -1, so finding it at pos proves that the new step is there.
        // With 4 steps, after 1 gives 2, and after 99 is pulled back to 3. The largest size_t must
        // give 3 too, although adding 1 to it would wrap to 0.
        const std::size_t pos = c.append ? p.append_step(hold_n(-1)) : p.insert_after(c.after, hold_n(-1));
        EXPECT_EQ(pos, c.position) << c.length << " " << c.append << " " << c.after;
        ASSERT_EQ(p.steps.size(), c.length + 1);
        EXPECT_EQ(p.steps[pos], hold_n(-1));
    }
}

TEST(Program, RemoveDuplicateAndMoveTouchOnlyEditablePositions) {
    // Lists of 0 to 3 steps have at most one editable position; none of these may change anything.
    for (std::size_t length = 0; length <= 3; ++length) {
        // For length 3 these are 0, 2, 3 and 8; index 1, the editable one, is left out. For length
        // 0 the condition keeps length - 1 from wrapping.
        for (std::size_t i : {std::size_t{0}, length > 0 ? length - 1 : 0, length, length + 5}) {
            Program p = program_of(length);
            const auto before = order(p);
            EXPECT_FALSE(p.is_editable(i));
            EXPECT_FALSE(p.remove_step(i));
            EXPECT_FALSE(p.duplicate_step(i));
            EXPECT_FALSE(p.move_step(i, true));
            EXPECT_FALSE(p.move_step(i, false));
            EXPECT_EQ(order(p), before) << length << " " << i;
        }
    }

    Program p = program_of(5);  // 0 1 2 3 4; editable 1..3
    EXPECT_FALSE(p.move_step(1, false));  // would land on the start position
    EXPECT_FALSE(p.move_step(3, true));   // would land on the end position
    // A move swaps the step with its neighbour, towards the end for true, and returns the new
    // position. Each check below starts from the order the previous one left.
    EXPECT_EQ(p.move_step(1, true), 2u);
    EXPECT_EQ(order(p), (std::vector<double>{0, 2, 1, 3, 4}));
    EXPECT_EQ(p.move_step(3, false), 2u);
    EXPECT_EQ(order(p), (std::vector<double>{0, 2, 3, 1, 4}));
    // The copy goes directly behind its original, here from 3 to 4, still in front of the last
    // step.
    EXPECT_EQ(p.duplicate_step(3), 4u);
    EXPECT_EQ(order(p), (std::vector<double>{0, 2, 3, 1, 1, 4}));
    EXPECT_TRUE(p.remove_step(1));
    EXPECT_EQ(order(p), (std::vector<double>{0, 3, 1, 1, 4}));
}

TEST(Program, DuplicateCopiesMarkerNoteIndependently) {
    Program p;
    // Position 1 is the single editable one of three, so an end marker stands in the middle here.
    p.steps = {Step::start(), Step::end(MarkerStep{true, std::string("Ofen öffnen")}), Step::end()};
    ASSERT_EQ(p.duplicate_step(1), 2u);
    EXPECT_EQ(p.steps[2], p.steps[1]);
    p.steps[1].as_marker()->note = "geändert";
    EXPECT_EQ(p.steps[2].as_marker()->note, "Ofen öffnen");
}

TEST(Program, StepDetails) {
    struct Case {
        Step step;
        const char* text;
    };
    // Durations and rates are held in minutes and converted for the text alone: 2 °C/min reads 120
    // °C/h, 120 minutes read 2 h, 1.5 minutes read 90 s. A note keeps its outer blanks, but one of
    // nothing but white space gives no text.
    const Case cases[] = {
        {Step::end(MarkerStep{true, std::string("Fertig")}), "· Fertig"},
        {Step::end(MarkerStep{true, std::string(" Ofen ")}), "·  Ofen "},
        {Step::end(MarkerStep{true, std::string("  ")}), ""},
        {Step::end(MarkerStep{true, std::string("\u00a0\u3000\t")}), ""},  // Unicode white space only
        {Step::start(MarkerStep{true, std::nullopt}), ""},
        {Step::heat(RampStep{200, 5.0, std::nullopt, TimeUnit::Minutes, false}), "→ 200 °C @ 5 °C/min"},
        {Step::heat(RampStep{1000, 2.0, 30.0, TimeUnit::Hours, false}), "→ 1000 °C @ 120 °C/h"},  // rate wins
        {Step::heat(RampStep{600, std::nullopt, 120.0, TimeUnit::Hours, false}), "→ 600 °C in 2 h"},
        {Step::cool(RampStep{80, std::nullopt, std::nullopt, TimeUnit::Minutes, false}), "→ 80 °C"},
        {Step::hold(HoldStep{90, TimeUnit::Hours, false}), "1.5 h"},
        {Step::hold(HoldStep{1.5, TimeUnit::Seconds, false}), "90 s"},
        {Step::hold(HoldStep{30, TimeUnit::Minutes, false}), "30 min"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.step.details(), c.text);
}

TEST(Program, RampRate) {
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    // The argument is the temperature difference. A duration that is zero, negative or NaN gives
    // the upper limit 6000; 3 degrees in 600 minutes would be 0.005 and is raised to the lower
    // limit 0.01; signs are dropped, so -50 in 10 minutes gives 5.
    EXPECT_EQ(Ramp::duration(0).rate_c_per_min(100), 6000);
    EXPECT_EQ(Ramp::duration(-3).rate_c_per_min(100), 6000);
    EXPECT_EQ(Ramp::duration(nan).rate_c_per_min(100), 6000);
    EXPECT_EQ(Ramp::duration(600).rate_c_per_min(3), 0.01);
    EXPECT_EQ(Ramp::duration(10).rate_c_per_min(-50), 5);
    EXPECT_EQ(Ramp::rate(-5).rate_c_per_min(100), 5);
    EXPECT_EQ(Ramp::rate(1e9).rate_c_per_min(100), 6000);
    // A NaN rate is passed on, unlike a NaN duration.
    EXPECT_TRUE(std::isnan(Ramp::rate(nan).rate_c_per_min(100)));

    // With both a rate and a duration given the rate wins; with neither there is no ramp.
    EXPECT_EQ(Ramp::from_step(RampStep{80, 2.0, 5.0, TimeUnit::Minutes, false}), Ramp::rate(2.0));
    EXPECT_EQ(Ramp::from_step(RampStep{80, std::nullopt, 5.0, TimeUnit::Minutes, false}), Ramp::duration(5.0));
    EXPECT_EQ(Ramp::from_step(RampStep{80, std::nullopt, std::nullopt, TimeUnit::Minutes, false}), std::nullopt);
}

TEST(Program, KeysAreExact) {
    EXPECT_EQ(step_kind_from_key("cool"), StepKind::Cool);
    EXPECT_EQ(step_kind_from_key("Heat"), std::nullopt);
    EXPECT_EQ(step_kind_from_key(" heat"), std::nullopt);
    EXPECT_EQ(time_unit_from_key("hours"), TimeUnit::Hours);
    EXPECT_EQ(time_unit_from_key("minute"), std::nullopt);
    for (StepKind k : {StepKind::Start, StepKind::Heat, StepKind::Hold, StepKind::Cool, StepKind::End}) {
        EXPECT_EQ(step_kind_from_key(step_kind_key(k)), k);
    }
    EXPECT_EQ(step_kind_label(StepKind::Cool), "Abkühlen");
}

}  // namespace
}  // namespace orvo_core
