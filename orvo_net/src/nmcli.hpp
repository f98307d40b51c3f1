#pragma once
// Starts NetworkManager's command-line client. Every use of nmcli goes through here, on the one child-process
// runner of the project: an argument vector, never a shell. Nothing is announced or logged, so no network
// name or secret leaves this module except in the results the caller asked for.

#include <cstddef>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

#include "orvo_core/src/result.hpp"
#include "orvo_net/src/net_error.hpp"

namespace orvo_net {

// Runs nmcli (found through PATH) with `args`, one argument each and unchanged, with the inherited environment
// and working directory and standard input connected to nothing. Exit status 0 yields its whole standard
// output, decoded as UTF-8 with ill-formed bytes replaced by U+FFFD, not trimmed. A client that cannot be
// started gives NmcliUnavailable; one that runs past its time limit of 2 minutes NmcliTimedOut; any other end
// but exit status 0 NmcliFailed with the exit status (or "Signal") and the last 4 non-blank lines of its
// standard error; a standard output longer than the runner keeps NmcliOutputTooLarge.
orvo_core::Result<std::string, NetError> run(std::span<const std::string_view> args);
orvo_core::Result<std::string, NetError> run(std::initializer_list<std::string_view> args);

// As run, but `secret` is written to nmcli's standard input as one line, which is then closed: the way to hand
// over a password, which must never be in an argument vector (any local user can read those while nmcli
// runs). Should nmcli ever echo it on standard error, every occurrence in the error is replaced by "***".
orvo_core::Result<std::string, NetError> run_with_secret(std::span<const std::string_view> args,
                                                         std::string_view secret);

// The last `count` lines of `text` that are not empty or only white space, in order, joined with "\n"; lines as
// terse::split_lines cuts them, each cut to the runner's bound of an error line. No such lines give "". The
// text must be well-formed UTF-8.
std::string last_lines(std::string_view text, std::size_t count);

}  // namespace orvo_net
