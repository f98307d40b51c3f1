#include "orvo_deploy/src/process.hpp"

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "orvo_deploy/src/test_time_limits.hpp"
#include "orvo_test_support/src/bytes.hpp"
#include "orvo_test_support/src/processes.hpp"
#include "orvo_test_support/src/script.hpp"
#include "orvo_test_support/src/temp_dir.hpp"


namespace {

using namespace std::chrono_literals;
using orvo_deploy::fakes::ShortTimeLimits;
using orvo_deploy::process::max_kept_output;
using orvo_deploy::process::ProcessExit;
using orvo_deploy::process::run_process;
using orvo_test::eventually;
using orvo_test::process_ended;
using orvo_test::TempDir;
using orvo_test::write_script;

// The process ids a tool wrote into the file, one a line.
std::vector<pid_t> pids_in(const std::filesystem::path& file) {
    std::vector<pid_t> pids;
    const std::string text = orvo_test::read_bytes(file);
    for (size_t pos = 0; pos < text.size();) {
        size_t end = text.find('\n', pos);
        if (end == std::string::npos) end = text.size();
        if (end > pos) pids.push_back(static_cast<pid_t>(std::stol(text.substr(pos, end - pos))));
        pos = end + 1;
    }
    return pids;
}

TEST(Process, CapturesBothStreamsAndTheExitStatus) {
    TempDir dir;
    const auto tool = write_script(dir / "tool", "printf 'out %s|' \"$@\"; printf 'err\\n' >&2; exit 3");
    const std::vector<std::string_view> args = {"a b", "", "$HOME", "*"};
    auto result = run_process(tool.string(), args);
    ASSERT_TRUE(result.ok());
    // Every argument arrives as one, unchanged: no splitting, no expansion, empty ones kept.
    EXPECT_EQ(result->stdout_bytes, "out a b|out |out $HOME|out *|");
    EXPECT_EQ(result->stderr_bytes, "err\n");
    EXPECT_EQ(result->exit, (ProcessExit{ProcessExit::Kind::Exited, 3}));
}

TEST(Process, LargeOutputOnBothStreamsDoesNotStall) {
    TempDir dir;
    // Far more than a pipe holds, on standard error first: a reader that waits for standard output to end
    // before it reads standard error would block forever.
    const auto tool = write_script(dir / "tool",
                                   "yes error-line | head -c 3000000 >&2\n"
                                   "yes output-line | head -c 2000000\n"
                                   "yes error-line | head -c 1000000 >&2");
    auto result = run_process(tool.string(), {});
    ASSERT_TRUE(result.ok());
    EXPECT_EQ(result->stdout_bytes.size(), 2000000u);
    EXPECT_EQ(result->stderr_bytes.size(), 4000000u);
    EXPECT_EQ(result->stdout_bytes.substr(0, 12), "output-line\n");
    EXPECT_TRUE(result->exit.success());
}

// Only the first bytes of each stream are kept, whatever the tool prints; the rest is read to its end, so the
// tool finishes normally instead of stalling on a full pipe or dying of a closed one.
TEST(Process, KeepsABoundedPartOfEachStreamAndDrainsTheRest) {
    TempDir dir;
    struct Case {
        size_t written;
        bool overflow;
    };
    const Case cases[] = {{max_kept_output, false}, {max_kept_output + 1, true}, {size_t{50} << 20, true}};
    for (const Case& c : cases) {
        const std::string n = std::to_string(c.written);
        const auto tool =
            write_script(dir / "tool", "yes output | head -c " + n + "\nyes error | head -c " + n + " >&2");
        auto result = run_process(tool.string(), {});
        ASSERT_TRUE(result.ok());
        EXPECT_TRUE(result->exit.success()) << n;
        EXPECT_EQ(result->stdout_bytes.size(), std::min(c.written, max_kept_output)) << n;
        EXPECT_EQ(result->stderr_bytes.size(), std::min(c.written, max_kept_output)) << n;
        EXPECT_EQ(result->stdout_bytes.substr(0, 14), "output\noutput\n");
        EXPECT_EQ(result->stdout_overflow, c.overflow) << n;
        EXPECT_EQ(result->stderr_overflow, c.overflow) << n;
    }
}

// Past its limit the tool is ended with everything in its process group, also what it left running in the
// background holding its output open: SIGTERM first, SIGKILL for what ignores that. Something that left the group
// cannot hold the call beyond the two steps.
TEST(Process, TimeLimitEndsTheToolAndItsProcessGroup) {
    TempDir dir;
    const ShortTimeLimits limits(200ms, 200ms);
    struct Case {
        std::string body;
        int signal;
        bool helper_ends;
    };
    const Case cases[] = {
        {"sleep 30 & echo $! > \"$1\"; echo started; sleep 30", SIGTERM, true},
        {"trap '' TERM; sleep 30 & echo $! > \"$1\"; echo started; sleep 30", SIGKILL, true},
        {"setsid sleep 30 & echo $! > \"$1\"; echo started; sleep 30", SIGTERM, false},
    };
    for (const Case& c : cases) {
        const auto tool = write_script(dir / "tool", c.body);
        const std::string pid_file = (dir / "helper").string();
        const std::vector<std::string_view> args = {pid_file};
        const auto start = std::chrono::steady_clock::now();
        auto result = run_process(tool.string(), args, {.time_limit = std::chrono::minutes(5)});
        const auto took = std::chrono::steady_clock::now() - start;
        ASSERT_TRUE(result.ok()) << c.body;
        EXPECT_EQ(result->timed_out, std::optional(200ms)) << c.body;
        EXPECT_EQ(result->exit, (ProcessExit{ProcessExit::Kind::Signaled, c.signal})) << c.body;
        EXPECT_EQ(result->stdout_bytes, "started\n") << c.body;
        EXPECT_LT(took, 3s) << c.body;
        const std::vector<pid_t> helpers = pids_in(pid_file);
        ASSERT_EQ(helpers.size(), 1u) << c.body;
        if (c.helper_ends) {
            EXPECT_TRUE(eventually([&] { return process_ended(helpers[0]); }, 2s)) << c.body;
        } else {
            EXPECT_FALSE(process_ended(helpers[0])) << c.body;
            ::kill(helpers[0], SIGKILL);
        }
    }
}

// A step without a limit runs to its end however short the others' limits are, and only a run that went past its
// limit says so.
TEST(Process, RunWithoutLimitIsNeverEnded) {
    TempDir dir;
    const ShortTimeLimits limits(50ms, 50ms);
    const auto tool = write_script(dir / "tool", "sleep 0.3; echo done");
    auto result = run_process(tool.string(), {});
    ASSERT_TRUE(result.ok());
    EXPECT_TRUE(result->exit.success());
    EXPECT_EQ(result->stdout_bytes, "done\n");
    EXPECT_FALSE(result->timed_out);

    auto quick = run_process("true", {}, {.time_limit = std::chrono::minutes(1)});
    ASSERT_TRUE(quick.ok());
    EXPECT_TRUE(quick->exit.success());
    EXPECT_FALSE(quick->timed_out);
}

// At the application's end (here: in a child process of the test, which then reports by its exit status) the
// runs with a limit are ended with their groups and no new one starts; a step without a limit still runs to its
// end and may still start. A signal that ends the process ends the limited runs' groups first.
TEST(Process, TheApplicationsEndEndsTheLimitedRunsOnly) {
    TempDir dir;
    const auto reader = write_script(dir / "reader", "sleep 30 & echo $! > \"$1\"; sleep 30");
    const auto step = write_script(dir / "step", "echo $$ > \"$1\"; sleep 0.3; echo done");
    const std::string reader_pids = (dir / "reader.pid").string();
    const std::string step_pids = (dir / "step.pid").string();

    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        int failures = 0;
        using Outcome = orvo_core::Result<orvo_deploy::process::ProcessOutput, orvo_deploy::process::SpawnError>;
        std::optional<Outcome> read, stepped;
        std::thread reading([&] {
            const std::vector<std::string_view> args = {reader_pids};
            read.emplace(run_process(reader.string(), args, {.time_limit = std::chrono::minutes(5)}));
        });
        std::thread stepping([&] {
            const std::vector<std::string_view> args = {step_pids};
            stepped.emplace(run_process(step.string(), args));
        });
        if (!eventually([&] { return !pids_in(reader_pids).empty() && !pids_in(step_pids).empty(); })) ::_exit(10);
        orvo_deploy::process::end_limited_children(1s);
        reading.join();
        if (!read->ok() || (*read)->exit != ProcessExit{ProcessExit::Kind::Signaled, SIGTERM}) ++failures;
        auto refused = run_process("true", {}, {.time_limit = 1s});
        if (refused.ok() || refused.error().error != ECANCELED) ++failures;
        auto allowed = run_process("true", {});
        if (!allowed.ok() || !allowed->exit.success()) ++failures;
        stepping.join();
        if (!stepped->ok() || (*stepped)->stdout_bytes != "done\n") ++failures;
        ::_exit(failures);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    const std::vector<pid_t> helpers = pids_in(reader_pids);
    ASSERT_EQ(helpers.size(), 1u);
    EXPECT_TRUE(eventually([&] { return process_ended(helpers[0]); }, 2s));

    // The same through a terminating signal: the process dies of it, its limited run's group with it.
    std::filesystem::remove(reader_pids);
    const pid_t signalled = ::fork();
    ASSERT_GE(signalled, 0);
    if (signalled == 0) {
        orvo_deploy::process::end_limited_children_on_signals();
        std::thread([&] {
            const std::vector<std::string_view> args = {reader_pids};
            (void)run_process(reader.string(), args, {.time_limit = std::chrono::minutes(5)});
        }).detach();
        if (!eventually([&] { return !pids_in(reader_pids).empty(); })) ::_exit(10);
        ::raise(SIGTERM);
        ::_exit(11);
    }
    ASSERT_EQ(::waitpid(signalled, &status, 0), signalled);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << status;
    const std::vector<pid_t> again = pids_in(reader_pids);
    ASSERT_EQ(again.size(), 1u);
    EXPECT_TRUE(eventually([&] { return process_ended(again[0]); }, 2s));
}

TEST(Process, StandardInputIsEmptyOrTheGivenText) {
    TempDir dir;
    const auto cat = write_script(dir / "cat", "cat");
    auto empty = run_process(cat.string(), {});
    ASSERT_TRUE(empty.ok());
    EXPECT_EQ(empty->stdout_bytes, "");

    auto fed = run_process(cat.string(), {}, {.stdin_text = "secret\nline"});
    ASSERT_TRUE(fed.ok());
    EXPECT_EQ(fed->stdout_bytes, "secret\nline");

    // A child that exits without reading a large input must neither stall nor kill this process.
    const auto ignore = write_script(dir / "ignore", "exit 0");
    const std::string big(4 << 20, 'x');
    auto ignored = run_process(ignore.string(), {}, {.stdin_text = big});
    ASSERT_TRUE(ignored.ok());
    EXPECT_TRUE(ignored->exit.success());
}

TEST(Process, ReportsTheSignalThatEndedTheChild) {
    TempDir dir;
    const auto tool = write_script(dir / "tool", "kill -TERM $$");
    auto result = run_process(tool.string(), {});
    ASSERT_TRUE(result.ok());
    EXPECT_EQ(result->exit, (ProcessExit{ProcessExit::Kind::Signaled, SIGTERM}));
    EXPECT_FALSE(result->exit.success());
}

TEST(Process, ChildStartsWithDefaultSignalHandling) {
    TempDir dir;
    // An ignored SIGTERM in this process would otherwise be inherited by the child.
    const auto tool = write_script(dir / "tool", "kill -TERM $$; exit 0");
    auto old = std::signal(SIGTERM, SIG_IGN);
    auto result = run_process(tool.string(), {});
    std::signal(SIGTERM, old);
    ASSERT_TRUE(result.ok());
    EXPECT_EQ(result->exit.kind, ProcessExit::Kind::Signaled);
}

TEST(Process, StartFailuresAreDistinctFromExitStatuses) {
    TempDir dir;
    orvo_test::write_bytes(dir / "plain", "not a program");
    struct Case {
        std::string program;
        int error;
    };
    const Case cases[] = {
        {"orvo-no-such-tool-here", ENOENT},
        {(dir / "missing").string(), ENOENT},
        {(dir / "plain").string(), EACCES},
    };
    for (const Case& c : cases) {
        auto result = run_process(c.program, {});
        ASSERT_FALSE(result.ok()) << c.program;
        EXPECT_EQ(result.error().error, c.error) << c.program;
    }
    const std::vector<std::string_view> nul_arg = {std::string_view("a\0b", 3)};
    auto refused = run_process("sh", nul_arg);
    ASSERT_FALSE(refused.ok());
    EXPECT_EQ(refused.error().error, EINVAL);
    EXPECT_EQ((orvo_deploy::process::SpawnError{ENOENT}.text()), "No such file or directory (os error 2)");
}

TEST(Process, FindsBareNamesThroughTheSearchPath) {
    auto result = run_process("sh", std::vector<std::string_view>{"-c", "printf found"});
    ASSERT_TRUE(result.ok());
    EXPECT_EQ(result->stdout_bytes, "found");
}

TEST(Process, Utf8LossyReplacesBrokenSequences) {
    using orvo_deploy::process::utf8_lossy;
    const std::string fffd = "\xef\xbf\xbd";
    struct Case {
        std::string bytes;
        std::string text;
    };
    const Case cases[] = {
        {"Glasur \xc3\xa4 \xe2\x80\xa6 \xf0\x9f\x94\xa5", "Glasur \xc3\xa4 \xe2\x80\xa6 \xf0\x9f\x94\xa5"},
        {"a\xff" "b", "a" + fffd + "b"},
        {std::string("nul\0end", 7), std::string("nul\0end", 7)},
        // One replacement for each maximal part of a sequence: a cut-off three-byte sequence is one, an overlong
        // form, a surrogate and a code point past U+10FFFF are one per byte.
        {"\xe2\x80" "x", fffd + "x"},
        {"\xc0\xaf", fffd + fffd},
        {"\xed\xa0\x80", fffd + fffd + fffd},
        {"\xf4\x90\x80\x80", fffd + fffd + fffd + fffd},
        {"end\xf0\x9f\x94", "end" + fffd},
    };
    for (const Case& c : cases) EXPECT_EQ(utf8_lossy(c.bytes), c.text);

    // Well-formed text, the usual case, stays where it is: no copy of a large output.
    std::string output(1 << 20, 'x');
    const char* before = output.data();
    orvo_deploy::process::make_utf8_lossy(output);
    EXPECT_EQ(output.data(), before);
}

TEST(Process, ErrorLinesAndTextsOfTheRunner) {
    using orvo_deploy::process::bounded_error_line;
    const std::string line(orvo_deploy::process::max_error_line_bytes, 'x');
    EXPECT_EQ(bounded_error_line(line), line);
    EXPECT_EQ(bounded_error_line(line + "y"), line + "\u2026");
    // Cut before a character that does not fit whole.
    EXPECT_EQ(bounded_error_line(line.substr(1) + "\xc3\xa4"), line.substr(1) + "\u2026");

    using orvo_deploy::process::timed_out_text;
    EXPECT_EQ(orvo_deploy::process::output_too_large_text("git"), "Ausgabe von git zu groß (mehr als 4 MiB)");
    EXPECT_EQ(timed_out_text("git", std::chrono::minutes(5)), "git nach 5 min abgebrochen (Zeitlimit überschritten)");
    EXPECT_EQ(timed_out_text("curl", 90s), "curl nach 90 s abgebrochen (Zeitlimit überschritten)");
    EXPECT_EQ(timed_out_text("nmcli", 300ms), "nmcli nach 300 ms abgebrochen (Zeitlimit überschritten)");
}

// A descriptor this process holds without close-on-exec (as a library or the launching shell may leave one) does
// not reach the tool: the child has its three standard streams and nothing else.
TEST(Process, ChildKeepsOnlyItsStandardStreams) {
    TempDir dir;
    const int leaked = ::open(dir.path.c_str(), O_RDONLY | O_DIRECTORY);
    ASSERT_GE(leaked, 0);
    ASSERT_EQ(::dup2(leaked, 57), 57);
    auto result = run_process("ls", std::vector<std::string_view>{"/proc/self/fd"});
    ::close(57);
    ::close(leaked);
    ASSERT_TRUE(result.ok());
    // 3 is the descriptor through which ls itself reads the directory.
    EXPECT_EQ(result->stdout_bytes, "0\n1\n2\n3\n");
}

}  // namespace
