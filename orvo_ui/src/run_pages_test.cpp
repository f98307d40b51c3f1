// Firing the sample program and reading its protocols in the real window with the real controller and its own
// 100 ms timer, at simulation speed 100 (ten simulated seconds per tick): the operator's taps go through the
// main menu, the run-select page, the run page with its prompt and buttons, and the two protocol pages; what
// the screens show is checked against the protocol files the runs wrote. A firing whose prompts carry notes
// of any length keeps every button of the run page whole in the window, on the design canvas and on a low
// 800 × 480 one.
#include <gtest/gtest.h>

#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QStringList>
#include <QTest>
#include <algorithm>
#include <chrono>
#include <date/date.h>
#include <filesystem>
#include <ostream>
#include <string>
#include <variant>
#include <vector>

#include "orvo_core/src/format.hpp"
#include "orvo_core/src/overloaded.hpp"
#include "orvo_core/src/program.hpp"
#include "orvo_core/src/protocol.hpp"
#include "orvo_core/src/settings.hpp"
#include "orvo_core/src/storage.hpp"
#include "orvo_test_support/src/file_size_limit.hpp"
#include "orvo_test_support/src/displays.hpp"
#include "orvo_test_support/src/find_item.hpp"
#include "orvo_test_support/src/steps.hpp"
#include "orvo_test_support/src/window_fixture.hpp"
#include "orvo_ui/src/bridge/controller.hpp"
#include "orvo_ui/src/bridge/run_controller.hpp"

namespace orvo_ui::app {
namespace {

using orvo_core::Overloaded;
using orvo_core::ProtocolEvent;
using orvo_core::ProtocolRun;
using orvo_test::find_item;

// Long enough for the slowest stretch of the sample (5½ simulated minutes of cooling, 33 ticks) on a busy
// machine; every wait ends as soon as its condition holds.
constexpr int patience_ms = 20000;

class RunPages : public orvo_test::WindowFixture {
protected:
    void adjust(Prepared& prepared) override { prepared.settings.sim_speed = 100.0; }
    // The run's double-tap guards read the test's clock: a tap counts as hurried or deliberate by the test's
    // word, not by how fast a busy machine gets through it.
    void SetUp() override {
        WindowFixture::SetUp();
        if (session.controller) session.controller->run().set_clock([this] { return now; });
    }
    // A moment passes, so that the next tap is a deliberate one.
    void later() { now += bridge::RepeatGuard::interval; }

    using WindowFixture::tap;
    void tap(const char* name) { tap(item(name)); }

    // Waits, up to the run's patience, until the item shows that text.
    bool shows(const char* name, const QString& text, const char* property = "text") {
        return item(name, property, text, patience_ms) != nullptr;
    }
    QString text_of(const char* name, const char* property = "text") {
        QQuickItem* found = item(name);
        return found ? found->property(property).toString() : QStringLiteral("<%1 missing>").arg(name);
    }
    bool absent(const char* name) {
        QCoreApplication::processEvents();
        return find_item(window()->contentItem(), name) == nullptr;
    }

    // Menu → "Programm ablaufen lassen" → "Start" of the sample.
    void start_sample() {
        tap(item("runTile", "text", QStringLiteral("Programm ablaufen lassen")));
        ASSERT_EQ(page(), AppPage::RunSelect);
        ASSERT_NE(item("program_name_text", "text", QStringLiteral("Beispiel Glasur")), nullptr);
        EXPECT_EQ(text_of("program_detail_text"), QStringLiteral("5 Schritte · Dauer 9:30"));
        tap("start_button");
        ASSERT_EQ(page(), AppPage::Run);
        EXPECT_EQ(text_of("program_name_text"), QStringLiteral("Beispiel Glasur"));
        EXPECT_EQ(text_of("step_text"), QStringLiteral("Schritt 1 von 5: Start"));
        EXPECT_EQ(text_of("state_row", "value"), QStringLiteral("Warte auf Bestätigung"));
        EXPECT_EQ(text_of("ack_message"), QStringLiteral("Start: Ofen beladen"));
        EXPECT_EQ(text_of("heater_text"), QStringLiteral("Heizung aus"));
        EXPECT_TRUE(item("skip_button")->isEnabled());
        EXPECT_TRUE(absent("remaining_row"));
    }

