#include "orvo_deploy/src/process.hpp"

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <unistd.h>
#include <string>
#include <vector>

#include "orvo_test_support/src/bytes.hpp"
#include "orvo_test_support/src/script.hpp"
#include "orvo_test_support/src/temp_dir.hpp"


namespace {

using orvo_deploy::process::ProcessExit;
using orvo_deploy::process::run_process;
using orvo_test::TempDir;
using orvo_test::write_script;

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
    EXPECT_EQ(utf8_lossy("Glasur \xc3\xa4"), "Glasur \xc3\xa4");
    EXPECT_EQ(utf8_lossy("a\xff" "b"), "a\xef\xbf\xbd" "b");
    EXPECT_EQ(utf8_lossy(std::string_view("nul\0end", 7)), std::string("nul\0end", 7));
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
