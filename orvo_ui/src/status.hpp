#pragma once
// The network link of the status bar, read from the Linux network status files.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvo_ui::status {

enum class NetworkKind : std::uint8_t { Unavailable = 0, NoNetwork = 1, Wifi = 2, Lan = 3 };

struct NetworkStatus {
    NetworkKind kind = NetworkKind::Unavailable;
    // Signal bars 0 … 3.
    std::uint8_t signal = 0;

    friend bool operator==(const NetworkStatus&, const NetworkStatus&) = default;
};

// One network interface (the loopback interface is never listed).
struct Interface {
    // Its operational state is "up".
    bool up = false;
    // It has a "wireless" subdirectory.
    bool wireless = false;

    friend bool operator==(const Interface&, const Interface&) = default;
};

// Where the probe looks; the system's files unless a test points elsewhere.
struct ProbePaths {
    std::filesystem::path class_net = "/sys/class/net";
    std::filesystem::path wireless = "/proc/net/wireless";
};

// One entry per readable interface directory in `class_net`, in directory order; empty when it cannot be listed.
std::vector<Interface> read_interfaces(const std::filesystem::path& class_net);

// The link quality of the first readable interface line of a "/proc/net/wireless" text.
std::optional<float> link_quality(std::string_view wireless_text);

// The kind of link and its signal bars. Never fails: missing or unreadable files only change the result.
NetworkStatus read_network_status(const ProbePaths& paths = {});

// "—", "kein Netz", "WLAN" or "LAN".
std::string_view network_text(NetworkKind kind);

}  // namespace orvo_ui::status
