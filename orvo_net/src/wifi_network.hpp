#pragma once
// One network of a Wi-Fi scan.

#include <cstdint>
#include <string>

namespace orvo_net {

struct WifiNetwork {
    // The name as nmcli printed it, unescaped; never empty, unique within one scan result. Chosen by whoever
    // runs the station, so it may hold any text: colons, backslashes, markup, a leading "-".
    std::string ssid;
    // The security field was present, non-empty and not "--".
    bool secured = false;
    // The device is connected to it.
    bool active = false;
    // A saved connection profile of exactly that name exists.
    bool saved = false;
    // Signal strength as nmcli reports it (0 … 100); 0 when nmcli gave none.
    std::uint8_t signal = 0;

    friend bool operator==(const WifiNetwork&, const WifiNetwork&) = default;
};

}  // namespace orvo_net
