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

// The file text of a protocol; never fails.
std::string protocol_to_json(const ProtocolRun& run);

// Reads a whole file text; any failure makes the whole text unreadable.
Result<ProtocolRun, JsonError> protocol_from_json(std::string_view text);

// Reads and checks a whole file text exactly as protocol_from_json does (the same texts fail, with the same
// errors) but keeps only what the protocol list shows.
Result<ProtocolSummary, JsonError> protocol_summary_from_json(std::string_view text);

}  // namespace orvo_core
