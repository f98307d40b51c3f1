/*
 * Checks the two parsers as plain functions on literal nmcli output, and the WifiManager
 * operations against a FakeNmcli that is given answers and then asked which calls it recorded. The
 * manager gets no reference to the fake, so a test constructs the fake before it runs an
 * operation. Recorded calls are compared as whole argument vectors in order, which fixes both what
 * each run asks for and how many runs there are.
 */
#include "orvo_net/src/wifi_manager.hpp"

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "orvo_core/src/unicode_text.hpp"
#include "orvo_net/src/fake_nmcli.hpp"

namespace {

using orvo_net::NetError;
using orvo_net::WifiManager;
using orvo_net::WifiNetwork;
using orvo_net::WifiStatus;
using orvo_net::fakes::Answer;
using orvo_net::fakes::Call;
using orvo_net::fakes::FakeNmcli;
using Args = std::vector<std::string>;

// Written out in full instead of built from the code's own constant. The field order matters:
// parse_networks reads ACTIVE, SSID, SIGNAL and SECURITY by position, so a changed list must show
// up here.
const Args scan_no = {"-t", "-f", "ACTIVE,SSID,SIGNAL,SECURITY", "device", "wifi", "list", "--rescan", "no"};
const Args scan_yes = {"-t", "-f", "ACTIVE,SSID,SIGNAL,SECURITY", "device", "wifi", "list", "--rescan", "yes"};
const Args list_saved = {"-t", "-f", "NAME", "connection", "show"};
const Args radio_query = {"-t", "radio", "wifi"};

// The arguments follow the member order of WifiNetwork, which the aggregate initialisation relies
// on. Three bools stand side by side, so a swapped pair would still compile.
WifiNetwork net(std::string ssid, bool secured, bool active, bool saved, std::uint8_t signal) {
    return WifiNetwork{std::move(ssid), secured, active, saved, signal};
}

// Keeps only the argument vectors, in call order. What went to standard input is dropped, so tests
// that care about it look at the Call itself.
std::vector<Args> vectors(const FakeNmcli& fake) {
    std::vector<Args> out;
    for (const Call& call : fake.calls()) out.push_back(call.args);
    return out;
}

TEST(ParseNetworks, FieldsAndSkippedLines) {
    // "Cafe " is saved with its trailing blank. The "Cafe" cases below therefore come out unsaved,
    // and only the exact "Cafe " counts as saved.
    const std::vector<std::string> saved = {"Home", "My:Net", "Cafe "};
    struct Case {
        std::string output;
        std::vector<WifiNetwork> networks;
    };
    // In the skipping case, "no::50:WPA2" and ":" have an empty SSID, while "no" and the blank
    // line have only one field. In the signal case, 256 overflows the 8-bit value, "5%" leaves a
    // character unread and "++5" loses only one "+", so all three become 0. The unreadable ones
    // then tie on signal and come out by name, c to h.
    const Case cases[] = {
        {"yes:Home:72:WPA2\n", {net("Home", true, true, true, 72)}},
        // An empty or "--" security field is an open network; a missing signal is 0.
        {"no:Cafe:40:", {net("Cafe", false, false, false, 40)}},
        {"no:Cafe:40:--", {net("Cafe", false, false, false, 40)}},
        {"no:Cafe::WPA2", {net("Cafe", true, false, false, 0)}},
        {"no:Cafe", {net("Cafe", false, false, false, 0)}},
        // "yes" exactly marks the active network; saved needs the exact name.
        {"Yes:Cafe :1:WPA1 WPA2", {net("Cafe ", true, false, true, 1)}},
        {"no::50:WPA2\nno\n\n:\n", {}},
        {R"(no:My\:Net:55:WPA2)", {net("My:Net", true, false, true, 55)}},
        // Signal: decimal 0 … 255 with an optional "+", else 0.
        {"no:a:+9\nno:b:255\nno:c:256\nno:d:-1\nno:e: 5\nno:f:5%\nno:g:0x5\nno:h:++5\nno:i:007",
         {net("b", false, false, false, 255), net("a", false, false, false, 9), net("i", false, false, false, 7),
          net("c", false, false, false, 0), net("d", false, false, false, 0), net("e", false, false, false, 0),
          net("f", false, false, false, 0), net("g", false, false, false, 0), net("h", false, false, false, 0)}},
        // One line per access point: strongest signal, active if any; security and saved as first seen.
        {"yes:Home:30:WPA2\nno:Home:80:--\nno:Home:10:",
         {net("Home", true, true, true, 80)}},
        // Lines may end in CRLF.
        {"no:Lab:20:WPA2\r\nno:Lab2:21:\r\n", {net("Lab2", false, false, false, 21), net("Lab", true, false, false, 20)}},
    };
    for (const Case& c : cases) EXPECT_EQ(orvo_net::parse_networks(c.output, saved), c.networks) << c.output;
}

TEST(ParseNetworks, Order) {
    // Active first, then strongest, then SSID bytes: upper before lower case, ASCII before other bytes, a
    // prefix before its extensions; equal keys keep nmcli's order.
    const std::string output =
        "no:alpha:50:\nno:\xc3\x84rger:50:\nno:Zeta:50:\nno:Strong:90:\nyes:Mine:20:WPA2\nno:Zet:50:\n";
    // "Mine" leads with signal 20 although "Strong" has 90, because active is compared before
    // signal. The four networks at 50 are decided by name: "Zet" is a prefix of "Zeta", "Z" is
    // 0x5A, "a" is 0x61, and the last name starts with byte 0xC3.
    const std::vector<WifiNetwork> expected = {
        net("Mine", true, true, false, 20),      net("Strong", false, false, false, 90),
        net("Zet", false, false, false, 50),     net("Zeta", false, false, false, 50),
        net("alpha", false, false, false, 50),   net("\xc3\x84rger", false, false, false, 50),
    };
    EXPECT_EQ(orvo_net::parse_networks(output, {}), expected);
}

TEST(ParseNetworks, NamesFromOutsideAreTakenByteForByte) {
    // Far longer than the 32 bytes a real SSID can have; the parser sets no limit of its own.
    const std::string long_name(300, 'L');
    // The signals fall from 60 to 54 line by line, so sorting leaves the input order and both
    // lists can be read side by side. In the raw literal each double backslash yields one
    // backslash, so the colon after "slash" is unescaped and ends the name. Its line break sits in
    // a separate ordinary literal because a raw one would keep the backslash and the "n".
    const std::string output = "no:-f:60:WPA2\n"
                               "no:--rescan:59:\n"
                               R"(no:back\\slash\\:58:)" "\n"
                               "no:<b>bold</b> & \"quoted\":57:\n"
                               "no:" + long_name + ":56:\n"
                               "no:\xef\xbf\xbd\x01:55:\n"
                               "no: :54:\n";
    // Names with a leading "-" are listed like others; they are refused only when an operation is
    // asked to use them.
    const std::vector<WifiNetwork> expected = {
        net("-f", true, false, false, 60),      net("--rescan", false, false, false, 59),
        net(R"(back\slash\)", false, false, false, 58), net("<b>bold</b> & \"quoted\"", false, false, false, 57),
        net(long_name, false, false, false, 56), net("\xef\xbf\xbd\x01", false, false, false, 55),
        net(" ", false, false, false, 54),
    };
    EXPECT_EQ(orvo_net::parse_networks(output, {}), expected);
}

TEST(ParseSavedConnections, FirstFieldOfEveryLine) {
    // Only the first field counts, so "extra" is dropped and ":x" gives nothing. A name of one
    // blank is not empty and stays.
    EXPECT_EQ(orvo_net::parse_saved_connections("Home\n\nMy\\:Net\nWired connection 1:extra\n:x\n \n"),
              (std::vector<std::string>{"Home", "My:Net", "Wired connection 1", " "}));
    EXPECT_EQ(orvo_net::parse_saved_connections(""), std::vector<std::string>{});
}

TEST(WifiManagerScan, ListsThenReadsSavedProfiles) {
    FakeNmcli fake;
    fake.answer(FakeNmcli::scan, {.out = "no:Cafe:40:\nyes:Home:72:WPA2\n"});
    fake.answer(FakeNmcli::saved, {.out = "Home\nOffice\n"});
    // The answers set once serve both rounds, so the recorded calls add up to four.
    for (const bool rescan : {true, false}) {
        auto result = WifiManager{}.scan(rescan);
        ASSERT_TRUE(result.ok()) << result.error().text();
        // nmcli printed "Cafe" first; "Home" moves ahead because it is active. "Office" is saved
        // but not in range, and a saved name alone adds no network.
        EXPECT_EQ(result.value(),
                  (std::vector<WifiNetwork>{net("Home", true, true, true, 72), net("Cafe", false, false, false, 40)}));
    }
    // Each scan is followed by its own listing of saved profiles, as nothing is cached between
    // calls.
    EXPECT_EQ(vectors(fake), (std::vector<Args>{scan_yes, list_saved, scan_no, list_saved}));
    for (const Call& call : fake.calls()) EXPECT_EQ(call.input, "");
}

TEST(WifiManagerScan, OnlyTheSavedListingMayFail) {
    FakeNmcli fake;
    fake.answer(FakeNmcli::scan, {.out = "yes:Home:72:WPA2\n"});
    fake.answer(FakeNmcli::saved, {.err = "Error: NetworkManager is not running.\n", .code = 8});
    auto result = WifiManager{}.scan(false);
    ASSERT_TRUE(result.ok()) << result.error().text();
    // The same scan line with a working listing would give saved as true; here only that flag is
    // lost.
    EXPECT_EQ(result.value(), std::vector<WifiNetwork>{net("Home", true, true, false, 72)});

    // Replaces the scan answer given above, while the saved listing keeps failing.
    fake.answer(FakeNmcli::scan, {.err = "Error: Wi-Fi is disabled.\n", .code = 10});
    result = WifiManager{}.scan(true);
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.error().text(), "nmcli fehlgeschlagen (Code 10):\nError: Wi-Fi is disabled.");
    // The failed listing is not followed by the saved-profile listing.
    EXPECT_EQ(vectors(fake).back(), scan_yes);
}

