#include "orvo_core/src/atomic_file.hpp"

#include <gtest/gtest.h>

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
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path), fs::directory_iterator()), 1);
}

TEST(AtomicFile, FailedWriteKeepsTheOldFile) {
    TempDir dir;
    const fs::path target = dir.path / "a.json";
    ASSERT_EQ(orvo_core::write_file_atomically(target, "old content"), 0);

    // A file-size limit makes the write fail halfway, as a full disk would.
    const int rc = [&] {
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
