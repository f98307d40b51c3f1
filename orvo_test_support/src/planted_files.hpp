#pragma once
// Test helper: things that are not one of this system's files put where one is expected (by a hand, a broken
// tool or an attacker), and the read error each must give instead of a hang, an abort or unbounded memory.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "orvo_core/src/storage.hpp"

namespace orvo_test {

enum class Planted { Fifo, DeviceLink, Directory, Oversized };

struct PlantedCase {
    const char* name;
    Planted kind;
    // The cause text of the read error.
    const char* error;
};

inline constexpr PlantedCase planted_cases[] = {
    {"FIFO", Planted::Fifo, "not a regular file"},
    {"link to /dev/zero", Planted::DeviceLink, "not a regular file"},
    {"directory", Planted::Directory, "Is a directory (os error 21)"},
    {"file above the size limit", Planted::Oversized, "File too large (os error 27)"},
};

// Puts the thing at `path`; aborts the test program when that is impossible, as the case would prove nothing.
inline void plant(Planted kind, const std::filesystem::path& path) {
    int rc = 0;
    switch (kind) {
        case Planted::Fifo:
            rc = ::mkfifo(path.c_str(), 0644);
            break;
        case Planted::DeviceLink:
            rc = ::symlink("/dev/zero", path.c_str());
            break;
        case Planted::Directory:
            rc = ::mkdir(path.c_str(), 0755);
            break;
        case Planted::Oversized: {
            // Sparse: one byte beyond the largest limit of any kind of file, the protocols', costs no disk space.
            const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
            rc = fd < 0 ? -1 : ::ftruncate(fd, static_cast<off_t>(orvo_core::max_protocol_file_bytes + 1));
            if (fd >= 0) ::close(fd);
            break;
        }
    }
    if (rc != 0) std::abort();
}

}  // namespace orvo_test
