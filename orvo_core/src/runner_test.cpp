/*
 * Drives ProgramRunner with hand-picked time steps and checks its state, events, curve and
 * protocol, both in memory and read back from a temporary directory. Temperatures are often
 * compared exactly, which works because the expected values repeat the runner's arithmetic in the
 * same order. Small helpers build programs, reduce a protocol to readable tags and bring a kiln to
 * exactly 600 °C. The first tick after a start without confirmation completes the start step, so
 * most tests spend one tick before the step of interest executes. Save failures are provoked by
 * putting a regular file where a directory is needed.
 */
#include "orvo_core/src/runner.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <string>

#include "orvo_core/src/protocol_json.hpp"
#include "orvo_core/src/settings.hpp"
#include "orvo_core/src/storage.hpp"
#include "orvo_test_support/src/steps.hpp"
#include "orvo_test_support/src/bytes.hpp"
#include "orvo_test_support/src/temp_dir.hpp"

namespace orvo_core {
namespace {

namespace fs = std::filesystem;

using orvo_test::cool;
using orvo_test::end_step;
using orvo_test::heat;
using orvo_test::hold;
using orvo_test::start_step;
using orvo_test::TempDir;

// The steps are not validated here, so tests can also build programs that start must refuse.
Program program_of(std::vector<Step> steps) {
    Program p = Program::create("Testbrand");
    p.steps = std::move(steps);
    return p;
}

// The runner's state after natural cooling or heating for one tick, as the kiln model computes it.
double cooled(double from, double dt) { return 20.0 + (from - 20.0) * std::exp(-0.2 * (dt / 60.0)); }

// Event kinds of a protocol as their tags, with the step index where the event has one.
std::vector<std::string> trace(const ProtocolRun& run) {
    // Times and temperatures are left out of the tags. The order of events can then be compared as
    // a literal list, although the wall-clock times differ in each run.
    struct Visitor {
        std::string operator()(const ProtocolEvent::Started&) const { return "started"; }
        std::string operator()(const ProtocolEvent::StepStarted& e) const {
            return "step_started " + std::to_string(e.step_index) + " " + e.step_label;
        }
        std::string operator()(const ProtocolEvent::WaitingAck& e) const {
            return "waiting_ack " + std::to_string(e.step_index) + " " + e.message;
        }
        std::string operator()(const ProtocolEvent::AckConfirmed& e) const {
            return "ack_confirmed " + std::to_string(e.step_index);
        }
        std::string operator()(const ProtocolEvent::TempSample&) const { return "temp_sample"; }
        std::string operator()(const ProtocolEvent::StepFinished& e) const {
            return "step_finished " + std::to_string(e.step_index);
        }
        std::string operator()(const ProtocolEvent::StepSkipped& e) const {
            return "step_skipped " + std::to_string(e.step_index);
        }
        std::string operator()(const ProtocolEvent::Finished&) const { return "finished"; }
        std::string operator()(const ProtocolEvent::Aborted& e) const { return "aborted " + e.reason; }
        std::string operator()(const ProtocolEvent::Error& e) const { return "error " + e.message; }
    };
    std::vector<std::string> out;
    for (const auto& e : run.events) out.push_back(std::visit(Visitor{}, e.value));
    return out;
}

// Needs a runner with an open protocol, since the pointer from protocol() is used unchecked. A
// failed load is recorded as a test failure and yields an empty run, so the caller's comparison
// still executes.
ProtocolRun stored(const TempDir& root, const ProgramRunner& runner) {
    auto loaded = ProtocolStore::load(protocols_dir(root.path), runner.protocol()->run().id);
    EXPECT_TRUE(loaded.ok()) << (loaded.ok() ? "" : loaded.error().text());
    return loaded.ok() ? loaded.value() : ProtocolRun{};
}

using Events = std::vector<RunnerEvent>;

// One run through waiting, confirming, heating with overshoot, skipping and stopping. Simulated
// time adds up to 1 + 4 + 5 + 25 = 35 s; the tick during the first wait counts for nothing.
TEST(ProgramRunner, TraceThroughConfirmationSkipAndStop) {
    TempDir root;
    ProgramRunner runner(root.path);
    const Program program = program_of({start_step(true, "Ofen schließen"), heat(100, 600.0),
                                        hold(1, TimeUnit::Minutes, true), cool(50), end_step(true, "Fertig")});
    ASSERT_TRUE(runner.start(program).ok());

    // Step 0 asks first: waiting, heater off, and the file already exists.
    RunnerSnapshot s = runner.snapshot();
    EXPECT_EQ(s.state, RunnerState::WaitingAck);
    EXPECT_EQ(s.ack_message, "Start: Ofen schließen");
    EXPECT_EQ(s.step_label, "Start");
    EXPECT_EQ(s.step_count, 5u);
    EXPECT_EQ(s.program_name, "Testbrand");
    EXPECT_EQ(s.program_id, program.id);
    EXPECT_EQ(s.protocol_id, runner.protocol()->run().id);
    ASSERT_TRUE(s.planned);
    // One band for each of the five steps.
    EXPECT_EQ(s.planned->bands.size(), 5u);
    // start puts the point at time 0 on the curve before it enters step 0, so it is there even
    // while the runner waits.
    EXPECT_EQ(s.ist_curve, (std::vector<TempPoint>{{0, 20}}));
    EXPECT_EQ(trace(stored(root, runner)),
              (std::vector<std::string>{"started", "step_started 0 Start", "waiting_ack 0 Start: Ofen schließen"}));

    // Waiting: time stands still.
    EXPECT_TRUE(runner.tick(1).empty());
    EXPECT_EQ(runner.elapsed_s(), 0);

    ASSERT_TRUE(runner.confirm_ack().ok());
    EXPECT_EQ(runner.state(), RunnerState::Running);
    EXPECT_EQ(runner.snapshot().ack_message, std::nullopt);

    // The start step completes in the first tick; its dt still counts.
    EXPECT_EQ(runner.tick(1), (Events{RunnerEvent::StepChanged{1, "Heizen"}, RunnerEvent::ProtocolSave{}}));
    EXPECT_EQ(runner.elapsed_s(), 1);
    // Cooling from the ambient temperature leaves it unchanged, so the second spent in the start
    // step has no effect.
    EXPECT_EQ(runner.temp_c(), 20);
    EXPECT_TRUE(runner.heater_on());
    EXPECT_EQ(runner.heating_rate_c_per_min(), 600);

    EXPECT_TRUE(runner.tick(4).empty());
    // The heater was armed at the end of the previous tick, so all 4 s heat: 20 + 40 = 60 °C. The
    // expression follows the order of operations in tick to allow an exact comparison.
    const double after_four = 20 + (4.0 / 60.0) * 600;
    EXPECT_EQ(runner.temp_c(), after_four);

    // Reaching the target enters the hold, which asks first.
    EXPECT_EQ(runner.tick(5), (Events{RunnerEvent::StepChanged{2, "Halten"},
                                      RunnerEvent::AckRequested{"Schritt „Halten“ bestätigen"},
                                      RunnerEvent::StateChanged{RunnerState::WaitingAck},
                                      RunnerEvent::ProtocolSave{}}));
    // 60 + 50 = 110 °C: the kiln model does not clamp at the target of 100 °C.
    const double hot = after_four + (5.0 / 60.0) * 600;
    EXPECT_EQ(runner.temp_c(), hot);
    EXPECT_FALSE(runner.heater_on());
    s = runner.snapshot();
    EXPECT_EQ(s.state, RunnerState::WaitingAck);
    // The remaining time appears only when the hold is armed, which a waiting step has not
    // reached.
    EXPECT_EQ(s.hold_remaining_s, std::nullopt);

    // Skipping the waiting hold goes straight into the cooling step, without a confirmation.
    ASSERT_TRUE(runner.skip().ok());
    EXPECT_EQ(runner.state(), RunnerState::Running);
    EXPECT_EQ(runner.step_index(), 3u);

    // 35 simulated seconds: one temperature sample, with the heater state that produced it.
    EXPECT_TRUE(runner.tick(25).empty());
    // From 110 °C the kiln falls to about 102.8 °C in 25 s.
    const double cold = cooled(hot, 25);
    EXPECT_EQ(runner.temp_c(), cold);

    ASSERT_TRUE(runner.abort("Vom Benutzer gestoppt").ok());
    s = runner.snapshot();
    EXPECT_EQ(s.state, RunnerState::Aborted);
    EXPECT_FALSE(s.heater_on);
    EXPECT_EQ(s.step_index, 3u);
    // Each tick here is at least as long as the 1 s curve interval, so each adds a point. The stop
    // at 35 s replaces the point just taken at that time and does not add a second one.
    EXPECT_EQ(s.ist_curve, (std::vector<TempPoint>{{0, 20}, {1, 20}, {5, after_four}, {10, hot}, {35, cold}}));

    const ProtocolRun run = stored(root, runner);
    // The stored run must equal the one in memory in full, including the stop that was logged
    // last.
    EXPECT_EQ(run, runner.protocol()->run());
    // Saved again at every step boundary as it grew, the file is still byte for byte the text of the whole run.
    EXPECT_EQ(orvo_test::read_bytes(protocols_dir(root.path) / (run.id.to_string() + ".json")),
              protocol_to_json(runner.protocol()->run()));
    EXPECT_EQ(run.status, ProtocolStatus::Aborted);
    EXPECT_EQ(run.finished_at, run.events.back().at());
    EXPECT_EQ(trace(run), (std::vector<std::string>{
                              "started", "step_started 0 Start", "waiting_ack 0 Start: Ofen schließen",
                              "ack_confirmed 0", "step_finished 0", "step_started 1 Heizen", "step_finished 1",
                              "step_started 2 Halten", "waiting_ack 2 Schritt „Halten“ bestätigen", "step_skipped 2",
                              "step_started 3 Abkühlen", "temp_sample", "aborted Vom Benutzer gestoppt"}));
    // Position 11 is the temp_sample in the list above, counted from zero. It falls due at 35 s,
    // because after 10 s the 30 s interval had not yet passed.
    const auto* sample = run.events[11].get_if<ProtocolEvent::TempSample>();
    ASSERT_TRUE(sample);
    EXPECT_EQ(sample->temp_c, cold);
    EXPECT_FALSE(sample->heater_on);
    // Not strictly greater: events logged in quick succession may carry the same wall-clock time.
    for (std::size_t i = 1; i < run.events.size(); ++i) EXPECT_GE(run.events[i].at(), run.events[i - 1].at());

    // An ended run accepts nothing more, and a further stop leaves the stored protocol alone.
    EXPECT_TRUE(runner.tick(1).empty());
    EXPECT_TRUE(runner.abort("noch einmal").ok());
    // Stopping twice succeeds silently, while skipping and confirming an ended run are errors.
    EXPECT_EQ(runner.skip().error().text(), "Überspringen nur während Running oder WaitingAck möglich");
    EXPECT_EQ(runner.confirm_ack().error().text(), "Runner ist nicht im Zustand WaitingAck");
    EXPECT_EQ(stored(root, runner), run);
}

// Five ticks of 10 s: one for the start step, three for the 30 s hold and one for the end step.
TEST(ProgramRunner, RunsToTheEndAndKeepsTheResultUntilReset) {
    TempDir root;
    ProgramRunner runner(root.path);
    ASSERT_TRUE(runner.start(program_of({start_step(false), hold(0.5), end_step(false)})).ok());
    // The refused program must not disturb the running one, which the following ticks show.
    EXPECT_EQ(runner.start(program_of({start_step(false), end_step(false)})).error().text(), "Runner läuft bereits");

    EXPECT_EQ(runner.tick(10), (Events{RunnerEvent::StepChanged{1, "Halten"}, RunnerEvent::ProtocolSave{}}));
    // The full 30 s remain, since the tick that completes the start step is not charged to the
    // hold.
    EXPECT_EQ(runner.snapshot().hold_remaining_s, 30.0);
    EXPECT_TRUE(runner.tick(10).empty());
    EXPECT_TRUE(runner.tick(10).empty());
    EXPECT_EQ(runner.tick(10), (Events{RunnerEvent::StepChanged{2, "Ende"}, RunnerEvent::ProtocolSave{}}));
    // Finishing reports the state change first, then the end of the run, and the save last.
    EXPECT_EQ(runner.tick(10), (Events{RunnerEvent::StateChanged{RunnerState::Finished}, RunnerEvent::RunEnded{},
                                       RunnerEvent::ProtocolSave{}}));

    const RunnerSnapshot s = runner.snapshot();
    EXPECT_EQ(s.state, RunnerState::Finished);
    // The index stays on the end step and does not move past it, so the label below is still
    // available.
    EXPECT_EQ(s.step_index, 2u);
    EXPECT_EQ(s.step_label, "Ende");
    EXPECT_EQ(s.program_name, "Testbrand");
    ASSERT_TRUE(s.protocol_id);
    EXPECT_EQ(s.ist_curve.back(), (TempPoint{50, runner.temp_c()}));

    const ProtocolRun run = stored(root, runner);
    EXPECT_EQ(run.status, ProtocolStatus::Finished);
    EXPECT_EQ(run.finished_at, run.events.back().at());
    // The sample interval began with the run, not with the hold, so its 30 s are up in the second
    // tick of the hold.
    EXPECT_EQ(trace(run), (std::vector<std::string>{"started", "step_started 0 Start", "step_finished 0",
                                                    "step_started 1 Halten", "temp_sample", "step_finished 1",
                                                    "step_started 2 Ende", "step_finished 2", "finished"}));

    // A new start from Finished opens a new protocol; the old file stays.
    ASSERT_TRUE(runner.start(program_of({start_step(true), end_step(false)})).ok());
    EXPECT_NE(runner.protocol()->run().id, *s.protocol_id);
    EXPECT_EQ(runner.snapshot().ack_message, "Schritt „Start“ bestätigen");
    // Loading by the old id shows that the new run wrote to a file of its own.
    EXPECT_TRUE(ProtocolStore::load(protocols_dir(root.path), *s.protocol_id).ok());

    runner.reset();
    const RunnerSnapshot r = runner.snapshot();
    EXPECT_EQ(r.state, RunnerState::Ready);
    EXPECT_EQ(r.step_count, 0u);
    EXPECT_EQ(r.step_label, "");
    EXPECT_EQ(r.program_id, std::nullopt);
    EXPECT_EQ(r.protocol_id, std::nullopt);
    EXPECT_EQ(r.planned, std::nullopt);
    EXPECT_TRUE(r.ist_curve.empty());
}

// The end step is waiting for confirmation when it is skipped, so the run finishes without another
// tick.
TEST(ProgramRunner, SkippingTheEndStepFinishes) {
    TempDir root;
    ProgramRunner runner(root.path);
    ASSERT_TRUE(runner.start(program_of({start_step(false), end_step(true, "Fertig")})).ok());
    // Step change, prompt, state change to WaitingAck and the save.
    ASSERT_EQ(runner.tick(1).size(), 4u);
    EXPECT_EQ(runner.snapshot().ack_message, "Ende: Fertig");
    ASSERT_TRUE(runner.skip().ok());
    EXPECT_EQ(runner.state(), RunnerState::Finished);
    const ProtocolRun run = stored(root, runner);
    EXPECT_EQ(run.status, ProtocolStatus::Finished);
    // A skipped step gets step_skipped in place of step_finished, and the run still counts as
    // finished.
    EXPECT_EQ(trace(run), (std::vector<std::string>{"started", "step_started 0 Start", "step_finished 0",
                                                    "step_started 1 Ende", "waiting_ack 1 Ende: Fertig",
                                                    "step_skipped 1", "finished"}));
}

TEST(ProgramRunner, RefusedStartsLeaveTheRunnerUnchanged) {
    TempDir root;
    // A data root below a regular file: the protocols directory cannot be created.
    std::ofstream(root.path / "blocker") << "x";
    ProgramRunner blocked(root.path / "blocker" / "data");
    const auto failed = blocked.start(program_of({start_step(false), end_step(false)}));
    ASSERT_FALSE(failed.ok());
    // rfind with position 0 tests for a prefix; the rest of the message depends on the operating
    // system.
    EXPECT_EQ(failed.error().text().rfind("Speicher: IO-Fehler: ", 0), 0u) << failed.error().text();
    EXPECT_EQ(blocked.state(), RunnerState::Ready);
    // The log of a failed start is dropped, so no protocol is visible afterwards.
    EXPECT_EQ(blocked.protocol(), nullptr);
    EXPECT_TRUE(blocked.ist_curve().empty());

    ProgramRunner runner(root.path);
    // An empty program and one with a single step both lack the required start and end pair.
    for (const Program& invalid : {program_of({}), program_of({start_step(false)})}) {
        const auto r = runner.start(invalid);
        ASSERT_FALSE(r.ok());
        EXPECT_EQ(r.error().text(), "Validierung: Programm muss mindestens einen Start- und einen Ende-Schritt haben");
        EXPECT_EQ(runner.state(), RunnerState::Ready);
        EXPECT_EQ(runner.snapshot().step_count, 0u);
    }
    // Validation comes before the first save, so a refused program does not even create the
    // directory.
    EXPECT_FALSE(fs::exists(protocols_dir(root.path)));
}

TEST(ProgramRunner, StopTakesEffectEvenWhenTheProtocolCannotBeSaved) {
    TempDir root;
    ProgramRunner runner(root.path);
    ASSERT_TRUE(runner.start(program_of({start_step(false), heat(500, 10.0), end_step(false)})).ok());
    // The first tick completes the start step and arms the heater, the second heats with it.
    runner.tick(1);
    runner.tick(1);
    ASSERT_TRUE(runner.heater_on());

    // The protocols directory turns into a regular file: every save from now on fails.
    fs::remove_all(protocols_dir(root.path));
    std::ofstream(protocols_dir(root.path)) << "x";

    const auto r = runner.abort("Vom Benutzer gestoppt");
    ASSERT_FALSE(r.ok());
    // The variant has to hold the storage error itself, so that callers can tell it from a
    // validation error.
    ASSERT_TRUE(std::holds_alternative<StorageError>(r.error().value));
    EXPECT_EQ(r.error().text().rfind("Speicher: IO-Fehler: ", 0), 0u) << r.error().text();

    const RunnerSnapshot s = runner.snapshot();
    EXPECT_EQ(s.state, RunnerState::Aborted);
    EXPECT_FALSE(s.heater_on);
    EXPECT_EQ(s.hold_remaining_s, std::nullopt);
    // The protocol in memory is marked as aborted although the file could not be written.
    EXPECT_EQ(runner.protocol()->run().status, ProtocolStatus::Aborted);

    // Stopped for good: no heating, and no second Aborted event from a repeated stop.
    const double temp = runner.temp_c();
    // An aborted runner ignores ticks entirely, so not even natural cooling changes the
    // temperature.
    EXPECT_TRUE(runner.tick(10).empty());
    EXPECT_EQ(runner.temp_c(), temp);
    EXPECT_TRUE(runner.abort("Vom Benutzer gestoppt").ok());
    const auto& events = runner.protocol()->run().events;
    // The second stop returns early as a no-op, which keeps the event unique.
    EXPECT_EQ(std::count_if(events.begin(), events.end(),
                            [](const ProtocolEvent& e) { return e.get_if<ProtocolEvent::Aborted>() != nullptr; }),
              1);
}

TEST(ProgramRunner, ATickWhoseSaveFailsReportsItAndTheRunGoesOn) {
    TempDir root;
    ProgramRunner runner(root.path);
    ASSERT_TRUE(runner.start(program_of({start_step(false), hold(0.5), end_step(false)})).ok());
    const fs::path dir = protocols_dir(root.path);

    // The protocols directory turns into a regular file: the save at the end of the start step fails.
    fs::remove_all(dir);
    std::ofstream(dir) << "x";
    Events events = runner.tick(10);
    // The step change and the failed save, nothing else: a storage failure adds no event of its
    // own.
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0], RunnerEvent(RunnerEvent::StepChanged{1, "Halten"}));
    const auto* failed = std::get_if<RunnerEvent::ProtocolSave>(&events[1].value);
    ASSERT_NE(failed, nullptr);
    ASSERT_TRUE(failed->error.has_value());
    // The event carries the plain StorageError. The "Speicher: " prefix belongs to RunnerError and
    // is absent here.
    EXPECT_EQ(failed->error->text().rfind("IO-Fehler: ", 0), 0u) << failed->error->text();
    EXPECT_EQ(runner.state(), RunnerState::Running);

