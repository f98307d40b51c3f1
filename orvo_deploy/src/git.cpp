#include "orvo_deploy/src/git.hpp"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <utility>

#include "orvo_core/src/file_io.hpp"
#include "orvo_deploy/src/text.hpp"

namespace orvo_deploy::git {

namespace {

namespace fs = std::filesystem;

// Calls `each` with every line of the text; lines end at "\n" (a "\r" before it belongs to the line break), a
// last line without one counts, and a line break at the very end starts no further line.
template <class Each>
void for_each_line(std::string_view text, Each&& each) {
    size_t pos = 0;
    while (pos < text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        if (end < text.size() && !line.empty() && line.back() == '\r') line.remove_suffix(1);
        pos = end + 1;
        if (!each(line)) return;
    }
}

std::string max_count_argument(std::uint64_t count) {
    char digits[24];
    const auto res = std::to_chars(digits, digits + sizeof digits, count);
    return "--max-count=" + std::string(digits, res.ptr);
}

std::string pretty_format_argument() {
    std::string arg = "--pretty=format:%H";
    for (const char* field : {"%h", "%an", "%ad", "%s"}) {
        arg.push_back(field_separator);
        arg.append(field);
    }
    return arg;
}

}  // namespace

orvo_core::Result<Commit, DeployError> parse_commit(std::string_view line) {
    std::string_view fields[5];
    size_t count = 0;
    size_t pos = 0;
    for (;;) {
        const size_t end = line.find(field_separator, pos);
        const std::string_view field = line.substr(pos, end == std::string_view::npos ? line.size() - pos : end - pos);
        if (count == 5) return orvo_core::err(DeployError::UnexpectedOutput{"git log"});
        fields[count++] = field;
        if (end == std::string_view::npos) break;
        pos = end + 1;
    }
    if (count != 5) return orvo_core::err(DeployError::UnexpectedOutput{"git log"});
    return Commit{std::string(fields[0]), std::string(fields[1]), std::string(fields[2]), std::string(fields[3]),
                  std::string(fields[4])};
}

orvo_core::Result<std::vector<Commit>, DeployError> parse_commits(std::string_view output) {
    std::vector<Commit> commits;
    std::optional<DeployError> failure;
    for_each_line(output, [&](std::string_view line) {
        auto commit = parse_commit(line);
        if (!commit) {
            failure = std::move(commit).error();
            return false;
        }
        commits.push_back(std::move(commit).value());
        return true;
    });
    if (failure) return orvo_core::err(std::move(*failure));
    return commits;
}

std::vector<Branch> parse_branches(std::string_view output) {
    std::vector<Branch> branches;
    for_each_line(output, [&](std::string_view line) {
        const std::string_view name = trim(line);
        if (!name.empty()) branches.push_back(Branch{std::string(name)});
        return true;
    });
    return branches;
}

orvo_core::Result<std::string, DeployError> GitMirror::git(std::span<const std::string_view> args,
                                                           const Progress& progress) const {
    std::vector<std::string_view> all;
    all.reserve(args.size() + 2);
    // The value after "--git-dir" is taken as the path, whatever it starts with.
    all.push_back("--git-dir");
    all.push_back(config_.mirror_path);
    all.insert(all.end(), args.begin(), args.end());
    return command::run("git", all, progress, git_time_limit);
}

orvo_core::Result<std::string, DeployError> GitMirror::git(std::initializer_list<std::string_view> args,
                                                           const Progress& progress) const {
    return git(std::span<const std::string_view>(args.begin(), args.size()), progress);
}

orvo_core::Result<void, DeployError> GitMirror::fetch(const Progress& progress) const {
    if (!config_.is_configured()) return orvo_core::err(DeployError::NotConfigured{});

    const fs::path mirror(config_.mirror_path);
    std::error_code ec;
    if (fs::is_regular_file(mirror / "HEAD", ec)) {
        // Always from the mirror's own remote, so a changed repository address never reaches an existing mirror.
        auto fetched = git({"fetch", "--prune", "origin", "+refs/heads/*:refs/heads/*"}, progress);
        if (!fetched) return orvo_core::err(std::move(fetched).error());
        return {};
    }

    if (const fs::path parent = mirror.parent_path(); !parent.empty()) {
        auto made = orvo_core::make_directories(parent);
        if (!made) return orvo_core::err(DeployError::Io{made.error().code != 0 ? made.error().code : EIO});
    }
    if (progress) progress("Spiegel-Klon wird angelegt \u2026");
    // The address and the path are configured values: after "--end-of-options" neither can pass for an option.
    auto cloned = command::run(
        "git", {"clone", "--mirror", "--end-of-options", config_.repository_address(), config_.mirror_path}, progress,
        git_time_limit);
    if (!cloned) return orvo_core::err(std::move(cloned).error());
    return {};
}

orvo_core::Result<std::vector<Branch>, DeployError> GitMirror::branches(const Progress& progress) const {
    auto listed = git({"for-each-ref", "--sort=-committerdate", "--format=%(refname:short)", "refs/heads"}, progress);
    if (!listed) return orvo_core::err(std::move(listed).error());
    const FirstLines shown = first_lines(listed.value(), max_listed_branches);
    if (shown.more > 0 && progress) progress(left_out_text(shown.more, "Branches", max_listed_branches));
    return parse_branches(shown.head);
}

orvo_core::Result<std::vector<Commit>, DeployError> GitMirror::commits(std::string_view branch,
                                                                      const Progress& progress) const {
    if (branch.empty() || branch.starts_with('-')) {
        return orvo_core::err(DeployError::InvalidBranch{std::string(branch)});
    }
    // Past the page's bound one more is asked for, to tell whether any were left out.
    const std::uint64_t wanted = std::max<std::uint64_t>(config_.commit_limit, 1);
    const std::string max_count =
        max_count_argument(wanted > max_listed_commits ? std::uint64_t{max_listed_commits} + 1 : wanted);
    const std::string pretty = pretty_format_argument();
    // "--end-of-options" makes the branch a revision whatever it looks like; "--" ends the revisions, so a
    // branch named like a file is never taken for a path.
    auto logged = git({"log", max_count, "--date=format:%d.%m.%Y %H:%M", pretty, "--end-of-options", branch, "--"},
                      progress);
    if (!logged) return orvo_core::err(std::move(logged).error());
    // One commit a line; lines past the bound are not read at all, whatever git printed.
    const FirstLines shown = first_lines(logged.value(), max_listed_commits);
    if (shown.more > 0 && progress) {
        progress("Weitere Commits nicht angezeigt (höchstens " + std::to_string(max_listed_commits) + ")");
    }
    return parse_commits(shown.head);
}

}  // namespace orvo_deploy::git
