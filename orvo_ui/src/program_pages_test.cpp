// The program list and the program editor in the real window with the real controller: the operator's taps and
// keys go through the pages' buttons, rows, name field and step panel to the controller, and "Speichern" ends in
// the file.
#include <gtest/gtest.h>

#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QWheelEvent>
#include <algorithm>
#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "orvo_core/src/storage.hpp"
#include "orvo_test_support/src/find_item.hpp"
#include "orvo_test_support/src/window_fixture.hpp"
#include "orvo_ui/src/bridge/controller.hpp"
#include "orvo_ui/src/bridge/editor_controller.hpp"
#include "orvo_ui/src/bridge/lists_controller.hpp"
#include "orvo_ui/ui/text_input_focus.hpp"

namespace orvo_ui::app {
namespace {

using orvo_core::HoldStep;
using orvo_core::MarkerStep;
using orvo_core::RampStep;
using orvo_core::Step;
using orvo_core::TimeUnit;
using orvo_test::find_item;

class ProgramPages : public orvo_test::WindowFixture {
protected:
    // Opens the stored sample on the program edit page.
    void open_sample() {
        g().navigation().navigate(AppPage::Programs);
        tap(item("edit_button"));
        ASSERT_EQ(g().navigation().current_page(), AppPage::ProgramEdit);
        sample_id = g().program_list().programs_rows().at(0).id;
    }
    void select(const char* title) { tap(item("step_title", QString::fromUtf8(title))); }

    // Wheels the step panel until the item lies wholly within its visible part, as the operator scrolls it.
    void reveal(QQuickItem* target) {
        ASSERT_NE(target, nullptr);
        QQuickItem* viewport = item("editor_area");
        ASSERT_NE(viewport, nullptr);
        for (int turn = 0; turn < 40; ++turn) {
            settle();
            const QRectF box = target->mapRectToItem(viewport, QRectF(0, 0, target->width(), target->height()));
            if (box.top() >= 0 && box.bottom() <= viewport->height()) return;
            const QPointF at = viewport->mapToScene(QPointF(viewport->width() / 2, viewport->height() / 2));
            const int notch = box.top() < 0 ? 120 : -120;
            QWheelEvent wheel(at, window()->mapToGlobal(at), QPoint(), QPoint(0, notch), Qt::NoButton, Qt::NoModifier,
                              Qt::NoScrollPhase, false);
            QCoreApplication::sendEvent(window(), &wheel);
        }
        FAIL() << "not scrolled into view: " << target->objectName().toStdString();
    }
    void tap_in_panel(QQuickItem* target) {
        reveal(target);
        tap(target);
    }

    // Taps into the entry, removes its text with the keyboard's backspace and types `text` on the keyboard.
    void retype(QQuickItem* entry, const QString& text) {
        tap_in_panel(entry);
        ASSERT_TRUE(entry->hasActiveFocus());
        QTest::keyClick(window(), Qt::Key_End);
        for (qsizetype n = entry->property("text").toString().size(); n > 0; --n) tap(key(QStringLiteral("⌫")));
        type(text);
    }
    void type(const QString& text) {
        for (const QChar ch : text) tap(ch == u' ' ? item("space_key") : key(QString(ch)));
    }
    QQuickItem* entry_of(const char* field) {
        QQuickItem* host = item(field);
        return host ? find_item(host, "entry") : nullptr;
    }
    bool keyboard_open() { return TextInputFocus::accepts_text(window()->activeFocusItem()); }