    // Confirms the prompt on screen; the box goes at once.
    void confirm(const QString& prompt) {
        ASSERT_TRUE(shows("ack_message", prompt)) << text_of("ack_message").toStdString();
        EXPECT_EQ(text_of("state_row", "value"), QStringLiteral("Warte auf Bestätigung"));
        later();
        tap("confirm_button");
        EXPECT_TRUE(absent("ack_box"));
    }

    // Every protocol in list order, read whole.
    std::vector<ProtocolRun> protocols() {
        const std::filesystem::path dir = orvo_core::protocols_dir(data_root());
        auto listed = orvo_core::ProtocolStore::list(dir);
        EXPECT_TRUE(listed.ok());
        std::vector<ProtocolRun> runs;
        if (!listed.ok()) return runs;
        for (const orvo_core::ProtocolSummary& summary : listed.value()) {
            auto loaded = orvo_core::ProtocolStore::load(dir, summary.id);
            EXPECT_TRUE(loaded.ok());
            if (loaded.ok()) runs.push_back(std::move(loaded).value());
        }
        return runs;
    }

    std::chrono::steady_clock::time_point now{};
};

QString qs(const std::string& text) { return QString::fromStdString(text); }

// A time of a protocol file as the screens write it, to the second, in UTC.
QString screen_time(orvo_core::UtcTime t, const char* format) {
    return qs(date::format(format, std::chrono::floor<std::chrono::seconds>(t)));
}

// The event part of a detail line, for the kinds a run of the sample records.
QString event_text(const ProtocolEvent& event) {
    using E = ProtocolEvent;
    return std::visit(
        Overloaded{
            [](const E::Started&) { return QStringLiteral("gestartet"); },
            [](const E::StepStarted& e) { return QStringLiteral("Schritt %1: %2").arg(e.step_index).arg(qs(e.step_label)); },
            [](const E::WaitingAck& e) { return QStringLiteral("Bestätigung #%1: %2").arg(e.step_index).arg(qs(e.message)); },
            [](const E::AckConfirmed& e) { return QStringLiteral("bestätigt #%1").arg(e.step_index); },
            [](const E::TempSample& e) {
                return qs(orvo_core::format::temperature(e.temp_c)) + (e.heater_on ? " (Heizung an)" : " (Heizung aus)");
            },
            [](const E::StepFinished& e) { return QStringLiteral("Schritt %1 fertig").arg(e.step_index); },
            [](const E::StepSkipped& e) { return QStringLiteral("Schritt %1 übersprungen").arg(e.step_index); },
            [](const E::Finished&) { return QStringLiteral("fertig"); },
            [](const E::Aborted& e) { return QStringLiteral("abgebrochen: ") + qs(e.reason); },
            [](const E::Error& e) { return QStringLiteral("Fehler: ") + qs(e.message); },
        },
        event.value);
}

TEST_F(RunPages, TwoFiringsOfTheSampleEndInTheProtocolPages) {
    // First firing: confirm the start, heat, confirm the hold, watch the remaining time, skip the hold, stop.
    start_sample();
    confirm(QStringLiteral("Start: Ofen beladen"));
    EXPECT_TRUE(shows("state_row", QStringLiteral("Läuft"), "value"));
    EXPECT_TRUE(shows("step_text", QStringLiteral("Schritt 2 von 5: Heizen")));
    EXPECT_TRUE(shows("heater_text", QStringLiteral("Heizung an")));
    EXPECT_TRUE(absent("remaining_row"));

    confirm(QStringLiteral("Schritt „Halten“ bestätigen"));
    EXPECT_EQ(text_of("step_text"), QStringLiteral("Schritt 3 von 5: Halten"));
    QQuickItem* remaining = item("remaining_row", nullptr, {}, patience_ms);
    ASSERT_NE(remaining, nullptr);
    EXPECT_EQ(remaining->property("label").toString(), QStringLiteral("Schritt"));
    EXPECT_TRUE(remaining->property("value").toString().startsWith(QStringLiteral("Restzeit ")))
        << remaining->property("value").toString().toStdString();

    later();
    tap("skip_button");
    EXPECT_EQ(text_of("step_text"), QStringLiteral("Schritt 4 von 5: Abkühlen"));
    EXPECT_TRUE(absent("remaining_row"));
    EXPECT_TRUE(shows("heater_text", QStringLiteral("Heizung aus")));

    tap("stop_button");
    EXPECT_EQ(page(), AppPage::Run);
    EXPECT_EQ(text_of("state_row", "value"), QStringLiteral("Abgebrochen"));
    QQuickItem* skip = item("skip_button");
    ASSERT_NE(skip, nullptr);
    EXPECT_FALSE(skip->isEnabled());
    tap(skip);
    EXPECT_EQ(g().navigation().status_message(), QString()) << "a disabled button raises nothing";
    EXPECT_EQ(text_of("state_row", "value"), QStringLiteral("Abgebrochen"));
    tap("menu_button");
    ASSERT_EQ(page(), AppPage::Menu);

    // Second firing, through every confirmation to its end, then left through "Zum Menü".
    start_sample();
    confirm(QStringLiteral("Start: Ofen beladen"));
    confirm(QStringLiteral("Schritt „Halten“ bestätigen"));
    confirm(QStringLiteral("Ende: Fertig"));
    EXPECT_TRUE(shows("state_row", QStringLiteral("Fertig"), "value"));
    EXPECT_EQ(text_of("step_text"), QStringLiteral("Schritt 5 von 5: Ende"));
    // The kiln is still warm from the first firing, so this one is shorter than planned.
    EXPECT_NE(text_of("elapsed_row", "value"), QStringLiteral("0:00"));
    EXPECT_EQ(text_of("heater_text"), QStringLiteral("Heizung aus"));
    EXPECT_FALSE(item("skip_button")->isEnabled());
    EXPECT_TRUE(item("stop_button")->isEnabled());
    tap("menu_button");
    ASSERT_EQ(page(), AppPage::Menu);

    // A third, left through "Zum Menü" while it waits: the menu offers a new run again.
    start_sample();
    tap("menu_button");
    ASSERT_EQ(page(), AppPage::Menu);
    EXPECT_NE(item("runTile", "text", QStringLiteral("Programm ablaufen lassen")), nullptr);

    // The protocol list: newest first, each row as its file says.
    const std::vector<ProtocolRun> runs = protocols();
    ASSERT_EQ(runs.size(), 3u);
    tap(item("protocolsTile"));
    ASSERT_EQ(page(), AppPage::Protocols);
    QQuickItem* list = item("protocol_list");
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return list->property("count").toInt() == 3; }, 2000));
    const QString titles[] = {QStringLiteral("Beispiel Glasur — abgebrochen"), QStringLiteral("Beispiel Glasur — fertig"),
                              QStringLiteral("Beispiel Glasur — abgebrochen")};
    std::vector<QQuickItem*> rows;
    for (int i = 0; i < 3; ++i) {
        // The list builds its rows when it lays itself out, which a busy machine may not have done yet.
        QQuickItem* row = nullptr;
        const bool built = QTest::qWaitFor(
            [&] {
                QMetaObject::invokeMethod(list, "forceLayout");
                QMetaObject::invokeMethod(list, "itemAtIndex", Q_RETURN_ARG(QQuickItem*, row), Q_ARG(int, i));
                return row != nullptr;
            },
            2000);
        ASSERT_TRUE(built) << i;
        rows.push_back(row);
        EXPECT_EQ(find_item(row, "protocol_title_text")->property("text").toString(), titles[i]) << i;
        EXPECT_EQ(find_item(row, "protocol_detail_text")->property("text").toString(),
                  screen_time(runs[i].started_at, "%d.%m.%Y %H:%M") +
                      QStringLiteral(" · %1 Ereignisse").arg(runs[i].events.size()))
            << i;
    }
    const auto* last_event = runs[0].events.back().get_if<ProtocolEvent::Aborted>();
    ASSERT_NE(last_event, nullptr);
    EXPECT_EQ(last_event->reason, "Beendet über Menü");
    ASSERT_NE(runs[2].events.back().get_if<ProtocolEvent::Aborted>(), nullptr);
    EXPECT_EQ(runs[2].events.back().get_if<ProtocolEvent::Aborted>()->reason, "Vom Benutzer gestoppt");

    // The finished firing's text, line by line against its file.
    tap(rows[1]);
    ASSERT_EQ(page(), AppPage::ProtocolDetail);
    const ProtocolRun& finished = runs[1];
    ASSERT_TRUE(finished.finished_at.has_value());
    const QStringList lines = text_of("detail_text").split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), static_cast<qsizetype>(5 + finished.events.size()));
    EXPECT_EQ(lines[0], QStringLiteral("Programm: Beispiel Glasur"));
    EXPECT_EQ(lines[1], "Start: " + screen_time(finished.started_at, "%d.%m.%Y %H:%M:%S"));
    EXPECT_EQ(lines[2], "Ende: " + screen_time(*finished.finished_at, "%d.%m.%Y %H:%M:%S"));
    EXPECT_EQ(lines[3], QStringLiteral("Status: fertig"));
    EXPECT_EQ(lines[4], QString());
    for (std::size_t i = 0; i < finished.events.size(); ++i) {
        const ProtocolEvent& event = finished.events[i];
        const QRegularExpression line(
            "^" + QRegularExpression::escape(screen_time(event.at(), "%Y-%m-%d %H:%M:%S")) +
            R"((\.\d{3}|\.\d{6}|\.\d{9})? UTC · )" + QRegularExpression::escape(event_text(event)) + "$");
        EXPECT_TRUE(line.match(lines[static_cast<qsizetype>(5 + i)]).hasMatch())
            << lines[static_cast<qsizetype>(5 + i)].toStdString();
    }
    EXPECT_TRUE(lines.back().endsWith(QStringLiteral(" UTC · fertig"))) << lines.back().toStdString();

    // "Zurück" reads the list anew.
    tap(item("backButton"));
    EXPECT_EQ(page(), AppPage::Protocols);
    EXPECT_NE(item("protocol_title_text", "text", QStringLiteral("Beispiel Glasur — fertig")), nullptr);
}