TEST(WifiManagerStatus, RadioAndActiveNetwork) {
    struct Case {
        std::string radio;
        std::string scan;
        WifiStatus status;
    };
    // The radio output is trimmed and then compared exactly, so " \tenabled \r\n" counts as on,
    // while "Enabled" and "enabled yes" do not. In the last case both networks are active at 30,
    // so the name decides and "A" comes before "B".
    const Case cases[] = {
        {"enabled\n", "no:Cafe:90:\nyes:Home:20:WPA2\n", {"Home", true}},
        {" \tenabled \r\n", "no:Cafe:90:\n", {std::nullopt, true}},
        {"disabled\n", "", {std::nullopt, false}},
        {"Enabled\n", "", {std::nullopt, false}},
        {"enabled yes\n", "", {std::nullopt, false}},
        {"", "", {std::nullopt, false}},
        // Of two active lines the one sorted first wins.
        {"enabled", "yes:B:30:\nyes:A:30:\n", {"A", true}},
    };
    for (const Case& c : cases) {
        // A new fake for each case, so the recorded calls hold this case's runs alone.
        FakeNmcli fake;
        fake.answer(FakeNmcli::radio, {.out = c.radio});
        fake.answer(FakeNmcli::scan, {.out = c.scan});
        auto result = WifiManager{}.status();
        ASSERT_TRUE(result.ok()) << result.error().text();
        EXPECT_EQ(result.value(), c.status) << c.radio;
        // The scan runs even when the radio is off. The saved listing appears because status goes
        // through scan; it has no answer set here, and its result cannot change the status.
        EXPECT_EQ(vectors(fake), (std::vector<Args>{radio_query, scan_no, list_saved}));
    }
}

