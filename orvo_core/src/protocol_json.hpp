#pragma once
// The protocol file: one ProtocolRun as a pretty-printed JSON document (keys "id", "program_id",
// "program_name", "started_at", "finished_at" once the run has ended, "status", "events"; each event tagged by
// "kind").

#include <string>
#include <string_view>

#include "orvo_core/src/json_text.hpp"
#include "orvo_core/src/protocol.hpp"
#include "orvo_core/src/result.hpp"

namespace orvo_core {

// "running", "finished", "aborted".
std::string_view protocol_status_key(ProtocolStatus status);

// The file text of a protocol. Throws JsonWriteError for a number that is not finite (a temperature sample).
std::string protocol_to_json(const ProtocolRun& run);

// The file text of a protocol that grows while its run goes on. A run's events are only ever appended
// (ProtocolLog), so the text of those written once is kept, and each save lays out only the new ones before the
// whole text is put together; the file is still written whole every time.
class ProtocolText {
public:
    // protocol_to_json(run). `run` is the run of the previous call with events appended and its other fields
    // changed or not, or another run (whose text is then made afresh): the events given before are unchanged.
    std::string of(const ProtocolRun& run);

private:
    Uuid id_;
    std::size_t written_ = 0;
    // The values of the events array for the first written_ events, laid out in place.
    std::string events_;
};

// Reads a whole file text; any failure makes the whole text unreadable.
Result<ProtocolRun, JsonError> protocol_from_json(std::string_view text);

// Reads and checks a whole file text exactly as protocol_from_json does (the same texts fail, with the same
// errors) but keeps only what the protocol list shows.
Result<ProtocolSummary, JsonError> protocol_summary_from_json(std::string_view text);

}  // namespace orvo_core
