#include "orvo_core/src/atomic_file.hpp"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace orvo_core {

namespace {

constexpr std::size_t suffix_digits = 12;
constexpr std::string_view temporary_ending = ".tmp";

std::string temporary_name(const std::filesystem::path& target) {
    static thread_local std::mt19937_64 rng{std::random_device{}()};
    static const char digits[] = "0123456789abcdef";
    std::string suffix;
    for (std::size_t i = 0; i < suffix_digits; ++i) suffix.push_back(digits[rng() % 16]);
    // Leading dot and a ".tmp" ending: hidden, and never mistaken for a record by an extension filter.
    return "." + target.filename().string() + "." + suffix + std::string(temporary_ending);
}

// A name temporary_name() can give: ".", a name of at least one character, ".", the hex digits, ".tmp".
bool is_temporary_name(std::string_view name) {
    if (name.size() < 1 + 1 + 1 + suffix_digits + temporary_ending.size()) return false;
    if (name.front() != '.' || !name.ends_with(temporary_ending)) return false;
    name.remove_suffix(temporary_ending.size());
    const std::string_view digits = name.substr(name.size() - suffix_digits);
    for (char c : digits) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    }
    return name[name.size() - suffix_digits - 1] == '.';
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

std::filesystem::path directory_of(const std::filesystem::path& file) {
    return file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
}

}  // namespace

int write_file_atomically(const std::filesystem::path& target, std::string_view content) {
    const std::filesystem::path dir = directory_of(target);
    const std::filesystem::path tmp = dir / temporary_name(target);

    // The new file takes the permission bits of the one it replaces, so a file the owner restricted stays so.
    struct stat existing {};
    const bool replaces = ::stat(target.c_str(), &existing) == 0 && S_ISREG(existing.st_mode);

    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) return errno;

    int rc = 0;
    if (replaces && ::fchmod(fd, existing.st_mode & 0777) != 0) rc = errno;
    if (rc == 0) rc = write_all(fd, content);
    if (rc == 0 && ::fsync(fd) != 0) rc = errno;
    if (::close(fd) != 0 && rc == 0) rc = errno;
    if (rc == 0 && ::rename(tmp.c_str(), target.c_str()) != 0) rc = errno;
    if (rc != 0) {
        ::unlink(tmp.c_str());
        return rc;
    }
    return sync_directory(dir);
}

namespace {

// Removes the regular files of `dir` whose names `leftover` picks and syncs the directory when any went.
template <class Picks>
int remove_leftovers(const std::filesystem::path& dir, const Picks& leftover) {
    std::error_code ec;
    std::filesystem::directory_iterator it(dir, ec);
    if (ec) return ec.value();
    int rc = 0;
    bool removed = false;
    for (const std::filesystem::directory_iterator end; it != end; it.increment(ec)) {
        if (ec) return ec.value();
        const std::filesystem::path& path = it->path();
        if (!leftover(std::string_view(path.filename().native()))) continue;
        // Only what the writer creates: a directory or link of such a name is someone else's.
        std::error_code type_ec;
        if (it->symlink_status(type_ec).type() != std::filesystem::file_type::regular || type_ec) continue;
        if (::unlink(path.c_str()) != 0) {
            if (rc == 0) rc = errno;
            continue;
        }
        removed = true;
    }
    if (ec) return ec.value();
    if (removed) {
        if (const int synced = sync_directory(dir); synced != 0 && rc == 0) rc = synced;
    }
    return rc;
}

}  // namespace

int remove_interrupted_writes(const std::filesystem::path& dir) { return remove_leftovers(dir, is_temporary_name); }

int remove_interrupted_writes_of(const std::filesystem::path& target) {
    // "." + the name + "." + the digits + ".tmp", the name matched whole.
    const std::string prefix = "." + target.filename().native() + ".";
    const std::size_t size = prefix.size() + suffix_digits + temporary_ending.size();
    return remove_leftovers(directory_of(target), [&](std::string_view name) {
        return name.size() == size && name.starts_with(prefix) && is_temporary_name(name);
    });
}

int sync_directory(const std::filesystem::path& dir) {
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return errno;
    int rc = 0;
    // EINVAL: the file system cannot sync a directory at all, so there is nothing more to make durable.
    if (::fsync(fd) != 0 && errno != EINVAL) rc = errno;
    ::close(fd);
    return rc;
}

std::string os_error_text(int errnum) {
    char buf[256];
    // GNU strerror_r returns the text, which may or may not live in buf.
    const char* text = ::strerror_r(errnum, buf, sizeof buf);
    return std::string(text) + " (os error " + std::to_string(errnum) + ")";
}

}  // namespace orvo_core