TEST_F(RunPages, TheBannerSaysWhileTheProtocolCannotBeSavedAndTheRunGoesOn) {
    start_sample();
    confirm(QStringLiteral("Start: Ofen beladen"));
    confirm(QStringLiteral("Schritt „Halten“ bestätigen"));
    const std::filesystem::path dir = orvo_core::protocols_dir(data_root());
    const std::filesystem::path file = std::filesystem::directory_iterator(dir)->path();
    const auto banner = [this] {
        QQuickItem* slot = item("bannerSlot", nullptr, {}, 0);
        QQuickItem* message = slot ? find_item(slot, "message") : nullptr;
        return message ? message->property("text").toString() : QString();
    };
    {
        // The disk is full from here on: the save at the end of the hold fails.
        orvo_test::FileSizeLimit full(std::filesystem::file_size(file));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !banner().isEmpty(); }, patience_ms));
        EXPECT_EQ(banner(), QStringLiteral("Protokoll speichern: IO-Fehler: File too large (os error 27)"));
        EXPECT_EQ(text_of("step_text"), QStringLiteral("Schritt 4 von 5: Abkühlen"));
        EXPECT_EQ(text_of("state_row", "value"), QStringLiteral("Läuft"));
    }
    // Room again: the next save, at the end of the cooling, writes the whole protocol, and the banner goes.
    ASSERT_TRUE(shows("ack_message", QStringLiteral("Ende: Fertig")));
    EXPECT_EQ(banner(), QString());
    EXPECT_EQ(g().navigation().status_message(), QString());
    const std::vector<ProtocolRun> runs = protocols();
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(std::count_if(runs[0].events.begin(), runs[0].events.end(),
                            [](const ProtocolEvent& e) { return e.get_if<ProtocolEvent::StepFinished>() != nullptr; }),
              4);
}

