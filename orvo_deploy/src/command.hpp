#pragma once
// The command runner through which the version back end starts its tools (git, sudo with the install scripts,
// nix, nix-env, nixos-rebuild, systemctl), and the progress callback of every long version operation.

#include <functional>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

#include "orvo_core/src/result.hpp"
#include "orvo_deploy/src/deploy_error.hpp"
#include "orvo_deploy/src/process.hpp"

namespace orvo_deploy {

// Receives one line of progress text per call, synchronously on the calling thread. Never stored.
using Progress = std::function<void(std::string_view)>;

namespace command {

// Announces "$ {program} {args joined by blanks}" on `progress` (credentials in URLs masked), then runs the
// tool directly, without a shell, with standard input connected to nothing, and waits for it, at most for
// `time_limit` (process::until_done: for as long as it takes). Exit status 0 yields its standard output,
// decoded as UTF-8 (ill-formed bytes become U+FFFD) and trimmed of Unicode white space. A tool that cannot be
// started gives SpawnFailed; one that ran past its limit TimedOut; any other end but exit status 0
// CommandFailed with the exit status (or "Signal") and the tail of its standard error; a standard output
// longer than the runner keeps OutputTooLarge.
orvo_core::Result<std::string, DeployError> run(std::string_view program, std::span<const std::string_view> args,
                                                const Progress& progress, process::TimeLimit time_limit);
orvo_core::Result<std::string, DeployError> run(std::string_view program, std::initializer_list<std::string_view> args,
                                                const Progress& progress, process::TimeLimit time_limit);

// The last 6 non-blank lines of the text, joined by "\n"; lines end at "\n" (a "\r" before it belongs to the
// line break), kept lines are not trimmed but cut to process::max_error_line_bytes. The text must be
// well-formed UTF-8.
std::string tail(std::string_view text);

}  // namespace command
}  // namespace orvo_deploy
