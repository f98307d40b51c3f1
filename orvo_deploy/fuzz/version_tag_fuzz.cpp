// Feeds arbitrary bytes to the reader of the tag files (installed-app-version, installed-system-version). A tag it
// finds is trimmed and never empty, and the form a switch writes it in reads back as the same tag.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "orvo_core/src/file_io.hpp"
#include "orvo_deploy/src/installed.hpp"
#include "orvo_deploy/src/text.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (!orvo_core::is_valid_utf8(text)) return 0;
    const auto tag = orvo_deploy::version_tag_from_text(text);
    if (!tag) {
        if (!orvo_deploy::is_blank(text)) __builtin_trap();
        return 0;
    }
    if (tag->empty() || orvo_deploy::trim(*tag) != *tag) __builtin_trap();
    if (orvo_deploy::version_tag_from_text(orvo_deploy::version_tag_text(*tag)) != tag) __builtin_trap();
    return 0;
}
