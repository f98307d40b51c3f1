/*
 * Runs the nmcli runner against a scripted nmcli found through PATH, and checks the error texts
 * and last_lines directly, without a child process. A test that starts nmcli creates a FakeNmcli
 * first, sets the answer for one kind of call, runs the matching argument vector and compares the
 * result or the recorded calls. Answers are files that stay for the life of the fake: a later
 * answer of the same kind replaces output, error text and exit status, but a delay, hold, kill or
 * echo once set remains. The order of answers within a test therefore matters.
 */
#include "orvo_net/src/nmcli.hpp"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <string>
#include <vector>

#include "orvo_deploy/src/test_time_limits.hpp"
#include "orvo_net/src/fake_nmcli.hpp"

namespace {

using orvo_net::NetError;
using orvo_net::fakes::Answer;
using orvo_net::fakes::Call;
using orvo_net::fakes::FakeNmcli;

TEST(NmcliRun, PassesTheVectorAndReturnsTheWholeOutput) {
    FakeNmcli fake;
    // Several lines, blanks at both ends and a broken byte: returned untrimmed, the byte replaced.
    fake.answer(FakeNmcli::scan, {.out = "  yes:A:1\n\nno:B\xff:2  \n\n"});
    // The fake compares the whole vector; a changed argument would make it exit with status 2 and
    // leave the prepared answer unused.
    auto result = orvo_net::run({"-t", "-f", "ACTIVE,SSID,SIGNAL,SECURITY", "device", "wifi", "list", "--rescan", "no"});
    ASSERT_TRUE(result.ok()) << result.error().text();
    EXPECT_EQ(result.value(), "  yes:A:1\n\nno:B\xef\xbf\xbd:2  \n\n");
    // One argument each, in order; nothing on standard input.
    EXPECT_EQ(fake.calls(), (std::vector<Call>{
                                {{"-t", "-f", "ACTIVE,SSID,SIGNAL,SECURITY", "device", "wifi", "list", "--rescan", "no"}, ""}}));
}

TEST(NmcliRun, SlowAnswerIsAwaited) {
    FakeNmcli fake;
    // The fake hands the delay to sleep, so the output comes half a second after the start; a
    // runner that did not wait for the end would return an empty string.
    fake.answer(FakeNmcli::radio, {.out = "enabled\n", .delay = "0.5"});
    auto result = orvo_net::run({"-t", "radio", "wifi"});
    ASSERT_TRUE(result.ok()) << result.error().text();
    EXPECT_EQ(result.value(), "enabled\n");
}

TEST(NmcliRun, FailureKeepsExitStatusAndTheLastFourErrorLines) {
    FakeNmcli fake;
    struct Case {
        Answer answer;
        NetError::NmcliFailed failed;
        std::string text;
    };
    // In the first case the fifth non-blank line pushes out "one" and the sixth " two", which
    // leaves "three" to "six". Its standard output, "dropped", must not show up in the error.
    const Case cases[] = {
        // Six non-blank lines among blank ones (with CRLF and leading blanks kept): the last four.
        {{.out = "dropped\n", .err = "one\n\n two\r\n   \nthree\n\t\nfour\n  five\r\nsix", .code = 10},
         {"10", "three\nfour\n  five\nsix"},
         "nmcli fehlgeschlagen (Code 10):\nthree\nfour\n  five\nsix"},
        // Silent failure: the text ends with the line break.
        {{.code = 4}, {"4", ""}, "nmcli fehlgeschlagen (Code 4):\n"},
        {{.err = "Error: broken \xff byte\n\n", .code = 1},
         {"1", "Error: broken \xef\xbf\xbd byte"},
         "nmcli fehlgeschlagen (Code 1):\nError: broken \xef\xbf\xbd byte"},
        // Ended by a signal, even with a zero exit status asked for.
        {{.err = "dying\n", .killed = true}, {"Signal", "dying"}, "nmcli fehlgeschlagen (Code Signal):\ndying"},
    };
    for (const Case& c : cases) {
        // One fake serves all cases, and its kill marker is not removed by a later answer, so the
        // killed case has to stay last; a case after it would end with "Signal" too.
        fake.answer(FakeNmcli::switch_radio, c.answer);
        auto result = orvo_net::run({"radio", "wifi", "off"});
        ASSERT_FALSE(result.ok()) << c.text;
        EXPECT_EQ(result.error(), NetError{c.failed});
        EXPECT_EQ(result.error().text(), c.text);
        EXPECT_FALSE(result.error().unavailable());
    }
}

// What the runner ends itself: a scan past its bound, and a client past its time limit. A failure of one huge
// line of error output keeps a bounded beginning of it.
TEST(NmcliRun, OversizedOutputHugeErrorLineAndHungClient) {
    FakeNmcli fake;
    // One byte over the bound, with exit status 0: run must fail here instead of returning the
    // beginning as if it were the whole list.
    fake.answer(FakeNmcli::scan, {.out = std::string(orvo_deploy::process::max_kept_output + 1, 'x')});
    auto result =
        orvo_net::run({"-t", "-f", "ACTIVE,SSID,SIGNAL,SECURITY", "device", "wifi", "list", "--rescan", "no"});
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.error(), NetError{NetError::NmcliOutputTooLarge{}});
    EXPECT_EQ(result.error().text(), "Ausgabe von nmcli zu groß (mehr als 4 MiB)");

