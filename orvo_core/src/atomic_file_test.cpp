/*
 * Checks the atomic writer and its clean-up against a real file system, each test in a temporary
 * directory of its own. Failures are provoked with file-size limits: in one test the write returns
 * an error and tidies up after itself, in another a child process is killed mid-write and leaves
 * its temporary file for the clean-up to find.
 */
#include "orvo_core/src/atomic_file.hpp"

#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <sstream>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include "orvo_test_support/src/bytes.hpp"
#include "orvo_test_support/src/file_size_limit.hpp"
#include "orvo_test_support/src/temp_dir.hpp"

namespace fs = std::filesystem;

namespace {

using orvo_test::read_bytes;
using orvo_test::TempDir;

}  // namespace

TEST(AtomicFile, ReplacesWholeFileAndLeavesNoTemporary) {
    TempDir dir;
    const fs::path target = dir.path / "a.json";
    ASSERT_EQ(orvo_core::write_file_atomically(target, "first"), 0);
    ASSERT_EQ(orvo_core::write_file_atomically(target, "second, longer"), 0);
    EXPECT_EQ(read_bytes(target), "second, longer");
    // The iterator also lists dot files, so a count of 1 proves that no temporary file remains.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path), fs::directory_iterator()), 1);
}

TEST(AtomicFile, FailedWriteKeepsTheOldFile) {
    TempDir dir;
    const fs::path target = dir.path / "a.json";
    ASSERT_EQ(orvo_core::write_file_atomically(target, "old content"), 0);

    // A file-size limit makes the write fail halfway, as a full disk would.
    const int rc = [&] {
        // The limit lasts only as long as this lambda, so the checks below run without it. Of the
        // 23 bytes, 4 fit; the next write() then fails.
        orvo_test::FileSizeLimit limit(4);
        return orvo_core::write_file_atomically(target, "much longer new content");
    }();

    EXPECT_EQ(rc, EFBIG);
    EXPECT_EQ(read_bytes(target), "old content");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path), fs::directory_iterator()), 1);
}

TEST(AtomicFile, OsErrorText) {
    EXPECT_EQ(orvo_core::os_error_text(13), "Permission denied (os error 13)");
}

TEST(AtomicFile, ReplacedFileKeepsItsPermissionBits) {
    TempDir dir;
    const fs::path target = dir.path / "a.json";
    // 0444 works too: rename() needs write permission on the directory, not on the file it
    // replaces.
    for (const fs::perms mode : {fs::perms(0600), fs::perms(0640), fs::perms(0444)}) {
        ASSERT_EQ(orvo_core::write_file_atomically(target, "old"), 0);
        fs::permissions(target, mode);
        ASSERT_EQ(orvo_core::write_file_atomically(target, "new"), 0);
        EXPECT_EQ(fs::status(target).permissions(), mode) << static_cast<int>(mode);
        EXPECT_EQ(read_bytes(target), "new");
        fs::remove(target);
    }
}

// Only what the writer itself leaves when it is cut off: its temporary names, as regular files.
TEST(AtomicFile, RemovesTheLeftoversOfInterruptedWritesAndNothingElse) {
    TempDir dir;
    // The shortest accepted name has 19 characters, as ".x." with its digits and ending does;
    // "..0123456789ab.tmp" has 18, for its name part is empty. With 13 digits, the character
    // before the last 12 is a digit instead of the required dot.
    const struct {
        const char* name;
        bool leftover;
    } cases[] = {
        {".a.json.0123456789ab.tmp", true},
        {".settings.json.ffffffffffff.tmp", true},
        {".installed-app-version.000000000000.tmp", true},
        {".x.0a1b2c3d4e5f.tmp", true},
        {".a.json.0123456789AB.tmp", false},
        {".a.json.0123456789a.tmp", false},
        {".a.json.0123456789abc.tmp", false},
        {"..0123456789ab.tmp", false},
        {"a.json.0123456789ab.tmp", false},
        {".a.json.0123456789ab.tmp~", false},
        {".a.json.0123456789ab", false},
        {".a.json-0123456789ab.tmp", false},
        {"a.json", false},
        {".hidden", false},
    };
    for (const auto& c : cases) {
        std::ofstream(dir.path / c.name) << "x";
    }
    // Of the writer's form, but not the writer's kind of file.
    fs::create_directory(dir.path / ".sub.json.0123456789ab.tmp");
    // The link points to a regular file, so a check that followed links would take it for a
    // leftover.
    std::ofstream(dir.path / "target") << "kept";
    fs::create_symlink(dir.path / "target", dir.path / ".link.json.0123456789ab.tmp");

    // A real leftover: a child cut off by the file-size limit in the middle of its write.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        rlimit no_core{0, 0};
        ::setrlimit(RLIMIT_CORE, &no_core);
        // An ignored signal stays ignored across fork(), and the write would then merely return
        // EFBIG and remove its temporary file. The default action kills the child before that.
        std::signal(SIGXFSZ, SIG_DFL);
        rlimit small{4, 4};
        ::setrlimit(RLIMIT_FSIZE, &small);
        (void)orvo_core::write_file_atomically(dir.path / "cut.json", "longer than the limit");
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // A child whose write returned would reach _exit(0) and fail here.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ);
    fs::path cut;
    // The suffix is random, so the file can only be found by its prefix.
    for (const auto& entry : fs::directory_iterator(dir.path)) {
        if (entry.path().filename().string().starts_with(".cut.json.")) cut = entry.path();
    }
    // Without this, an empty path would pass the later check that the file is gone.
    ASSERT_FALSE(cut.empty());

    ASSERT_EQ(orvo_core::remove_interrupted_writes(dir.path), 0);
    for (const auto& c : cases) EXPECT_EQ(fs::exists(dir.path / c.name), !c.leftover) << c.name;
    EXPECT_TRUE(fs::is_directory(dir.path / ".sub.json.0123456789ab.tmp"));
    EXPECT_TRUE(fs::is_symlink(dir.path / ".link.json.0123456789ab.tmp"));
    EXPECT_EQ(read_bytes(dir.path / "target"), "kept");
    EXPECT_FALSE(fs::exists(cut)) << cut;
    // The child died before the rename, so the target never came into being.
    EXPECT_FALSE(fs::exists(dir.path / "cut.json"));

    EXPECT_EQ(orvo_core::remove_interrupted_writes(dir.path / "missing"), ENOENT);
}
