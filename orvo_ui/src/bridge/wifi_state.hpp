#pragma once
// The controller's Wi-Fi state and the messages by which the Wi-Fi worker threads report back.

#include <cstddef>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "orvo_net/src/wifi_network.hpp"
#include "orvo_net/src/wifi_status.hpp"
#include "orvo_ui/src/bridge/channel.hpp"

namespace orvo_ui::bridge {

// The Wi-Fi manager's own types: a network of a scan and the radio and connection status.
using WifiNetwork = orvo_net::WifiNetwork;
using WifiStatus = orvo_net::WifiStatus;

// The one result message of a Wi-Fi worker.
struct WifiEvent {
    // Every step of the operation succeeded; the networks of its last scan and the radio/connection status, and
    // how many networks of the scan were left out of the list.
    struct Done {
        std::vector<WifiNetwork> networks;
        WifiStatus status;
        std::size_t left_out = 0;
    };
    // The first failing step; `unavailable` when the network manager's client cannot be run at all.
    struct Failed {
        std::string message;
        bool unavailable = false;
    };

    std::variant<Done, Failed> value;
};

using WifiChannel = Channel<WifiEvent>;

struct WifiState {
    WifiChannel::Sender events_tx;
    WifiChannel::Receiver events_rx;
    std::vector<WifiNetwork> networks;
    std::string status_text;
    // Newest last, at most `max_log_lines`.
    std::vector<std::string> log;
    std::optional<std::string> connected_ssid;
    std::optional<std::string> selected;
    bool available = true;
    bool radio_enabled = false;
    bool busy = false;

    static constexpr std::size_t max_log_lines = 20;

    // A new channel, nothing scanned, available, radio off, idle.
    static WifiState create();

    // Appends the line and keeps only the newest `max_log_lines`.
    void push_log(std::string line);

    // "nicht verfügbar", "verbunden mit {}", "nicht verbunden" or "ausgeschaltet".
    std::string connection_text() const;

    // Applies one worker message (the timer's part).
    void apply(WifiEvent event);

private:
    WifiState(WifiChannel::Sender tx, WifiChannel::Receiver rx) : events_tx(std::move(tx)), events_rx(std::move(rx)) {}
};

// The detail line of a network row, e.g. "verbunden · gespeichert · gesichert · 72 %".
std::string network_detail(const WifiNetwork& network);

}  // namespace orvo_ui::bridge
