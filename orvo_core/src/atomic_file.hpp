#pragma once
// Whole-file writes that survive a crash or power cut: the text goes to a temporary file in the same directory
// (whose name never ends in ".json", so directory listings never pick it up), is flushed and synced, then renamed
// over the target, and the directory is synced so the rename itself lasts. Either the old file or the new one is
// there afterwards, never half of one.

#include <filesystem>
#include <string>
#include <string_view>

namespace orvo_core {

// Returns 0 on success, otherwise the errno of the step that failed; the temporary file is removed then. A file
// that is replaced keeps its permission bits. A failed sync of the directory is reported too, although the new
// content is in place by then: it may not survive a power cut.
int write_file_atomically(const std::filesystem::path& target, std::string_view content);

// Removes the temporary files that writes interrupted by a crash left in `dir` (names of the form
// ".<name>.<12 hex digits>.tmp", regular files only; nothing else is touched) and syncs the directory when any
// went. Returns 0, or the errno of listing the directory, of a removal or of the sync.
int remove_interrupted_writes(const std::filesystem::path& dir);

// The same for the writes of one file only: the temporary files ".<its name>.<12 hex digits>.tmp" beside it. For
// a directory that holds other people's files too, where the leftovers of other names are not this system's.
int remove_interrupted_writes_of(const std::filesystem::path& target);

// Makes the directory's entries (a new file, a rename, a removal) durable: 0 or the errno of opening or syncing it.
int sync_directory(const std::filesystem::path& dir);

// The operating system's text for an errno followed by " (os error N)", as in "Permission denied (os error 13)".
std::string os_error_text(int errnum);

}  // namespace orvo_core
