/*
 * Reads process states and command lines from /proc, where a process may vanish between any two
 * reads.
 */
#include "orvo_test_support/src/processes.hpp"

#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>

#include "orvo_test_support/src/bytes.hpp"

namespace orvo_test {

bool process_ended(pid_t pid) {
    // "pid (name) state …": the state follows the last parenthesis, as the name may hold one.
    const std::string stat = read_bytes("/proc/" + std::to_string(pid) + "/stat");
    // In "7 (a b) S 1" the last parenthesis is at index 6 and the state at index 8.
    const size_t paren = stat.rfind(')');
    // A vanished process reads as an empty text, finds no parenthesis and so counts as ended.
    return paren == std::string::npos || paren + 2 >= stat.size() || stat[paren + 2] == 'Z';
}

std::vector<pid_t> processes_with(std::string_view text) {
    std::vector<pid_t> found;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator("/proc", ec)) {
        const std::string name = entry.path().filename().string();
        // Skips entries such as "self", on which stol would throw.
        if (name.empty() || !std::all_of(name.begin(), name.end(), [](char c) { return c >= '0' && c <= '9'; })) {
            continue;
        }
        std::string command = read_bytes(entry.path() / "cmdline");
        // The kernel separates arguments with NUL bytes; blanks let a search text span several
        // arguments.
        std::replace(command.begin(), command.end(), '\0', ' ');
        const auto pid = static_cast<pid_t>(std::stol(name));
        if (command.find(text) != std::string::npos && !process_ended(pid)) found.push_back(pid);
    }
    return found;
}

}  // namespace orvo_test