// A program whose start and two holds ask in turn, written into the data directory in place of the sample: each
// answer brings the next prompt, and a skip of the first hold the second one, under the same finger.
class TwoPromptsInARow : public RunPages {
protected:
    void adjust(Prepared& prepared) override {
        RunPages::adjust(prepared);
        const std::filesystem::path dir = orvo_core::programs_dir(data_root());
        for (const auto& entry : std::filesystem::directory_iterator(dir)) std::filesystem::remove(entry.path());
        orvo_core::Program program = orvo_core::Program::create("Zwei Haltestufen");
        program.steps = {orvo_test::start_step(true, "Ofen beladen"),
                         orvo_test::hold(60, orvo_core::TimeUnit::Minutes, true),
                         orvo_test::hold(60, orvo_core::TimeUnit::Minutes, true), orvo_test::end_step(true, "Fertig")};
        ASSERT_TRUE(orvo_core::ProgramStore::save(dir, program));
    }

    void start_program() {
        tap(item("runTile", "text", QStringLiteral("Programm ablaufen lassen")));
        ASSERT_EQ(page(), AppPage::RunSelect);
        tap("start_button");
        ASSERT_EQ(page(), AppPage::Run);
        ASSERT_TRUE(shows("ack_message", QStringLiteral("Start: Ofen beladen")));
    }
    QPointF centre_of(const char* name) {
        QQuickItem* found = item(name);
        return found ? found->mapToScene(QPointF(found->width() / 2, found->height() / 2)) : QPointF(-1, -1);
    }
    // Whether the item is what a finger at that point of the window meets.
    bool under(const char* name, QPointF point) {
        QQuickItem* found = item(name);
        return found && found->contains(found->mapFromScene(point));
    }
    void mouse_tap(QPointF point) { tap_at(window()->contentItem(), point); }
    void finger_tap(QPointF point) {
        settle();
        static QPointingDevice* screen = QTest::createTouchDevice();
        QTest::touchEvent(window(), screen).press(0, point.toPoint());
        QTest::touchEvent(window(), screen).release(0, point.toPoint());
    }
    int count_in_protocol(bool (*is)(const ProtocolEvent&)) {
        const std::vector<ProtocolRun> runs = protocols();
        if (runs.size() != 1) return -1;
        return static_cast<int>(std::count_if(runs[0].events.begin(), runs[0].events.end(), is));
    }
};

