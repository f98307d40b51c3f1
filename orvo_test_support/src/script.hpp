#pragma once
// Small stand-ins for external tools: executable /bin/sh scripts, and a directory put first on PATH while a
// test runs, so that the code under test finds the stand-ins instead of the real tools.

#include <filesystem>
#include <string>
#include <string_view>

namespace orvo_test {

// Writes "#!/bin/sh", the body and a final line feed to the path and makes it executable; returns the path.
std::filesystem::path write_script(const std::filesystem::path& path, std::string_view body);

// Puts the directory first on PATH until the end of the scope.
class PathPrefix {
public:
    explicit PathPrefix(const std::filesystem::path& dir);
    ~PathPrefix();
    PathPrefix(const PathPrefix&) = delete;
    PathPrefix& operator=(const PathPrefix&) = delete;

private:
    std::string saved_;
};

}  // namespace orvo_test
