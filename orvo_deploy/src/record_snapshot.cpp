#include "orvo_deploy/src/record_snapshot.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <system_error>

#include "orvo_core/src/atomic_file.hpp"

namespace orvo_deploy {

namespace {

// The whole file, or nothing when it cannot be opened or read to its end.
std::optional<std::string> read_bytes(const std::filesystem::path& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    std::string content;
    std::array<char, 8192> buffer;
    bool ok = true;
    for (;;) {
        const ssize_t n = ::read(fd, buffer.data(), buffer.size());
        if (n > 0) {
            content.append(buffer.data(), static_cast<size_t>(n));
        } else if (n == 0) {
            break;
        } else if (errno != EINTR) {
            ok = false;
            break;
        }
    }
    ::close(fd);
    if (!ok) return std::nullopt;
    return content;
}

}  // namespace

RecordSnapshot RecordSnapshot::take(const std::vector<std::filesystem::path>& files) {
    RecordSnapshot snapshot;
    for (const std::filesystem::path& path : files) {
        Entry entry{path, Entry::State::Unreadable, {}};
        std::error_code ec;
        const auto status = std::filesystem::symlink_status(path, ec);
        if (status.type() == std::filesystem::file_type::not_found) {
            entry.state = Entry::State::Missing;
        } else if (!ec && status.type() == std::filesystem::file_type::regular) {
            if (auto content = read_bytes(path)) {
                entry.state = Entry::State::Content;
                entry.content = std::move(*content);
            }
        }
        snapshot.entries_.push_back(std::move(entry));
    }
    return snapshot;
}

void RecordSnapshot::restore() const {
    for (const Entry& entry : entries_) {
        std::error_code ec;
        switch (entry.state) {
            case Entry::State::Content:
                (void)orvo_core::write_file_atomically(entry.path, entry.content);
                break;
            case Entry::State::Missing:
                std::filesystem::remove(entry.path, ec);
                break;
            case Entry::State::Unreadable:
                break;
        }
    }
}

}  // namespace orvo_deploy
