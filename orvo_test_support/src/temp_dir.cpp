/*
 * Ties a uniquely named directory to the lifetime of an object.
 */
#include "orvo_test_support/src/temp_dir.hpp"

#include <cerrno>
#include <cstdlib>
#include <string>
#include <system_error>

namespace orvo_test {

TempDir::TempDir() {
    // mkdtemp replaces the X characters in place, so it needs a writable string.
    std::string pattern = (std::filesystem::temp_directory_path() / "orvo-test-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        throw std::system_error(errno, std::generic_category(), "mkdtemp");
    }
    path = pattern;
}

TempDir::~TempDir() {
    // Takes file system errors here, as an exception leaving a destructor would end the program.
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
}

}  // namespace orvo_test