TEST_F(TwoPromptsInARow, AHurriedDoubleTapOnBestaetigenOrSchrittUeberspringenActsOnce) {
    using std::chrono::milliseconds;
    start_program();

    // "Bestätigen" twice, 180 ms apart: the first answers the start; the next tick brings the hold's prompt under
    // the finger, where the second lands and is ignored without a word.
    const QPointF on_confirm = centre_of("confirm_button");
    later();
    mouse_tap(on_confirm);
    ASSERT_TRUE(shows("step_text", QStringLiteral("Schritt 2 von 4: Halten")));
    ASSERT_TRUE(shows("state_row", QStringLiteral("Warte auf Bestätigung"), "value"));
    ASSERT_TRUE(under("confirm_button", on_confirm));
    now += milliseconds(180);
    mouse_tap(on_confirm);
    EXPECT_EQ(text_of("state_row", "value"), QStringLiteral("Warte auf Bestätigung"));
    EXPECT_EQ(g().navigation().status_message(), QString());
    // A deliberate tap a moment later confirms at once.
    later();
    mouse_tap(on_confirm);
    EXPECT_EQ(text_of("state_row", "value"), QStringLiteral("Läuft"));
    EXPECT_TRUE(absent("ack_box"));

    // "Schritt überspringen" twice, 51 ms apart: the first skips the running hold into the second, which waits.
    const QPointF on_skip = centre_of("skip_button");
    later();
    mouse_tap(on_skip);
    EXPECT_EQ(text_of("step_text"), QStringLiteral("Schritt 3 von 4: Halten"));
    ASSERT_TRUE(under("skip_button", on_skip));
    now += milliseconds(51);
    mouse_tap(on_skip);
    EXPECT_EQ(text_of("step_text"), QStringLiteral("Schritt 3 von 4: Halten"));
    EXPECT_EQ(text_of("state_row", "value"), QStringLiteral("Warte auf Bestätigung"));

    // The same with a finger, into the end step, which must still wait. (Qt takes a quick second touch for a
    // double tap, which no button answers.)
    later();
    finger_tap(on_skip);
    now += milliseconds(51);
    finger_tap(on_skip);
    EXPECT_EQ(text_of("step_text"), QStringLiteral("Schritt 4 von 4: Ende"));
    EXPECT_EQ(text_of("state_row", "value"), QStringLiteral("Warte auf Bestätigung"));
    EXPECT_EQ(text_of("ack_message"), QStringLiteral("Ende: Fertig"));

    // "Stop" right after a skip is never held back.
    tap("stop_button");
    EXPECT_EQ(text_of("state_row", "value"), QStringLiteral("Abgebrochen"));
    EXPECT_EQ(count_in_protocol([](const ProtocolEvent& e) { return e.get_if<ProtocolEvent::AckConfirmed>() != nullptr; }),
              2);
    EXPECT_EQ(count_in_protocol([](const ProtocolEvent& e) { return e.get_if<ProtocolEvent::StepSkipped>() != nullptr; }),
              2);
}

