// The controller's Wi-Fi operations against a fake nmcli first on PATH, driven through WifiView's callbacks as
// the Wi-Fi page raises them; the worker's message is applied by the timer's Wi-Fi step, which the tests run
// until the operation has reported (a bounded wait: a worker that never reports fails the test).
#include "orvo_ui/src/bridge/wifi_controller.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <sys/stat.h>

#include "orvo_deploy/src/test_time_limits.hpp"
#include "orvo_net/src/fake_nmcli.hpp"
#include "orvo_test_support/src/bidi_leak.hpp"
#include "orvo_net/src/wifi_manager.hpp"
#include "orvo_test_support/src/controller_fixture.hpp"
#include "orvo_ui/src/bridge/controller.hpp"

namespace orvo_ui::bridge {
namespace {

using orvo_net::fakes::Answer;
using orvo_net::fakes::Call;
using orvo_net::fakes::FakeNmcli;
using orvo_test::ControllerFixture;
using Args = std::vector<std::string>;

const Args scan_no = {"-t", "-f", "ACTIVE,SSID,SIGNAL,SECURITY", "device", "wifi", "list", "--rescan", "no"};
const Args scan_yes = {"-t", "-f", "ACTIVE,SSID,SIGNAL,SECURITY", "device", "wifi", "list", "--rescan", "yes"};
const Args list_saved = {"-t", "-f", "NAME", "connection", "show"};
const Args radio_query = {"-t", "radio", "wifi"};
// A scan after which the status: what every operation but the radio switch ends with.
const std::vector<Args> scan_then_status = {scan_no, list_saved, radio_query, scan_no, list_saved};

// Three networks, one of them with an escaped colon and a backslash in its name, and one that looks like an
// option of nmcli.
constexpr std::string_view scan_output =
    "yes:Werkstatt:72:WPA2\n"
    "no:Töpferei\\: Müller \\\\ 2:58:WPA2\n"
    "no:--ask:30:WPA2\n"
    "no:Gast:15:\n";
const std::string odd_ssid = "Töpferei: Müller \\ 2";

// A network's name as the page shows it inside a text, isolated from the text around it.
std::string iso(const std::string& name) { return "\u2068" + name + "\u2069"; }
QString q(const std::string& text) { return QString::fromStdString(text); }

std::vector<Args> vectors(const FakeNmcli& fake) {
    std::vector<Args> out;
    for (const Call& call : fake.calls()) {
        out.push_back(call.args);
    }
    return out;
}

// A fake nmcli that knows the three networks, the saved profile "Werkstatt" and a radio that is on.
struct WifiFixture {
    FakeNmcli nmcli;
    ControllerFixture f;

    WifiFixture() {
        nmcli.answer(FakeNmcli::scan, {.out = std::string(scan_output)});
        nmcli.answer(FakeNmcli::saved, {.out = "Werkstatt\nKabel\n"});
        nmcli.answer(FakeNmcli::radio, {.out = "enabled\n"});
        f.controller->install();
    }

    WifiView& view() { return f.g().wifi_view(); }
    WifiState& state() { return f.wifi().state(); }

