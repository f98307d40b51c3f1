#pragma once
// The radio and connection state, as the Wi-Fi page's connection line shows it.

#include <optional>
#include <string>

namespace orvo_net {

struct WifiStatus {
    // The network the device is connected to; absent when none.
    std::optional<std::string> active_ssid;
    bool radio_enabled = false;

    friend bool operator==(const WifiStatus&, const WifiStatus&) = default;
};

}  // namespace orvo_net
