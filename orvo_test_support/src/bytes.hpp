#pragma once
// Whole-file reads and writes of raw bytes, for preparing and checking the files a test is about.

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace orvo_test {

// The file's bytes; empty when it cannot be read.
std::string read_bytes(const std::filesystem::path& path);

// Replaces the file's content with the bytes (creating the file).
void write_bytes(const std::filesystem::path& path, std::string_view bytes);

// The text with blanks appended up to `size` bytes: a JSON text stays the same value, a tag file the same tag.
std::string padded(std::string text, std::size_t size);

}  // namespace orvo_test