    // The timer's Wi-Fi step until the running operation has reported.
    [[nodiscard]] bool finish() {
        for (int i = 0; i < 4000; ++i) {
            f.wifi().drain_wifi_events(*f.window);
            if (!state().busy) {
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return false;
    }

    // Waits until nmcli has been started `count` times in all.
    [[nodiscard]] bool started(int count) {
        for (int i = 0; i < 4000 && nmcli.call_count() < count; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return nmcli.call_count() >= count;
    }

    // The networks read and the one named selected, as the operator does it before acting on it.
    void scan_and_select(const std::string& ssid) {
        emit view().scan();
        ASSERT_TRUE(finish());
        emit view().select(QString::fromStdString(ssid));
    }
};

TEST(WifiOperations, EachRunsItsCommandsAndShowsTheResult) {
    struct Case {
        const char* name;
        std::function<void(WifiFixture&)> act;
        std::string text;
        // nmcli's argument vectors of the operation, after those of the scan that prepared it.
        std::vector<Args> calls;
    };
    const std::vector<Case> cases = {
        {"scan", [](WifiFixture& w) { emit w.view().scan(); }, "Suche nach Netzen …",
         {scan_yes, list_saved, radio_query, scan_no, list_saved}},
        {"entering the page", [](WifiFixture& w) { emit w.f.g().navigation().navigate(AppPage::Wifi); },
         "Netze werden gelesen …", scan_then_status},
        {"connect to a saved profile",
         [](WifiFixture& w) {
             w.scan_and_select("Werkstatt");
             emit w.view().connect();
         },
         "Verbinde mit " + iso("Werkstatt") + " …", {}},
        // The name with its colon and backslash is one argument, exactly as the network broadcasts it.
        {"connect with a password",
         [](WifiFixture& w) {
             w.scan_and_select(odd_ssid);
             w.view().set_password("  Geheim 42ß  ");
             emit w.view().connect();
         },
         "Verbinde mit " + iso(odd_ssid) + " …", {}},
        {"disconnect the selected network",
         [](WifiFixture& w) {
             w.scan_and_select("Gast");
             emit w.view().disconnect();
         },
         "Trenne " + iso("Gast") + " …", {}},
        {"disconnect the connected network when none is selected",
         [](WifiFixture& w) {
             emit w.view().scan();
             ASSERT_TRUE(w.finish());
             emit w.view().disconnect();
         },
         "Trenne " + iso("Werkstatt") + " …", {}},
        {"forget",
         [](WifiFixture& w) {
             w.scan_and_select("Werkstatt");
             emit w.view().forget();
         },
         "Entferne " + iso("Werkstatt") + " …", {}},
        {"radio on", [](WifiFixture& w) { emit w.view().set_radio(true); }, "WLAN wird eingeschaltet …",
         {{"radio", "wifi", "on"}, radio_query, scan_no, list_saved, scan_no, list_saved}},
    };
    const std::vector<Args> prepared = {scan_yes, list_saved, radio_query, scan_no, list_saved};
    const std::vector<std::vector<Args>> own = {
        {},
        {},
        {{"connection", "up", "id", "Werkstatt"}},
        {{"--ask", "device", "wifi", "connect", odd_ssid}},
        {{"connection", "down", "id", "Gast"}},
        {{"connection", "down", "id", "Werkstatt"}},
        {{"connection", "delete", "id", "Werkstatt"}},
        {},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        WifiFixture w;
        c.act(w);
        EXPECT_TRUE(w.view().busy());
        EXPECT_EQ(w.view().status_text(), QString::fromStdString(c.text));
        ASSERT_TRUE(w.finish());

        std::vector<Args> expected = c.calls;
        if (!own[i].empty()) {
            expected = prepared;
            expected.insert(expected.end(), own[i].begin(), own[i].end());
            expected.insert(expected.end(), scan_then_status.begin(), scan_then_status.end());
        }
        EXPECT_EQ(vectors(w.nmcli), expected);
        EXPECT_FALSE(w.view().busy());
        EXPECT_TRUE(w.view().available());
        EXPECT_EQ(w.view().status_text(), "4 Netze gefunden");
        EXPECT_TRUE(w.view().log_text().endsWith(QString::fromStdString(c.text))) << w.view().log_text().toStdString();
        EXPECT_EQ(w.view().connection_text(), q("verbunden mit " + iso("Werkstatt")));
        ASSERT_EQ(w.view().networks_rows().size(), 4u);
        EXPECT_EQ(w.view().networks_rows()[0],
                  (WifiListItem{true, 3, "verbunden · gespeichert · gesichert · 72 %", q(iso("Werkstatt")), true,
                                true, "Werkstatt"}));
        EXPECT_EQ(w.view().networks_rows()[1].ssid, QString::fromStdString(odd_ssid));
        EXPECT_EQ(w.view().networks_rows()[1].label, q(iso(odd_ssid)));
    }
}

TEST(WifiOperations, SwitchingTheRadioOffEndsWithNoNetworks) {
    WifiFixture w;
    emit w.view().scan();
    ASSERT_TRUE(w.finish());
    emit w.view().select("Werkstatt");
    w.nmcli.answer(FakeNmcli::radio, {.out = "disabled\n"});
    emit w.view().set_radio(false);
    EXPECT_EQ(w.view().status_text(), "WLAN wird ausgeschaltet …");
    ASSERT_TRUE(w.finish());
    const std::vector<Args> calls = vectors(w.nmcli);
    ASSERT_EQ(calls.size(), 9u);
    EXPECT_EQ((std::vector<Args>(calls.begin() + 5, calls.end())),
              (std::vector<Args>{{"radio", "wifi", "off"}, radio_query, scan_no, list_saved}));
    EXPECT_FALSE(w.view().radio_enabled());
    EXPECT_EQ(w.view().connection_text(), "ausgeschaltet");
    EXPECT_EQ(w.view().status_text(), "0 Netze gefunden");
    EXPECT_TRUE(w.view().networks_rows().empty());
    EXPECT_EQ(w.view().selected_ssid(), "") << "the selection went with the list";
}

// Requests that have nothing to act on, or come while another operation runs, change nothing at all.
TEST(WifiOperations, RequestsWithoutATargetAreIgnored) {
    WifiFixture w;
    emit w.view().connect();
    emit w.view().disconnect();
    emit w.view().forget();
    EXPECT_FALSE(w.state().busy);
    EXPECT_TRUE(w.state().log.empty());

    // Selected but not listed (the list is still empty): no connect, and the typed password stays.
    emit w.view().select("Werkstatt");
    w.view().set_password("geheim");
    emit w.view().connect();
    EXPECT_FALSE(w.state().busy);
    EXPECT_EQ(w.view().password(), "geheim");
    EXPECT_EQ(w.nmcli.call_count(), 0);
}

TEST(WifiPassword, GoesToNmcliOnItsInputOnly) {
    const std::string password = "Geheim 42ß --ask";
    for (const bool fails : {false, true}) {
        SCOPED_TRACE(fails ? "connect fails and nmcli echoes its input" : "connect succeeds");
        WifiFixture w;
        w.scan_and_select("Töpferei: Müller \\ 2");
        if (fails) {
            w.nmcli.answer(FakeNmcli::connect, {.err = "Error: Connection activation failed: Secrets were required.\n",
                                                .code = 4,
                                                .echo_input = true});
        }
        w.view().set_password(QString::fromStdString("  " + password + " "));
        emit w.view().connect();
        EXPECT_EQ(w.view().password(), "") << "the field is emptied once the connect is accepted";
        ASSERT_TRUE(w.finish());

        const std::vector<Call> calls = w.nmcli.calls();
        ASSERT_GE(calls.size(), 6u);
        const Call& connect = calls[5];
        EXPECT_EQ(connect.args, (Args{"--ask", "device", "wifi", "connect", odd_ssid}));
        EXPECT_EQ(connect.input, password + "\n");
        for (const Call& call : calls) {
            for (const std::string& arg : call.args) {
                EXPECT_EQ(arg.find("Geheim"), std::string::npos) << arg;
            }
            if (&call != &connect) {
                EXPECT_EQ(call.input, "") << "only the connect gets the password";
            }
        }
        for (const std::string& line : w.state().log) {
            EXPECT_EQ(line.find("Geheim"), std::string::npos) << line;
        }
        EXPECT_EQ(w.state().status_text.find("Geheim"), std::string::npos) << w.state().status_text;
        EXPECT_FALSE(w.view().log_text().contains("Geheim"));
        if (fails) {
            // The failure with nmcli's own words, the password in them masked; list and selection stay.
            const std::string text =
                "nmcli fehlgeschlagen (Code 4):\nError: Connection activation failed: Secrets were required.\n***";
            EXPECT_EQ(w.state().status_text, text);
            EXPECT_EQ(w.state().log.back(), text);
            EXPECT_EQ(calls.size(), 6u) << "nothing runs after the failing step";
            EXPECT_EQ(w.view().selected_ssid(), QString::fromStdString(odd_ssid));
            EXPECT_EQ(w.view().networks_rows().size(), 4u);
            EXPECT_TRUE(w.view().available());
        }
    }
}

// A name that nmcli could read as an option is refused before nmcli runs, with the manager's text.
TEST(WifiOperations, ANameLikeAnOptionIsNeverPassed) {
    WifiFixture w;
    w.scan_and_select("--ask");
    EXPECT_EQ(w.view().selected_ssid(), "--ask");
    const int before = w.nmcli.call_count();
    w.view().set_password("geheim");
    emit w.view().connect();
    ASSERT_TRUE(w.finish());
    emit w.view().forget();
    ASSERT_TRUE(w.finish());
    EXPECT_EQ(w.nmcli.call_count(), before);
    EXPECT_EQ(w.view().status_text(), "Ungültiger Netzwerkname");
    EXPECT_EQ(w.state().log,
              (std::vector<std::string>{"Suche nach Netzen …", "Verbinde mit " + iso("--ask") + " …",
                                        "Ungültiger Netzwerkname", "Entferne " + iso("--ask") + " …",
                                        "Ungültiger Netzwerkname"}));
}

// A slow nmcli holds neither the UI thread nor further requests: they are ignored while it runs, selecting
// still works, and the one answer ends the operation.
TEST(WifiOperations, ASlowAnswerKeepsTheControllerResponsive) {
    WifiFixture w;
    emit w.view().scan();
    ASSERT_TRUE(w.finish());
    const int before = w.nmcli.call_count();
    w.nmcli.answer(FakeNmcli::scan, {.out = std::string(scan_output), .held = true});

    emit w.view().scan();
    ASSERT_TRUE(w.started(before + 1)) << "nmcli runs while the callback has long returned";
    EXPECT_TRUE(w.view().busy());
    emit w.view().scan();
    emit w.view().set_radio(false);
    emit w.f.g().navigation().navigate(AppPage::Wifi);
    w.view().set_password("geheim");
    emit w.view().select("Gast");
    EXPECT_EQ(w.view().selected_ssid(), "Gast");
    EXPECT_EQ(w.view().password(), "") << "selecting empties the password, also while busy";
    w.view().set_password("geheim");
    emit w.view().connect();
    EXPECT_EQ(w.view().password(), "geheim") << "a refused connect keeps the typed password";
    EXPECT_FALSE(w.f.wifi().drain_wifi_events(*w.f.window)) << "no answer yet";
    EXPECT_EQ(w.state().log.size(), 2u) << "ignored requests leave no line";

    w.nmcli.release(FakeNmcli::scan);
    ASSERT_TRUE(w.finish());
    EXPECT_EQ(w.nmcli.call_count(), before + 5) << "one scan with its status, nothing else";
    EXPECT_EQ(w.view().status_text(), "4 Netze gefunden");
    EXPECT_EQ(w.view().selected_ssid(), "Gast");
}

// A hung nmcli no longer holds the page for good: at its time limit the operation ends with a text that says so,
// Wi-Fi stays available, and the next request runs.
TEST(WifiOperations, AHungClientIsEndedAndThePageIsUsableAgain) {
    WifiFixture w;
    {
        const orvo_deploy::fakes::ShortTimeLimits limits(std::chrono::milliseconds(300));
        w.nmcli.answer(FakeNmcli::scan, {.out = std::string(scan_output), .held = true});
        emit w.view().scan();
        ASSERT_TRUE(w.finish());
    }
    const std::string text = "nmcli nach 300 ms abgebrochen (Zeitlimit überschritten)";
    EXPECT_EQ(w.state().status_text, text);
    EXPECT_EQ(w.state().log.back(), text);
    EXPECT_TRUE(w.view().available());
    EXPECT_FALSE(w.view().busy());

    w.nmcli.release(FakeNmcli::scan);
    emit w.view().scan();
    ASSERT_TRUE(w.finish());
    EXPECT_EQ(w.view().status_text(), "4 Netze gefunden");
}

// However many networks are in range, the list holds the first ones in scan order (here the strongest), and the
// log says how many were left out.
TEST(WifiOperations, ManyNetworksAreListedUpToTheBound) {
    WifiFixture w;
    std::string scan;
    for (int i = 0; i < 150; ++i) {
        scan += "no:Netz " + std::to_string(i) + ":" + std::to_string(i % 100) + ":WPA2\n";
    }
    w.nmcli.answer(FakeNmcli::scan, {.out = scan});
    emit w.view().scan();
    ASSERT_TRUE(w.finish());
    ASSERT_EQ(w.view().networks_rows().size(), orvo_net::max_listed_networks);
    EXPECT_EQ(w.state().networks.front().signal, 99);
    EXPECT_EQ(w.state().networks.back().signal, 25) << "99 … 50 once, 49 … 25 twice";
    EXPECT_EQ(w.view().status_text(), "100 Netze gefunden");
    EXPECT_EQ(w.state().log.back(), "50 weitere Netze nicht angezeigt (höchstens 100)");
}

TEST(WifiOperations, AClientThatCannotRunMakesWifiUnavailableUntilItRunsAgain) {
    for (const bool present : {false, true}) {
        SCOPED_TRACE(present ? "not executable" : "missing");
        WifiFixture w;
        const std::string path = std::getenv("PATH");
        w.nmcli.make_unstartable(present);
        emit w.f.g().navigation().navigate(AppPage::Wifi);
        ASSERT_TRUE(w.finish());
        const std::string cause = present ? "Permission denied" : "No such file or directory";
        EXPECT_TRUE(w.state().status_text.starts_with("nmcli ist nicht verfügbar: " + cause)) << w.state().status_text;
        EXPECT_FALSE(w.view().available());
        EXPECT_EQ(w.view().connection_text(), "nicht verfügbar");
        EXPECT_EQ(w.state().log, (std::vector<std::string>{"Netze werden gelesen …", w.state().status_text}));
        if (present) {
            // Runnable again: the next operation finds Wi-Fi available.
            ::setenv("PATH", path.c_str(), 1);
            ASSERT_EQ(::chmod(w.nmcli.program().c_str(), 0755), 0);
            emit w.view().scan();
            ASSERT_TRUE(w.finish());
            EXPECT_TRUE(w.view().available());
            EXPECT_EQ(w.view().connection_text(), q("verbunden mit " + iso("Werkstatt")));
        }
    }
}

// Networks whose names carry bidirectional controls of every kind, the connected one among them, and an nmcli
// that quotes such a name in its error: nothing the page shows can reorder the text after it, the rows show
// the controls written out, and nmcli still gets each name exactly as it was broadcast.
TEST(WifiNames, BidirectionalControlsAreWrittenOutOnThePageAndPassedOnAsTheyCame) {
    const std::string override_name = "\u202eNetzGast";
    const std::string isolate_name = "B\u2067\u200fü\u061cro";
    WifiFixture w;
    w.nmcli.answer(FakeNmcli::scan, {.out = "yes:" + override_name + ":72:WPA2\nno:" + isolate_name + ":40:WPA2\n"});
    w.nmcli.answer(FakeNmcli::saved, {.out = override_name + "\n"});
    w.nmcli.answer(FakeNmcli::connect,
                   {.err = "Error: No network with SSID '" + isolate_name + "' found.\n", .code = 10});
    w.scan_and_select(isolate_name);
    w.view().set_password("geheim");
    emit w.view().connect();
    ASSERT_TRUE(w.finish());

    const auto& rows = w.view().networks_rows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].ssid, q(override_name));
    EXPECT_EQ(rows[0].label, q(iso("\\u202eNetzGast")));
    EXPECT_EQ(rows[1].ssid, q(isolate_name));
    EXPECT_EQ(rows[1].label, q(iso("B\\u2067\\u200fü\\u061cro")));
    EXPECT_EQ(w.view().selected_ssid(), q(isolate_name));
    EXPECT_EQ(w.view().selected_label(), rows[1].label);
    EXPECT_EQ(w.view().connection_text(), q("verbunden mit " + iso("\\u202eNetzGast")));
    EXPECT_EQ(w.state().log, (std::vector<std::string>{
                                 "Suche nach Netzen …",
                                 "Verbinde mit " + iso("B\\u2067\\u200fü\\u061cro") + " …",
                                 "nmcli fehlgeschlagen (Code 10):\n"
                                 "Error: No network with SSID 'B\\u2067\\u200fü\\u061cro' found.",
                             }));
    for (const QString& shown : {w.view().log_text(), w.view().status_text(), w.view().connection_text(),
                                 w.view().selected_label(), rows[0].label, rows[1].label}) {
        EXPECT_EQ(orvo_test::bidi_leak(shown), "");
    }
    const std::vector<Call> calls = w.nmcli.calls();
    ASSERT_GE(calls.size(), 6u);
    EXPECT_EQ(calls[5].args, (Args{"--ask", "device", "wifi", "connect", isolate_name}));
}

TEST(WifiOperations, AWorkerThatCannotStartEndsTheOperationWithAText) {
    WifiFixture w;
    bool refuse = true;
    w.f.wifi().set_worker_starter([&refuse](std::function<void()> work) {
        if (refuse) {
            return EAGAIN;
        }
        return orvo_ui::bridge::start_detached_worker(std::move(work));
    });
    emit w.view().scan();
    EXPECT_FALSE(w.view().busy()) << "no event will come, so busy must not stay";
    const QString text = QStringLiteral("WLAN-Vorgang konnte nicht gestartet werden: Resource temporarily unavailable (os error 11)");
    EXPECT_EQ(w.view().status_text(), text);
    EXPECT_EQ(w.view().log_text(), "Suche nach Netzen …\n" + text);
    EXPECT_EQ(w.nmcli.call_count(), 0);

    refuse = false;
    emit w.view().scan();
    ASSERT_TRUE(w.finish());
    EXPECT_EQ(w.view().status_text(), "4 Netze gefunden");
}

}  // namespace
}  // namespace orvo_ui::bridge
