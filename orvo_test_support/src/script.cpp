/*
 * Writes executable shell scripts and changes PATH for the whole process while a PathPrefix lives.
 */
#include "orvo_test_support/src/script.hpp"

#include <cstdlib>

#include <sys/stat.h>

#include "orvo_test_support/src/bytes.hpp"

namespace orvo_test {

std::filesystem::path write_script(const std::filesystem::path& path, std::string_view body) {
    write_bytes(path, "#!/bin/sh\n" + std::string(body) + "\n");
    ::chmod(path.c_str(), 0755);
    return path;
}

// With PATH "/usr/bin" and directory "/t" the result is "/t:/usr/bin". Nested objects must end in
// reverse order, as each restores the value it found.
PathPrefix::PathPrefix(const std::filesystem::path& dir) {
    const char* path = std::getenv("PATH");
    saved_ = path ? path : "";
    ::setenv("PATH", (dir.string() + ":" + saved_).c_str(), 1);
}

PathPrefix::~PathPrefix() { ::setenv("PATH", saved_.c_str(), 1); }

}  // namespace orvo_test
