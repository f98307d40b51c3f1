#include "orvo_core/src/atomic_file.hpp"

#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <sstream>
#include <sys/resource.h>

namespace fs = std::filesystem;

namespace {

std::string read_all(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

struct TempDir {
    fs::path path;
    TempDir() {
        path = fs::temp_directory_path() / ("orvo-atomic-" + std::to_string(::getpid()) + "-" +
                                            std::to_string(reinterpret_cast<uintptr_t>(this)));
        fs::create_directories(path);
    }
    ~TempDir() { fs::remove_all(path); }
};

}  // namespace

TEST(AtomicFile, ReplacesWholeFileAndLeavesNoTemporary) {
    TempDir dir;
    const fs::path target = dir.path / "a.json";
    ASSERT_EQ(orvo_core::write_file_atomically(target, "first"), 0);
    ASSERT_EQ(orvo_core::write_file_atomically(target, "second, longer"), 0);
    EXPECT_EQ(read_all(target), "second, longer");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path), fs::directory_iterator()), 1);
}

TEST(AtomicFile, FailedWriteKeepsTheOldFile) {
    TempDir dir;
    const fs::path target = dir.path / "a.json";
    ASSERT_EQ(orvo_core::write_file_atomically(target, "old content"), 0);

    // A file-size limit makes the write fail halfway, as a full disk would.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit old{};
    ::getrlimit(RLIMIT_FSIZE, &old);
    rlimit small = old;
    small.rlim_cur = 4;
    ::setrlimit(RLIMIT_FSIZE, &small);
    const int rc = orvo_core::write_file_atomically(target, "much longer new content");
    ::setrlimit(RLIMIT_FSIZE, &old);

    EXPECT_EQ(rc, EFBIG);
    EXPECT_EQ(read_all(target), "old content");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path), fs::directory_iterator()), 1);
}

TEST(AtomicFile, OsErrorText) {
    EXPECT_EQ(orvo_core::os_error_text(13), "Permission denied (os error 13)");
}
