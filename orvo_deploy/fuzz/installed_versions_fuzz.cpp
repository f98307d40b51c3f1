// Feeds arbitrary bytes to the reader of versions.json, as the version records are read. A record file it
// accepts must survive being written and read back unchanged (the times at the ends of their range included).
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "orvo_core/src/file_io.hpp"
#include "orvo_deploy/src/installed.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (!orvo_core::is_valid_utf8(text)) return 0;
    const auto versions = orvo_deploy::parse_installed_versions(text);
    if (!versions) return 0;
    auto written = orvo_deploy::installed_versions_text(*versions);
    if (!written.ok()) __builtin_trap();
    const auto again = orvo_deploy::parse_installed_versions(written.value());
    if (!again || !(*again == *versions)) __builtin_trap();
    return 0;
}
