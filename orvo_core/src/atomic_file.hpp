#pragma once
// Whole-file writes that survive a crash or power cut: the text goes to a temporary file in the same directory
// (whose name never ends in ".json", so directory listings never pick it up), is flushed and synced, then renamed
// over the target. Either the old file or the new one is there afterwards, never half of one.

#include <filesystem>
#include <string>
#include <string_view>

namespace orvo_core {

// Returns 0 on success, otherwise the errno of the step that failed; the temporary file is removed then.
int write_file_atomically(const std::filesystem::path& target, std::string_view content);

// The operating system's text for an errno followed by " (os error N)", as in "Permission denied (os error 13)".
std::string os_error_text(int errnum);

}  // namespace orvo_core
