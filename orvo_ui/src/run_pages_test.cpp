// Firing the sample program and reading its protocols in the real window with the real controller and its own
// 100 ms timer, at simulation speed 100 (ten simulated seconds per tick): the operator's taps go through the
// main menu, the run-select page, the run page with its prompt and buttons, and the two protocol pages; what
// the screens show is checked against the protocol files the runs wrote.
#include <gtest/gtest.h>

#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QStringList>
#include <QTest>
#include <chrono>
#include <date/date.h>
#include <string>
#include <variant>
#include <vector>

#include "orvo_core/src/format.hpp"
#include "orvo_core/src/overloaded.hpp"
#include "orvo_core/src/program.hpp"
#include "orvo_core/src/protocol.hpp"
#include "orvo_core/src/settings.hpp"
#include "orvo_core/src/storage.hpp"
#include "orvo_test_support/src/displays.hpp"
#include "orvo_test_support/src/find_item.hpp"
#include "orvo_test_support/src/window_fixture.hpp"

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
                            .events = {E::Started{start}}};
            for (int i = 1; i <= 120; ++i) {
                run.events.push_back(E::TempSample{start + seconds(30 * i), 20.0 + 5 * i, true});
            }
            run.events.push_back(E::Finished{start + hours(2)});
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