    // What the step panel shows, one line per present cell, top down.
    std::vector<std::string> panel() {
        std::vector<std::string> lines;
        QQuickItem* stack = item("editor_stack");
        if (!stack) return lines;
        settle();
        std::vector<QQuickItem*> cells;
        for (QQuickItem* cell : stack->childItems()) {
            if (cell->isVisible()) cells.push_back(cell);
        }
        std::sort(cells.begin(), cells.end(), [](QQuickItem* a, QQuickItem* b) { return a->y() < b->y(); });
        const auto text = [](QQuickItem* host, const char* name, const char* property) {
            QQuickItem* found = find_item(host, name);
            return found ? found->property(property).toString().toStdString() : std::string("?");
        };
        const auto highlighted = [](QQuickItem* host) {
            QQuickItem* segment = find_item(host, "", "selected", QStringLiteral("true"));
            return segment ? segment->objectName().mid(8).toStdString() : std::string("none");
        };
        for (QQuickItem* cell : cells) {
            const QString name = cell->objectName();
            QQuickItem* field = cell->childItems().isEmpty() ? nullptr : cell->childItems().first();
            if (name == QLatin1String("kind_slot")) {
                lines.push_back("kind " + highlighted(cell));
            } else if (name == QLatin1String("ramp_mode_slot") || name == QLatin1String("time_unit_slot")) {
                lines.push_back(text(cell, "caption", "text") + " " + highlighted(cell));
            } else if (name.endsWith(QLatin1String("_slot")) && field && field->property("unit").isValid()) {
                lines.push_back(field->property("label").toString().toStdString() + " " +
                                field->property("value").toString().toStdString() + " " +
                                field->property("unit").toString().toStdString());
            } else if (name == QLatin1String("hold_hint_slot")) {
                lines.push_back(text(cell, "hold_hint", "text"));
            } else if (name == QLatin1String("note_slot")) {
                lines.push_back("Notiz: " + text(cell, "note_entry", "text"));
            } else if (name == QLatin1String("summary_slot") || name == QLatin1String("warning_slot")) {
                lines.push_back(name.left(name.indexOf(u'_')).toStdString() + ": " + text(cell, "box_text", "text"));
            } else if (name == QLatin1String("notify_box")) {
                lines.push_back(cell->property("checked").toBool() ? "[x] " : "[ ] ");
                lines.back() += cell->property("text").toString().toStdString();
            } else {
                lines.push_back("? " + name.toStdString());
            }
        }
        return lines;
    }

    orvo_core::Program stored() {
        auto loaded = orvo_core::ProgramStore::load(orvo_core::programs_dir(data_root()),
                                                    *orvo_core::Uuid::parse(sample_id.toStdString()));
        EXPECT_TRUE(loaded.ok()) << loaded.error().text();
        return loaded.ok() ? loaded.value() : orvo_core::Program{};
    }
    const std::vector<Step>& edited_steps() { return session.controller->editor().state()->program.steps; }

