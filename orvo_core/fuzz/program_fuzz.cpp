// Feeds arbitrary bytes to the program file reader, as the store reads a file; whatever it accepts must also
// survive being written and read back unchanged.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "orvo_core/src/file_io.hpp"
#include "orvo_core/src/program_json.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (!orvo_core::is_valid_utf8(text)) return 0;
    auto program = orvo_core::program_from_json(text);
    if (!program.ok()) return 0;
    auto again = orvo_core::program_from_json(orvo_core::program_to_json(program.value()));
    if (!again.ok() || !(again.value() == program.value())) __builtin_trap();
    return 0;
}