TEST(WifiManagerStatus, FirstFailureEndsIt) {
    {
        FakeNmcli fake;
        fake.answer(FakeNmcli::radio, {.err = "Error: radio\n", .code = 1});
        auto result = WifiManager{}.status();
        ASSERT_FALSE(result.ok());
        EXPECT_EQ(result.error().text(), "nmcli fehlgeschlagen (Code 1):\nError: radio");
        // A failed radio query ends the call before any scan is started.
        EXPECT_EQ(vectors(fake), (std::vector<Args>{radio_query}));
    }
    {
        FakeNmcli fake;
        fake.answer(FakeNmcli::radio, {.out = "enabled\n"});
        fake.answer(FakeNmcli::scan, {.err = "Error: scan\n", .code = 2});
        auto result = WifiManager{}.status();
        ASSERT_FALSE(result.ok());
        // The radio state was already read, but a failed scan discards it: the caller gets the
        // error and no partial status.
        EXPECT_EQ(result.error().text(), "nmcli fehlgeschlagen (Code 2):\nError: scan");
    }
}

TEST(WifiManagerConnect, VectorsAndStandardInput) {
    struct Case {
        std::string ssid;
        std::optional<std::string> password;
        Call call;
    };
    // The bytes e3 80 80 are the UTF-8 form of the ideographic space U+3000, so blank means
    // Unicode white space and not just ASCII. The expected input is the trimmed password plus a
    // line break. "-secret-" is accepted because the check on a leading "-" applies to the name,
    // which becomes an argument, and not to the password.
    const Case cases[] = {
        // Without a password (or a blank one) the saved profile is activated.
        {"Home", std::nullopt, {{"connection", "up", "id", "Home"}, ""}},
        {"Home", "", {{"connection", "up", "id", "Home"}, ""}},
        {"Home", " \t\xe3\x80\x80 ", {{"connection", "up", "id", "Home"}, ""}},
        // A password is trimmed, inner blanks kept, and goes only to standard input, never into the vector.
        {"Home", "  geheim 123  ", {{"--ask", "device", "wifi", "connect", "Home"}, "geheim 123\n"}},
        {"Home", "password", {{"--ask", "device", "wifi", "connect", "Home"}, "password\n"}},
        // The SSID is passed unchanged, leading blank, backslash, colon and markup included.
        {" Caf\xc3\xa9 \\:<b>", "-secret-", {{"--ask", "device", "wifi", "connect", " Caf\xc3\xa9 \\:<b>"}, "-secret-\n"}},
        {"password", std::nullopt, {{"connection", "up", "id", "password"}, ""}},
    };
    for (const Case& c : cases) {
        FakeNmcli fake;
        auto result = WifiManager{}.connect(c.ssid, c.password);
        ASSERT_TRUE(result.ok()) << result.error().text();
        const std::vector<Call> calls = fake.calls();
        // Must stop the test on failure, since calls[0] is read next.
        ASSERT_EQ(calls.size(), 1u) << c.ssid;
        EXPECT_EQ(calls[0], c.call) << c.ssid;
        // Blank passwords are left out: they trim to an empty string, which find reports at
        // position 0 of any argument.
        if (c.password && c.call.args[0] == "--ask") {
            for (const std::string& arg : calls[0].args) {
                // Searches for the trimmed form, as that is what is sent; looking for "  geheim
                // 123  " with its outer blanks would miss a leaked "geheim 123".
                EXPECT_EQ(arg.find(orvo_core::trim_white_space(*c.password)), std::string::npos) << arg;
            }
        }
    }
}