// A display and the length of the notes of the firing's start and end.
struct LongNote {
    orvo_core::DisplaySettings display;
    std::size_t length;
};

void PrintTo(const LongNote& c, std::ostream* out) {
    *out << c.display.width_px << " × " << c.display.height_px << ", " << c.length << " characters";
}

// Words as an operator types them, cut to `length` characters.
std::string note_of(std::size_t length) {
    const QString words = QStringLiteral("Ofen beladen, Abluftklappe schließen und die Glasurproben ins Spionloch legen. ");
    QString note;
    while (static_cast<std::size_t>(note.size()) < length) note += words;
    return note.left(static_cast<qsizetype>(length)).toStdString();
}

// The program "Lange Notiz": its start and its end ask for confirmation with the long note, a hold of one
// minute between them.
class RunPagesWithLongNotes : public RunPages, public ::testing::WithParamInterface<LongNote> {
protected:
    void adjust(Prepared& prepared) override {
        RunPages::adjust(prepared);
        prepared.settings.display = GetParam().display;
        orvo_core::Program program = orvo_core::Program::create("Lange Notiz");
        program.steps = {orvo_test::start_step(true, note_), orvo_test::hold(1.0), orvo_test::end_step(true, note_)};
        ASSERT_TRUE(orvo_core::ProgramStore::save(orvo_core::programs_dir(data_root()), program).ok());
    }

    // Menu → "Programm ablaufen lassen" → "Start" of "Lange Notiz", up to its first prompt.
    void start_long_notes() {
        tap(item("runTile", "text", QStringLiteral("Programm ablaufen lassen")));
        ASSERT_EQ(page(), AppPage::RunSelect);
        QQuickItem* row = item("program_row", "name", QStringLiteral("Lange Notiz"));
        ASSERT_NE(row, nullptr);
        tap(find_item(row, "start_button"));
        ASSERT_EQ(page(), AppPage::Run);
        ASSERT_TRUE(shows("ack_message", prompt("Start")));
    }

    QString prompt(const char* step) const { return QString::fromUtf8(step) + ": " + QString::fromStdString(note_); }