    QString sample_id;
};

TEST_F(ProgramPages, EditingTheSampleThroughTheWindowIsSavedToItsFile) {
    g().navigation().navigate(AppPage::Programs);
    ASSERT_EQ(g().navigation().current_page(), AppPage::Programs);
    ASSERT_NE(item("program_detail_text", QStringLiteral("5 Schritte · Dauer 9:30")), nullptr);
    const QString id = g().program_list().programs_rows().at(0).id;

    tap(item("edit_button"));
    ASSERT_EQ(g().navigation().current_page(), AppPage::ProgramEdit);
    QQuickItem* name_input = item("name_input");
    ASSERT_NE(name_input, nullptr);
    EXPECT_EQ(name_input->property("text").toString(), QStringLiteral("Beispiel Glasur"));

    // Rename on the on-screen keyboard, close it, select the hold step by its row, copy it.
    tap(name_input);
    ASSERT_TRUE(name_input->hasActiveFocus());
    EXPECT_FALSE(g().keyboard().numeric());
    QTest::keyClick(window(), Qt::Key_End);
    tap(item("space_key"));
    tap(key(QStringLiteral("2")));
    EXPECT_EQ(g().program_editor().program_name(), QStringLiteral("Beispiel Glasur 2"));
    tap(key(QStringLiteral("Fertig")));
    ASSERT_FALSE(name_input->hasActiveFocus());
    tap(item("step_title", QStringLiteral("3. Halten")));
    EXPECT_EQ(g().program_editor().selected_index(), 2);
    tap(item("copy_step_button"));
    EXPECT_EQ(g().program_editor().steps_rows().size(), 6u);
    EXPECT_EQ(g().program_editor().selected_index(), 3);

    tap(item("saveProgramButton"));
    EXPECT_EQ(g().navigation().status_message(), QStringLiteral("Gespeichert"));
    auto stored = orvo_core::ProgramStore::load(orvo_core::programs_dir(data_root()),
                                                *orvo_core::Uuid::parse(id.toStdString()));
    ASSERT_TRUE(stored.ok()) << stored.error().text();
    EXPECT_EQ(stored.value().name, "Beispiel Glasur 2");
    ASSERT_EQ(stored.value().steps.size(), 6u);
    EXPECT_EQ(stored.value().steps[3], stored.value().steps[2]);

    // Saved, so "Zurück" leaves without the unsaved-changes dialog, onto the refreshed list.
    tap(item("backButton"));
    EXPECT_FALSE(g().program_editor().unsaved_dialog_open());
    EXPECT_EQ(g().navigation().current_page(), AppPage::Programs);
    EXPECT_NE(item("program_name_text", QStringLiteral("Beispiel Glasur 2")), nullptr);
    EXPECT_NE(item("program_detail_text", QStringLiteral("6 Schritte · Dauer 10:30")), nullptr);
}

TEST_F(ProgramPages, NewProgramAndDeleteReachTheController) {
    g().navigation().navigate(AppPage::Programs);
    tap(item("new_program_button"));
    ASSERT_EQ(g().navigation().current_page(), AppPage::ProgramEdit);
    QQuickItem* name_input = item("name_input");
    ASSERT_NE(name_input, nullptr);
    EXPECT_EQ(name_input->property("text").toString(), QStringLiteral("Neues Programm"));
    EXPECT_EQ(g().program_editor().steps_rows().size(), 2u);

    // Never saved: leaving asks first; discarding returns to the list, which still holds only the sample.
    tap(item("backButton"));
    ASSERT_TRUE(g().program_editor().unsaved_dialog_open());
    emit g().program_editor().unsaved_discard();
    ASSERT_EQ(g().navigation().current_page(), AppPage::Programs);
    ASSERT_EQ(g().program_list().programs_rows().size(), 1u);

    tap(item("delete_button"));
    EXPECT_EQ(g().navigation().status_message(), QStringLiteral("Programm gelöscht"));
    EXPECT_TRUE(g().program_list().programs_rows().empty());
    EXPECT_TRUE(orvo_core::ProgramStore::list(orvo_core::programs_dir(data_root())).value().empty());
}

// The sample and two more programs, and the lists' clock in the test's hand.
class ProgramListTaps : public orvo_test::WindowFixture {
protected:
    void adjust(Prepared&) override {
        for (const char* name : {"Glattbrand", "Schrühbrand"}) {
            ASSERT_TRUE(orvo_core::ProgramStore::save(orvo_core::programs_dir(data_root()),
                                                      orvo_core::Program::create(name)));
        }
    }
    void SetUp() override {
        WindowFixture::SetUp();
        if (session.controller) session.controller->lists().set_clock([this] { return now; });
    }

    // The "Löschen" buttons shown, from the top.
    std::vector<QQuickItem*> delete_buttons() {
        settle();
        std::vector<QQuickItem*> found;
        std::vector<QQuickItem*> stack{window()->contentItem()};
        while (!stack.empty()) {
            QQuickItem* it = stack.back();
            stack.pop_back();
            if (!it->isVisible()) continue;
            if (it->objectName() == QStringLiteral("delete_button")) found.push_back(it);
            for (QQuickItem* child : it->childItems()) stack.push_back(child);
        }
        std::sort(found.begin(), found.end(),
                  [](QQuickItem* a, QQuickItem* b) { return a->mapToScene({}).y() < b->mapToScene({}).y(); });
        return found;
    }
    // The one the operator's finger meets at a point of the window, if any.
    QQuickItem* delete_button_at(QPointF point) {
        for (QQuickItem* button : delete_buttons()) {
            if (button->contains(button->mapFromScene(point))) return button;
        }
        return nullptr;
    }
    std::vector<std::string> stored_names() {
        const auto listed = orvo_core::ProgramStore::list(orvo_core::programs_dir(data_root()));
        std::vector<std::string> names;
        if (!listed) return names;
        for (const auto& program : listed.value()) names.push_back(program.name);
        return names;
    }

