#pragma once
// The repository that a test's git mirror copies: a working repository with branches and dated commits, made
// with the real git and nothing from the user's or the system's git configuration.

#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "orvo_deploy/src/process.hpp"
#include "orvo_test_support/src/bytes.hpp"

namespace orvo_deploy::fakes {

class GitOrigin {
public:
    explicit GitOrigin(std::filesystem::path path) : path_(std::move(path)) {
        std::filesystem::create_directories(path_);
        git({"init", "-q", "-b", "main"});
    }
    const std::filesystem::path& path() const { return path_; }

    // A commit on the current branch, dated `date` (author and committer) by `author`; yields its full hash.
    std::string commit(const std::string& subject, const std::string& author = "Anna Töpfer",
                       const std::string& date = "2024-05-06T07:08:00+00:00") {
        orvo_test::write_bytes(path_ / "file.txt", subject);
        git({"add", "file.txt"});
        git({"-c", "user.name=" + author, "-c", "user.email=k@example.org", "commit", "-q", "-m", subject}, date);
        return git({"rev-parse", "HEAD"});
    }
    // A new branch at the current commit, checked out.
    void branch(const std::string& name) { git({"checkout", "-q", "-b", name}); }
    void checkout(const std::string& name) { git({"checkout", "-q", name}); }

    // Runs git in the repository; its standard output without the final line feeds.
    std::string git(std::vector<std::string> args, const std::string& date = "2024-01-01T00:00:00+00:00") const {
        std::vector<std::string> all = {"GIT_CONFIG_GLOBAL=/dev/null", "GIT_CONFIG_NOSYSTEM=1",
                                        "GIT_AUTHOR_DATE=" + date,     "GIT_COMMITTER_DATE=" + date,
                                        "git",                         "-C",
                                        path_.string(),                "-c",
                                        "commit.gpgsign=false"};
        all.insert(all.end(), args.begin(), args.end());
        std::vector<std::string_view> views(all.begin(), all.end());
        auto ran = orvo_deploy::process::run_process("env", views);
        EXPECT_TRUE(ran.ok() && ran->exit.success()) << (ran.ok() ? ran->stderr_bytes : "no env");
        std::string out = ran.ok() ? ran->stdout_bytes : "";
        while (!out.empty() && out.back() == '\n') out.pop_back();
        return out;
    }

private:
    std::filesystem::path path_;
};

}  // namespace orvo_deploy::fakes
