/*
 * Builds the record of a run and ends it in one of three ways: finished, aborted, or closed
 * afterwards because it was cut off. Each start or end reads the clock once or reuses a recorded
 * time, so the run's own time field and the matching event agree exactly.
 */
#include "orvo_core/src/protocol.hpp"

namespace orvo_core {

ProtocolLog ProtocolLog::start(const Uuid& program_id, std::string program_name) {
    const UtcTime now = now_utc();
    ProtocolRun run;
    run.id = Uuid::new_v4();
    run.program_id = program_id;
    run.program_name = std::move(program_name);
    run.started_at = now;
    run.status = ProtocolStatus::Running;
    run.events.emplace_back(ProtocolEvent::Started{now});
    return ProtocolLog(std::move(run));
}

void ProtocolLog::push(ProtocolEvent event) { run_.events.emplace_back(std::move(event)); }

void ProtocolLog::finish() {
    const UtcTime now = now_utc();
    run_.finished_at = now;
    run_.status = ProtocolStatus::Finished;
    run_.events.emplace_back(ProtocolEvent::Finished{now});
}

void ProtocolLog::abort(std::string reason) {
    const UtcTime now = now_utc();
    run_.finished_at = now;
    run_.status = ProtocolStatus::Aborted;
    run_.events.emplace_back(ProtocolEvent::Aborted{now, std::move(reason)});
}

void close_cut_off(ProtocolRun& run, std::string reason) {
    if (run.status != ProtocolStatus::Running) return;
    // The run ended, as far as anyone can tell, when it last recorded anything.
    const UtcTime ended = run.events.empty() ? run.started_at : run.events.back().at();
    run.finished_at = ended;
    run.status = ProtocolStatus::Aborted;
    // `ended` was copied out before this append, which can move the events in memory. A run last
    // heard of at 08:10 and closed at 09:00 ends at 08:10.
    run.events.emplace_back(ProtocolEvent::Aborted{ended, std::move(reason)});
}

}  // namespace orvo_core