    // No save between step boundaries; the next one writes the whole protocol.
    fs::remove(dir);
    fs::create_directory(dir);
    // These two ticks only use up 20 s of the hold, so the repaired directory stays empty until
    // the hold ends.
    EXPECT_TRUE(runner.tick(10).empty());
    EXPECT_TRUE(runner.tick(10).empty());
    EXPECT_EQ(runner.tick(10), (Events{RunnerEvent::StepChanged{2, "Ende"}, RunnerEvent::ProtocolSave{}}));
    // The file now also holds the events whose earlier save failed.
    EXPECT_EQ(stored(root, runner), runner.protocol()->run());
}

TEST(ProgramRunner, AckPrompts) {
    struct Case {
        Step step;
        const char* prompt;
    };
    // The prompt uses a note just for start and end steps, and an empty note gives the same text
    // as none.
    const Case cases[] = {
        {start_step(true, "Ofen schließen"), "Start: Ofen schließen"},
        {start_step(true), "Schritt „Start“ bestätigen"},
        {start_step(true, ""), "Schritt „Start“ bestätigen"},
        {end_step(true, "Fertig"), "Ende: Fertig"},
        {heat(200, 5.0), "Schritt „Heizen“ bestätigen"},
        {cool(80), "Schritt „Abkühlen“ bestätigen"},
    };
    for (const auto& c : cases) EXPECT_EQ(ack_message(c.step), c.prompt);
}

