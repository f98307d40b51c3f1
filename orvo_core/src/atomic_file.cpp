#include "orvo_core/src/atomic_file.hpp"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <random>
#include <unistd.h>

namespace orvo_core {

namespace {

std::string temporary_name(const std::filesystem::path& target) {
    static thread_local std::mt19937_64 rng{std::random_device{}()};
    static const char digits[] = "0123456789abcdef";
    std::string suffix;
    for (int i = 0; i < 12; ++i) suffix.push_back(digits[rng() % 16]);
    // Leading dot and a ".tmp" ending: hidden, and never mistaken for a record by an extension filter.
    return "." + target.filename().string() + "." + suffix + ".tmp";
}

int write_all(int fd, std::string_view content) {
    const char* p = content.data();
    size_t left = content.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    return 0;
}

}  // namespace

int write_file_atomically(const std::filesystem::path& target, std::string_view content) {
    const std::filesystem::path dir = target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");
    const std::filesystem::path tmp = dir / temporary_name(target);

    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) return errno;

    int rc = write_all(fd, content);
    if (rc == 0 && ::fsync(fd) != 0) rc = errno;
    if (::close(fd) != 0 && rc == 0) rc = errno;
    if (rc == 0 && ::rename(tmp.c_str(), target.c_str()) != 0) rc = errno;
    if (rc != 0) {
        ::unlink(tmp.c_str());
        return rc;
    }
    // Make the rename itself durable; a failure here does not undo a write that has already happened.
    int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return 0;
}

std::string os_error_text(int errnum) {
    char buf[256];
    // GNU strerror_r returns the text, which may or may not live in buf.
    const char* text = ::strerror_r(errnum, buf, sizeof buf);
    return std::string(text) + " (os error " + std::to_string(errnum) + ")";
}

}  // namespace orvo_core