    // 20 MiB without a line break. When the runner's bound cuts error output, the unfinished last
    // line is dropped back to the previous line break; here there is none, so the beginning is
    // kept and shortened to the bound of one error line.
    fake.answer(FakeNmcli::radio, {.err = std::string(size_t{20} << 20, 'e'), .code = 1});
    result = orvo_net::run({"-t", "radio", "wifi"});
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.error(), (NetError{NetError::NmcliFailed{
                                  "1", std::string(orvo_deploy::process::max_error_line_bytes, 'e') + "\u2026"}}));

    // Set only after the two large outputs above, so that they do not have to arrive within 300
    // ms.
    const orvo_deploy::fakes::ShortTimeLimits limits(std::chrono::milliseconds(300));
    // The test never calls release(), so the fake would wait about 20 s; the 300 ms limit has to
    // end it long before that.
    fake.answer(FakeNmcli::switch_radio, {.held = true});
    result = orvo_net::run({"radio", "wifi", "off"});
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.error().text(), "nmcli nach 300 ms abgebrochen (Zeitlimit überschritten)");
    EXPECT_FALSE(result.error().unavailable());
}

TEST(NmcliRun, ClientThatCannotBeStartedIsUnavailable) {
    struct Case {
        bool present;
        NetError error;
        std::string text;
    };
    const Case cases[] = {
        {false, NetError::NmcliUnavailable{ENOENT}, "nmcli ist nicht verfügbar: No such file or directory (os error 2)"},
        {true, NetError::NmcliUnavailable{EACCES}, "nmcli ist nicht verfügbar: Permission denied (os error 13)"},
    };
    for (const Case& c : cases) {
        // A new fake for each case, because make_unstartable changes PATH and either deletes the
        // script or takes its execute permission. A deleted script gives ENOENT, one with mode
        // 0644 gives EACCES.
        FakeNmcli fake;
        fake.make_unstartable(c.present);
        auto result = orvo_net::run({"-t", "radio", "wifi"});
        ASSERT_FALSE(result.ok());
        EXPECT_EQ(result.error(), c.error);
        EXPECT_EQ(result.error().text(), c.text);
        EXPECT_TRUE(result.error().unavailable());
    }
}