// A runner whose kiln was brought to exactly 600 °C (580 °C in one minute) and that now executes `next`.
struct HotKiln {
    // Declared before the runner, so the directory exists when the runner gets its path and is
    // removed after the runner is gone.
    TempDir root;
    ProgramRunner runner{root.path};

    explicit HotKiln(Step next) {
        // EXPECT is used since the fatal ASSERT macros return from the function and do not compile
        // in a constructor.
        EXPECT_TRUE(runner.start(program_of({start_step(false), heat(600, 580.0), next, end_step(false)})).ok());
        runner.tick(60);  // start step
        runner.tick(60);  // heat step: 20 + 1 · 580
        EXPECT_EQ(runner.temp_c(), 600.0);
        // The step under test has index 2 and is armed, but has not had a tick of its own yet.
        EXPECT_EQ(runner.step_index(), 2u);
    }
};

// Covers natural cooling, a heat step that begins above its target and a cool step that cannot
// reach its target.
TEST(ProgramRunner, KilnModel) {
    {
        HotKiln kiln(cool(100));
        kiln.runner.tick(10);
        // The literal is independent of the helper cooled: 20 + 580 · exp(−1/30) ≈ 580.985. A
        // changed cooling constant fails here even if the helper were changed along with it.
        EXPECT_NEAR(kiln.runner.temp_c(), 580.99, 0.005);
        EXPECT_EQ(kiln.runner.temp_c(), cooled(600, 10));
    }
    {
        // Already above the target: the first tick still heats once, then the step completes.
        HotKiln kiln(heat(500, 60.0));
        EXPECT_TRUE(kiln.runner.heater_on());
        kiln.runner.tick(1);
        // One second at 60 °C/min adds 1 °C.
        EXPECT_EQ(kiln.runner.temp_c(), 601.0);
        EXPECT_EQ(kiln.runner.step_index(), 3u);
        EXPECT_FALSE(kiln.runner.heater_on());
    }
    {
        // Below the ambient: natural cooling never gets there.
        HotKiln kiln(cool(10));
        // 2000 ticks of one minute bring the kiln practically to the 20 °C ambient, yet the target
        // of 10 °C stays out of reach and the step goes on.
        for (int i = 0; i < 2000; ++i) kiln.runner.tick(60);
        EXPECT_EQ(kiln.runner.state(), RunnerState::Running);
        EXPECT_EQ(kiln.runner.step_index(), 2u);
        EXPECT_GE(kiln.runner.temp_c(), 20.0);
    }
}

