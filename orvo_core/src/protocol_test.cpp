/*
 * Checks that a run's status, its end time and its last event agree after start, finish and abort,
 * the closing event carrying the very timestamp stored in the run.
 */
#include "orvo_core/src/protocol.hpp"

#include <gtest/gtest.h>

namespace orvo_core {
namespace {

TEST(ProtocolLog, StartFinishAndAbortKeepTimesAndEventsInStep) {
    const Uuid program_id = Uuid::new_v4();
    ProtocolLog log = ProtocolLog::start(program_id, "Glasur");
    // The checks after finish() read through this reference, so they pass only if run() hands out
    // the live run instead of a copy.
    const ProtocolRun& run = log.run();
    EXPECT_EQ(run.program_id, program_id);
    EXPECT_NE(run.id, program_id);
    EXPECT_EQ(run.program_name, "Glasur");
    EXPECT_EQ(run.status, ProtocolStatus::Running);
    EXPECT_EQ(run.finished_at, std::nullopt);
    ASSERT_EQ(run.events.size(), 1u);
    EXPECT_EQ(run.events[0], ProtocolEvent(ProtocolEvent::Started{run.started_at}));

    log.push(ProtocolEvent::StepStarted{now_utc(), 0, "Start"});
    log.finish();
    // The opening Started event, the pushed step and the closing Finished make three.
    ASSERT_EQ(run.events.size(), 3u);
    EXPECT_EQ(run.status, ProtocolStatus::Finished);
    ASSERT_TRUE(run.finished_at);
    EXPECT_EQ(run.events.back(), ProtocolEvent(ProtocolEvent::Finished{*run.finished_at}));
    EXPECT_GE(*run.finished_at, run.started_at);

    ProtocolLog stopped = ProtocolLog::start(program_id, "Glasur");
    stopped.abort("Vom Benutzer gestoppt");
    EXPECT_EQ(stopped.run().status, ProtocolStatus::Aborted);
    ASSERT_TRUE(stopped.run().finished_at);
    EXPECT_EQ(stopped.run().events.back(),
              ProtocolEvent(ProtocolEvent::Aborted{*stopped.run().finished_at, "Vom Benutzer gestoppt"}));
    EXPECT_NE(stopped.run().id, run.id);
}

}  // namespace
}  // namespace orvo_core
