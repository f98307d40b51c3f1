// Feeds arbitrary bytes to the protocol file reader, as the store reads a file; whatever it accepts must also
// survive being written and read back unchanged.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "orvo_core/src/file_io.hpp"
#include "orvo_core/src/protocol_json.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (!orvo_core::is_valid_utf8(text)) return 0;
    auto run = orvo_core::protocol_from_json(text);
    if (!run.ok()) return 0;
    auto again = orvo_core::protocol_from_json(orvo_core::protocol_to_json(run.value()));
    if (!again.ok() || !(again.value() == run.value())) __builtin_trap();
    return 0;
}