// Each program heats from 20 °C to 620 °C, a distance of 600 °C, with a different mix of rate and
// duration.
TEST(ProgramRunner, HeatRates) {
    struct Case {
        Step step;
        double rate;
    };
    const Case cases[] = {
        {heat(620, std::nullopt, 60.0), 10.0},  // 600 °C in an hour
        {heat(620, 0.05), 0.1},                 // raised to the heat step's floor
        {heat(620, 10000.0), 6000.0},
        {heat(620, std::nullopt), 10.0},        // automatic
        {heat(620, 7.5), 7.5},
    };
    for (const auto& c : cases) {
        TempDir root;
        ProgramRunner runner(root.path);
        ASSERT_TRUE(runner.start(program_of({start_step(false), c.step, end_step(false)})).ok());
        // Completes the start step, which arms the heat step. The kiln is still at exactly 20 °C,
        // so the distance is exact as well.
        runner.tick(1);
        EXPECT_EQ(runner.heating_rate_c_per_min(), c.rate) << c.step.details();
        EXPECT_TRUE(runner.heater_on());
    }
    // A duration of zero cannot be divided by and gives the upper limit. The function is called
    // directly, without a program.
    EXPECT_EQ(heat_rate_c_per_min(RampStep{620, std::nullopt, 0.0, TimeUnit::Minutes, false}, 600), 6000.0);
}

