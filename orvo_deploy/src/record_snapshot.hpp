#pragma once
// The record files of the installed versions as they were before a switch. A switch records the new version
// before the step that may end this process; when that step then fails, the old records are put back, so the
// records never name a version that did not become active.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace orvo_deploy {

class RecordSnapshot {
public:
    // Reads every file as it is now, byte for byte.
    static RecordSnapshot take(const std::vector<std::filesystem::path>& files);

    // Writes back every file that existed and removes every file that did not; a file that could not be read
    // is left as it is. Failures are not reported: the caller already fails with the activation's own error.
    void restore() const;

private:
    struct Entry {
        std::filesystem::path path;
        enum class State { Content, Missing, Unreadable } state = State::Unreadable;
        std::string content;
    };
    std::vector<Entry> entries_;
};

}  // namespace orvo_deploy