TEST(WifiManagerConnect, FailureTextCarriesNoPassword) {
    FakeNmcli fake;
    // With echo_input the fake repeats what it read, so the password would reach the error text if
    // nothing masked it.
    fake.answer(FakeNmcli::connect,
                {.err = "Error: Connection activation failed: Secrets were required, but not provided.\n",
                 .code = 4, .echo_input = true});
    auto result = WifiManager{}.connect("Home", " hunter22 ");
    ASSERT_FALSE(result.ok());
    // The "***" stands where the echoed "hunter22" would be; the rest of nmcli's message is kept.
    EXPECT_EQ(result.error().text(),
              "nmcli fehlgeschlagen (Code 4):\n"
              "Error: Connection activation failed: Secrets were required, but not provided.\n***");
    // Shows that the password really reached the fake, without which its absence from the error
    // text would prove nothing.
    EXPECT_EQ(fake.calls().back().input, "hunter22\n");
}

// connect, disconnect and forget refuse the same names before any nmcli run.
TEST(WifiManagerNames, RefusedBeforeAnyRun) {
    using Op = std::function<orvo_core::Result<void, NetError>(std::string_view)>;
    // Declared before the lambdas, which hold it by reference.
    const WifiManager wifi;
    // connect appears twice because it has two nmcli paths, with and without a password, and the
    // name must be checked before either is chosen.
    const Op ops[] = {
        [&](std::string_view n) { return wifi.connect(n, std::nullopt); },
        [&](std::string_view n) { return wifi.connect(n, "geheim123"); },
        [&](std::string_view n) { return wifi.disconnect(n); },
        [&](std::string_view n) { return wifi.forget(n); },
    };
    struct Case {
        std::string name;
        NetError error;
    };
    // The bytes c2 a0 are a no-break space, which counts as blank. The explicit length 9 keeps the
    // NUL and what follows; built from the literal alone, the string would end at "Home" and be a
    // valid name.
    const Case cases[] = {
        {"", NetError::NoNetworkSelected{}},
        {" \t\n\xc2\xa0", NetError::NoNetworkSelected{}},
        // A leading "-" would make nmcli read the name as an option ("--ask", "-f", "--help").
        {"-", NetError::InvalidNetworkName{}},
        {"--ask", NetError::InvalidNetworkName{}},
        {"-f NAME", NetError::InvalidNetworkName{}},
        // No argument can carry a NUL byte; cutting the name there would name another network.
        {std::string("Home\0Evil", 9), NetError::InvalidNetworkName{}},
    };
    // Shared by all operations and names, so one look at the end covers the 24 refusals.
    FakeNmcli fake;
    for (const Op& op : ops) {
        for (const Case& c : cases) {
            auto result = op(c.name);
            ASSERT_FALSE(result.ok()) << c.name;
            EXPECT_EQ(result.error(), c.error) << c.name;
        }
    }
    EXPECT_EQ(fake.calls(), std::vector<Call>{});
    EXPECT_EQ(NetError{NetError::InvalidNetworkName{}}.text(), "Ungültiger Netzwerkname");
}