TEST(ProgramRunner, HoldKeepsItsStartTemperatureAndEndsOnTime) {
    HotKiln kiln(hold(1));
    ProgramRunner& runner = kiln.runner;
    runner.tick(1);  // the hold is armed when the heat step completes; this is its first tick
    int ticks = 1;
    bool heated = false;
    // The limit of 1000 ticks ends the loop if the hold never completes; the check for 60 ticks
    // then fails.
    while (runner.step_index() == 2u && ticks < 1000) {
        // At 600 °C the heater must be on exactly below 599.5 °C, after each single tick.
        EXPECT_EQ(runner.heater_on(), runner.temp_c() < 600.0 - 0.5);
        heated = heated || runner.heater_on();
        // Near 600 °C one second of cooling costs about 1.93 °C. The heater may go off just at
        // 599.5 °C, so the lowest value is about 597.57 °C.
        EXPECT_GT(runner.temp_c(), 597.0);
        runner.tick(1);
        ++ticks;
    }
    // One minute in ticks of one second, with no tick lost or added at either end.
    EXPECT_EQ(ticks, 60);
    EXPECT_TRUE(heated);
    // Entering the end step has cleared the hold's remaining time.
    EXPECT_EQ(runner.snapshot().hold_remaining_s, std::nullopt);
}

