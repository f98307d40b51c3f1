/*
 * Works out the kind of network link and a bar count from the status files the kernel exposes, and
 * supplies the label for that kind. read_network_status drives the probe: it lists the interfaces,
 * picks the kind from their flags, and for a wireless link passes the text of the wireless table
 * through link_quality and wifi_bars. Nothing is kept between calls, so each probe reads the files
 * afresh. File errors turn into default values or an earlier return.
 */
#include "orvo_ui/src/status.hpp"

#include <algorithm>
#include <charconv>
#include <system_error>

#include "orvo_core/src/file_io.hpp"
#include "orvo_core/src/unicode_text.hpp"

namespace orvo_ui::status {

namespace fs = std::filesystem;

namespace {

// The interface state and the wireless table are a few bytes a line; what is larger is not one of them.
constexpr std::size_t max_status_file_bytes = std::size_t{64} << 10;

bool is_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

// The whole text must be a number: "44.5" parses, "44x" gives nullopt. A leading plus is dropped
// first because std::from_chars does not accept one.
std::optional<float> parse_float(std::string_view text) {
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
    }
    float value = 0.0f;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

// Quality is scaled against 70 and clamped, so -5 counts as 0 and 100 as 1. For example 47 / 70 is
// about 0.671 and gives 3 bars, 46 gives 2, 24 (0.343) gives 2 and 23 (0.329) gives 1. An unknown
// quality gives the middle value.
std::uint8_t wifi_bars(std::optional<float> quality) {
    if (!quality) {
        return 2;
    }
    const float x = std::clamp(*quality / 70.0f, 0.0f, 1.0f);
    if (x >= 0.66f) {
        return 3;
    }
    if (x >= 0.33f) {
        return 2;
    }
    return 1;
}

}  // namespace

std::vector<Interface> read_interfaces(const fs::path& class_net) {
    std::vector<Interface> interfaces;
    std::error_code ec;
    fs::directory_iterator it(class_net, ec);
    if (ec) {
        return interfaces;
    }
    // Incrementing with an error code avoids an exception; a failure midway ends the listing and
    // keeps the entries gathered so far.
    for (const fs::directory_iterator end; it != end; it.increment(ec)) {
        if (ec) {
            break;
        }
        const fs::path& path = it->path();
        const std::string name = path.filename().string();
        if (!orvo_core::is_valid_utf8(name) || name == "lo") {
            continue;
        }
        Interface interface;
        // An interface whose state cannot be read is still listed, as not up.
        if (auto state = orvo_core::read_text_file(path / "operstate", max_status_file_bytes); state.ok()) {
            interface.up = orvo_core::trim_white_space(state.value()) == "up";
        }
        std::error_code dir_ec;
        interface.wireless = fs::is_directory(path / "wireless", dir_ec);
        interfaces.push_back(interface);
    }
    return interfaces;
}

std::optional<float> link_quality(std::string_view text) {
    bool first = true;
    while (!text.empty()) {
        const std::size_t eol = text.find('\n');
        std::string_view line = text.substr(0, eol);
        // The last line may lack a newline. npos + 1 wraps to 0, so without this case the same
        // text would be scanned forever.
        text = eol == std::string_view::npos ? std::string_view() : text.substr(eol + 1);
        if (first) {
            first = false;
            continue;
        }
        const std::size_t colon = line.find(':');
        if (colon == std::string_view::npos) {
            continue;
        }
        std::string_view rest = line.substr(colon + 1);
        // Fields stop at a second colon: "wlan0: 0000 : 40. 1" leaves only "0000" and the line is
        // skipped.
        rest = rest.substr(0, rest.find(':'));
        std::vector<std::string_view> fields;
        while (true) {
            while (!rest.empty() && is_space(rest.front())) {
                rest.remove_prefix(1);
            }
            if (rest.empty()) {
                break;
            }
            std::size_t n = 0;
            while (n < rest.size() && !is_space(rest[n])) {
                ++n;
            }
            fields.push_back(rest.substr(0, n));
            rest.remove_prefix(n);
        }
        if (fields.size() < 2) {
            continue;
        }
        // The quality is the second field after the colon; trailing dots go, so "61..." reads as
        // 61.
        std::string_view field = fields[1];
        while (!field.empty() && field.back() == '.') {
            field.remove_suffix(1);
        }
        if (auto quality = parse_float(field)) {
            return quality;
        }
    }
    return std::nullopt;
}

NetworkStatus read_network_status(const ProbePaths& paths) {
    std::error_code ec;
    if (!fs::is_directory(paths.class_net, ec)) {
        return {NetworkKind::Unavailable, 0};
    }
    const std::vector<Interface> interfaces = read_interfaces(paths.class_net);
    const bool wifi_up = std::any_of(interfaces.begin(), interfaces.end(),
                                     [](const Interface& i) { return i.up && i.wireless; });
    // Wi-Fi is tested first, so it wins when a wired interface is up too.
    if (wifi_up) {
        std::optional<float> quality;
        if (auto text = orvo_core::read_text_file(paths.wireless, max_status_file_bytes); text.ok()) {
            quality = link_quality(text.value());
        }
        return {NetworkKind::Wifi, wifi_bars(quality)};
    }
    if (std::any_of(interfaces.begin(), interfaces.end(), [](const Interface& i) { return i.up; })) {
        return {NetworkKind::Lan, 3};
    }
    return {NetworkKind::NoNetwork, 0};
}

std::string_view network_text(NetworkKind kind) {
    switch (kind) {
        case NetworkKind::NoNetwork:
            return "kein Netz";
        case NetworkKind::Wifi:
            return "WLAN";
        case NetworkKind::Lan:
            return "LAN";
        case NetworkKind::Unavailable:
            break;
    }
    // Also reached by a value outside the enumeration.
    return "—";
}

}  // namespace orvo_ui::status
