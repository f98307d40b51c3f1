#include "orvo_deploy/src/command.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "orvo_deploy/src/test_time_limits.hpp"
#include "orvo_deploy/src/text.hpp"
#include "orvo_test_support/src/script.hpp"
#include "orvo_test_support/src/temp_dir.hpp"

namespace {

using orvo_deploy::DeployError;
using orvo_test::TempDir;
using orvo_test::write_script;
namespace command = orvo_deploy::command;
using namespace std::chrono_literals;
using orvo_deploy::fakes::ShortTimeLimits;
using orvo_deploy::process::until_done;

struct Recorder {
    std::vector<std::string> lines;
    orvo_deploy::Progress progress() {
        return [this](std::string_view line) { lines.emplace_back(line); };
    }
};

TEST(CommandRun, SuccessYieldsTrimmedStandardOutput) {
    TempDir dir;
    struct Case {
        const char* body;
        std::string expected;
    };
    const Case cases[] = {
        {"printf '  word \\n\\n'", "word"},
        // Unicode white space (no-break space, ideographic space) is trimmed; inner lines are kept.
        {"printf '\\302\\240a\\n b\\343\\200\\200'", "a\n b"},
        // Broken UTF-8 becomes U+FFFD instead of failing the call.
        {"printf 'x\\377y'", "x\xef\xbf\xbdy"},
        // Standard error is ignored when the tool reports success.
        {"echo result; echo 'warning: odd' >&2", "result"},
        {"true", ""},
    };
    for (const Case& c : cases) {
        const auto tool = write_script(dir / "tool", c.body);
        Recorder rec;
        auto result = command::run(tool.string(), {}, rec.progress(), until_done);
        ASSERT_TRUE(result.ok()) << c.body << ": " << result.error().text();
        EXPECT_EQ(result.value(), c.expected) << c.body;
    }
}

TEST(CommandRun, FailureKeepsToolExitCodeAndErrorTail) {
    TempDir dir;
    const auto tool = write_script(dir / "tool",
                                   "for i in 1 2 3 4 5 6 7 8 9 10; do echo \"line $i\" >&2; echo >&2; done\n"
                                   "echo 'stdout is dropped'; exit 1");
    Recorder rec;
    auto result = command::run(tool.string(), {}, rec.progress(), until_done);
    ASSERT_FALSE(result.ok());
    const auto* failed = result.error().get_if<DeployError::CommandFailed>();
    ASSERT_NE(failed, nullptr);
    EXPECT_EQ(failed->program, tool.string());
    EXPECT_EQ(failed->code, "1");
    EXPECT_EQ(failed->output, "line 5\nline 6\nline 7\nline 8\nline 9\nline 10");
    EXPECT_EQ(result.error().text(),
              tool.string() + " fehlgeschlagen (Code 1):\nline 5\nline 6\nline 7\nline 8\nline 9\nline 10");
}

TEST(CommandRun, SilentFailureAndSignal) {
    TempDir dir;
    const auto silent = write_script(dir / "silent", "exit 2");
    auto result = command::run(silent.string(), {}, {}, until_done);
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.error().text(), silent.string() + " fehlgeschlagen (Code 2):\n");

    const auto killed = write_script(dir / "killed", "echo dying >&2; kill -KILL $$");
    result = command::run(killed.string(), {}, {}, until_done);
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.error(), (DeployError{DeployError::CommandFailed{killed.string(), "Signal", "dying"}}));
}

// What the runner itself ends: an answer past its bound (unless the tool failed anyway, which says more), and
// a tool past its time limit; both name the tool. An error output of one huge line keeps a bounded tail.
TEST(CommandRun, OutputPastTheBoundTimeLimitAndHugeErrorLines) {
    TempDir dir;
    const ShortTimeLimits limits(200ms);
    const std::string too_much = std::to_string(orvo_deploy::process::max_kept_output + 1);
    const std::string bounded_line = std::string(orvo_deploy::process::max_error_line_bytes, 'e') + "\u2026";
    struct Case {
        std::string body;
        orvo_deploy::process::TimeLimit limit;
        std::string text;
    };
    const Case cases[] = {
        {"yes | head -c " + too_much, until_done, "Ausgabe von {} zu groß (mehr als 4 MiB)"},
        {"yes | head -c " + too_much + "; echo broken >&2; exit 3", until_done, "{} fehlgeschlagen (Code 3):\nbroken"},
        {"sleep 30", std::chrono::minutes(5), "{} nach 200 ms abgebrochen (Zeitlimit überschritten)"},
        {"yes e | tr -d '\\n' | head -c 20000000 >&2; exit 1", until_done,
         "{} fehlgeschlagen (Code 1):\n" + bounded_line},
    };
    for (const Case& c : cases) {
        const auto tool = write_script(dir / "tool", c.body);
        auto result = command::run(tool.string(), {}, {}, c.limit);
        ASSERT_FALSE(result.ok()) << c.body;
        std::string expected = c.text;
        expected.replace(expected.find("{}"), 2, tool.string());
        EXPECT_EQ(result.error().text(), expected) << c.body;
    }
}

TEST(CommandRun, MissingToolIsReportedAfterItsAnnouncement) {
    Recorder rec;
    auto result =
        command::run("orvo-no-such-tool", {"log", "--date=format:%d.%m.%Y %H:%M"}, rec.progress(), until_done);
    ASSERT_EQ(rec.lines, std::vector<std::string>{"$ orvo-no-such-tool log --date=format:%d.%m.%Y %H:%M"});
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.error(), (DeployError{DeployError::SpawnFailed{"orvo-no-such-tool", ENOENT}}));
    EXPECT_EQ(result.error().text(),
              "orvo-no-such-tool konnte nicht gestartet werden: No such file or directory (os error 2)");
}

