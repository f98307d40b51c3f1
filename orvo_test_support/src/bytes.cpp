/*
 * Copies whole files through binary streams and pads text to a byte count.
 */
#include "orvo_test_support/src/bytes.hpp"

#include <fstream>
#include <sstream>

namespace orvo_test {

std::string read_bytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    // Needs no file size beforehand, so /proc files, which report size 0, are read too.
    ss << in.rdbuf();
    return ss.str();
}

void write_bytes(const std::filesystem::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string padded(std::string text, std::size_t size) {
    // The check keeps the unsigned subtraction from wrapping for longer texts.
    if (text.size() < size) text.append(size - text.size(), ' ');
    return text;
}

}  // namespace orvo_test
