#pragma once
// The Wi-Fi operations the controller needs, each one or a few nmcli runs. Every call blocks until nmcli has
// finished, which can take many seconds, so only worker threads call here. No state is kept between calls;
// any number of managers may be used on any threads at once.
//
// Network names come from outside: anyone in radio range can broadcast one. A name is always passed as one
// argument of its own, and a name that nmcli could take for an option (a leading "-") is refused before any
// nmcli run, so a name can never change what a command does. The password is never put into an argument
// vector: any local user can read those while nmcli runs. It goes to nmcli's standard input, asked for with
// "--ask".

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "orvo_core/src/result.hpp"
#include "orvo_net/src/net_error.hpp"
#include "orvo_net/src/wifi_network.hpp"
#include "orvo_net/src/wifi_status.hpp"

namespace orvo_net {

// The most networks the Wi-Fi page lists. A scan names every access point in radio range, and anyone can set up
// as many as they like.
inline constexpr std::size_t max_listed_networks = 100;

class WifiManager {
public:
    // The visible networks, active first, then by signal (strongest first), then by SSID bytes. With `rescan`
    // nmcli scans afresh first. A failure to list the saved profiles only leaves every network unsaved.
    orvo_core::Result<std::vector<WifiNetwork>, NetError> scan(bool rescan) const;

    // The names of the saved connection profiles, in nmcli's order, without empty ones.
    orvo_core::Result<std::vector<std::string>, NetError> saved_connections() const;

    // Whether the radio is on, and the network the device is connected to (from a scan without rescan).
    orvo_core::Result<WifiStatus, NetError> status() const;

    // Connects to `ssid` (passed unchanged): with a password that is not blank (trimmed of white space), as a
    // new connection; otherwise by activating the saved profile of that name.
    orvo_core::Result<void, NetError> connect(std::string_view ssid, std::optional<std::string_view> password) const;

    // Takes the connection profile `name` down.
    orvo_core::Result<void, NetError> disconnect(std::string_view name) const;

    // Deletes the saved connection profile `name`.
    orvo_core::Result<void, NetError> forget(std::string_view name) const;

    // Switches the Wi-Fi radio on or off.
    orvo_core::Result<void, NetError> set_radio(bool on) const;
};

// Reads the terse output of the scan (fields ACTIVE, SSID, SIGNAL, SECURITY): lines with fewer than two fields
// or an empty SSID are skipped, a missing or unreadable signal is 0, repeated SSIDs (one per access point) are
// merged into one network with the strongest signal, active if any was. `saved` lists the saved profile names.
// Sorted as scan() returns them. Never fails, whatever the bytes.
std::vector<WifiNetwork> parse_networks(std::string_view output, std::span<const std::string> saved);

// Keeps the first `max_listed_networks` of a scan result (in scan order: the active network and the strongest
// ones); the number of networks left out.
std::size_t keep_listed_networks(std::vector<WifiNetwork>& networks);

// Reads the terse output of the saved-profile listing (field NAME): the first field of every line, without
// empty names, in order.
std::vector<std::string> parse_saved_connections(std::string_view output);

}  // namespace orvo_net