TEST(CommandRun, AnnouncementShowsArgumentsAsTheyAreWithCredentialsMasked) {
    TempDir dir;
    const auto tool = write_script(dir / "tool", "echo \"fatal: unable to access '$1/'\" >&2; exit 128");
    Recorder rec;
    auto result = command::run(tool.string(), {"https://user:pa55@example.org/repo.git"}, rec.progress(), until_done);
    ASSERT_EQ(rec.lines.size(), 1u);
    EXPECT_EQ(rec.lines[0], "$ " + tool.string() + " https://***@example.org/repo.git");
    // The tool itself got the real address; its error text is shown masked.
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.error().text(),
              tool.string() + " fehlgeschlagen (Code 128):\nfatal: unable to access 'https://***@example.org/repo.git/'");

    rec.lines.clear();
    (void)command::run(tool.string(), {}, rec.progress(), until_done);
    EXPECT_EQ(rec.lines, std::vector<std::string>{"$ " + tool.string() + " "});
}

TEST(CommandTail, KeepsTheLastSixNonBlankLines) {
    struct Case {
        std::string text;
        std::string expected;
    };
    const Case cases[] = {
        {"", ""},
        {"\n \n\t\r\n", ""},
        {"one", "one"},
        {"one\r\ntwo\r\n", "one\ntwo"},
        // Kept lines are not trimmed; a "\r" without a following "\n" is part of the line.
        {"  indented\nlast\r", "  indented\nlast\r"},
        {"1\n2\n\n3\n4\n5\n6\n7\n\n", "2\n3\n4\n5\n6\n7"},
        // A line past the bound is cut at a character boundary and ends with an ellipsis.
        {std::string(399, 'a') + "\xc3\xa4" + std::string(500, 'b') + "\nlast", std::string(399, 'a') + "\u2026\nlast"},
    };
    for (const Case& c : cases) EXPECT_EQ(command::tail(c.text), c.expected) << c.text;
}

TEST(DeployErrorText, EveryVariant) {
    struct Case {
        DeployError error;
        std::string text;
    };
    const Case cases[] = {
        {DeployError::NotConfigured{}, "Keine CDN- oder Repository-URL konfiguriert (deploy.json)"},
        {DeployError::InvalidBranch{"-x"}, "Ungültiger Branch-Name: -x"},
        {DeployError::SpawnFailed{"git", EACCES}, "git konnte nicht gestartet werden: Permission denied (os error 13)"},
        {DeployError::CommandFailed{"nix", "1", "a\nb"}, "nix fehlgeschlagen (Code 1):\na\nb"},
        {DeployError::UnexpectedOutput{"nix build"}, "Unerwartete Ausgabe von nix build"},
        {DeployError::Io{ENOSPC}, "IO-Fehler: No space left on device (os error 28)"},
        {DeployError::Json{"bad"}, "JSON-Fehler: bad"},
        {DeployError::SwitchRunning{}, "Versionswechsel läuft bereits"},
        {DeployError::OutputTooLarge{"curl"}, "Ausgabe von curl zu groß (mehr als 4 MiB)"},
        {DeployError::TimedOut{"git", std::chrono::minutes(5)},
         "git nach 5 min abgebrochen (Zeitlimit überschritten)"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.error.text(), c.text);
}

TEST(MaskUrlCredentials, HidesOnlyUserInformation) {
    struct Case {
        std::string text;
        std::string expected;
    };
    const Case cases[] = {
        {"https://example.org/a/b", "https://example.org/a/b"},
        {"git+https://tok@host:8443/x?y=1", "git+https://***@host:8443/x?y=1"},
        {"'http://u:p@h' and ssh://git@h/r", "'http://***@h' and ssh://***@h/r"},
        {"https://u:p@ss@host", "https://***@host"},
        {"no url, a@b", "no url, a@b"},
        // A password typed with a character that would end the address: the whole secret is hidden all the same.
        {"https://user:pa/ss@host/repo", "https://***@host/repo"},
        {"https://user:pa?ss@host/repo", "https://***@host/repo"},
        {"https://user:pa#ss@host/repo", "https://***@host/repo"},
        {"https://user:pa ss@host/repo", "https://***@host/repo"},
        {"https://user:pa\tss@host/repo", "https://***@host/repo"},
        {"$ git clone https://u:a/b?c#d e@host/r /var/lib/m", "$ git clone https://***@host/r /var/lib/m"},
        {"fatal: 'https://u:p w@h/r/' not found", "fatal: 'https://***@h/r/' not found"},
        // The address ends with its line: an "@" on the next one is not part of it.
        {"https://host/r\nby me@example.org", "https://host/r\nby me@example.org"},
        // An "@" in a path cannot be told from one after a password with a "/": the safe side hides it.
        {"https://example.org/a@b", "https://***@b"},
        // Addresses inside the stretch of another: each up to the stretch's last "@".
        {"a://b://c@d", "a://***@d"},
        {"x://u@h y://z ssh://q", "x://***@h y://z ssh://q"},
        {"x://h 'y://u@z' w://v@k", "x://h 'y://***@z' w://***@k"},
    };
    for (const Case& c : cases) EXPECT_EQ(orvo_deploy::mask_url_credentials(c.text), c.expected) << c.text;
}

}  // namespace