TEST(ProgramRunner, ControlledCoolDownBrakesOnlyWhenSlowerThanNatural) {
    {
        HotKiln kiln(cool(500, 1.0));  // 1 °C/min: far slower than the kiln cools by itself
        bool heated = false;
        // Ten minutes at 1 °C/min: the setpoint falls from 600 to 590 °C, so the target of 500 °C
        // is not reached.
        for (int i = 1; i <= 600; ++i) {
            kiln.runner.tick(1);
            heated = heated || kiln.runner.heater_on();
            const double setpoint = std::fmax(600.0 - i / 60.0, 500.0);
            // The kiln may be 0.5 °C under the setpoint before the heater reacts and lose about
            // 1.93 °C more in the tick before that, together just under 2.5 °C.
            EXPECT_GT(kiln.runner.temp_c(), setpoint - 2.5) << i;
            EXPECT_LT(kiln.runner.temp_c(), setpoint + 0.5) << i;
        }
        EXPECT_TRUE(heated);
    }
    {
        // The setpoint drops by about 16.7 °C per second and sits at 500 °C after six ticks. The
        // kiln is still near 545 °C after 30 s, so there is nothing to brake.
        HotKiln kiln(cool(500, 1000.0));
        for (int i = 0; i < 30; ++i) {
            kiln.runner.tick(1);
            EXPECT_FALSE(kiln.runner.heater_on());
        }
        EXPECT_EQ(kiln.runner.step_index(), 2u);
    }
}

