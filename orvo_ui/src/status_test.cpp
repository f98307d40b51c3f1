#include "orvo_ui/src/status.hpp"

#include <gtest/gtest.h>

#include <optional>

#include "orvo_test_support/src/bytes.hpp"
#include "orvo_test_support/src/controller_fixture.hpp"
#include "orvo_test_support/src/temp_dir.hpp"
#include "orvo_ui/src/bridge/controller.hpp"
#include "orvo_ui/src/bridge/status_bar_controller.hpp"

namespace orvo_ui::status {
namespace {

namespace fs = std::filesystem;
using orvo_test::TempDir;
using orvo_test::write_bytes;

// A fake "/sys/class/net" with interfaces given as name, operstate text (none: no file) and wireless flag, and
// a fake "/proc/net/wireless" (none: no file).
struct NetTree {
    TempDir temp;
    ProbePaths paths{temp.path / "class" / "net", temp.path / "wireless"};

    NetTree() { fs::create_directories(paths.class_net); }

    NetTree& interface(const std::string& name, std::optional<std::string> operstate, bool wireless = false) {
        const fs::path dir = paths.class_net / name;
        fs::create_directories(dir);
        if (operstate) {
            write_bytes(dir / "operstate", *operstate);
        }
        if (wireless) {
            fs::create_directories(dir / "wireless");
        }
        return *this;
    }
    NetTree& quality(const std::string& text) {
        write_bytes(paths.wireless, text);
        return *this;
    }
};

std::string wireless_file(const std::string& quality) {
    return "Inter-| sta-|   Quality        |   Discarded packets               | Missed | WE\n"
           " face | tus | link level noise |  nwid  crypt   frag  retry   misc | beacon | 22\n"
           "wlan0: 0000   " + quality + "  -43.  -256        0      0      0      0      0        0\n";
}

TEST(NetworkProbe, KindAndBarsFromTheInterfaceTree) {
    {
        TempDir temp;
        EXPECT_EQ(read_network_status({temp.path / "missing", temp.path / "w"}), (NetworkStatus{NetworkKind::Unavailable, 0}));
    }
    {
        NetTree tree;
        tree.interface("lo", "unknown\n");
        EXPECT_EQ(read_network_status(tree.paths), (NetworkStatus{NetworkKind::NoNetwork, 0}));
    }
    {
        NetTree tree;
        tree.interface("lo", "up\n").interface("eth0", "up\n");
        EXPECT_EQ(read_network_status(tree.paths), (NetworkStatus{NetworkKind::Lan, 3}));
    }
    {
        NetTree tree;
        tree.interface("eth0", "up\n").interface("wlan0", "up\n", true).quality(wireless_file("23."));
        EXPECT_EQ(read_network_status(tree.paths), (NetworkStatus{NetworkKind::Wifi, 1}));
    }
    {
        NetTree tree;  // no "/proc/net/wireless"
        tree.interface("wlan0", " up ", true);
        EXPECT_EQ(read_network_status(tree.paths), (NetworkStatus{NetworkKind::Wifi, 2}));
    }
    {
        NetTree tree;  // states other than "up", and an interface without an operstate file
        tree.interface("eth0", "dormant\n").interface("wlan0", "down\n", true).interface("eth1", std::nullopt);
        EXPECT_EQ(read_network_status(tree.paths), (NetworkStatus{NetworkKind::NoNetwork, 0}));
    }
    {
        NetTree tree;  // a wireless interface that is down does not make the link Wi-Fi
        tree.interface("wlan0", "down\n", true).interface("eth0", "up\n");
        EXPECT_EQ(read_network_status(tree.paths), (NetworkStatus{NetworkKind::Lan, 3}));
    }
}

TEST(NetworkProbe, BarsFromTheLinkQuality) {
    const std::pair<const char*, int> cases[] = {
        {"47.", 3}, {"46.", 2}, {"24.", 2}, {"23.", 1}, {"100.", 3}, {"-5.", 1}, {"70", 3}, {"0.", 1},
    };
    for (const auto& [quality, bars] : cases) {
        NetTree tree;
        tree.interface("wlan0", "up", true).quality(wireless_file(quality));
        EXPECT_EQ(read_network_status(tree.paths).signal, bars) << quality;
    }
}

TEST(NetworkProbe, QualityIsTheFirstReadableInterfaceLine) {
    const std::pair<std::string, std::optional<float>> cases[] = {
        {wireless_file("55."), 55.0f},
        {"header\n", std::nullopt},
        {"", std::nullopt},
        // The first line is always skipped, even when it looks like an interface line.
        {"wlan9: 0000 12. 1 1\nwlan0: 0000 33. 1 1\n", 33.0f},
        // Lines without a colon, with too few fields or a quality that is no number are passed over.
        {"h\nno colon here 1 2\nwlan0: 0000\nwlan1: 0000 abc. 1\nwlan2: 0000 61... -40.\n", 61.0f},
        // The fields end at the next colon.
        {"h\nwlan0: 0000 : 40. 1\nwlan1:  0001   44.5\n", 44.5f},
    };
    for (const auto& [text, quality] : cases) {
        EXPECT_EQ(link_quality(text), quality) << text;
    }
}

TEST(StatusBar, WritesOnceASecondAndProbesTheNetworkEveryFiveSeconds) {
    NetTree tree;
    tree.interface("eth0", "up\n");
    orvo_test::ControllerFixture f;
    auto now = bridge::MonotonicClock::time_point{} + std::chrono::hours(1);
    f.status_bar().set_clock([&] { return now; });
    f.status_bar().set_probe_paths(tree.paths);
    f.controller->install();
    SystemStatus& bar = f.g().system_status();
    EXPECT_EQ(bar.network_text(), "LAN");
    EXPECT_TRUE(bar.connected());
    EXPECT_EQ(bar.signal_bars(), 3);
    EXPECT_EQ(bar.temperature_text(), "20 °C");

    // Within the same second nothing is written.
    bar.set_temperature_text("x");
    now += std::chrono::milliseconds(900);
    f.controller->tick();
    EXPECT_EQ(bar.temperature_text(), "x");

    // A second later the bar is written, but the network is not probed again before five whole seconds.
    tree.interface("eth0", "down\n");
    now += std::chrono::milliseconds(100);
    f.controller->tick();
    EXPECT_EQ(bar.temperature_text(), "20 °C");
    EXPECT_EQ(bar.network_text(), "LAN");
    now += std::chrono::milliseconds(3900);
    f.controller->tick();
    EXPECT_EQ(bar.network_text(), "LAN");
    now += std::chrono::milliseconds(1000);
    f.controller->tick();
    EXPECT_EQ(bar.network_text(), "kein Netz");
    EXPECT_FALSE(bar.connected());
    EXPECT_EQ(bar.signal_bars(), 0);
}

}  // namespace
}  // namespace orvo_ui::status
