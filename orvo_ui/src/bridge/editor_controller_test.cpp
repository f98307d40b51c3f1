// The program editor driven as the screens drive it: through the callbacks of ProgramList, ProgramEditor and
// Navigation, reading back what the controller writes into the view-model.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "orvo_core/src/sample_program.hpp"
#include "orvo_core/src/storage.hpp"
#include "orvo_test_support/src/controller_fixture.hpp"
#include "orvo_test_support/src/steps.hpp"
#include "orvo_ui/src/bridge/controller.hpp"
#include "orvo_ui/src/bridge/editor_controller.hpp"

namespace orvo_ui::bridge {
namespace {

using orvo_core::HoldStep;
using orvo_core::MarkerStep;
using orvo_core::Program;
using orvo_core::RampStep;
using orvo_core::Step;
using orvo_core::TimeUnit;

std::string str(const QString& s) { return s.toStdString(); }

using orvo_core::sample_program;
using orvo_test::cool;
using orvo_test::heat;
using orvo_test::hold;

// Builds a program from its inner steps alone. The steps that create() supplies are replaced by
// bare start and end markers, so the first inner step has index 1, which is why many tests select
// 1 or 2.
Program program_of(std::string name, std::vector<Step> inner) {
    Program p = Program::create(std::move(name));
    p.steps.clear();
    p.steps.push_back(Step::start(MarkerStep{false, std::nullopt}));
    for (Step& s : inner) p.steps.push_back(std::move(s));
    p.steps.push_back(Step::end(MarkerStep{false, std::nullopt}));
    return p;
}

// Steps equal up to rounding in the last bits of their numbers (unit factors of 1/60, plan times).
void expect_step_near(const Step& actual, const Step& expected, const char* what) {
    // The kinds must agree before the numbers are compared, because the branches below dereference
    // the expected step as the same kind. A fatal failure leaves only this helper, not the test
    // that called it.
    ASSERT_EQ(actual.kind(), expected.kind()) << what;
    const auto near = [&](const std::optional<double>& a, const std::optional<double>& e) {
        // Both must be set or both empty; otherwise the lambda returns before it dereferences the
        // empty one.
        ASSERT_EQ(a.has_value(), e.has_value()) << what;
        if (a) {
            EXPECT_DOUBLE_EQ(*a, *e) << what;
        }
    };
    if (const RampStep* r = actual.as_ramp()) {
        const RampStep& e = *expected.as_ramp();
        EXPECT_DOUBLE_EQ(r->target_c, e.target_c) << what;
        near(r->rate_c_per_min, e.rate_c_per_min);
        near(r->duration_min, e.duration_min);
        EXPECT_EQ(r->time_unit, e.time_unit) << what;
        EXPECT_EQ(r->notify, e.notify) << what;
    } else if (const HoldStep* h = actual.as_hold()) {
        EXPECT_DOUBLE_EQ(h->duration_min, expected.as_hold()->duration_min) << what;
        EXPECT_EQ(h->time_unit, expected.as_hold()->time_unit) << what;
        EXPECT_EQ(h->notify, expected.as_hold()->notify) << what;
    } else {
        // Markers hold no computed numbers, so they are compared exactly.
        EXPECT_EQ(actual, expected) << what;
    }
}

// The texts of the step panel.
struct Panel {
    // The order of the members is that of the brace lists in the test tables and of panel(), so a
    // new member has to be added in all of them.
    std::string kind, unit;
    bool notify = false;
    std::string note, mode, target, rate, duration, hold, summary, warning;

    bool operator==(const Panel&) const = default;
    // Lets a failed comparison print the panel's texts by name instead of raw bytes.
    friend std::ostream& operator<<(std::ostream& os, const Panel& p) {
        return os << '{' << p.kind << ", " << p.unit << ", " << p.notify << ", \"" << p.note << "\", " << p.mode
                  << ", target \"" << p.target << "\", rate \"" << p.rate << "\", duration \"" << p.duration
                  << "\", hold \"" << p.hold << "\", \"" << p.summary << "\", \"" << p.warning << "\"}";
    }
};

class EditorOps : public ::testing::Test {
protected:
    // Runs before each test body, so that the signals the tests emit reach the controller.
    EditorOps() { controller_->install(); }

    ProgramEditor& ed() { return window_.program_editor(); }
    GraphData& graph() { return window_.graph_data(); }
    Navigation& nav() { return window_.navigation(); }

    std::filesystem::path programs_dir() const { return fixture_.programs(); }

    // The open signal carries only an id, so the program has to be in the store before it is
    // emitted. The last check makes sure that editor() may be dereferenced afterwards.
    void open(const Program& program) {
        ASSERT_TRUE(orvo_core::ProgramStore::save(programs_dir(), program).ok());
        emit window_.program_list().open(QString::fromStdString(program.id.to_string()));
        ASSERT_TRUE(controller_->editor().state().has_value());
    }
    void open_select(const Program& program, int index) {
        open(program);
        emit ed().select_step(index);
    }

    // Valid only while a program is open; tests that end with a closed editor look at state()
    // directly instead.
    const EditorState& editor() { return *controller_->editor().state(); }
    // Needs a selection as well as an open program. at() throws if the index lies outside the
    // steps.
    const Step& selected() { return editor().program.steps.at(*editor().selected); }

    Panel panel() {
        return Panel{str(ed().step_kind()),     str(ed().step_time_unit()), ed().step_notify(),
                     str(ed().step_note()),     str(ed().step_ramp_mode()), str(ed().step_target()),
                     str(ed().step_rate()),     str(ed().step_duration()),  str(ed().step_hold()),
                     str(ed().step_band_summary()), str(ed().step_warning())};
    }

    std::vector<std::string> titles() {
        std::vector<std::string> out;
        for (const StepListItem& row : ed().steps_rows()) out.push_back(str(row.title));
        return out;
    }

    // Marks every number field, so a test can tell whether the editor view was pushed again.
    void mark_fields() {
        // Goes through the setters directly, without a commit, so the step and the remembered
        // texts stay as they are.
        for (auto set : {&ProgramEditor::set_step_target, &ProgramEditor::set_step_rate,
                         &ProgramEditor::set_step_duration, &ProgramEditor::set_step_hold}) {
            (ed().*set)(QStringLiteral("marked"));
        }
    }
    // Looking at the rate field is enough: a push writes it with a selected step and also without
    // one.
    bool pushed() { return ed().step_rate() != QLatin1String("marked"); }