// Samples follow simulated running time, so they stop during a wait.
TEST(ProgramRunner, TemperatureSamplesEveryThirtySimulatedSeconds) {
    TempDir root;
    ProgramRunner runner(root.path);
    ASSERT_TRUE(
        runner.start(program_of({start_step(false), hold(10), hold(10, TimeUnit::Minutes, true), end_step(false)})).ok());
    auto samples = [&] {
        const auto& events = runner.protocol()->run().events;
        return std::count_if(events.begin(), events.end(),
                             [](const ProtocolEvent& e) { return e.get_if<ProtocolEvent::TempSample>() != nullptr; });
    };
    // 300 s at one sample per 30 s.
    for (int i = 0; i < 30; ++i) runner.tick(10);
    EXPECT_EQ(samples(), 10);
    // Only 31 of these 40 ticks count: 10 s for the start step and 600 s for the hold are over at
    // 610 s, and the rest fall into the wait.
    for (int i = 0; i < 40; ++i) runner.tick(10);  // the first hold ends at 610 s; the second waits
    EXPECT_EQ(runner.state(), RunnerState::WaitingAck);
    EXPECT_EQ(runner.elapsed_s(), 610.0);
    // The 20th sample was taken at 600 s; the next would be due at 630 s.
    EXPECT_EQ(samples(), 20);
    for (int i = 0; i < 30; ++i) runner.tick(10);
    EXPECT_EQ(samples(), 20);
}

// Ticks of half a second are shorter than the curve interval, which exercises both adding points
// and moving the newest one.
TEST(ProgramRunner, CurveIsThinnedPastSixHundredPoints) {
    TempDir root;
    ProgramRunner runner(root.path);
    // At 0.1 °C/min the target of 1400 °C is far away, so no step boundary disturbs the sampling.
    ASSERT_TRUE(runner.start(program_of({start_step(false), heat(1400, 0.1), end_step(false)})).ok());

    // With ticks shorter than the interval the first point follows the kiln until the first sample is due.
    runner.tick(0.5);
    // The point taken at time 0 has been moved to 0.5 s, not joined by a second one.
    EXPECT_EQ(runner.ist_curve(), (std::vector<TempPoint>{{0.5, runner.temp_c()}}));
    runner.tick(0.5);
    ASSERT_EQ(runner.ist_curve().size(), 2u);
    // A copy, because the test compares it with the front of the curve after thinning has
    // rewritten the vector.
    const TempPoint first = runner.ist_curve().front();

    // 1196 ticks make 598 s and add 598 points to the two present.
    for (int i = 0; i < 2 * 598; ++i) runner.tick(0.5);
    ASSERT_EQ(runner.ist_curve().size(), 600u);
    EXPECT_EQ(runner.curve_interval_s(), 1.0);

    runner.tick(0.5);
    runner.tick(0.5);  // the 601st point
    // A reference to the runner's own vector, so the checks below see each later change.
    const auto& curve = runner.ist_curve();
    // Of positions 0 to 600 the even ones stay, which makes 301.
    ASSERT_EQ(curve.size(), 301u);
    EXPECT_EQ(runner.curve_interval_s(), 2.0);
    EXPECT_EQ(curve.front(), first);
    // The newest point was at the even position 600, so thinning kept it.
    EXPECT_EQ(curve.back(), (TempPoint{runner.elapsed_s(), runner.temp_c()}));
    // Each point was moved on with the kiln until the next sample: 0.5, 1.5, 2.5, … before, 0.5, 2.5, 4.5, … after.
    EXPECT_EQ(curve[1].t_s, 2.5);
    EXPECT_EQ(curve[2].t_s - curve[1].t_s, 2.0);

    // Between samples the newest point follows the kiln; samples now come every 2 s.
    for (int i = 0; i < 3; ++i) {
        runner.tick(0.5);
        EXPECT_EQ(curve.size(), 301u);
        EXPECT_EQ(curve.back(), (TempPoint{runner.elapsed_s(), runner.temp_c()}));
    }
    runner.tick(0.5);
    // The fourth half-second tick completes the new interval of 2 s.
    EXPECT_EQ(curve.size(), 302u);

    // From 301 points, 300 more at 2 s each take about 1200 ticks, so the limit of 4000 only stops
    // a run that never thins again.
    for (int i = 0; i < 4000 && runner.curve_interval_s() == 2.0; ++i) {
        runner.tick(0.5);
        ASSERT_LE(curve.size(), 600u);
    }
    EXPECT_EQ(runner.curve_interval_s(), 4.0);
    EXPECT_EQ(curve.size(), 301u);
    // Position 0 survives each thinning, so the curve keeps its beginning.
    EXPECT_EQ(curve.front(), first);
    EXPECT_EQ(runner.snapshot().ist_curve, curve);
}

// The reset comes in the middle of a run, with the hold armed at 600 °C.
TEST(ProgramRunner, ResetKeepsTheKilnTemperature) {
    HotKiln kiln(hold(10));
    const double hot = kiln.runner.temp_c();
    kiln.runner.reset();
    EXPECT_EQ(kiln.runner.temp_c(), hot);
    EXPECT_FALSE(kiln.runner.heater_on());
    ASSERT_TRUE(kiln.runner.start(program_of({start_step(false), cool(100), end_step(false)})).ok());
    // The new plan has to begin at the hot kiln's temperature, not at the ambient.
    EXPECT_EQ(kiln.runner.snapshot().planned->points.front().temp_c, hot);
    EXPECT_EQ(kiln.runner.ist_curve().front(), (TempPoint{0, hot}));
}

