#include "orvo_net/src/wifi_manager.hpp"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <unordered_map>
#include <unordered_set>

#include "orvo_core/src/unicode_text.hpp"
#include "orvo_net/src/nmcli.hpp"
#include "orvo_net/src/terse.hpp"

namespace orvo_net {

namespace {

constexpr std::string_view scan_fields = "ACTIVE,SSID,SIGNAL,SECURITY";

// A decimal 0 … 255 with an optional leading "+", nothing else; anything else is no signal at all.
std::uint8_t parse_signal(std::string_view field) {
    if (!field.empty() && field.front() == '+') field.remove_prefix(1);
    std::uint8_t value = 0;
    const auto res = std::from_chars(field.data(), field.data() + field.size(), value);
    if (res.ec != std::errc{} || res.ptr != field.data() + field.size()) return 0;
    return value;
}

// The checks before a name goes to nmcli. A name beginning with "-" would be read as an option wherever it
// stands in the vector; a NUL byte cannot be carried by an argument at all.
orvo_core::Result<void, NetError> check_name(std::string_view name) {
    if (orvo_core::is_blank(name)) return orvo_core::err(NetError::NoNetworkSelected{});
    if (name.front() == '-' || name.find('\0') != std::string_view::npos) {
        return orvo_core::err(NetError::InvalidNetworkName{});
    }
    return {};
}

orvo_core::Result<void, NetError> discard_output(orvo_core::Result<std::string, NetError> result) {
    if (!result) return orvo_core::err(std::move(result).error());
    return {};
}

}  // namespace

std::vector<WifiNetwork> parse_networks(std::string_view output, std::span<const std::string> saved) {
    const std::unordered_set<std::string_view> saved_names(saved.begin(), saved.end());
    std::vector<WifiNetwork> networks;
    std::unordered_map<std::string, std::size_t> index;
    for (std::string_view line : terse::split_lines(output)) {
        std::vector<std::string> fields = terse::split_record(line);
        if (fields.size() < 2 || fields[1].empty()) continue;
        WifiNetwork network;
        network.active = fields[0] == "yes";
        network.signal = fields.size() > 2 ? parse_signal(fields[2]) : std::uint8_t{0};
        network.secured = fields.size() > 3 && !fields[3].empty() && fields[3] != "--";
        network.saved = saved_names.contains(fields[1]);
        network.ssid = std::move(fields[1]);

        const auto [it, inserted] = index.try_emplace(network.ssid, networks.size());
        if (inserted) {
            networks.push_back(std::move(network));
        } else {
            // One line per access point: the network is as strong as its best one and active if any is.
            WifiNetwork& seen = networks[it->second];
            seen.signal = std::max(seen.signal, network.signal);
            seen.active = seen.active || network.active;
        }
    }
    std::stable_sort(networks.begin(), networks.end(), [](const WifiNetwork& a, const WifiNetwork& b) {
        if (a.active != b.active) return a.active;
        if (a.signal != b.signal) return a.signal > b.signal;
        // std::string compares as unsigned bytes, so names outside ASCII sort after it.
        return a.ssid < b.ssid;
    });
    return networks;
}

std::size_t keep_listed_networks(std::vector<WifiNetwork>& networks) {
    if (networks.size() <= max_listed_networks) return 0;
    const std::size_t left_out = networks.size() - max_listed_networks;
    networks.erase(networks.begin() + static_cast<std::ptrdiff_t>(max_listed_networks), networks.end());
    return left_out;
}

std::vector<std::string> parse_saved_connections(std::string_view output) {
    std::vector<std::string> names;
    for (std::string_view line : terse::split_lines(output)) {
        std::vector<std::string> fields = terse::split_record(line);
        if (!fields.front().empty()) names.push_back(std::move(fields.front()));
    }
    return names;
}

orvo_core::Result<std::vector<WifiNetwork>, NetError> WifiManager::scan(bool rescan) const {
    auto output = run({"-t", "-f", scan_fields, "device", "wifi", "list", "--rescan", rescan ? "yes" : "no"});
    if (!output) return orvo_core::err(std::move(output).error());
    // Without the saved profiles the list is still worth showing; every network then counts as unsaved.
    auto saved = saved_connections();
    const std::vector<std::string> saved_names = saved ? std::move(saved).value() : std::vector<std::string>{};
    return parse_networks(output.value(), saved_names);
}

orvo_core::Result<std::vector<std::string>, NetError> WifiManager::saved_connections() const {
    auto output = run({"-t", "-f", "NAME", "connection", "show"});
    if (!output) return orvo_core::err(std::move(output).error());
    return parse_saved_connections(output.value());
}

orvo_core::Result<WifiStatus, NetError> WifiManager::status() const {
    auto radio = run({"-t", "radio", "wifi"});
    if (!radio) return orvo_core::err(std::move(radio).error());
    WifiStatus status;
    status.radio_enabled = orvo_core::trim_white_space(radio.value()) == "enabled";

    auto networks = scan(false);
    if (!networks) return orvo_core::err(std::move(networks).error());
    for (WifiNetwork& network : networks.value()) {
        if (network.active) {
            status.active_ssid = std::move(network.ssid);
            break;
        }
    }
    return status;
}

orvo_core::Result<void, NetError> WifiManager::connect(std::string_view ssid,
                                                       std::optional<std::string_view> password) const {
    if (auto checked = check_name(ssid); !checked) return checked;
    const std::string_view secret = password ? orvo_core::trim_white_space(*password) : std::string_view{};
    if (secret.empty()) return discard_output(run({"connection", "up", "id", ssid}));
    // "--ask" lets nmcli read the password from its standard input; in the vector it would be readable by
    // every local user for as long as nmcli runs.
    const std::string_view args[] = {"--ask", "device", "wifi", "connect", ssid};
    return discard_output(run_with_secret(args, secret));
}

orvo_core::Result<void, NetError> WifiManager::disconnect(std::string_view name) const {
    if (auto checked = check_name(name); !checked) return checked;
    return discard_output(run({"connection", "down", "id", name}));
}

orvo_core::Result<void, NetError> WifiManager::forget(std::string_view name) const {
    if (auto checked = check_name(name); !checked) return checked;
    return discard_output(run({"connection", "delete", "id", name}));
}

orvo_core::Result<void, NetError> WifiManager::set_radio(bool on) const {
    return discard_output(run({"radio", "wifi", on ? "on" : "off"}));
}

}  // namespace orvo_net
