/*
 * Plays firing runs through the page's own signals and checks the run view, the runner's state and
 * the protocol files written to disk. RunFixture saves a sample program, installs the controller
 * and supplies the clock of the double-tap guards, so time between taps passes when a test moves
 * it, while simulated time comes from controller ticks. Saves are made to fail by limiting the
 * file size for the length of a block, after which later saves can succeed again.
 */
#include "orvo_ui/src/bridge/run_controller.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <vector>

#include "orvo_core/src/program_json.hpp"
#include "orvo_core/src/protocol_json.hpp"
#include "orvo_core/src/sample_program.hpp"
#include "orvo_core/src/storage.hpp"
#include "orvo_test_support/src/bytes.hpp"
#include "orvo_test_support/src/controller_fixture.hpp"
#include "orvo_test_support/src/file_size_limit.hpp"
#include "orvo_test_support/src/steps.hpp"
#include "orvo_ui/src/bridge/controller.hpp"

namespace orvo_ui::bridge {
namespace {

namespace fs = std::filesystem;
using orvo_core::ProtocolEvent;
using orvo_core::ProtocolRun;
using orvo_core::RunnerState;
using orvo_test::ControllerFixture;
using orvo_test::FileSizeLimit;
using orvo_test::read_bytes;

// The sample saved, the controller installed, and the run's clock in the test's hand.
struct RunFixture : ControllerFixture {
    // id is made from sample, so sample has to stay declared first.
    orvo_core::Program sample = orvo_core::sample_program();
    QString id = QString::fromStdString(sample.id.to_string());
    std::chrono::steady_clock::time_point now{};

    // The clock is replaced after install but before a run starts, so prompts are stamped with
    // test time. The lambda holds this and reads now at each call, so the fixture must stay where
    // it was built.
    explicit RunFixture(orvo_core::AppSettings settings = {}) : ControllerFixture(std::move(settings)) {
        EXPECT_TRUE(orvo_core::ProgramStore::save(programs(), sample));
        controller->install();
        controller->run().set_clock([this] { return now; });
    }

    // The operator's deliberate taps, each a moment after whatever came before.
    void confirm() {
        // Moving by exactly the interval suffices, because the guard allows a tap once 600 ms have
        // passed; whatever armed either guard lies no later than the old now.
        now += RepeatGuard::interval;
        emit run().confirm_ack();
    }
    void skip() {
        now += RepeatGuard::interval;
        emit run().skip();
    }

    RunView& run() { return g().run_view(); }
    const orvo_core::ProgramRunner& runner() { return controller->run().runner(); }
    QString message() { return g().navigation().status_message(); }