TEST(ProgramRunner, NonPositiveTicksDoNothing) {
    TempDir root;
    ProgramRunner runner(root.path);
    EXPECT_TRUE(runner.tick(1).empty());  // Ready
    ASSERT_TRUE(runner.start(program_of({start_step(false), heat(100, 10.0), end_step(false)})).ok());
    // NaN is in the list because it fails every comparison; a plain check for dt <= 0 would let it
    // through.
    for (double dt : {0.0, -1.0, std::nan("")}) {
        EXPECT_TRUE(runner.tick(dt).empty());
        EXPECT_EQ(runner.elapsed_s(), 0.0);
        // A single accepted tick would complete the start step and move the index to 1.
        EXPECT_EQ(runner.step_index(), 0u);
    }
}

// The temperatures a stored protocol holds.
std::vector<double> stored_temperatures(const ProtocolRun& run) {
    // Works on any run, so the same helper reads both the stored file and the protocol in memory.
    std::vector<double> temps;
    for (const ProtocolEvent& e : run.events) {
        if (const auto* sample = e.get_if<ProtocolEvent::TempSample>()) temps.push_back(sample->temp_c);
    }
    return temps;
}

// A hand-edited settings file with an absurd speed: the run goes at the slider's top speed, ends, and leaves a
// protocol that the listing reads.
TEST(ProgramRunner, AbsurdSpeedFromTheSettingsFileStillGivesAReadableProtocol) {
    TempDir root;
    {
        std::ofstream(root.path / "settings.json") << R"({"sim_speed": 1e308})";
    }
    const AppSettings settings = AppSettings::load_or_default(root.path);
    ProgramRunner runner(root.path);
    ASSERT_TRUE(runner.start(program_of({start_step(false), heat(1000, 600.0), hold(1), cool(50), end_step(false)}))
                    .ok());
    // The controller's time step for the speed in effect.
    const double dt = 0.1 * settings.sim_speed;
    // The tick limit turns a run that hangs into a failure of the next check instead of an endless
    // loop.
    for (int i = 0; i < 10'000 && runner.state() == RunnerState::Running; ++i) runner.tick(dt);
    ASSERT_EQ(runner.state(), RunnerState::Finished);

    auto listed = ProtocolStore::list(protocols_dir(root.path));
    ASSERT_TRUE(listed.ok()) << listed.error().text();
    // One run leaves one file, however many saves it took.
    ASSERT_EQ(listed->size(), 1u);
    EXPECT_EQ(listed->front().status, ProtocolStatus::Finished);
    auto stored = ProtocolStore::load(protocols_dir(root.path), listed->front().id);
    ASSERT_TRUE(stored.ok()) << stored.error().text();
    const std::vector<double> temps = stored_temperatures(stored.value());
    // Without this the loop below would pass on a protocol that has no samples at all.
    EXPECT_FALSE(temps.empty());
    for (double t : temps) EXPECT_TRUE(std::isfinite(t)) << t;
}

// Time steps far beyond any speed drive the kiln to infinity and NaN: those samples never reach the file, which
// keeps its last readable content.
TEST(ProgramRunner, SamplesThatAreNotFiniteNeverReachTheProtocolFile) {
    TempDir root;
    ProgramRunner runner(root.path);
    ASSERT_TRUE(runner.start(program_of({start_step(false), heat(1000, 600.0), hold(1), cool(50), end_step(false)}))
                    .ok());
    // The first tick completes the start step at 20 °C and saves it. The second heats by 1e308 /
    // 60 · 600 = 1e309 °C, beyond the range of a double, so the kiln is at infinity; cooling from
    // there multiplies infinity by zero and gives NaN.
    for (int i = 0; i < 5; ++i) runner.tick(1e308);
    const std::vector<double> held = stored_temperatures(runner.protocol()->run());
    // Confirms the premise: the protocol in memory does hold such samples, so a finite file is no
    // accident.
    ASSERT_TRUE(std::any_of(held.begin(), held.end(), [](double t) { return !std::isfinite(t); }));

    auto listed = ProtocolStore::list(protocols_dir(root.path));
    ASSERT_TRUE(listed.ok()) << listed.error().text();
    ASSERT_EQ(listed->size(), 1u);
    // Loading must succeed, which shows that the file was left whole by the later saves.
    auto stored = ProtocolStore::load(protocols_dir(root.path), listed->front().id);
    ASSERT_TRUE(stored.ok()) << stored.error().text();
    for (double t : stored_temperatures(stored.value())) EXPECT_TRUE(std::isfinite(t)) << t;
}

}  // namespace
}  // namespace orvo_core
