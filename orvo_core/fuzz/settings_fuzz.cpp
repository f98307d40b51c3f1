// Feeds arbitrary bytes to the settings reader, as loading does; whatever it accepts must also survive being
// written and read back unchanged.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "orvo_core/src/file_io.hpp"
#include "orvo_core/src/settings.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (!orvo_core::is_valid_utf8(text)) return 0;
    auto settings = orvo_core::settings_from_json(text, "data");
    if (!settings.ok()) return 0;
    auto written = orvo_core::settings_to_json(settings.value());
    if (!written.ok()) __builtin_trap();
    auto again = orvo_core::settings_from_json(written.value(), "data");
    if (!again.ok() || !(again.value() == settings.value())) __builtin_trap();
    return 0;
}