    // "Bestätigen", "Stop", "Schritt überspringen" and "Zum Menü" each whole inside the window at their full
    // height, and the graph at least at its minimum above them.
    void expect_every_button_whole() {
        settle();
        const QRectF window_rect(0, 0, window()->width(), window()->height());
        for (const char* name : {"confirm_button", "stop_button", "skip_button", "menu_button"}) {
            QQuickItem* button = item(name);
            ASSERT_NE(button, nullptr) << name;
            const QRectF r = button->mapRectToScene(QRectF(0, 0, button->width(), button->height()));
            EXPECT_TRUE(window_rect.contains(r)) << name << " at " << r.y() << " to " << r.bottom() << " of "
                                                 << window_rect.height();
            EXPECT_EQ(button->height(), 58.0) << name;
        }
        QQuickItem* graph = item("graph");
        ASSERT_NE(graph, nullptr);
        EXPECT_GE(graph->height(), 50.0);
    }

    // Taps the button, which ends the firing on the page with its prompt gone, and leaves through "Zum Menü".
    void end_with(const char* button, const QString& state) {
        later();
        tap(button);
        EXPECT_EQ(page(), AppPage::Run);
        EXPECT_TRUE(shows("state_row", state, "value"));
        EXPECT_TRUE(absent("ack_box"));
        tap("menu_button");
        ASSERT_EQ(page(), AppPage::Menu);
    }

    const std::string note_ = note_of(GetParam().length);
};

TEST_P(RunPagesWithLongNotes, EveryButtonStaysWholeInTheWindowAndDoesItsJob) {
    ASSERT_EQ(window()->height(), GetParam().display.height_px);

    // Skipped at its first prompt, confirmed at its last: the firing ends.
    start_long_notes();
    expect_every_button_whole();
    tap("skip_button");
    ASSERT_TRUE(shows("ack_message", prompt("Ende"))) << "the start skipped, the hold run";
    EXPECT_EQ(text_of("step_text"), QStringLiteral("Schritt 3 von 3: Ende"));
    expect_every_button_whole();
    end_with("confirm_button", QStringLiteral("Fertig"));

    // Stopped at its first prompt.
    start_long_notes();
    end_with("stop_button", QStringLiteral("Abgebrochen"));

    // Left at its first prompt.
    start_long_notes();
    tap("menu_button");
    EXPECT_EQ(page(), AppPage::Menu);
    EXPECT_EQ(protocols().size(), 3u);
}

INSTANTIATE_TEST_SUITE_P(Displays, RunPagesWithLongNotes,
                         ::testing::Values(LongNote{{1024, 800}, 200}, LongNote{{1024, 800}, 500},
                                           LongNote{{1024, 800}, 1600}, LongNote{{800, 480}, 200},
                                           LongNote{{800, 480}, 500}, LongNote{{800, 480}, 1600}),
                         [](const auto& info) {
                             return std::to_string(info.param.display.width_px) + "x" +
                                    std::to_string(info.param.display.height_px) + "_note" +
                                    std::to_string(info.param.length);
                         });
// A kiln in daily use on the panel, at the display size of the parameter: more programs and protocols than the
// pages show at once, each protocol longer than its page, so that every list and text can be scrolled.
class FullRunPages : public RunPages, public ::testing::WithParamInterface<orvo_core::DisplaySettings> {
protected:
    void adjust(Prepared& prepared) override {
        RunPages::adjust(prepared);
        prepared.settings.display = GetParam();
        using namespace std::chrono;
        using E = ProtocolEvent;
        for (int n = 1; n <= 30; ++n) {
            const std::string number = (n < 10 ? "0" : "") + std::to_string(n);
            ASSERT_TRUE(orvo_core::ProgramStore::save(orvo_core::programs_dir(data_root()),
                                                      orvo_core::Program::create("Programm " + number)));
            // Older the smaller its number, all of them before today's firings.
            const orvo_core::UtcTime start = orvo_core::now_utc() - hours(24 * (31 - n));
            ProtocolRun run{.id = orvo_core::Uuid::new_v4(),
                            .program_id = orvo_core::Uuid::new_v4(),
                            .program_name = "Langbrand " + number,
                            .started_at = start,
                            .finished_at = start + hours(2),
                            .status = orvo_core::ProtocolStatus::Finished,
                            .events = std::vector<ProtocolEvent>(122, E::Started{start})};
            for (int i = 1; i <= 120; ++i) {
                run.events[static_cast<std::size_t>(i)] = E::TempSample{start + seconds(30 * i), 20.0 + 5 * i, true};
            }
            run.events.back() = E::Finished{start + hours(2)};
            ASSERT_TRUE(orvo_core::ProtocolStore::save(orvo_core::protocols_dir(data_root()), run));
        }
    }

