// Feeds arbitrary bytes to the reader of "/proc/net/wireless", the network probe's only text parser. Checked on
// every input:
// - whatever the text, the reader returns (no crash, no unbounded work);
// - a quality found in a text stays the one found when more lines follow it, since the first readable interface
//   line decides;
// - a well-formed interface line after the two header lines gives exactly its quality, whatever the interface's
//   name (the input, without ":" and line breaks, is the name).
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "orvo_ui/src/status.hpp"

namespace {

bool same(std::optional<float> a, std::optional<float> b) {
    if (a.has_value() != b.has_value()) return false;
    if (!a) return true;
    return std::isnan(*a) ? std::isnan(*b) : *a == *b;
}

constexpr std::string_view header =
    "Inter-| sta-|   Quality        |   Discarded packets               | Missed | WE\n"
    " face | tus | link level noise |  nwid  crypt   frag  retry   misc | beacon | 22\n";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);

    const std::optional<float> found = orvo_ui::status::link_quality(text);
    if (found && !same(orvo_ui::status::link_quality(text + "\n" + text), found)) __builtin_trap();

    std::uint16_t quality = 0;
    if (size >= sizeof quality) std::memcpy(&quality, data, sizeof quality);
    std::string name;
    for (const char c : text) {
        if (c != ':' && c != '\n') name.push_back(c);
    }
    const std::string line = name + ": 0000   " + std::to_string(quality) + ".  -56.  -256        0      0      0\n";
    const std::optional<float> read = orvo_ui::status::link_quality(std::string(header) + line);
    if (!read || *read != static_cast<float>(quality)) __builtin_trap();
    return 0;
}
