#pragma once
// Runs an external tool as a child process and collects what it printed.
//
// The tool is started directly from an argument vector, never through a shell, so no argument is ever split,
// expanded or read as shell syntax. Standard output and standard error are read together until both are
// closed, so a tool that fills one pipe while the other is still being read can never stall. The pipes are
// close-on-exec, so a tool started at the same time on another thread never inherits them, and the child keeps
// no descriptor but its standard input, output and error.

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "orvo_core/src/result.hpp"

namespace orvo_deploy::process {

// How a child process ended.
struct ProcessExit {
    enum class Kind { Exited, Signaled };
    Kind kind = Kind::Exited;
    // The exit status (0 to 255) for Exited, the signal number for Signaled.
    int code = 0;

    bool success() const { return kind == Kind::Exited && code == 0; }
    friend bool operator==(const ProcessExit&, const ProcessExit&) = default;
};

// Everything a finished child left behind: how it ended and its two outputs, byte for byte.
struct ProcessOutput {
    ProcessExit exit;
    std::string stdout_bytes;
    std::string stderr_bytes;
};

// The child could not be started at all (not found, not executable, out of resources): the errno.
struct SpawnError {
    int error = 0;
    // The operating system's text, as in "No such file or directory (os error 2)".
    std::string text() const;
};

struct RunOptions {
    // Text fed to the child's standard input, which is then closed. Without it the child's standard input is
    // connected to nothing (a read sees end of input at once). Useful for secrets that must not appear in an
    // argument vector, which every user of the machine can read.
    std::optional<std::string_view> stdin_text;
};

// Starts `program` (a bare name is looked up through PATH, a name with a "/" is taken as a path) with `args`,
// one argument each and unchanged; the child inherits the environment and the working directory. Blocks until
// the child has ended and both outputs are closed; there is no time limit. A program name or argument holding
// a NUL byte cannot be passed unchanged and is refused with EINVAL.
orvo_core::Result<ProcessOutput, SpawnError> run_process(std::string_view program,
                                                        std::span<const std::string_view> args,
                                                        const RunOptions& options = {});

// Decodes bytes as UTF-8, replacing every ill-formed sequence with U+FFFD.
std::string utf8_lossy(std::string_view bytes);

}  // namespace orvo_deploy::process
