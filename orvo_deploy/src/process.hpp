#pragma once
// Runs an external tool as a child process and collects what it printed.
//
// The tool is started directly from an argument vector, never through a shell, so no argument is ever split,
// expanded or read as shell syntax. Standard output and standard error are read together until both are
// closed, so a tool that fills one pipe while the other is still being read can never stall. The pipes are
// close-on-exec, so a tool started at the same time on another thread never inherits them, and the child keeps
// no descriptor but its standard input, output and error.
//
// What a tool prints comes from outside (a download server's listing, a git server's log, the networks in radio
// range), so only the first `max_kept_output` bytes of each stream are kept; the rest is read and dropped. A tool
// that only reads gets a time limit: past it, the child and everything it started are ended. Each child leads a
// process group of its own, so that ending it reaches its helpers too (git's remote helpers, a script's
// commands), and so that the runs that may be ended can be ended when the application ends.

#include <chrono>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "orvo_core/src/result.hpp"

namespace orvo_deploy::process {

// The most the runner keeps of each output stream of a tool. Far above any real answer of the tools (a listing
// of releases, a page of commits, the networks in range), far below what would strain the appliance.
inline constexpr std::size_t max_kept_output = std::size_t{4} << 20;

// The most an error text keeps of one line of a tool's error output; a longer line is cut and ends with "…".
inline constexpr std::size_t max_error_line_bytes = 400;

// How long a tool may run. A tool that only reads gets a limit; a step that changes the system (an install
// script, a profile switch, a system switch, a service restart) gets none and is never ended half-way.
using TimeLimit = std::optional<std::chrono::milliseconds>;
inline constexpr TimeLimit until_done = std::nullopt;

// How a child process ended.
struct ProcessExit {
    enum class Kind { Exited, Signaled };
    Kind kind = Kind::Exited;
    // The exit status (0 to 255) for Exited, the signal number for Signaled.
    int code = 0;

    bool success() const { return kind == Kind::Exited && code == 0; }
    friend bool operator==(const ProcessExit&, const ProcessExit&) = default;
};

// Everything a finished child left behind: how it ended and the kept part of its two outputs, byte for byte.
struct ProcessOutput {
    ProcessExit exit;
    std::string stdout_bytes;
    std::string stderr_bytes;
    // The stream was longer than `max_kept_output`: only its first bytes are kept.
    bool stdout_overflow = false;
    bool stderr_overflow = false;
    // The time limit the child ran into; it and its process group were then ended. Absent when it ended on its
    // own (or was ended at the application's end).
    TimeLimit timed_out;
};

// The child could not be started at all (not found, not executable, out of resources, or the application is
// ending and starts no more tools that only read): the errno.
struct SpawnError {
    int error = 0;
    // The operating system's text, as in "No such file or directory (os error 2)".
    std::string text() const;
};

struct RunOptions {
    // Text fed to the child's standard input, which is then closed. Without it the child's standard input is
    // connected to nothing (a read sees end of input at once). Useful for secrets that must not appear in an
    // argument vector, which every user of the machine can read.
    std::optional<std::string_view> stdin_text{};
    // Past this limit the child's process group gets SIGTERM and, if anything of it is still there after a grace
    // of two seconds, SIGKILL. A run with a limit is also ended when the application ends (end_limited_children).
    // Without a limit the call waits until the child has ended, however long that takes.
    TimeLimit time_limit{};
};

// Starts `program` (a bare name is looked up through PATH, a name with a "/" is taken as a path) with `args`,
// one argument each and unchanged; the child inherits the environment and the working directory and leads a new
// process group. Blocks until the child has ended and both outputs are closed, or until its time limit has
// ended it. A program name or argument holding a NUL byte cannot be passed unchanged and is refused with EINVAL.
orvo_core::Result<ProcessOutput, SpawnError> run_process(std::string_view program,
                                                        std::span<const std::string_view> args,
                                                        const RunOptions& options = {});

// Decodes bytes as UTF-8, replacing every ill-formed sequence with U+FFFD.
std::string utf8_lossy(std::string_view bytes);
// The same in place: a text that is already well-formed is left as it is, without a copy.
void make_utf8_lossy(std::string& bytes);

// One line of a tool's error output as an error text keeps it: at most `max_error_line_bytes` of it, cut at a
// character boundary and then ending with "…". The line must be well-formed UTF-8.
std::string bounded_error_line(std::string_view line);

// The German texts of the two ways the runner itself ends a run, with the tool's name:
// "Ausgabe von git zu groß (mehr als 4 MiB)" and "git nach 5 min abgebrochen (Zeitlimit überschritten)".
std::string output_too_large_text(std::string_view program);
std::string timed_out_text(std::string_view program, std::chrono::milliseconds limit);

// At the application's end: from now on no tool with a time limit is started (SpawnError ECANCELED); every run
// with a time limit still under way gets SIGTERM for its process group, and SIGKILL after `grace` if it has not
// ended by then. Runs without a limit (the steps of a switch) are left to end on their own, and may still start.
void end_limited_children(std::chrono::milliseconds grace);

// Makes SIGINT, SIGTERM and SIGHUP (where they are not ignored) end the process groups of the runs with a time
// limit before the process ends as the signal would have ended it: being in groups of their own, they would not
// get a signal from the terminal themselves.
void end_limited_children_on_signals();

// Test seam: while set, every time limit is `limit` and SIGKILL follows SIGTERM after `grace`, so that a test of
// a silent tool takes a fraction of a second; runs without a limit stay without one.
struct TimeLimitOverride {
    std::chrono::milliseconds limit;
    std::chrono::milliseconds grace;
};
void set_time_limit_override(std::optional<TimeLimitOverride> override_limits);

}  // namespace orvo_deploy::process