    static double content_y(QQuickItem* flickable) { return flickable->property("contentY").toDouble(); }

    // What the operator can do with a finger on a list or text taller than its area: a long drag over the content
    // pans nothing; the scroll bar's thumb at the right edge, dragged by the finger, scrolls it, and so does the
    // wheel. Back at the top afterwards.
    void scroll_by_finger_and_wheel_only(QQuickItem* area, QQuickItem* flickable) {
        ASSERT_NE(area, nullptr);
        ASSERT_NE(flickable, nullptr);
        ASSERT_GT(flickable->property("contentHeight").toDouble(), flickable->height());
        ASSERT_EQ(content_y(flickable), 0.0);
        touch_drag(area, QPointF(area->width() * 0.4, area->height() * 0.75), QPointF(0, -350));
        EXPECT_EQ(content_y(flickable), 0.0) << "a finger drag on the content";
        touch_drag(area, QPointF(area->width() - 5, 10), QPointF(0, 100));
        EXPECT_GT(content_y(flickable), 50.0) << "the thumb dragged by a finger";
        // A list's top may lie a rounding error off 0, where its row heights add up.
        wheel(area, 200);
        EXPECT_NEAR(content_y(flickable), 0.0, 1e-6);
        wheel(area, -2);
        EXPECT_GT(content_y(flickable), 50.0) << "the wheel";
        wheel(area, 2);
        EXPECT_NEAR(content_y(flickable), 0.0, 1e-6);
    }

    // The delegate of the list that shows `text` in its `name` text.
    QQuickItem* row_showing(const char* name, const QString& text, const char* row_name) {
        QQuickItem* found = item(name, text);
        while (found != nullptr && found->objectName() != QLatin1String(row_name)) found = found->parentItem();
        return found;
    }
};

TEST_P(FullRunPages, AFingerDragPansNoListNorTextAndTapsStillAct) {
    touch_tap(item("runTile"));
    ASSERT_EQ(page(), AppPage::RunSelect);
    QQuickItem* programs = item("program_list");
    ASSERT_NE(programs, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return programs->property("count").toInt() == 31; }, 2000));
    scroll_by_finger_and_wheel_only(item("program_scroller"), programs);
    // "Start" of the sample by finger starts it once: one new protocol, and the run page.
    touch_tap(find_item(row_showing("program_name_text", QStringLiteral("Beispiel Glasur"), "program_row"),
                        "start_button"));
    ASSERT_EQ(page(), AppPage::Run);
    EXPECT_EQ(protocols().size(), 31u);
    touch_tap(item("stop_button"));
    EXPECT_TRUE(shows("state_row", QStringLiteral("Abgebrochen"), "value"));
    touch_tap(item("menu_button"));
    ASSERT_EQ(page(), AppPage::Menu);

    touch_tap(item("protocolsTile"));
    ASSERT_EQ(page(), AppPage::Protocols);
    QQuickItem* list = item("protocol_list");
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return list->property("count").toInt() == 31; }, 2000));
    scroll_by_finger_and_wheel_only(item("protocol_scroller"), list);
    touch_tap(row_showing("protocol_title_text", QStringLiteral("Langbrand 29 — fertig"), "protocol_row"));
    ASSERT_EQ(page(), AppPage::ProtocolDetail);
    EXPECT_TRUE(text_of("detail_text").startsWith(QStringLiteral("Programm: Langbrand 29\n")));

    QQuickItem* text_area = item("detail_scroller");
    ASSERT_NE(text_area, nullptr);
    scroll_by_finger_and_wheel_only(text_area, text_area->property("contentItem").value<QQuickItem*>());
}

INSTANTIATE_TEST_SUITE_P(Displays, FullRunPages, orvo_test::both_displays(), orvo_test::display_name);

}  // namespace
}  // namespace orvo_ui::app
