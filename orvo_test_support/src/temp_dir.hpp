#pragma once
// A fresh temporary directory for one test, removed with everything in it when the test ends.

#include <filesystem>

namespace orvo_test {

struct TempDir {
    // Below the system's temporary directory, made for this object alone (mode 0700).
    std::filesystem::path path;

    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    std::filesystem::path operator/(const std::filesystem::path& name) const { return path / name; }
};

}  // namespace orvo_test