    std::chrono::steady_clock::time_point now{};
};

TEST_F(ProgramListTaps, ADoubleTapOnLoeschenDeletesOneProgramAndALaterTapTheNext) {
    tap(item("programsTile"));
    ASSERT_EQ(page(), AppPage::Programs);
    const std::vector<QQuickItem*> shown = delete_buttons();
    ASSERT_EQ(shown.size(), 3u);
    QQuickItem* middle = shown[1];
    const QPointF finger = middle->mapToScene(QPointF(middle->width() / 2, middle->height() / 2));

    // The first touch deletes "Glattbrand" at once; the banner pushes the rows down, which brings another row's
    // "Löschen" under the finger, where the second touch of the double tap lands.
    tap_at(window()->contentItem(), finger);
    ASSERT_NE(delete_button_at(finger), nullptr);
    now += std::chrono::milliseconds(150);
    tap_at(window()->contentItem(), finger);
    EXPECT_EQ(stored_names(), (std::vector<std::string>{"Beispiel Glasur", "Schrühbrand"}));
    EXPECT_EQ(g().program_list().programs_rows().size(), 2u);
    EXPECT_EQ(g().navigation().status_message(), QStringLiteral("Programm gelöscht"));

    // A deliberate tap a moment later deletes at once.
    now += bridge::RepeatGuard::interval;
    tap_at(window()->contentItem(), finger);
    EXPECT_EQ(g().program_list().programs_rows().size(), 1u);
    EXPECT_EQ(stored_names().size(), 1u);
}

using Lines = std::vector<std::string>;

TEST_F(ProgramPages, TheStepPanelShowsEachKindAndRampModeOfTheSampleAndOfANewProgram) {
    open_sample();
    EXPECT_NE(item("step_detail_placeholder", QStringLiteral("Links einen Schritt auswählen.")), nullptr);
    const std::string check = "Vor diesem Schritt bestätigen lassen";
    struct Case {
        const char* row;
        const char* ramp_mode;  // tapped after selecting, when given
        Lines shown;
    };
    const Case cases[] = {
        {"1. Start", nullptr, {"Notiz: Ofen beladen", "[x] " + check}},
        {"2. Heizen", nullptr,
         {"kind heat", "Zieltemperatur 200 °C", "Vorgabe rate", "Rate 60 °C / min", "Zeiteinheit minutes",
          "summary: 20 °C → 200 °C · +180 °C · 3 min · 60 °C/min", "[ ] " + check}},
        {"2. Heizen", "segment_duration",
         {"kind heat", "Zieltemperatur 200 °C", "Vorgabe duration", "Gesamtzeit bis Zieltemperatur 3 min",
          "Zeiteinheit minutes", "summary: 20 °C → 200 °C · +180 °C · 3 min · 60 °C/min", "[ ] " + check}},
        {"2. Heizen", "segment_auto",
         {"kind heat", "Zieltemperatur 200 °C", "Vorgabe auto", "Zeiteinheit minutes",
          "summary: 20 °C → 200 °C · +180 °C · 18 min · 10 °C/min", "[ ] " + check}},
        {"2. Heizen", "segment_rate",
         {"kind heat", "Zieltemperatur 200 °C", "Vorgabe rate", "Rate 10 °C / min", "Zeiteinheit minutes",
          "summary: 20 °C → 200 °C · +180 °C · 18 min · 10 °C/min", "[ ] " + check}},
        {"3. Halten", nullptr,
         {"kind hold", "Gehalten wird die Temperatur, die der Schritt davor erreicht.", "Haltedauer 1 min",
          "Zeiteinheit minutes", "summary: hält 200 °C · 1 min", "[x] " + check}},
        {"4. Abkühlen", nullptr,
         {"kind cool", "Zieltemperatur 80 °C", "Vorgabe auto", "Zeiteinheit minutes",
          "summary: 200 °C → 80 °C · −120 °C · 5.5 min · 21.8 °C/min", "[ ] " + check}},
        {"5. Ende", nullptr, {"Notiz: Fertig", "[x] " + check}},
    };
    for (const Case& c : cases) {
        select(c.row);
        if (c.ramp_mode) tap_in_panel(item(c.ramp_mode));
        EXPECT_EQ(panel(), c.shown) << c.row << " " << (c.ramp_mode ? c.ramp_mode : "");
    }

    // A new program: its start and end steps, and the heating step "Neu" adds.
    tap(item("backButton"));
    tap(item("discardButton"));
    tap(item("new_program_button"));
    ASSERT_EQ(g().navigation().current_page(), AppPage::ProgramEdit);
    select("1. Start");
    EXPECT_EQ(panel(), (Lines{"Notiz: ", "[x] " + check}));
    select("2. Ende");
    EXPECT_EQ(panel(), (Lines{"Notiz: Fertig", "[x] " + check}));
    tap(item("add_step_button"));
    EXPECT_EQ(panel(), (Lines{"kind heat", "Zieltemperatur 120 °C", "Vorgabe rate", "Rate 5 °C / min",
                              "Zeiteinheit minutes", "summary: 20 °C → 120 °C · +100 °C · 20 min · 5 °C/min",
                              "[ ] " + check}));
}

// Every property of the sample's steps changed with the on-screen keyboard, the steppers, the selectors and the
// check box, each value committed by "Fertig" or by tapping elsewhere, and found again in the saved file.
TEST_F(ProgramPages, EveryPropertyOfAStepIsEditedInThePanelAndSaved) {
    open_sample();

    select("2. Heizen");
    retype(entry_of("target_field"), QStringLiteral("250"));
    EXPECT_TRUE(g().keyboard().numeric());
    tap(key(QStringLiteral("Fertig")));
    EXPECT_FALSE(keyboard_open());
    retype(entry_of("rate_field"), QStringLiteral("7,5"));
    // Tapping another unit ends the typing first: 7.5 °C/min, shown in °C per hour.
    tap_in_panel(item("segment_hours"));
    EXPECT_FALSE(keyboard_open());
    tap_in_panel(find_item(item("rate_field"), "plus_button"));
    EXPECT_EQ(panel().at(3), "Rate 460 °C / h");
    tap_in_panel(item("segment_duration"));
    EXPECT_EQ(panel().at(3), "Gesamtzeit bis Zieltemperatur 0.5 h");
    retype(entry_of("duration_field"), QStringLiteral("2"));
    tap(key(QStringLiteral("Fertig")));
    EXPECT_EQ(edited_steps()[1], Step::heat(RampStep{250.0, std::nullopt, 120.0, TimeUnit::Hours, false}));

    select("3. Halten");
    retype(entry_of("hold_field"), QStringLiteral("12,5"));
    tap(key(QStringLiteral("Fertig")));
    tap_in_panel(find_item(item("hold_field"), "minus_button"));
    tap_in_panel(item("segment_seconds"));
    EXPECT_EQ(panel().at(2), "Haltedauer 690 s");

    select("4. Abkühlen");
    tap_in_panel(item("notify_box"));
    tap_in_panel(item("segment_heat"));
    EXPECT_EQ(panel().at(0), "kind heat");

    select("1. Start");
    retype(item("note_entry"), QStringLiteral("ofen voll"));
    EXPECT_FALSE(g().keyboard().numeric());
    // Tapping another step ends the typing first: the note belongs to the start step.
    select("5. Ende");
    QQuickItem* note = item("note_entry");
    tap_in_panel(note);
    QTest::keyClick(window(), Qt::Key_End);
    type(QStringLiteral(" gut"));
    tap(key(QStringLiteral("Fertig")));
    tap_in_panel(item("notify_box"));

    tap(item("saveProgramButton"));
    EXPECT_EQ(g().navigation().status_message(), QStringLiteral("Gespeichert"));
    const std::vector<Step> expected = {
        Step::start(MarkerStep{true, "ofen voll"}),
        Step::heat(RampStep{250.0, std::nullopt, 120.0, TimeUnit::Hours, false}),
        Step::hold(HoldStep{11.5, TimeUnit::Seconds, true}),
        // The cooling step made a heating step, above the 250 °C it starts from, at the default rate.
        Step::heat(RampStep{350.0, 5.0, std::nullopt, TimeUnit::Minutes, true}),
        Step::end(MarkerStep{false, "Fertig gut"}),
    };
    EXPECT_EQ(stored().steps, expected);
}

// Typed text reaches the controller before the tap that changes the selection, the kind or the ramp mode: the
// commit arrives while the panel still shows the step (and mode) it was typed for, so it lands there, and it is
// the only commit; the keyboard closes.
TEST_F(ProgramPages, TypedTextLandsInTheStepItWasTypedForBeforeATapChangesIt) {
    struct Seen {
        int selected;
        QString kind;
        QString mode;
        bool operator==(const Seen&) const = default;
    };
    struct Case {
        const char* what;
        const char* row;
        const char* entry;  // a number field, or the note entry
        const char* typed;
        const char* tap_name;
        const char* tap_title;  // with tap_name "step_title"
        Seen seen;
        int changed;  // the step whose expected value follows
        std::optional<Step> step;
    };
    const Case cases[] = {
        {"rate, then another step", "2. Heizen", "rate_field", "7", "step_title", "4. Abkühlen",
         {1, "heat", "rate"}, 1, Step::heat(RampStep{200.0, 7.0, std::nullopt, TimeUnit::Minutes, false})},
        {"rate, then another ramp mode", "2. Heizen", "rate_field", "7", "segment_duration", nullptr,
         {1, "heat", "rate"}, 1, std::nullopt},
        {"hold, then another kind", "3. Halten", "hold_field", "45", "segment_heat", nullptr, {2, "hold", "auto"},
         2, Step::heat(RampStep{300.0, 5.0, std::nullopt, TimeUnit::Minutes, true})},
        {"note, then another step", "1. Start", "note_entry", "x", "step_title", "2. Heizen", {0, "start", "auto"},
         0, Step::start(MarkerStep{true, "x"})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        open_sample();
        std::vector<Seen> commits;
        const auto seen = [&] {
            const ProgramEditor& ed = g().program_editor();
            commits.push_back({ed.selected_index(), ed.step_kind(), ed.step_ramp_mode()});
        };
        QObject guard;
        QObject::connect(&g().program_editor(), &ProgramEditor::commit_value, &guard, seen);
        QObject::connect(&g().program_editor(), &ProgramEditor::commit_note, &guard, seen);

        select(c.row);
        QQuickItem* entry = std::string_view(c.entry) == "note_entry" ? item("note_entry") : entry_of(c.entry);
        retype(entry, QString::fromUtf8(c.typed));
        QQuickItem* target = c.tap_title ? item(c.tap_name, QString::fromUtf8(c.tap_title)) : item(c.tap_name);
        if (c.tap_title) {
            tap(target);
        } else {
            tap_in_panel(target);
        }
        EXPECT_EQ(commits, (std::vector<Seen>{c.seen}));
        EXPECT_FALSE(keyboard_open());
        const std::vector<Step>& steps = edited_steps();
        if (c.step) {
            EXPECT_EQ(steps.at(static_cast<std::size_t>(c.changed)), *c.step);
        } else {
            // The typed rate gave the step its time: 180 °C at 7 °C/min.
            const RampStep* ramp = steps.at(1).as_ramp();
            ASSERT_NE(ramp, nullptr);
            EXPECT_FALSE(ramp->rate_c_per_min);
            EXPECT_NEAR(ramp->duration_min.value_or(0.0), 180.0 / 7.0, 1e-9);
        }
        // The step selected after the change is as it was.
        if (c.tap_title && std::string_view(c.tap_title) == "4. Abkühlen") {
            EXPECT_EQ(steps.at(3), Step::cool(RampStep{80.0, std::nullopt, std::nullopt, TimeUnit::Minutes, false}));
        }
        if (c.tap_title && std::string_view(c.tap_title) == "2. Heizen") {
            EXPECT_EQ(steps.at(1), Step::heat(RampStep{200.0, 60.0, std::nullopt, TimeUnit::Minutes, false}));
        }
        // Back to the list without saving, so the next case starts from the stored sample.
        tap(item("backButton"));
        tap(item("discardButton"));
        ASSERT_EQ(g().navigation().current_page(), AppPage::Programs);
    }
}

}  // namespace
}  // namespace orvo_ui::app
