// Feeds arbitrary bytes to the readers of nmcli's terse output, which carries network names chosen by anyone
// in radio range. Checked on every input:
// - escaping any fields and joining them with ":" gives a line that splits back into exactly those fields
//   (the input, cut at NUL bytes and line breaks, supplies the fields);
// - whatever a line splits into survives the same round trip;
// - the scan reader returns non-empty, unique names in its order, each saved exactly when it is listed.
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "orvo_net/src/terse.hpp"
#include "orvo_net/src/wifi_manager.hpp"

namespace {

std::string join_escaped(const std::vector<std::string>& fields) {
    std::string line;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) line.push_back(':');
        for (const char c : fields[i]) {
            if (c == ':' || c == '\\') line.push_back('\\');
            line.push_back(c);
        }
    }
    return line;
}

bool before(const orvo_net::WifiNetwork& a, const orvo_net::WifiNetwork& b) {
    if (a.active != b.active) return a.active;
    if (a.signal != b.signal) return a.signal > b.signal;
    return a.ssid < b.ssid;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    std::vector<std::string> fields(1);
    for (const char c : text) {
        if (c == '\0' || c == '\n') {
            fields.emplace_back();
        } else {
            fields.back().push_back(c);
        }
    }
    if (orvo_net::terse::split_record(join_escaped(fields)) != fields) __builtin_trap();

    for (const std::string_view line : orvo_net::terse::split_lines(text)) {
        const std::vector<std::string> split = orvo_net::terse::split_record(line);
        if (split.empty() || orvo_net::terse::split_record(join_escaped(split)) != split) __builtin_trap();
    }

    const std::vector<std::string> saved = orvo_net::parse_saved_connections(text);
    const std::set<std::string> saved_set(saved.begin(), saved.end());
    const std::vector<orvo_net::WifiNetwork> networks = orvo_net::parse_networks(text, saved);
    std::set<std::string> seen;
    for (std::size_t i = 0; i < networks.size(); ++i) {
        const orvo_net::WifiNetwork& n = networks[i];
        if (n.ssid.empty() || !seen.insert(n.ssid).second) __builtin_trap();
        if (n.saved != saved_set.contains(n.ssid)) __builtin_trap();
        if (i > 0 && before(n, networks[i - 1])) __builtin_trap();
    }
    return 0;
}