TEST(NmcliRun, SecretGoesOnlyToStandardInputAndNeverIntoTheError) {
    FakeNmcli fake;
    const std::string_view args[] = {"--ask", "device", "wifi", "connect", "Home"};
    // No answer is set for this kind yet, so the fake prints nothing and exits with status 0.
    auto ok = orvo_net::run_with_secret(args, "pa ss:wort");
    ASSERT_TRUE(ok.ok()) << ok.error().text();
    // The secret arrives with its space and colon unchanged, followed by the line break that
    // run_with_secret appends, and it is in none of the arguments.
    EXPECT_EQ(fake.calls().back(), (Call{{"--ask", "device", "wifi", "connect", "Home"}, "pa ss:wort\n"}));

    // A client that repeats its input in its error output: the secret is masked wherever it appears.
    fake.answer(FakeNmcli::connect, {.err = "Error: secrets were required\n", .code = 4, .echo_input = true});
    auto failed = orvo_net::run_with_secret(args, "pa ss:wort");
    ASSERT_FALSE(failed.ok());
    EXPECT_EQ(failed.error().text(), "nmcli fehlgeschlagen (Code 4):\nError: secrets were required\n***");

    // Also where the bound of an error line would cut through the secret: no part of it is left.
    const std::string filler(orvo_deploy::process::max_error_line_bytes - 2, 'E');
    // The filler has no line break, so the echoed secret continues the same line. Masked first,
    // the line is the filler plus "***", one byte over the bound, and the cut leaves "**". Cut
    // first, it would end in "pa", which the search for the whole secret no longer finds.
    fake.answer(FakeNmcli::connect, {.err = filler, .code = 4, .echo_input = true});
    failed = orvo_net::run_with_secret(args, "pa ss:wort");
    ASSERT_FALSE(failed.ok());
    EXPECT_EQ(failed.error().text(), "nmcli fehlgeschlagen (Code 4):\n" + filler + "**\u2026");
}

TEST(NetErrorText, EveryVariant) {
    struct Case {
        NetError error;
        std::string text;
    };
    // A new alternative of the variant needs its own row here; nothing in the table enforces that.
    // The limit is stored in milliseconds, so 2 minutes are held as 120000 ms and still shown as
    // "2 min".
    const Case cases[] = {
        {NetError::NmcliUnavailable{ENOENT}, "nmcli ist nicht verfügbar: No such file or directory (os error 2)"},
        {NetError::NmcliFailed{"10", "a\nb"}, "nmcli fehlgeschlagen (Code 10):\na\nb"},
        {NetError::InvalidNetworkName{}, "Ungültiger Netzwerkname"},
        {NetError::NoNetworkSelected{}, "Kein Netzwerk ausgewählt"},
        {NetError::NmcliOutputTooLarge{}, "Ausgabe von nmcli zu groß (mehr als 4 MiB)"},
        {NetError::NmcliTimedOut{std::chrono::minutes(2)}, "nmcli nach 2 min abgebrochen (Zeitlimit überschritten)"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.error.text(), c.text);
}

TEST(LastLines, KeepsTheLastNonBlankLinesUnchanged) {
    struct Case {
        std::string text;
        std::size_t count;
        std::string expected;
    };
    // U+3000, the bytes e3 80 80, counts as white space, so a line holding only that is skipped. A
    // carriage return is removed only as part of CRLF: "  a \r\n" loses it, the final "b\r" keeps
    // it. Blank lines do not use up the count.
    const Case cases[] = {
        {"", 4, ""},
        {"\n \n\t\r\n\xe3\x80\x80\n", 4, ""},
        {"one", 4, "one"},
        {"1\n2\n3\n", 4, "1\n2\n3"},
        {"1\n\n2\n3\n \n4\n5\n", 4, "2\n3\n4\n5"},
        {"  a \r\nb\r", 4, "  a \nb\r"},
        {"1\n2\n3", 2, "2\n3"},
    };
    for (const Case& c : cases) EXPECT_EQ(orvo_net::last_lines(c.text, c.count), c.expected) << c.text;
}

}  // namespace
