#pragma once
// The bare git mirror of the configured repository: created on first use, updated from its remote "origin",
// read for its branches and the newest commits of one branch. Every git call goes through the command runner,
// so each one is announced on the progress callback.

#include <chrono>
#include <cstddef>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "orvo_core/src/result.hpp"
#include "orvo_deploy/src/channel.hpp"
#include "orvo_deploy/src/command.hpp"
#include "orvo_deploy/src/config.hpp"
#include "orvo_deploy/src/deploy_error.hpp"

namespace orvo_deploy::git {

// The most commits of a branch and the most branches the versions page lists; a repository with more shows
// these and says so in a progress line.
inline constexpr std::size_t max_listed_commits = 200;
inline constexpr std::size_t max_listed_branches = 200;

// Every git run only reads (the mirror it writes is this program's own copy), so each one has a time limit:
// generous for a clone of a large repository over a slow line, and an end for a server that accepts the
// connection and never answers.
inline constexpr std::chrono::minutes git_time_limit{5};

// Separates the fields of a log line: full hash, short hash, author, date, subject.
inline constexpr char field_separator = '\x1f';

// One log line of five separated fields, untrimmed; any other number of fields is UnexpectedOutput "git log".
orvo_core::Result<Commit, DeployError> parse_commit(std::string_view line);

// Every line of the log output, newest first; the first line that does not parse fails the whole list. An
// empty output is an empty list.
orvo_core::Result<std::vector<Commit>, DeployError> parse_commits(std::string_view output);

// One branch per non-blank line, trimmed, in git's order.
std::vector<Branch> parse_branches(std::string_view output);

class GitMirror {
public:
    explicit GitMirror(const DeployConfig& config) : config_(config) {}

    // Runs "git --git-dir {mirror path} {args…}" with git's time limit; yields git's trimmed standard output.
    orvo_core::Result<std::string, DeployError> git(std::span<const std::string_view> args,
                                                    const Progress& progress) const;
    orvo_core::Result<std::string, DeployError> git(std::initializer_list<std::string_view> args,
                                                    const Progress& progress) const;

    // Fetches every branch from "origin" when the mirror exists, else clones the repository into it.
    orvo_core::Result<void, DeployError> fetch(const Progress& progress) const;

    // The mirror's branches, most recently committed first; at most `max_listed_branches`.
    orvo_core::Result<std::vector<Branch>, DeployError> branches(const Progress& progress) const;

    // The newest commits of the branch (at most the configured limit and `max_listed_commits`, at least one),
    // newest first. A name that is empty or starts with "-" is refused with InvalidBranch before git runs.
    orvo_core::Result<std::vector<Commit>, DeployError> commits(std::string_view branch,
                                                               const Progress& progress) const;

private:
    const DeployConfig& config_;
};

}  // namespace orvo_deploy::git