    // Declared before the two references below, which are bound to its members and would otherwise
    // be initialised from an object not yet built.
    orvo_test::ControllerFixture fixture_;
    orvo_test::FakeWindow& window_ = *fixture_.window;
    std::shared_ptr<UiController>& controller_ = fixture_.controller;
};

TEST_F(EditorOps, OpeningTheSampleShowsItsStepListTotalAndNoSelection) {
    open(sample_program());
    EXPECT_EQ(nav().current_page(), AppPage::ProgramEdit);
    EXPECT_EQ(ed().program_name(), QStringLiteral("Beispiel Glasur"));

    // The columns are detail, editable, index, kind, notify and title. The start and end rows are
    // the ones that are not editable, and the title counts from 1 while the index counts from 0.
    const std::vector<StepListItem> expected = {
        {"· Ofen beladen", false, 0, "start", true, "1. Start"},
        {"→ 200 °C @ 60 °C/min", true, 1, "heat", false, "2. Heizen"},
        {"1 min", true, 2, "hold", true, "3. Halten"},
        {"→ 80 °C", true, 3, "cool", false, "4. Abkühlen"},
        {"· Fertig", false, 4, "end", true, "5. Ende"},
    };
    EXPECT_EQ(ed().steps_rows(), expected);
    // 180 s heating, 60 s holding, 300 · ln 3 ≈ 329.6 s natural cooling.
    EXPECT_EQ(ed().total_text(), QStringLiteral("Gesamt 9:30"));
    EXPECT_EQ(ed().selected_index(), -1);
    EXPECT_FALSE(ed().selected_editable());
    EXPECT_EQ(ed().step_ramp_mode(), QStringLiteral("auto"));
    EXPECT_EQ(ed().step_kind(), QString());
    EXPECT_EQ(ed().step_band_summary(), QString());
    EXPECT_EQ(ed().step_warning(), QString());
}

TEST_F(EditorOps, SelectingAStepShowsItsTextsInItsOwnUnit) {
    struct Case {
        int index;
        bool editable;
        Panel panel;
    };
    // Fields that do not apply show defaults: 5 °C/min, 10 min and 30 min. The cool step has no
    // rate of its own, so its summary shows the planned mean: 120 °C in 329.6 s, about 5.49 min,
    // gives 21.8 °C/min.
    const Case cases[] = {
        {0, false, {"start", "minutes", true, "Ofen beladen", "auto", "", "5", "10", "30", "", ""}},
        {1, true,
         {"heat", "minutes", false, "", "rate", "200", "60", "10", "30",
          "20 °C → 200 °C · +180 °C · 3 min · 60 °C/min", ""}},
        {2, true, {"hold", "minutes", true, "", "auto", "", "5", "10", "1", "hält 200 °C · 1 min", ""}},
        {3, true,
         {"cool", "minutes", false, "", "auto", "80", "5", "10", "30",
          "200 °C → 80 °C · −120 °C · 5.5 min · 21.8 °C/min", ""}},
        {4, false, {"end", "minutes", true, "Fertig", "auto", "", "5", "10", "30", "", ""}},
    };
    open(sample_program());
    for (const Case& c : cases) {
        emit ed().select_step(c.index);
        EXPECT_EQ(ed().selected_index(), c.index);
        EXPECT_EQ(ed().selected_editable(), c.editable) << c.index;
        EXPECT_EQ(panel(), c.panel) << c.index;
    }

    // Out of range and −1 clear the selection and the detail texts; the list and the total stay.
    for (int index : {5, -1}) {
        // A step is selected first in each round, so there are texts that the second call has to
        // clear.
        emit ed().select_step(1);
        emit ed().select_step(index);
        EXPECT_EQ(ed().selected_index(), -1) << index;
        EXPECT_FALSE(controller_->editor().state()->selected) << index;
        // The unit and the confirmation flag are left out of the comparison, because a push
        // without a selection does not write them.
        const Panel p = panel();
        EXPECT_EQ((std::vector<std::string>{p.kind, p.note, p.mode, p.target, p.rate, p.duration, p.hold,
                                            p.summary, p.warning}),
                  (std::vector<std::string>{"", "", "auto", "", "", "", "", "", ""}))
            << index;
        EXPECT_EQ(ed().steps_rows().size(), 5u);
        EXPECT_EQ(ed().total_text(), QStringLiteral("Gesamt 9:30"));
    }
}

TEST_F(EditorOps, RampTextsFollowTheTimeUnit) {
    // In seconds 6 °C/min is 0.1 °C/s, and the defaults of 10 and 30 minutes become 600 and 1800.
    // The hold of 90 minutes is there for the opposite direction, where a unit is longer than a
    // minute.
    open_select(program_of("P", {heat(200, 6.0, std::nullopt, TimeUnit::Seconds), hold(90, TimeUnit::Hours)}), 1);
    EXPECT_EQ(ed().step_rate(), QStringLiteral("0.1"));
    EXPECT_EQ(ed().step_duration(), QStringLiteral("600"));
    EXPECT_EQ(ed().step_hold(), QStringLiteral("1800"));
    EXPECT_EQ(ed().step_unit_label(), QStringLiteral("s"));
    emit ed().select_step(2);
    // 90 min / 60 = 1.5 h. The defaults follow the unit of the hold: 5 °C/min is 300 °C/h, and 10
    // min is 0.1667 h, shown rounded as 0.2.
    EXPECT_EQ(ed().step_hold(), QStringLiteral("1.5"));
    EXPECT_EQ(ed().step_rate(), QStringLiteral("300"));
    EXPECT_EQ(ed().step_duration(), QStringLiteral("0.2"));
}

TEST_F(EditorOps, ANewProgramIsAStartAndAnEndStepAndCountsAsChanged) {
    emit window_.program_list().create();
    EXPECT_EQ(nav().current_page(), AppPage::ProgramEdit);
    EXPECT_EQ(ed().program_name(), QStringLiteral("Neues Programm"));
    EXPECT_EQ(titles(), (std::vector<std::string>{"1. Start", "2. Ende"}));
    EXPECT_EQ(ed().total_text(), QStringLiteral("Gesamt 0:00"));
    // No saved copy exists until the first save, and that alone makes the dialog appear below.
    EXPECT_FALSE(editor().saved);

    // Leaving at once asks, because a program never saved always counts as changed.
    emit nav().navigate(AppPage::Menu);
    EXPECT_TRUE(ed().unsaved_dialog_open());
    EXPECT_EQ(nav().current_page(), AppPage::ProgramEdit);
    // The wanted page is kept while the current page stays the editor; the answer to the dialog
    // decides whether it is entered.
    EXPECT_EQ(editor().pending_page, AppPage::Menu);
}

TEST_F(EditorOps, AddStepPlacesAHeatStepAboveThePreviousTemperature) {
    struct Case {
        const char* what;
        Program program;
        int select;
        std::size_t at;
        double target;
    };
    // Each target is the end temperature of the step before the new one plus 100 °C: 80 + 100 =
    // 180 after the cool step and 200 + 100 = 300 after the heat step. 1350 + 100 is cut to 1400.
    // The start step and the empty program both lead to 120.
    const Case cases[] = {
        {"empty program, no selection", program_of("P", {}), -1, 1, 120},
        {"no selection: after the step before the end", sample_program(), -1, 4, 180},
        {"after a heat step ending at 1350 °C", program_of("P", {heat(1350, 100.0)}), 1, 2, 1400},
        {"after a cool step ending at 80 °C", sample_program(), 3, 4, 180},
        {"after the heat step", sample_program(), 1, 2, 300},
        {"end step selected: before the end", sample_program(), 4, 4, 180},
        {"start step selected", sample_program(), 0, 1, 120},
    };
    for (const Case& c : cases) {
        open_select(c.program, c.select);
        // Counted before the step is added, so the check does not depend on the length of the
        // program in the case.
        const std::size_t before = editor().program.steps.size();
        emit ed().add_step();
        ASSERT_EQ(editor().program.steps.size(), before + 1) << c.what;
        EXPECT_EQ(editor().selected, c.at) << c.what;
        EXPECT_EQ(ed().selected_index(), static_cast<int>(c.at)) << c.what;
        // Compares the whole step, so the rate of 5 °C/min, the unit in minutes and the cleared
        // confirmation flag are checked along with the target.
        EXPECT_EQ(selected(), heat(c.target, 5.0)) << c.what;
        // Holds even for the case that selects the end step: nothing may be placed behind it.
        EXPECT_EQ(editor().program.steps.back().kind(), orvo_core::StepKind::End) << c.what;
    }
}

TEST_F(EditorOps, CopyMoveAndDeleteKeepTheSelectionOnTheStep) {
    open_select(sample_program(), 1);
    emit ed().duplicate_step();
    EXPECT_EQ(titles(), (std::vector<std::string>{"1. Start", "2. Heizen", "3. Heizen", "4. Halten", "5. Abkühlen",
                                                  "6. Ende"}));
    // The copy lands behind its original, at index 2, and becomes the selected step.
    EXPECT_EQ(ed().selected_index(), 2);

    emit ed().select_step(4);  // the cool step, last editable one
    emit ed().move_step_down();
    // The cool step already stands directly before the end step, so the move is refused and the
    // index stays 4.
    EXPECT_EQ(ed().selected_index(), 4);
    emit ed().move_step_up();
    EXPECT_EQ(ed().selected_index(), 3);
    // Checks the kinds as well as the index, since a selection that moved alone, without its step,
    // would give the same index.
    EXPECT_EQ(ed().steps_rows()[3].kind, QStringLiteral("cool"));
    EXPECT_EQ(ed().steps_rows()[4].kind, QStringLiteral("hold"));

    emit ed().select_step(1);  // the first editable step cannot move up
    emit ed().move_step_up();
    EXPECT_EQ(ed().selected_index(), 1);
    EXPECT_EQ(ed().steps_rows()[1].kind, QStringLiteral("heat"));

    // Removing keeps the index while an editable step moves into it, and clears it before the end step.
    emit ed().remove_step();
    EXPECT_EQ(ed().selected_index(), 1);
    EXPECT_EQ(titles(), (std::vector<std::string>{"1. Start", "2. Heizen", "3. Abkühlen", "4. Halten", "5. Ende"}));
    // Index 3 is now the hold, the last editable step. Once it is removed the end step takes that
    // index, and so the selection is cleared.
    emit ed().select_step(3);
    emit ed().remove_step();
    EXPECT_EQ(ed().selected_index(), -1);
    EXPECT_EQ(titles(), (std::vector<std::string>{"1. Start", "2. Heizen", "3. Abkühlen", "4. Ende"}));

    // Start and end steps are never copied, moved or removed; the view is pushed all the same.
    for (int index : {0, 3}) {
        emit ed().select_step(index);
        for (auto op : {&ProgramEditor::duplicate_step, &ProgramEditor::remove_step, &ProgramEditor::move_step_up,
                        &ProgramEditor::move_step_down}) {
            // Marked again before each operation, because the push of the one before has
            // overwritten the marks.
            mark_fields();
            emit(ed().*op)();
            EXPECT_TRUE(pushed());
            EXPECT_EQ(ed().selected_index(), index);
            EXPECT_EQ(ed().steps_rows().size(), 4u);
        }
    }
}

TEST_F(EditorOps, ChangingTheKindConvertsTheStep) {
    struct Case {
        const char* what;
        Program program;
        int select;
        const char* key;
        Step expected;
    };
    // A target on the right side of the start temperature is kept; otherwise it moves 100 °C away
    // within the limits. A heat step that begins at 300 °C with target 200 goes to 400, a hold at
    // 200 turned into a cool step goes to 100, and one at 1350 turned into a heat step stops at
    // 1400. The cool step beginning at 20 °C ends up at 20.
    const Case cases[] = {
        {"heat above the start to cool", program_of("P", {heat(600, 10.0)}), 1, "cool", cool(20, 10.0)},
        {"hold at 1350 °C to heat", program_of("P", {heat(1350, 100.0), hold(30, TimeUnit::Hours)}), 2, "heat",
         Step::heat(RampStep{1400, 5.0, std::nullopt, TimeUnit::Hours, false})},
        {"automatic heat to heat", program_of("P", {heat(300, std::nullopt)}), 1, "heat", heat(300, 5.0)},
        {"heat below the start to heat", program_of("P", {heat(300, 5.0), heat(200, 7.0)}), 2, "heat",
         heat(400, 7.0)},
        {"natural cool to heat", sample_program(), 3, "heat", heat(300, 5.0)},
        {"cool with a duration to hold", program_of("P", {heat(300, 5.0), cool(100, std::nullopt, 20.0)}), 2,
         "hold", hold(30)},
        {"hold to cool", sample_program(), 2, "cool",
         Step::cool(RampStep{100, 5.0, std::nullopt, TimeUnit::Minutes, true})},
    };
    for (const Case& c : cases) {
        open_select(c.program, c.select);
        emit ed().set_step_kind(QString::fromUtf8(c.key));
        // The exact comparison also covers what is carried over: the hours of the hold at 1350 °C,
        // the flag of the sample's hold and the rates that were set. The cool step's 20 minutes do
        // not carry over; the hold gets 30.
        EXPECT_EQ(selected(), c.expected) << c.what;
        EXPECT_EQ(ed().step_kind(), QString::fromUtf8(c.key)) << c.what;
    }

    // Refused keys change nothing and push nothing; a marker step is not converted but the view is pushed.
    open_select(sample_program(), 1);
    // "start" and "end" are known keys but not allowed as targets, while "Heat" and the empty text
    // are no keys at all. Both groups must end without a push.
    for (const char* key : {"start", "end", "Heat", ""}) {
        mark_fields();
        emit ed().set_step_kind(QString::fromUtf8(key));
        EXPECT_FALSE(pushed()) << key;
        EXPECT_EQ(selected(), heat(200, 60.0)) << key;
    }
    emit ed().select_step(0);
    mark_fields();
    emit ed().set_step_kind(QStringLiteral("hold"));
    EXPECT_TRUE(pushed());
    EXPECT_EQ(selected().kind(), orvo_core::StepKind::Start);
}

TEST_F(EditorOps, RampsWithoutEffectShowTheirWarning) {
    open_select(program_of("P", {heat(600, 10.0)}), 1);
    emit ed().set_step_kind(QStringLiteral("cool"));
    // The conversion pulled the target to the 20 °C at which the step begins. Without a rise the
    // step takes no time, so the summary leaves out the duration and the rate.
    EXPECT_EQ(ed().step_band_summary(), QStringLiteral("20 °C → 20 °C · +0 °C"));
    EXPECT_EQ(ed().step_warning(),
              QStringLiteral("Ohne Wirkung: hier sind es nur 20 °C. Ziel tiefer setzen oder Schritt verschieben."));

    // The second step wants 300 °C, which the first has already reached, so it is the one with the
    // warning; the first one heats from 20 °C and has none.
    open_select(program_of("P", {heat(300, 5.0), heat(300, 5.0)}), 2);
    EXPECT_EQ(ed().step_warning(),
              QStringLiteral("Ohne Wirkung: hier sind schon 300 °C erreicht. Ziel höher setzen oder Schritt "
                             "verschieben."));
    emit ed().select_step(1);
    EXPECT_EQ(ed().step_warning(), QString());
}

TEST_F(EditorOps, RampModeTakesTheTimeOrMeanRateOfThePlan) {
    struct Case {
        const char* what;
        Program program;
        int select;
        const char* key;
        Step expected;
        const char* mode;
    };
    // The values come from the plan: 180 °C at 60 °C/min is 3 min, 180 °C in 36 min is 5 °C/min,
    // and the natural cooling of 300 · ln 3 seconds is 5 · ln 3 minutes. A heat step to 100 °C
    // that begins at 300 °C takes no time, so it gets the defaults of 5 °C/min or 10 min.
    const Case cases[] = {
        {"rate to duration", sample_program(), 1, "duration", heat(200, std::nullopt, 3.0), "duration"},
        {"duration to rate: 180 °C in 36 min", program_of("P", {heat(200, std::nullopt, 36.0)}), 1, "rate",
         heat(200, 5.0), "rate"},
        {"rate to automatic", sample_program(), 1, "auto", heat(200, std::nullopt), "auto"},
        {"any other key is automatic", sample_program(), 1, "schnell", heat(200, std::nullopt), "auto"},
        {"natural cool to duration", sample_program(), 3, "duration",
         cool(80, std::nullopt, 5.0 * std::log(3.0)), "duration"},
        {"zero-length band to rate", program_of("P", {heat(300, 5.0), heat(100, std::nullopt, 4.0)}), 2, "rate",
         heat(100, 5.0), "rate"},
        {"zero-length band to duration", program_of("P", {heat(300, 5.0), heat(100, 2.0)}), 2, "duration",
         heat(100, std::nullopt, 10.0), "duration"},
    };
    for (const Case& c : cases) {
        open_select(c.program, c.select);
        emit ed().set_ramp_mode(QString::fromUtf8(c.key));
        // Compared with a tolerance, since durations and rates derived from plan times can differ
        // from the expected value in their last bits.
        expect_step_near(selected(), c.expected, c.what);
        EXPECT_EQ(ed().step_ramp_mode(), QString::fromUtf8(c.mode)) << c.what;
    }
    open_select(sample_program(), 1);
    emit ed().set_ramp_mode(QStringLiteral("duration"));
    EXPECT_EQ(ed().step_duration(), QStringLiteral("3"));
    // The old rate of 60 is gone from the step, so the field shows the default of 5 instead.
    EXPECT_EQ(ed().step_rate(), QStringLiteral("5"));

    // A hold has no ramp mode; the view is pushed anyway.
    emit ed().select_step(2);
    mark_fields();
    emit ed().set_ramp_mode(QStringLiteral("rate"));
    EXPECT_TRUE(pushed());
    // The set confirmation flag and the length of one minute show that the hold came through
    // unchanged.
    EXPECT_EQ(selected(), hold(1, TimeUnit::Minutes, true));
}

TEST_F(EditorOps, AFieldThatCommitsWhileTheViewIsWrittenEndsWithTheNewestTexts) {
    // A focused rate field that disappears with the rate mode would commit its typed text from inside the push
    // of the mode change. The step panel ends the typing before it asks for the change, but the controller
    // still has to end with the newest texts when re-entered.
    open_select(sample_program(), 1);
    // Lets the handler commit once only; the repeated push changes the mode again, and the handler
    // must not answer that change too.
    bool committed = false;
    QObject::connect(&ed(), &ProgramEditor::step_ramp_modeChanged, &ed(), [&] {
        if (committed || ed().step_ramp_mode() != QLatin1String("duration")) return;
        committed = true;
        // The push is still running here, so the commit changes the step at once but only requests
        // another pass. The shown rate is already the default "5" of the new mode, so "7" counts
        // as a real entry.
        emit ed().commit_value(QStringLiteral("rate"), QStringLiteral("7"));
    });
    emit ed().set_ramp_mode(QStringLiteral("duration"));
    // Without this check the test would pass for the wrong reason if the signal never came while
    // the mode was "duration".
    ASSERT_TRUE(committed);
    // The typed rate came last, so it clears the 3 minutes that the mode change had just stored.
    EXPECT_EQ(selected(), heat(200, 7.0));
    EXPECT_EQ(ed().step_ramp_mode(), QStringLiteral("rate"));
    EXPECT_EQ(ed().step_rate(), QStringLiteral("7"));
    EXPECT_EQ(ed().step_duration(), QStringLiteral("10"));
    // 180 °C at 7 °C/min takes 25.7 min. The summary is among the last texts written, so it shows
    // that the second pass planned the newest step.
    EXPECT_EQ(ed().step_band_summary(), QStringLiteral("20 °C → 200 °C · +180 °C · 25.7 min · 7 °C/min"));
}

TEST_F(EditorOps, TimeUnitChangesOnlyTheDisplay) {
    open_select(program_of("P", {heat(200, 5.0), hold(90)}), 2);
    emit ed().set_time_unit(QStringLiteral("hours"));
    EXPECT_EQ(ed().step_hold(), QStringLiteral("1.5"));
    EXPECT_EQ(ed().step_time_unit(), QStringLiteral("hours"));
    // The stored length is still 90 minutes; only the unit has changed.
    EXPECT_EQ(selected(), hold(90, TimeUnit::Hours));
    EXPECT_EQ(ed().steps_rows()[2].detail, QStringLiteral("1.5 h"));

    emit ed().select_step(1);
    emit ed().set_time_unit(QStringLiteral("seconds"));
    EXPECT_EQ(ed().step_rate(), QStringLiteral("0.1"));
    // The field shows 5/60 = 0.083 as "0.1", but the stored rate must stay exactly 5.
    EXPECT_EQ(*selected().as_ramp()->rate_c_per_min, 5.0);

    mark_fields();
    // The key has to be the exact "minutes"; a text that merely resembles it changes nothing and
    // causes no push.
    emit ed().set_time_unit(QStringLiteral("Minuten"));
    EXPECT_FALSE(pushed());
    EXPECT_EQ(selected().time_unit(), TimeUnit::Seconds);

    emit ed().select_step(0);
    emit ed().set_time_unit(QStringLiteral("hours"));
    // A start step has no unit to set, and its panel falls back to minutes.
    EXPECT_EQ(ed().step_time_unit(), QStringLiteral("minutes"));
    EXPECT_FALSE(selected().time_unit());
}

TEST_F(EditorOps, TypedNumbersAreParsedConvertedAndClamped) {
    struct Case {
        const char* what;
        Step step;
        const char* field;
        const char* text;
        Step expected;
    };
    // Comma and point both work as the decimal sign: 1.5 °C/h is 0.025 °C/min either way. A rate
    // of 0 rises to the minimum of 0.01, targets stay within -20 and 1400 °C, and 2 h are stored
    // as 120 min. A typed duration clears the rate, and a hold ignores a target.
    const Case cases[] = {
        {"rate 1,5 °C/h", heat(200, 5.0, std::nullopt, TimeUnit::Hours), "rate", "1,5",
         heat(200, 0.025, std::nullopt, TimeUnit::Hours)},
        {"rate 1.5 °C/h", heat(200, 5.0, std::nullopt, TimeUnit::Hours), "rate", "1.5",
         heat(200, 0.025, std::nullopt, TimeUnit::Hours)},
        {"rate 0", heat(200, 5.0), "rate", "0", heat(200, 0.01)},
        {"target −50", heat(200, 5.0), "target", "-50", heat(-20, 5.0)},
        {"target 2000", heat(200, 5.0), "target", "2000", heat(1400, 5.0)},
        {"target with spaces", heat(200, 5.0), "target", " 12 ", heat(12, 5.0)},
        {"duration switches the mode", heat(200, 5.0), "duration", "45", heat(200, std::nullopt, 45.0)},
        {"hold in hours", hold(30, TimeUnit::Hours), "hold", "2", hold(120, TimeUnit::Hours)},
        {"target on a hold", hold(30), "target", "500", hold(30)},
    };
    for (const Case& c : cases) {
        open_select(program_of("P", {c.step}), 1);
        emit ed().commit_value(QString::fromUtf8(c.field), QString::fromUtf8(c.text));
        expect_step_near(selected(), c.expected, c.what);
    }
    open_select(program_of("P", {heat(200, 5.0)}), 1);
    emit ed().commit_value(QStringLiteral("target"), QStringLiteral("2000"));
    // The push after the commit shows the clamped value, so the operator sees what was stored
    // rather than the 2000 typed.
    EXPECT_EQ(ed().step_target(), QStringLiteral("1400"));
}

TEST_F(EditorOps, RefusedNumbersLeaveTheStepAndOnlyUnparsableTextStaysInTheField) {
    open_select(program_of("P", {heat(200, 5.0)}), 1);
    // Unparsable text: nothing stored, nothing pushed, the field keeps what was typed.
    for (const char* text : {"1 000", "1.000,5", "abc", ""}) {
        // Puts the text into the field as typing would, so the check below can tell a field left
        // alone from one written again.
        ed().set_step_target(QString::fromUtf8(text));
        emit ed().commit_value(QStringLiteral("target"), QString::fromUtf8(text));
        EXPECT_EQ(ed().step_target(), QString::fromUtf8(text)) << text;
        EXPECT_EQ(selected(), heat(200, 5.0)) << text;
    }
    // Numbers that are not finite: nothing stored, but the field shows the stored value again.
    for (const char* text : {"nan", "inf", "-Infinity"}) {
        ed().set_step_target(QString::fromUtf8(text));
        emit ed().commit_value(QStringLiteral("target"), QString::fromUtf8(text));
        // These texts do parse, so the commit reaches the push, and the push replaces them with
        // the stored 200.
        EXPECT_EQ(ed().step_target(), QStringLiteral("200")) << text;
        EXPECT_EQ(selected(), heat(200, 5.0)) << text;
    }
    // An unknown field key is ignored without a push.
    mark_fields();
    // Keys are case-sensitive, so "Target" is as unknown as "speed". Both calls return before the
    // push, and the marks survive.
    emit ed().commit_value(QStringLiteral("Target"), QStringLiteral("300"));
    emit ed().adjust_value(QStringLiteral("speed"), 1);
    EXPECT_FALSE(pushed());
    EXPECT_EQ(selected(), heat(200, 5.0));
}

TEST_F(EditorOps, AFieldLeftUneditedDoesNotChangeTheStep) {
    // 5 °C/min in seconds shows as "0.1"; storing that text back would make it 6 °C/min. The duration field of
    // a ramp in rate mode shows its default, which must not switch the mode.
    open_select(program_of("P", {heat(200, 5.0, std::nullopt, TimeUnit::Seconds), hold(30)}), 1);
    // These are the four texts the panel shows for this step in seconds: the rounded rate, the
    // target, and the defaults of 10 and 30 minutes. Committing each of them must count as no
    // entry.
    const std::pair<const char*, const char*> untouched[] = {
        {"rate", "0.1"}, {"duration", "600"}, {"target", "200"}, {"hold", "1800"}};
    for (const auto& [field, text] : untouched) {
        emit ed().commit_value(QString::fromUtf8(field), QString::fromUtf8(text));
        EXPECT_EQ(selected(), heat(200, 5.0, std::nullopt, TimeUnit::Seconds)) << field;
    }
    // A text typed differently is a real entry.
    emit ed().commit_value(QStringLiteral("rate"), QStringLiteral("0,1"));
    // "0,1" is the same number as the shown "0.1" but another text, so it is stored: 0.1 °C/s · 60
    // = 6 °C/min.
    EXPECT_DOUBLE_EQ(*selected().as_ramp()->rate_c_per_min, 6.0);

    // After a change of the selection the comparison is with the new step's texts.
    emit ed().select_step(2);
    // The hold counts in minutes, so its panel shows "10" and "30" where the ramp showed "600" and
    // "1800". Both commits match the new texts and change nothing.
    emit ed().commit_value(QStringLiteral("duration"), QStringLiteral("10"));
    emit ed().commit_value(QStringLiteral("hold"), QStringLiteral("30"));
    EXPECT_EQ(selected(), hold(30));
    // "0.1" was the shown rate of the step selected before. Here it differs from the shown "30",
    // so it is a real entry of 0.1 min, which is 6 s and above the minimum of one second.
    emit ed().commit_value(QStringLiteral("hold"), QStringLiteral("0.1"));
    EXPECT_EQ(selected(), hold(0.1));
}

TEST_F(EditorOps, StepButtonsMoveByTheStepOfTheUnit) {
    struct Case {
        const char* what;
        Step step;
        const char* field;
        int count;
        Step expected;
    };
    // Durations move by 1 min, 0.5 h or 10 s: 1.5 h go to 2 h, which is 120 min, and two touches
    // take 60 s to 80 s. Rates move by 10 °C/h or 0.1 °C/s, so 0.1 °C/s becomes 0.2, which is 12
    // °C/min. The target moves by 5 °C.
    const Case cases[] = {
        {"hold of 1 min down stops at one second", hold(1), "hold", -1, hold(1.0 / 60.0)},
        {"hold in hours up", hold(90, TimeUnit::Hours), "hold", 1, hold(120, TimeUnit::Hours)},
        {"hold in seconds up twice", hold(1, TimeUnit::Seconds), "hold", 2, hold(1 + 20.0 / 60.0, TimeUnit::Seconds)},
        {"target up", heat(200, 5.0), "target", 1, heat(205, 5.0)},
        {"target far down", heat(200, 5.0), "target", -100, heat(-20, 5.0)},
        {"rate in seconds up", heat(200, 6.0, std::nullopt, TimeUnit::Seconds), "rate", 1,
         heat(200, 12.0, std::nullopt, TimeUnit::Seconds)},
        {"rate of a duration ramp starts at 0", heat(200, std::nullopt, 30.0, TimeUnit::Hours), "rate", 1,
         heat(200, 10.0 / 60.0, std::nullopt, TimeUnit::Hours)},
        {"duration of a rate ramp starts at 0", heat(200, 5.0), "duration", 1, heat(200, std::nullopt, 1.0)},
        {"target of a hold", hold(30), "target", 1, hold(30)},
    };
    for (const Case& c : cases) {
        open_select(program_of("P", {c.step}), 1);
        // The count may be large and negative: 200 - 100 · 5 = -300 °C is clamped to -20 °C, and 1
        // min less one minute is held at one second.
        emit ed().adjust_value(QString::fromUtf8(c.field), c.count);
        expect_step_near(selected(), c.expected, c.what);
    }
}

TEST_F(EditorOps, NotifyAndNote) {
    open_select(sample_program(), 4);
    // The end step is selected. It cannot be moved or removed, but its flag can be switched, and
    // the push carries the change into the list row too.
    emit ed().set_notify(false);
    EXPECT_FALSE(ed().step_notify());
    EXPECT_FALSE(ed().steps_rows()[4].notify);

    emit ed().commit_note(QStringLiteral(" Glasur prüfen "));
    // The spaces around the note are kept: blankness is tested on the note, but nothing is
    // trimmed.
    EXPECT_EQ(selected().as_marker()->note, " Glasur prüfen ");
    EXPECT_EQ(ed().step_note(), QStringLiteral(" Glasur prüfen "));
    // The last character is an em space, so the blank test has to know Unicode spaces and not just
    // the ASCII ones.
    emit ed().commit_note(QStringLiteral(" \t\u2003"));
    EXPECT_FALSE(selected().as_marker()->note);
    EXPECT_EQ(ed().steps_rows()[4].detail, QString());

    emit ed().select_step(2);
    emit ed().commit_note(QStringLiteral("x"));
    // A hold has no note to write to, so the commit leaves the step as it was; the flag switched
    // below does apply to it.
    EXPECT_EQ(selected(), hold(1, TimeUnit::Minutes, true));
    emit ed().set_notify(false);
    EXPECT_FALSE(selected().notify());
}

TEST_F(EditorOps, TheSampleGraphShowsThePlannedCurveBandsAndTicks) {
    open(sample_program());
    // The path is drawn in a field 1000 wide and 400 high. Heating ends at x = 1000 · 180 / 569.6
    // = 316.02 and holding at 421.36; 20 °C lies at y = 358.62 and 200 °C at 41.38. The cooling
    // curve is drawn as eight pieces of equal time, each 72.33 wide.
    EXPECT_EQ(graph().planned_path(),
              QStringLiteral("M 0.00 358.62 L 0.00 358.62 L 316.02 41.38 L 421.36 41.38 L 493.69 82.09 L 566.02 117.57"
                             " L 638.35 148.50 L 710.68 175.46 L 783.01 198.96 L 855.34 219.45 L 927.67 237.31"
                             " L 1000.00 252.87 L 1000.00 252.87"));
    // The editor passes neither measured values nor a position in time to the graph, so the actual
    // curve is empty and the cursor is -1.
    EXPECT_EQ(graph().actual_path(), QString());
    EXPECT_EQ(graph().time_caption(), QStringLiteral("Zeit (min)"));
    EXPECT_EQ(graph().cursor(), -1.0f);

    const auto& bands = graph().bands_rows();
    // Five steps give three bands: the start and end steps are not drawn.
    ASSERT_EQ(bands.size(), 3u);
    // 180 s of heating, 60 s of holding and the natural cooling. Band positions and widths are
    // fractions of this sum.
    const double total = 240 + 300 * std::log(3.0);
    const struct {
        const char* kind;
        double start, span;
    } expected_bands[] = {{"heat", 0, 180 / total}, {"hold", 180 / total, 60 / total}, {"cool", 240 / total, 1 - 240 / total}};
    for (std::size_t i = 0; i < bands.size(); ++i) {
        EXPECT_EQ(bands[i].kind, QString::fromUtf8(expected_bands[i].kind));
        // The view holds floats, so the expected value is narrowed to float before the comparison.
        EXPECT_FLOAT_EQ(bands[i].start, static_cast<float>(expected_bands[i].start)) << i;
        EXPECT_FLOAT_EQ(bands[i].span, static_cast<float>(expected_bands[i].span)) << i;
    }

    // Range 20 … 200 °C padded by 8 %: 5.6 … 214.4 °C.
    const std::vector<std::pair<std::string, double>> temp = {
        {"50", (384 - 368 * (50 - 5.6) / 208.8) / 400},
        {"100", (384 - 368 * (100 - 5.6) / 208.8) / 400},
        {"150", (384 - 368 * (150 - 5.6) / 208.8) / 400},
        {"200", (384 - 368 * (200 - 5.6) / 208.8) / 400},
    };
    // Positions are fractions of the height, measured from the top. The 208.8 in the formula is
    // the padded range 214.4 - 5.6, so 50 °C lies at (384 - 368 · 44.4 / 208.8) / 400, about
    // 0.764.
    ASSERT_EQ(graph().temp_ticks_rows().size(), temp.size());
    for (std::size_t i = 0; i < temp.size(); ++i) {
        EXPECT_EQ(str(graph().temp_ticks_rows()[i].label), temp[i].first);
        EXPECT_FLOAT_EQ(graph().temp_ticks_rows()[i].position, static_cast<float>(temp[i].second));
    }
    // Ticks every 100 s, labelled in minutes.
    const std::vector<std::string> labels = {"0", "1.7", "3.3", "5", "6.7", "8.3"};
    // The plan lasts 569.6 s, so ticks at 0, 100 … 500 s fit, six in all. 100 s is labelled 1.7
    // because the caption counts in minutes.
    ASSERT_EQ(graph().time_ticks_rows().size(), labels.size());
    for (std::size_t i = 0; i < labels.size(); ++i) {
        EXPECT_EQ(str(graph().time_ticks_rows()[i].label), labels[i]);
        EXPECT_FLOAT_EQ(graph().time_ticks_rows()[i].position, static_cast<float>(100.0 * i / total));
    }

    // Every change rewrites the graph: as a 30-minute hold at 20 °C the heat step leaves nothing to cool.
    emit ed().select_step(1);
    emit ed().set_step_kind(QStringLiteral("hold"));
    // The converted step holds 20 °C for 30 min. The cool step's target of 80 °C is above that, so
    // it takes no time and has no band.
    ASSERT_EQ(graph().bands_rows().size(), 2u);
    EXPECT_EQ(graph().bands_rows()[0].kind, QStringLiteral("hold"));
    EXPECT_EQ(graph().bands_rows()[1].kind, QStringLiteral("hold"));
    // 30 min of the converted step and 1 min of the sample's own hold.
    EXPECT_EQ(ed().total_text(), QStringLiteral("Gesamt 31:00"));
}

TEST_F(EditorOps, ANewProgramsGraphIsAFlatLineInSeconds) {
    emit window_.program_list().create();
    EXPECT_TRUE(graph().bands_rows().empty());
    // With no duration all the points share x = 0, and 20 °C lies in the middle of the height of
    // 400.
    EXPECT_EQ(graph().planned_path(), QStringLiteral("M 0.00 200.00 L 0.00 200.00 L 0.00 200.00"));
    EXPECT_EQ(graph().time_caption(), QStringLiteral("Zeit (s)"));
    std::vector<std::string> time, temp;
    for (const GraphTick& t : graph().time_ticks_rows()) time.push_back(str(t.label));
    for (const GraphTick& t : graph().temp_ticks_rows()) temp.push_back(str(t.label));
    // A plan of zero length still gets an axis from 0 to 1 s, and below a range around 20 °C, so
    // the scales do not collapse to a single value.
    EXPECT_EQ(time, (std::vector<std::string>{"0", "0.2", "0.4", "0.6", "0.8", "1"}));
    EXPECT_EQ(temp, (std::vector<std::string>{"15", "20", "25"}));
}

// ---- opening, saving, leaving ----

TEST_F(EditorOps, OpeningFailsWithAMessageAndKeepsTheEditor) {
    open(sample_program());
    // Not a UUID, so it is refused before the store is asked.
    emit window_.program_list().open(QStringLiteral("kein-uuid"));
    EXPECT_EQ(nav().status_message(), QStringLiteral("Ungültige Programm-ID"));
    EXPECT_EQ(editor().program.name, "Beispiel Glasur");

    const Program gone = program_of("Weg", {});
    ASSERT_TRUE(orvo_core::ProgramStore::save(programs_dir(), gone).ok());
    // Saving and then deleting the file gives an id that is valid but leads nowhere, which tests
    // the store's own error and not the parsing of the id.
    std::filesystem::remove(programs_dir() / (gone.id.to_string() + ".json"));
    emit window_.program_list().open(QString::fromStdString(gone.id.to_string()));
    // The controller puts "Laden: " in front; the rest is the store's text with the id.
    EXPECT_EQ(str(nav().status_message()), "Laden: Programm nicht gefunden: " + gone.id.to_string());
    EXPECT_EQ(editor().program.name, "Beispiel Glasur");
}

TEST_F(EditorOps, UndoneChangesCountAsUnchanged) {
    open(sample_program());
    ed().set_program_name(QStringLiteral("Anders"));
    // The name field alone is enough to count as a change, even though the working copy still has
    // the old name.
    EXPECT_TRUE(editor().has_changes(str(ed().program_name())));
    ed().set_program_name(QStringLiteral("Beispiel Glasur"));
    emit ed().add_step();
    // add_step selects the new step, so this removes exactly that one, and the steps equal the
    // saved ones again. Changes are found by comparing with the saved copy, not by keeping a
    // record of edits.
    emit ed().remove_step();
    EXPECT_FALSE(editor().has_changes(str(ed().program_name())));

    emit nav().navigate(AppPage::Menu);
    EXPECT_FALSE(ed().unsaved_dialog_open());
    EXPECT_EQ(nav().current_page(), AppPage::Menu);
    // Without changes the navigation goes through at once and closes the editor as well.
    EXPECT_FALSE(controller_->editor().state());
}

TEST_F(EditorOps, SavingWritesTheTypedNameAndANewUpdateTime) {
    const Program original = sample_program();
    open(original);
    // Saved without any change, the program is written again with a new update time. The clock that dates
    // the saves moves one second on at each reading.
    fixture_.editor().set_wall_clock([now = original.updated_at]() mutable { return now += std::chrono::seconds(1); });
    emit ed().save();
    const auto unchanged = orvo_core::ProgramStore::load(programs_dir(), original.id);
    ASSERT_TRUE(unchanged.ok());
    // Strictly later, which the clock set above guarantees: it gives the original time plus one
    // second for this save and plus two for the next.
    EXPECT_GT(unchanged.value().updated_at, original.updated_at);
    EXPECT_EQ(unchanged.value().created_at, original.created_at);

    // The spaces are typed on purpose, since the name has to be stored as it stands and
    // has_changes compares it byte for byte.
    ed().set_program_name(QStringLiteral("  Glasur 2 "));
    emit ed().save();
    EXPECT_EQ(nav().status_message(), QStringLiteral("Gespeichert"));
    EXPECT_EQ(nav().current_page(), AppPage::ProgramEdit);
    const auto stored = orvo_core::ProgramStore::load(programs_dir(), original.id);
    ASSERT_TRUE(stored.ok());
    EXPECT_EQ(stored.value().name, "  Glasur 2 ");
    EXPECT_GT(stored.value().updated_at, original.updated_at);
    EXPECT_EQ(stored.value().steps, original.steps);
    // After a save the editor's saved copy equals the file, update time included, so the next
    // comparison starts from what is really stored.
    EXPECT_EQ(editor().saved, stored.value());
    EXPECT_FALSE(editor().has_changes("  Glasur 2 "));
    ASSERT_FALSE(window_.program_list().programs_rows().empty());
    // The list was refreshed by the save itself; the test does not ask for it.
    EXPECT_EQ(window_.program_list().programs_rows()[0].name, QStringLiteral("  Glasur 2 "));
}

TEST_F(EditorOps, TheUnsavedDialogsThreeAnswers) {
    // A new program has no saved copy, so navigating away from it is sure to open the dialog. Each
    // call also starts from a fresh editor state.
    const auto ask = [&](AppPage target) {
        emit window_.program_list().create();
        emit nav().navigate(target);
        ASSERT_TRUE(ed().unsaved_dialog_open());
    };
    // Counts the directory's entries, so the checks below show whether an answer wrote a file.
    const auto stored_count = [&] {
        return std::distance(std::filesystem::directory_iterator(programs_dir()), std::filesystem::directory_iterator());
    };

    // Continue: the dialog closes, the pending page is forgotten and the next navigation asks again.
    ask(AppPage::Settings);
    emit ed().unsaved_continue();
    EXPECT_FALSE(ed().unsaved_dialog_open());
    // The page has to be forgotten, or a later leave could enter a page the operator has since
    // turned down.
    EXPECT_FALSE(editor().pending_page);
    EXPECT_EQ(nav().current_page(), AppPage::ProgramEdit);
    emit nav().navigate(AppPage::Protocols);
    EXPECT_TRUE(ed().unsaved_dialog_open());
    EXPECT_EQ(editor().pending_page, AppPage::Protocols);

    // Discard: the pending page is entered without saving; the status message stays.
    UiController::set_status(window_, std::string_view("vorher"));
    emit ed().unsaved_discard();
    EXPECT_FALSE(ed().unsaved_dialog_open());
    EXPECT_EQ(nav().current_page(), AppPage::Protocols);
    EXPECT_FALSE(controller_->editor().state());
    // Discarding writes no status of its own, so the earlier message is still there.
    EXPECT_EQ(nav().status_message(), QStringLiteral("vorher"));
    EXPECT_EQ(stored_count(), 0);

    // Save with a blank name fails: the dialog stays open with its pending page and the banner says why.
    ask(AppPage::Menu);
    // A name of spaces is refused by the store's validation, which gives a save that fails without
    // disturbing the disk.
    ed().set_program_name(QStringLiteral("   "));
    emit ed().unsaved_save();
    EXPECT_EQ(nav().status_message(),
              QStringLiteral("Speichern: Validierung fehlgeschlagen: Programmname darf nicht leer sein"));
    EXPECT_TRUE(ed().unsaved_dialog_open());
    EXPECT_EQ(editor().pending_page, AppPage::Menu);
    // The working copy has taken the typed name although nothing was written, while the saved copy
    // is still empty, so the program still counts as changed.
    EXPECT_EQ(editor().program.name, "   ");
    EXPECT_FALSE(editor().saved);
    EXPECT_EQ(stored_count(), 0);

    // Save succeeds: the pending page is entered and the banner shows "Gespeichert".
    ed().set_program_name(QStringLiteral("Raku"));
    // The same dialog is answered a second time: the failed attempt kept the state and the waiting
    // page, so a corrected name is all that is needed.
    emit ed().unsaved_save();
    EXPECT_FALSE(ed().unsaved_dialog_open());
    EXPECT_EQ(nav().current_page(), AppPage::Menu);
    EXPECT_FALSE(controller_->editor().state());
    // The message of the save outlasts the change of page that follows it.
    EXPECT_EQ(nav().status_message(), QStringLiteral("Gespeichert"));
    EXPECT_EQ(stored_count(), 1);
}

}  // namespace
}  // namespace orvo_ui::bridge
