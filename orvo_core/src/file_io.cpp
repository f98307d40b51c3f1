#include "orvo_core/src/file_io.hpp"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <unicode/utf8.h>

#include "orvo_core/src/atomic_file.hpp"

namespace orvo_core {

IoError IoError::from_errno(int errnum) { return IoError{errnum, os_error_text(errnum)}; }

IoError IoError::invalid_utf8() { return IoError{0, "stream did not contain valid UTF-8"}; }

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

Result<std::string, IoError> read_text_file(const std::filesystem::path& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return err(IoError::from_errno(errno));
    std::string text;
    char buf[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            const int e = errno;
            ::close(fd);
            return err(IoError::from_errno(e));
        }
        if (n == 0) break;
        text.append(buf, static_cast<std::size_t>(n));
    }
    ::close(fd);
    if (!is_valid_utf8(text)) return err(IoError::invalid_utf8());
    return text;
}

Result<void, IoError> make_directories(const std::filesystem::path& dir) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) return err(IoError::from_errno(ec.value()));
    return {};
}

Result<void, IoError> write_text_file(const std::filesystem::path& path, std::string_view text) {
    if (const int rc = write_file_atomically(path, text); rc != 0) return err(IoError::from_errno(rc));
    return {};
}

}  // namespace orvo_core
