#pragma once
// Looking at the processes of the machine, for tests of what the runner of external tools ends.

#include <sys/types.h>

#include <chrono>
#include <string_view>
#include <thread>
#include <vector>

namespace orvo_test {

// The process has ended: it is gone, or a zombie that its parent has not reaped yet.
bool process_ended(pid_t pid);

// The processes, not yet ended, whose command line (arguments joined by blanks) holds the text.
std::vector<pid_t> processes_with(std::string_view text);

// Checks the condition until it holds, at most for `within`; whether it held. For what happens in another
// process, which no test can wait for otherwise.
template <class Condition>
bool eventually(Condition condition, std::chrono::milliseconds within = std::chrono::seconds(5)) {
    const auto until = std::chrono::steady_clock::now() + within;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

}  // namespace orvo_test