TEST(WifiManagerCommands, VectorsOfDisconnectForgetAndRadio) {
    FakeNmcli fake;
    // Their output is not used.
    fake.answer(FakeNmcli::down, {.out = "Connection 'x' successfully deactivated\n"});
    const WifiManager wifi;
    // The name holds a leading blank, a colon and one trailing backslash. It must arrive
    // unchanged: terse escaping applies to what nmcli prints, not to its arguments.
    ASSERT_TRUE(wifi.disconnect(" My:Net\\").ok());
    ASSERT_TRUE(wifi.forget("Home").ok());
    ASSERT_TRUE(wifi.set_radio(true).ok());
    ASSERT_TRUE(wifi.set_radio(false).ok());
    // Compared before the second forget below, which would add a fifth vector.
    EXPECT_EQ(vectors(fake), (std::vector<Args>{{"connection", "down", "id", " My:Net\\"},
                                                {"connection", "delete", "id", "Home"},
                                                {"radio", "wifi", "on"},
                                                {"radio", "wifi", "off"}}));

    // Affects only later runs; the forget above has already succeeded without a set answer.
    fake.answer(FakeNmcli::remove, {.err = "Error: unknown connection 'Home'.\n", .code = 10});
    auto result = wifi.forget("Home");
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.error().text(), "nmcli fehlgeschlagen (Code 10):\nError: unknown connection 'Home'.");
}

TEST(WifiManagerUnavailable, EveryOperationReportsIt) {
    const WifiManager wifi;
    // The operations return different Result types, so each lambda reduces its own to the error
    // alone, or nothing on success. connect is listed twice to cover both the plain run and the
    // one that feeds a password.
    const std::function<std::optional<NetError>()> ops[] = {
        [&]() -> std::optional<NetError> { auto r = wifi.scan(true); return r ? std::nullopt : std::optional(r.error()); },
        [&]() -> std::optional<NetError> { auto r = wifi.saved_connections(); return r ? std::nullopt : std::optional(r.error()); },
        [&]() -> std::optional<NetError> { auto r = wifi.status(); return r ? std::nullopt : std::optional(r.error()); },
        [&]() -> std::optional<NetError> { auto r = wifi.connect("Home", std::nullopt); return r ? std::nullopt : std::optional(r.error()); },
        [&]() -> std::optional<NetError> { auto r = wifi.connect("Home", "geheim123"); return r ? std::nullopt : std::optional(r.error()); },
        [&]() -> std::optional<NetError> { auto r = wifi.disconnect("Home"); return r ? std::nullopt : std::optional(r.error()); },
        [&]() -> std::optional<NetError> { auto r = wifi.forget("Home"); return r ? std::nullopt : std::optional(r.error()); },
        [&]() -> std::optional<NetError> { auto r = wifi.set_radio(false); return r ? std::nullopt : std::optional(r.error()); },
    };
    FakeNmcli fake;
    fake.make_unstartable(false);
    for (const auto& op : ops) {
        const std::optional<NetError> error = op();
        // Has to hold before the error is dereferenced below.
        ASSERT_TRUE(error.has_value());
        // ENOENT is the system's code for a file that does not exist. scan reports it from its
        // first run, so the saved listing, whose failure it would ignore, is not reached; status
        // reports it from the radio query.
        EXPECT_EQ(*error, NetError{NetError::NmcliUnavailable{ENOENT}});
        EXPECT_TRUE(error->unavailable());
    }
}

}  // namespace
