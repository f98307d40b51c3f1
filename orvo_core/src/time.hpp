#pragma once
// Wall-clock times of the core: UTC with nanosecond resolution, as they are kept in memory and written to files.

#include <chrono>

namespace orvo_core {

using UtcTime = std::chrono::sys_time<std::chrono::nanoseconds>;

// The current UTC time, nanoseconds kept.
inline UtcTime now_utc() {
    return std::chrono::time_point_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now());
}

}  // namespace orvo_core
