// Feeds arbitrary bytes to the protocol file reader, as the store reads a file; whatever it accepts must also
// survive being written and read back unchanged. The list's reader must accept and refuse alike, with the same
// error, and agree with the whole record.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "orvo_core/src/file_io.hpp"
#include "orvo_core/src/protocol_json.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (!orvo_core::is_valid_utf8(text)) return 0;
    auto run = orvo_core::protocol_from_json(text);
    auto summary = orvo_core::protocol_summary_from_json(text);
    if (summary.ok() != run.ok()) __builtin_trap();
    if (!run.ok()) {
        if (!(summary.error() == run.error())) __builtin_trap();
        return 0;
    }
    const orvo_core::ProtocolSummary expected{run->id, run->program_name, run->started_at, run->status,
                                              run->events.size()};
    if (!(summary.value() == expected)) __builtin_trap();
    auto again = orvo_core::protocol_from_json(orvo_core::protocol_to_json(run.value()));
    if (!again.ok() || !(again.value() == run.value())) __builtin_trap();
    return 0;
}
