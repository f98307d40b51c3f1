#pragma once
// File access shared by the stores and the settings: whole-file reads that insist on UTF-8 text, crash-safe
// whole-file writes, and directory creation, each failing with the operating system's error as a value.

#include <filesystem>
#include <string>
#include <string_view>

#include "orvo_core/src/result.hpp"

namespace orvo_core {

// An I/O failure: the errno it came from (0 when the failure is not the system's, as for text that is not
// UTF-8) and its display text, e.g. "Permission denied (os error 13)".
struct IoError {
    int code = 0;
    std::string message;

    static IoError from_errno(int errnum);
    // The text of a file that is not valid UTF-8.
    static IoError invalid_utf8();

    const std::string& text() const { return message; }

    friend bool operator==(const IoError&, const IoError&) = default;
};

// True when the bytes are well-formed UTF-8.
bool is_valid_utf8(std::string_view bytes);

// Reads the whole file; fails with the system's error, or with IoError::invalid_utf8() for text that is not UTF-8.
Result<std::string, IoError> read_text_file(const std::filesystem::path& path);

// Creates the directory with every missing parent (mode 0777 before the umask); an existing directory is fine.
Result<void, IoError> make_directories(const std::filesystem::path& dir);

// Writes the whole text through a synced temporary file renamed over the target, so a crash leaves either the
// old content or the new one.
Result<void, IoError> write_text_file(const std::filesystem::path& path, std::string_view text);

}  // namespace orvo_core