    void ticks(int n) {
        for (int i = 0; i < n; ++i) {
            controller->tick();
        }
    }
    // Ticks until the runner waits for a confirmation or has stopped; at most `limit` ticks.
    void tick_until_not_running(int limit = 10000) {
        // The limit keeps a run that does not come to a stop from looping here without end.
        for (int i = 0; i < limit && runner().state() == RunnerState::Running; ++i) {
            controller->tick();
        }
    }
    // The newest protocol, read whole.
    ProtocolRun protocol() {
        auto listed = orvo_core::ProtocolStore::list(protocols());
        // EXPECT rather than ASSERT, which needs a function returning void, and this one returns
        // the protocol.
        EXPECT_TRUE(listed);
        EXPECT_FALSE(listed.value().empty());
        auto loaded = orvo_core::ProtocolStore::load(protocols(), listed.value().front().id);
        EXPECT_TRUE(loaded);
        return loaded.value();
    }
};

template <class T>
std::size_t count_of(const ProtocolRun& run) {
    std::size_t n = 0;
    for (const ProtocolEvent& e : run.events) {
        n += e.get_if<T>() != nullptr;
    }
    return n;
}

TEST(RunControl, SampleRunThroughConfirmationTicksSkipStopAndFinish) {
    RunFixture f;
    // A marker: a start that cleared or replaced the banner would show in the check of the message
    // below.
    f.g().navigation().set_status_message("Hinweis");
    emit f.g().program_list().start(f.id);

    // The start step asks for confirmation; the page changes without clearing the banner.
    EXPECT_EQ(f.g().navigation().current_page(), AppPage::Run);
    EXPECT_EQ(f.message(), "Hinweis");
    EXPECT_EQ(f.run().program_name(), "Beispiel Glasur");
    EXPECT_EQ(f.run().step_text(), "Schritt 1 von 5: Start");
    EXPECT_EQ(f.run().state_text(), "Warte auf Bestätigung");
    EXPECT_TRUE(f.run().waiting_ack());
    EXPECT_TRUE(f.run().running());
    EXPECT_TRUE(f.run().can_skip());
    EXPECT_EQ(f.run().ack_message(), "Start: Ofen beladen");
    EXPECT_EQ(f.run().temperature_text(), "20 °C");
    EXPECT_EQ(f.run().remaining_text(), "");

    // Waiting: ticks do not advance the simulation.
    f.ticks(5);
    EXPECT_EQ(f.runner().elapsed_s(), 0.0);
    EXPECT_EQ(f.run().elapsed_text(), "0:00");

    f.confirm();
    EXPECT_EQ(f.run().state_text(), "Läuft");
    EXPECT_FALSE(f.run().waiting_ack());
    EXPECT_EQ(f.run().ack_message(), "");

    // Speed 10: every tick is one simulated second. Heating 20 → 200 °C at 60 °C/min takes three minutes.
    f.ticks(10);
    EXPECT_NEAR(f.runner().elapsed_s(), 10.0, 1e-9);
    EXPECT_EQ(f.run().step_text(), "Schritt 2 von 5: Heizen");
    EXPECT_TRUE(f.run().heater_on());
    f.tick_until_not_running();
    EXPECT_EQ(f.run().step_text(), "Schritt 3 von 5: Halten");
    EXPECT_EQ(f.run().state_text(), "Warte auf Bestätigung");
    EXPECT_EQ(f.run().ack_message(), "Schritt „Halten“ bestätigen");
    // Time moves in whole ticks of one second, so the end of the heating is met to within a tick
    // or so, hence the tolerance.
    EXPECT_NEAR(f.runner().elapsed_s(), 180.0, 2.0);

    // The hold runs one minute; the run view counts down.
    f.confirm();
    f.ticks(15);
    EXPECT_EQ(f.run().remaining_text(), "Restzeit 0:45");

    // The helper moves the clock 600 ms past the last confirmation; without that the guard would
    // swallow the skip.
    f.skip();
    EXPECT_EQ(f.run().step_text(), "Schritt 4 von 5: Abkühlen");
    EXPECT_EQ(f.run().remaining_text(), "");
    EXPECT_FALSE(f.run().heater_on());
    // Brings the total to about 180 + 15 + 40 = 235 simulated seconds, so samples fall at 30, 60
    // and so on to 210, seven in number; 240 is not reached.
    f.ticks(40);

    emit f.run().abort();
    EXPECT_EQ(f.run().state_text(), "Abgebrochen");
    EXPECT_FALSE(f.run().running());
    EXPECT_FALSE(f.run().can_skip());
    EXPECT_EQ(f.g().navigation().current_page(), AppPage::Run);
    ASSERT_EQ(f.g().protocol_view().protocols_rows().size(), 1u);
    EXPECT_EQ(f.g().protocol_view().protocols_rows()[0].title, "Beispiel Glasur — abgebrochen");

    const ProtocolRun run = f.protocol();
    EXPECT_EQ(run.status, orvo_core::ProtocolStatus::Aborted);
    EXPECT_EQ(run.program_id, f.sample.id);
    EXPECT_TRUE(run.finished_at.has_value());
    ASSERT_FALSE(run.events.empty());
    EXPECT_NE(run.events.front().get_if<ProtocolEvent::Started>(), nullptr);
    ASSERT_NE(run.events.back().get_if<ProtocolEvent::Aborted>(), nullptr);
    EXPECT_EQ(run.events.back().get_if<ProtocolEvent::Aborted>()->reason, "Vom Benutzer gestoppt");
    // The start step and the hold each asked and were confirmed; the cooling was stopped before a
    // further question.
    EXPECT_EQ(count_of<ProtocolEvent::WaitingAck>(run), 2u);
    EXPECT_EQ(count_of<ProtocolEvent::AckConfirmed>(run), 2u);
    EXPECT_EQ(count_of<ProtocolEvent::StepSkipped>(run), 1u);
    // 3 min of heating, 15 s of holding and 40 s of cooling: a sample every 30 simulated seconds.
    EXPECT_EQ(count_of<ProtocolEvent::TempSample>(run), 7u);

    // Stopping again and leaving through the menu write nothing more to the ended protocol.
    const std::string file = read_bytes(f.protocols() / (run.id.to_string() + ".json"));
    emit f.run().abort();
    f.g().navigation().set_status_message("Hinweis");
    emit f.run().finish();
    EXPECT_EQ(read_bytes(f.protocols() / (run.id.to_string() + ".json")), file);
    EXPECT_EQ(f.runner().state(), RunnerState::Ready);
    EXPECT_EQ(f.g().navigation().current_page(), AppPage::Menu);
    EXPECT_EQ(f.message(), "");
    EXPECT_EQ(f.run().state_text(), "Bereit");
    EXPECT_EQ(f.run().program_name(), "");
}

TEST(RunControl, LeavingAnActiveRunThroughTheMenuEndsItAndANewStartBeginsAfresh) {
    RunFixture f;
    emit f.g().program_list().start(f.id);
    f.confirm();
    f.ticks(3);
    emit f.run().finish();
    EXPECT_EQ(f.runner().state(), RunnerState::Ready);
    EXPECT_EQ(f.g().navigation().current_page(), AppPage::Menu);
    EXPECT_EQ(f.message(), "");
    // Read now, while it is the only protocol: the helper loads the newest, and the starts below
    // add more.
    const ProtocolRun first = f.protocol();
    EXPECT_EQ(first.status, orvo_core::ProtocolStatus::Aborted);
    ASSERT_NE(first.events.back().get_if<ProtocolEvent::Aborted>(), nullptr);
    EXPECT_EQ(first.events.back().get_if<ProtocolEvent::Aborted>()->reason, "Beendet über Menü");

    // After a stopped run a start resets the runner and opens a second protocol.
    emit f.g().program_list().start(f.id);
    // The first run ended through the menu, which resets the runner itself; this one is left
    // stopped, so the next start has to reset.
    emit f.run().abort();
    emit f.g().program_list().start(f.id);
    EXPECT_EQ(f.run().state_text(), "Warte auf Bestätigung");
    EXPECT_EQ(f.run().elapsed_text(), "0:00");
    // Three files: the run left through the menu, the stopped one and the one now waiting.
    EXPECT_EQ(std::distance(fs::directory_iterator(f.protocols()), fs::directory_iterator()), 3);
}

TEST(RunControl, TimeStepFollowsTheSimulationSpeed) {
    // Pairs of speed and expected time step: above 1 the step is a tenth of the speed, so 35 gives
    // 3.5; 1, 0.5 and NaN give the lowest step of 0.1.
    const std::pair<double, double> cases[] = {{10.0, 1.0}, {100.0, 10.0}, {35.0, 3.5}, {1.0, 0.1}, {0.5, 0.1},
                                               {std::nan(""), 0.1}};
    for (const auto& [speed, dt] : cases) {
        orvo_core::AppSettings settings;
        settings.sim_speed = speed;
        RunFixture f(settings);
        emit f.g().program_list().start(f.id);
        f.confirm();
        f.controller->tick();
        EXPECT_DOUBLE_EQ(f.runner().elapsed_s(), dt) << speed;
    }
}

TEST(RunControl, RunViewIsRefreshedWhileStoppedOnlyOnTheRunPage) {
    RunFixture f;
    emit f.g().program_list().start(f.id);
    emit f.run().abort();
    // A text the controller does not produce: it survives exactly when the tick leaves the view
    // alone.
    f.run().set_state_text("x");
    f.controller->tick();
    EXPECT_EQ(f.run().state_text(), "Abgebrochen");

    f.g().navigation().set_current_page(AppPage::Menu);
    f.run().set_state_text("x");
    f.controller->tick();
    EXPECT_EQ(f.run().state_text(), "x");
}

TEST(RunControl, RefusalsBecomeStatusMessages) {
    RunFixture f;
    // Well formed but saved nowhere, so it passes parsing and fails at loading, unlike the text
    // used first.
    const orvo_core::Uuid missing = orvo_core::Uuid::new_v4();

    // Not an id at all: nothing happens.
    f.g().navigation().set_status_message("Hinweis");
    emit f.g().program_list().start("../settings");
    EXPECT_EQ(f.message(), "Hinweis");
    EXPECT_EQ(f.g().navigation().current_page(), AppPage::Menu);

    emit f.g().program_list().start(QString::fromStdString(missing.to_string()));
    EXPECT_EQ(f.message(), QString::fromStdString("Start: Programm nicht gefunden: " + missing.to_string()));

    // Nothing has run yet, so the guard is unarmed and the runner itself refuses; the status names
    // the operation in front of the runner's own text.
    f.skip();
    EXPECT_EQ(f.message(), "Überspringen: Überspringen nur während Running oder WaitingAck möglich");

    // Stop while ready: nothing is written, the view is refreshed all the same.
    f.run().set_state_text("x");
    emit f.run().abort();
    EXPECT_EQ(f.run().state_text(), "Bereit");
    EXPECT_TRUE(fs::is_empty(f.protocols()));

    // An invalid program is refused by validation.
    orvo_core::Program empty = orvo_core::Program::create("Leer");
    empty.steps.clear();
    const std::string empty_text = orvo_core::program_to_json(empty);
    // Written as plain bytes around ProgramStore::save, so the refusal seen is that of the start.
    orvo_test::write_bytes(f.programs() / (empty.id.to_string() + ".json"), empty_text);
    emit f.g().program_list().start(QString::fromStdString(empty.id.to_string()));
    EXPECT_TRUE(f.message().startsWith("Start: Validierung: ")) << f.message().toStdString();
    EXPECT_EQ(f.g().navigation().current_page(), AppPage::Menu);

    // Upper-case ids name the same file.
    emit f.g().program_list().start(f.id.toUpper());
    EXPECT_EQ(f.g().navigation().current_page(), AppPage::Run);

    f.confirm();
    // The first confirmation is taken. The second comes 600 ms later and passes both guards, so it
    // reaches a runner already Running and is refused rather than ignored.
    f.confirm();
    EXPECT_EQ(f.message(), "Bestätigung: Runner ist nicht im Zustand WaitingAck");

    // Moved off the run page so that a page change by the refused start would show. The run must
    // also survive: start_run skips the reset while one is active.
    f.g().navigation().set_current_page(AppPage::RunSelect);
    emit f.g().program_list().start(f.id);
    EXPECT_EQ(f.message(), "Start: Runner läuft bereits");
    EXPECT_EQ(f.g().navigation().current_page(), AppPage::RunSelect);
    EXPECT_EQ(f.runner().state(), RunnerState::Running);
}

TEST(RunControl, StopWhoseProtocolCannotBeSavedStillStopsAndSaysSo) {
    RunFixture f;
    emit f.g().program_list().start(f.id);
    const fs::path file = f.protocols() / (f.protocol().id.to_string() + ".json");
    const std::string before = read_bytes(file);
    {
        // The file may grow no further than it is; the protocol with the stop added is longer, so
        // this save fails. The limit ends with the block, before the file is read back.
        FileSizeLimit limit(before.size());
        emit f.run().abort();
    }
    EXPECT_EQ(f.runner().state(), RunnerState::Aborted);
    EXPECT_EQ(f.run().state_text(), "Abgebrochen");
    EXPECT_EQ(f.message(), "Stopp: Speicher: IO-Fehler: File too large (os error 27)");
    EXPECT_EQ(read_bytes(file), before);
}

TEST(RunControl, LeavingThroughTheMenuWhenTheProtocolCannotBeSavedShowsTheFailureOnTheMenu) {
    RunFixture f;
    emit f.g().program_list().start(f.id);
    const fs::path file = f.protocols() / (f.protocol().id.to_string() + ".json");
    {
        FileSizeLimit limit(read_bytes(file).size());
        emit f.run().finish();
    }
    // The runner is reset although the stop's save failed; the loss is told on the menu instead of
    // keeping the operator on the run page.
    EXPECT_EQ(f.runner().state(), RunnerState::Ready);
    EXPECT_EQ(f.g().navigation().current_page(), AppPage::Menu);
    EXPECT_EQ(f.message(), "Stopp: Speicher: IO-Fehler: File too large (os error 27)");
}

TEST(RunControl, StartWhoseFirstStepCannotBeSavedShowsTheRunThatIsGoing) {
    RunFixture f;
    // Room for the new protocol's first file, not for the one with the first step in it.
    const orvo_core::ProtocolLog fresh = orvo_core::ProtocolLog::start(f.sample.id, f.sample.name);
    // Size of a like protocol, as the run makes its own; 20 spare bytes let its first save
    // through, while the step's event needs more.
    const std::size_t first_size = orvo_core::protocol_to_json(fresh.run()).size();
    {
        FileSizeLimit limit(first_size + 20);
        emit f.g().program_list().start(f.id);
    }
    EXPECT_EQ(f.runner().state(), RunnerState::WaitingAck);
    EXPECT_EQ(f.g().navigation().current_page(), AppPage::Run);
    EXPECT_EQ(f.run().state_text(), "Warte auf Bestätigung");
    EXPECT_EQ(f.message(), "Start: Speicher: IO-Fehler: File too large (os error 27)");
}

// Taps at milliseconds since the start of a program whose start and two holds each ask, then the end.
TEST(RunControl, SkipsAndConfirmationsWithinTheGuardOfTheLastOneOrOfTheirPromptAreIgnored) {
    enum class Do { Confirm, Skip, Tick, Stop, Menu };
    struct Tap {
        Do what;
        int at_ms;
    };
    struct Case {
        const char* name;
        std::vector<Tap> taps;
        std::size_t step;
        RunnerState state;
        const char* message = "Hinweis";
    };
    using enum Do;
    // Ignored taps leave step, state and message alone. In the refused case the confirmation at
    // 600 is taken, the one at 1200 reaches a running runner and is refused without arming the
    // guard, so the skip at 1201 counts from 600 and is taken. A confirmed start step stays at
    // index 0 until a tick ends it, which is why index 0 with Running is expected.
    const Case cases[] = {
        {"confirm 599 ms after the prompt came with the start", {{Confirm, 599}}, 0, RunnerState::WaitingAck},
        {"confirm 600 ms after it", {{Confirm, 600}}, 0, RunnerState::Running},
        // The middle one falls within the guard of the first, the last counts from the first, not the middle.
        {"three skips 599 and 1 ms apart", {{Skip, 0}, {Skip, 599}, {Skip, 600}}, 2, RunnerState::WaitingAck},
        {"skip 599 ms after a confirmation", {{Confirm, 600}, {Skip, 1199}}, 0, RunnerState::Running},
        {"skip 600 ms after a confirmation", {{Confirm, 600}, {Skip, 1200}}, 1, RunnerState::WaitingAck},
        {"confirm 599 ms after a skip brought a prompt", {{Skip, 0}, {Confirm, 599}}, 1, RunnerState::WaitingAck},
        {"confirm 600 ms after it", {{Skip, 0}, {Confirm, 600}}, 1, RunnerState::Running},
        {"confirm 599 ms after a tick brought a prompt",
         {{Confirm, 600}, {Tick, 5000}, {Confirm, 5599}},
         1,
         RunnerState::WaitingAck},
        {"confirm 600 ms after it", {{Confirm, 600}, {Tick, 5000}, {Confirm, 5600}}, 1, RunnerState::Running},
        {"a refused confirmation holds nothing back",
         {{Confirm, 600}, {Confirm, 1200}, {Skip, 1201}},
         1,
         RunnerState::WaitingAck,
         "Bestätigung: Runner ist nicht im Zustand WaitingAck"},
        {"stop at once after a skip", {{Skip, 0}, {Stop, 1}}, 1, RunnerState::Aborted},
        {"the menu at once after a confirmation", {{Confirm, 600}, {Menu, 601}}, 0, RunnerState::Ready, ""},
    };
    for (const Case& c : cases) {
        RunFixture f;
        orvo_core::Program program = orvo_core::Program::create("Drei Fragen");
        // The holds last 60 minutes, so a single tick cannot end them; step changes come from the
        // taps or, for the start step, from the tick.
        program.steps = {orvo_test::start_step(true, "Ofen beladen"), orvo_test::hold(60, orvo_core::TimeUnit::Minutes, true),
                         orvo_test::hold(60, orvo_core::TimeUnit::Minutes, true), orvo_test::end_step(true)};
        ASSERT_TRUE(orvo_core::ProgramStore::save(f.programs(), program));
        const auto start = f.now;
        emit f.g().program_list().start(QString::fromStdString(program.id.to_string()));
        // Set after the start, so what the message shows in the end stems from the taps.
        f.g().navigation().set_status_message("Hinweis");
        for (const Tap& tap : c.taps) {
            f.now = start + std::chrono::milliseconds(tap.at_ms);
            switch (tap.what) {
                case Confirm:
                    // Emitted directly: the fixture's confirm would add 600 ms and pass guards the
                    // case means to hit.
                    emit f.run().confirm_ack();
                    break;
                case Skip:
                    emit f.run().skip();
                    break;
                case Tick:
                    f.controller->tick();
                    break;
                case Stop:
                    emit f.run().abort();
                    break;
                case Menu:
                    emit f.run().finish();
                    break;
            }
        }
        EXPECT_EQ(f.runner().step_index(), c.step) << c.name;
        EXPECT_EQ(f.runner().state(), c.state) << c.name;
        EXPECT_EQ(f.message(), c.message) << c.name;
    }
}

TEST(RunControl, AFailedSaveDuringTheRunIsShownUntilALaterSaveSucceeds) {
    RunFixture f;
    emit f.g().program_list().start(f.id);
    f.confirm();
    const fs::path file = f.protocols() / (f.protocol().id.to_string() + ".json");
    // A tick reports the storage error itself; the confirmation's message further down has the
    // runner's "Speicher: " in front of it.
    const std::string full_text = "Protokoll speichern: IO-Fehler: File too large (os error 27)";
    {
        // The save at the end of the start step fails; the run goes on.
        FileSizeLimit full(read_bytes(file).size());
        f.ticks(1);
        EXPECT_EQ(f.message(), QString::fromStdString(full_text));
        EXPECT_EQ(f.runner().state(), RunnerState::Running);
        EXPECT_EQ(f.run().step_text(), "Schritt 2 von 5: Heizen");
        f.ticks(10);
        EXPECT_TRUE(f.run().heater_on());
    }
    // The save at the end of the heating writes the whole protocol, and the banner goes.
    f.tick_until_not_running();
    EXPECT_EQ(f.run().step_text(), "Schritt 3 von 5: Halten");
    EXPECT_EQ(f.message(), "");
    // Two, because the end of the start step, which the failed save kept from the file, is written
    // along with the end of the heating.
    EXPECT_EQ(count_of<ProtocolEvent::StepFinished>(f.protocol()), 2u);

    // A confirmation whose save fails says so too; a later save takes that banner away as well.
    {
        FileSizeLimit full(read_bytes(file).size());
        f.confirm();
        EXPECT_EQ(f.runner().state(), RunnerState::Running);
        EXPECT_EQ(f.message(), "Bestätigung: Speicher: IO-Fehler: File too large (os error 27)");
    }
    // 60 ticks of one second run out the one-minute hold, whose end brings the next successful
    // save.
    f.ticks(60);
    EXPECT_EQ(f.run().step_text(), "Schritt 4 von 5: Abkühlen");
    EXPECT_EQ(f.message(), "");

    // A message that has replaced the banner meanwhile stays.
    {
        FileSizeLimit full(read_bytes(file).size());
        // Cooling ends here with the run waiting at its last step; the skip below finishes it.
        f.tick_until_not_running();
        EXPECT_EQ(f.message(), QString::fromStdString(full_text));
    }
    f.g().navigation().set_status_message("Hinweis");
    // Saves successfully, but the banner's text is no longer the remembered one, so
    // clear_save_failure leaves the new message.
    f.skip();
    EXPECT_EQ(f.runner().state(), RunnerState::Finished);
    EXPECT_EQ(f.message(), "Hinweis");
    EXPECT_EQ(f.protocol().status, orvo_core::ProtocolStatus::Finished);
}

}  // namespace
}  // namespace orvo_ui::bridge
