#include "orvo_core/src/file_io.hpp"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include <unicode/utf8.h>

#include "orvo_core/src/atomic_file.hpp"

namespace orvo_core {

namespace {

std::filesystem::path directory_of(const std::filesystem::path& file) {
    return file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
}

// Closes the descriptor on every way out.
struct FdCloser {
    int fd;
    ~FdCloser() { ::close(fd); }
};

}  // namespace

IoError IoError::from_errno(int errnum) { return IoError{errnum, os_error_text(errnum)}; }

IoError IoError::invalid_utf8() { return IoError{0, "stream did not contain valid UTF-8"}; }

IoError IoError::not_regular_file() { return IoError{0, "not a regular file"}; }

bool is_valid_utf8(std::string_view bytes) {
    const auto* s = reinterpret_cast<const std::uint8_t*>(bytes.data());
    const auto length = static_cast<std::int64_t>(bytes.size());
    std::int64_t i = 0;
    while (i < length) {
        // Plain ASCII needs no decoding.
        if (s[i] < 0x80) {
            ++i;
            continue;
        }
        UChar32 c = 0;
        U8_NEXT(s, i, length, c);
        if (c < 0) return false;
    }
    return true;
}

Result<std::string, IoError> read_file_bytes(const std::filesystem::path& path, std::size_t max_bytes) {
    // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer, for ever. Links are followed: a
    // link to a regular file is read like the file itself.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) return err(IoError::from_errno(errno));
    const FdCloser closer{fd};
    struct stat st {};
    if (::fstat(fd, &st) != 0) return err(IoError::from_errno(errno));
    if (S_ISDIR(st.st_mode)) return err(IoError::from_errno(EISDIR));
    if (!S_ISREG(st.st_mode)) return err(IoError::not_regular_file());
    if (st.st_size < 0 || static_cast<std::uintmax_t>(st.st_size) > max_bytes) {
        return err(IoError::from_errno(EFBIG));
    }
    // The size is only a hint (files of /proc and /sys report 0 or a page); the limit holds however far the
    // file turns out to reach, also when it grows while it is read.
    std::string text;
    text.reserve(static_cast<std::size_t>(st.st_size));
    char buf[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            return err(IoError::from_errno(errno));
        }
        if (n == 0) break;
        if (text.size() + static_cast<std::size_t>(n) > max_bytes) return err(IoError::from_errno(EFBIG));
        text.append(buf, static_cast<std::size_t>(n));
    }
    return text;
}

Result<std::string, IoError> read_text_file(const std::filesystem::path& path, std::size_t max_bytes) {
    auto bytes = read_file_bytes(path, max_bytes);
    if (!bytes.ok()) return bytes;
    if (!is_valid_utf8(bytes.value())) return err(IoError::invalid_utf8());
    return bytes;
}

Result<void, IoError> make_directories(const std::filesystem::path& dir) {
    // The missing directories from the deepest up to the first one that exists.
    std::vector<std::filesystem::path> missing;
    for (std::filesystem::path p = dir; !p.empty();) {
        struct stat st {};
        if (::stat(p.c_str(), &st) == 0) {
            if (!S_ISDIR(st.st_mode)) return err(IoError::from_errno(ENOTDIR));
            break;
        }
        if (errno != ENOENT) return err(IoError::from_errno(errno));
        missing.push_back(p);
        std::filesystem::path parent = p.parent_path();
        if (parent == p) break;
        p = std::move(parent);
    }
    std::reverse(missing.begin(), missing.end());
    for (const std::filesystem::path& d : missing) {
        if (::mkdir(d.c_str(), 0777) != 0) {
            const int e = errno;
            struct stat st {};
            // Made meanwhile by someone else, or a path such as "a/.." that names one made just before.
            if (e == EEXIST && ::stat(d.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) continue;
            return err(IoError::from_errno(e));
        }
        if (const int rc = sync_directory(directory_of(d)); rc != 0) return err(IoError::from_errno(rc));
    }
    return {};
}

Result<void, IoError> write_text_file(const std::filesystem::path& path, std::string_view text,
                                      std::size_t max_bytes) {
    if (text.size() > max_bytes) return err(IoError::from_errno(EFBIG));
    if (const int rc = write_file_atomically(path, text); rc != 0) return err(IoError::from_errno(rc));
    return {};
}

Result<void, IoError> remove_file(const std::filesystem::path& path) {
    if (::unlink(path.c_str()) != 0) return err(IoError::from_errno(errno));
    if (const int rc = sync_directory(directory_of(path)); rc != 0) return err(IoError::from_errno(rc));
    return {};
}

}  // namespace orvo_core
