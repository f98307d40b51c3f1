/*
 * Keeps files in memory, one entry per path in the order given, and later turns each entry's state
 * into one action on disk.
 */
#include "orvo_deploy/src/record_snapshot.hpp"

#include <system_error>

#include "orvo_core/src/atomic_file.hpp"
#include "orvo_core/src/file_io.hpp"
#include "orvo_deploy/src/installed.hpp"

namespace orvo_deploy {

RecordSnapshot RecordSnapshot::take(const std::vector<std::filesystem::path>& files) {
    RecordSnapshot snapshot;
    for (const std::filesystem::path& path : files) {
        // Stays Unreadable unless a check below proves more, so a directory, a symbolic link or a
        // failed read is never written or removed later.
        Entry entry{path, Entry::State::Unreadable, {}};
        std::error_code ec;
        const auto status = std::filesystem::symlink_status(path, ec);
        // Tested before ec, which may also be set for a path that does not exist.
        if (status.type() == std::filesystem::file_type::not_found) {
            entry.state = Entry::State::Missing;
        } else if (!ec && status.type() == std::filesystem::file_type::regular) {
            if (auto content = orvo_core::read_file_bytes(path, max_version_record_file_bytes)) {
                // An empty file is Content with no bytes, distinct from Missing, so it comes back
                // empty.
                entry.state = Entry::State::Content;
                entry.content = std::move(content).value();
            }
        }
        snapshot.entries_.push_back(std::move(entry));
    }
    return snapshot;
}

void RecordSnapshot::restore() const {
    // One entry's failure does not keep the later ones from being restored.
    for (const Entry& entry : entries_) {
        switch (entry.state) {
            case Entry::State::Content:
                (void)orvo_core::write_file_atomically(entry.path, entry.content);
                break;
            case Entry::State::Missing:
                (void)orvo_core::remove_file(entry.path);
                break;
            case Entry::State::Unreadable:
                break;
        }
    }
}

}  // namespace orvo_deploy
