#pragma once
// File access shared by the stores and the settings: whole-file reads that insist on UTF-8 text, crash-safe
// whole-file writes, and directory creation and file removal that last, each failing with the operating system's
// error as a value.

#include <cstddef>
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
    // The text of a path that names something other than a regular file or a directory (a FIFO, a device, a
    // socket, or a link to one).
    static IoError not_regular_file();

    const std::string& text() const { return message; }

    friend bool operator==(const IoError&, const IoError&) = default;
};

// True when the bytes are well-formed UTF-8.
bool is_valid_utf8(std::string_view bytes);

// Reads the whole file, following links. Only a regular file of at most `max_bytes` is read: each kind of file
// names the largest of its kind that it takes, well above any real one, so that what is not one of its files
// cannot exhaust memory or time. The file is opened without waiting, so a FIFO put in its place cannot block the
// caller. Fails with the system's error (a directory with EISDIR, a larger file with EFBIG) or with
// IoError::not_regular_file().
Result<std::string, IoError> read_file_bytes(const std::filesystem::path& path, std::size_t max_bytes);

// read_file_bytes(), then the check for UTF-8: IoError::invalid_utf8() for text that is not UTF-8.
Result<std::string, IoError> read_text_file(const std::filesystem::path& path, std::size_t max_bytes);

// Creates the directory with every missing parent (mode 0777 before the umask); an existing directory is fine.
// Each new directory's entry is synced into its parent.
Result<void, IoError> make_directories(const std::filesystem::path& dir);

// Writes the whole text through a synced temporary file renamed over the target, so a crash leaves either the
// old content or the new one. A text longer than `max_bytes` (the limit of the file's kind, which its reader
// would not take back) fails with EFBIG and leaves the old file.
Result<void, IoError> write_text_file(const std::filesystem::path& path, std::string_view text,
                                      std::size_t max_bytes);

// Removes the file (never a directory) and syncs its directory, so the removal survives a power cut.
Result<void, IoError> remove_file(const std::filesystem::path& path);

}  // namespace orvo_core
