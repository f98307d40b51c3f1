#include "orvo_deploy/src/git.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "orvo_deploy/src/process.hpp"
#include "orvo_deploy/src/test_fake_tools.hpp"
#include "orvo_deploy/src/test_git_origin.hpp"
#include "orvo_deploy/src/test_silent_server.hpp"
#include "orvo_deploy/src/test_time_limits.hpp"
#include "orvo_test_support/src/bytes.hpp"
#include "orvo_test_support/src/processes.hpp"
#include "orvo_test_support/src/temp_dir.hpp"

namespace {

namespace fs = std::filesystem;
using orvo_deploy::DeployConfig;
using orvo_deploy::DeployError;
using orvo_deploy::git::Branch;
using orvo_deploy::git::Commit;
using orvo_deploy::git::GitMirror;
using orvo_test::TempDir;
using orvo_test::write_bytes;
using namespace std::chrono_literals;

struct Recorder {
    std::vector<std::string> lines;
    orvo_deploy::Progress progress() {
        return [this](std::string_view line) { lines.emplace_back(line); };
    }
};

std::vector<std::string> names_of(const std::vector<Branch>& branches) {
    std::vector<std::string> names;
    for (const Branch& b : branches) names.push_back(b.name);
    return names;
}

std::vector<std::string> subjects_of(const std::vector<Commit>& commits) {
    std::vector<std::string> subjects;
    for (const Commit& c : commits) subjects.push_back(c.subject);
    return subjects;
}

struct MirrorFixture {
    TempDir dir;
    orvo_deploy::fakes::GitOrigin origin{dir / "origin"};
    DeployConfig config;
    MirrorFixture() {
        config.repository_url = "git+" + origin.path().string() + "//";
        config.mirror_path = (dir / "state" / "mirror").string();
        origin.commit("Erste Kurve", "Jörg Brenner", "2024-05-06T07:08:09+02:00");
        origin.git({"branch", "feature/glaze"});
        origin.git({"checkout", "-q", "feature/glaze"});
        origin.commit("Glasur", "Ana", "2024-05-07T10:00:00+00:00");
        origin.git({"checkout", "-q", "main"});
        origin.commit("Fix: Haltezeit", "Jörg Brenner", "2024-05-08T12:30:00+00:00");
    }
};

TEST(ParseCommit, FiveSeparatedFieldsUntrimmed) {
    auto commit = orvo_deploy::git::parse_commit("abc\x1f" "a\x1f Jörg \x1f" "06.05.2024 07:08\x1f  Fix: x  ");
    ASSERT_TRUE(commit.ok());
    EXPECT_EQ(commit.value(), (Commit{"abc", "a", " Jörg ", "06.05.2024 07:08", "  Fix: x  "}));

    const DeployError unexpected = DeployError::UnexpectedOutput{"git log"};
    for (const char* line : {"", "a\x1f" "b\x1f" "c\x1f" "d", "a\x1f" "b\x1f" "c\x1f" "d\x1f" "e\x1f" "f"}) {
        auto bad = orvo_deploy::git::parse_commit(line);
        ASSERT_FALSE(bad.ok()) << line;
        EXPECT_EQ(bad.error(), unexpected);
    }
    // An empty subject is a field like any other.
    EXPECT_TRUE(orvo_deploy::git::parse_commit("a\x1f" "b\x1f" "c\x1f" "d\x1f").ok());
}

TEST(ParseCommit, WholeLogAndBranchOutput) {
    struct Case {
        std::string output;
        bool ok;
        std::vector<std::string> subjects;
    };
    const Case cases[] = {
        {"", true, {}},
        {"1\x1f" "1\x1f" "a\x1f" "d\x1f" "one\r\n2\x1f" "2\x1f" "a\x1f" "d\x1f" "two", true, {"one", "two"}},
        // A subject holding the separator, or a line that is not a commit, fails the whole list.
        {"1\x1f" "1\x1f" "a\x1f" "d\x1f" "one\n2\x1f" "2\x1f" "a\x1f" "d\x1f" "t\x1fwo", false, {}},
        {"1\x1f" "1\x1f" "a\x1f" "d\x1f" "one\n\n", false, {}},
    };
    for (const Case& c : cases) {
        auto commits = orvo_deploy::git::parse_commits(c.output);
        ASSERT_EQ(commits.ok(), c.ok) << c.output;
        if (c.ok) {
            EXPECT_EQ(subjects_of(commits.value()), c.subjects);
        }
    }
    EXPECT_EQ(names_of(orvo_deploy::git::parse_branches("main\n  feature/x \r\n\n \t\nrel")),
              (std::vector<std::string>{"main", "feature/x", "rel"}));
}

TEST(GitMirror, ClonesOnFirstUseAndListsBranchesAndCommits) {
    MirrorFixture f;
    const GitMirror mirror(f.config);
    Recorder rec;
    auto fetched = mirror.fetch(rec.progress());
    ASSERT_TRUE(fetched.ok()) << fetched.error().text();
    EXPECT_EQ(rec.lines, (std::vector<std::string>{
                             "Spiegel-Klon wird angelegt \u2026",
                             "$ git clone --mirror --end-of-options " + f.origin.path().string() + " " +
                                 f.config.mirror_path,
                         }));
    EXPECT_TRUE(fs::is_regular_file(fs::path(f.config.mirror_path) / "HEAD"));

    auto branches = mirror.branches({});
    ASSERT_TRUE(branches.ok()) << branches.error().text();
    EXPECT_EQ(names_of(branches.value()), (std::vector<std::string>{"main", "feature/glaze"}));

    rec.lines.clear();
    auto commits = mirror.commits("main", rec.progress());
    ASSERT_TRUE(commits.ok()) << commits.error().text();
    ASSERT_EQ(commits.value().size(), 2u);
    const std::string head = f.origin.git({"rev-parse", "main~1"});
    EXPECT_EQ(commits.value()[1], (Commit{head, f.origin.git({"rev-parse", "--short", "main~1"}), "Jörg Brenner",
                                          "06.05.2024 07:08", "Erste Kurve"}));
    EXPECT_EQ(commits.value()[0].subject, "Fix: Haltezeit");
    EXPECT_EQ(rec.lines, std::vector<std::string>{"$ git --git-dir " + f.config.mirror_path +
                                                  " log --max-count=25 --date=format:%d.%m.%Y %H:%M "
                                                  "--pretty=format:%H\x1f%h\x1f%an\x1f%ad\x1f%s --end-of-options main --"});

    // The limit, raised to one when it is zero.
    for (const auto& [limit, count] : {std::pair{std::uint64_t{0}, size_t{1}}, {1, 1}, {2, 2}, {3, 2}}) {
        f.config.commit_limit = limit;
        auto limited = mirror.commits("main", {});
        ASSERT_TRUE(limited.ok());
        EXPECT_EQ(limited.value().size(), count) << limit;
    }
}

TEST(GitMirror, FetchBringsNewCommitsAndPrunesBranches) {
    MirrorFixture f;
    const GitMirror mirror(f.config);
    ASSERT_TRUE(mirror.fetch({}).ok());

    f.origin.git({"checkout", "-q", "feature/glaze"});
    f.origin.commit("Glasur 2", "Ana", "2024-06-01T09:00:00+00:00");
    f.origin.git({"checkout", "-q", "main"});
    f.origin.git({"branch", "old"});
    f.origin.git({"branch", "-D", "old"});
    f.origin.git({"branch", "hotfix"});

    // The mirror is as fresh as its last fetch.
    auto before = mirror.commits("feature/glaze", {});
    ASSERT_TRUE(before.ok());
    EXPECT_EQ(subjects_of(before.value()), (std::vector<std::string>{"Glasur", "Erste Kurve"}));

    // A later change of the address does not reach the existing mirror, which fetches from its own remote.
    f.config.repository_url = "https://example.invalid/other.git";
    Recorder rec;
    auto fetched = mirror.fetch(rec.progress());
    ASSERT_TRUE(fetched.ok()) << fetched.error().text();
    EXPECT_EQ(rec.lines, std::vector<std::string>{"$ git --git-dir " + f.config.mirror_path +
                                                  " fetch --prune origin +refs/heads/*:refs/heads/*"});

    auto after = mirror.commits("feature/glaze", {});
    ASSERT_TRUE(after.ok());
    EXPECT_EQ(subjects_of(after.value()), (std::vector<std::string>{"Glasur 2", "Glasur", "Erste Kurve"}));
    auto branches = mirror.branches({});
    ASSERT_TRUE(branches.ok());
    EXPECT_EQ(names_of(branches.value()), (std::vector<std::string>{"feature/glaze", "hotfix", "main"}));

    f.origin.git({"branch", "-D", "hotfix"});
    ASSERT_TRUE(mirror.fetch({}).ok());
    branches = mirror.branches({});
    ASSERT_TRUE(branches.ok());
    EXPECT_EQ(names_of(branches.value()), (std::vector<std::string>{"feature/glaze", "main"}));
}

TEST(GitMirror, BranchNamesAreRefusedOrLeftToGit) {
    MirrorFixture f;
    const GitMirror mirror(f.config);
    ASSERT_TRUE(mirror.fetch({}).ok());

    // Refused without running git.
    for (const char* name : {"", "-n", "--all", "--output=/tmp/x"}) {
        Recorder rec;
        auto commits = mirror.commits(name, rec.progress());
        ASSERT_FALSE(commits.ok());
        EXPECT_EQ(commits.error(), DeployError{DeployError::InvalidBranch{name}});
        EXPECT_EQ(commits.error().text(), std::string("Ungültiger Branch-Name: ") + name);
        EXPECT_TRUE(rec.lines.empty());
    }
    // Passed on unchanged; git finds no such revision.
    for (const char* name : {" main", "nope", "main..feature/glaze"}) {
        auto commits = mirror.commits(name, {});
        if (std::string_view(name) == "main..feature/glaze") {
            // A range is a revision expression git accepts; it lists what the second branch adds.
            ASSERT_TRUE(commits.ok());
            EXPECT_EQ(subjects_of(commits.value()), std::vector<std::string>{"Glasur"});
            continue;
        }
        ASSERT_FALSE(commits.ok()) << name;
        const auto* failed = commits.error().get_if<DeployError::CommandFailed>();
        ASSERT_NE(failed, nullptr);
        EXPECT_EQ(failed->program, "git");
        EXPECT_EQ(failed->code, "128");
    }
}

TEST(GitMirror, FailedCloneIsTriedAgainAndHidesCredentials) {
    TempDir dir;
    DeployConfig config;
    const GitMirror mirror(config);
    Recorder rec;
    auto fetched = mirror.fetch(rec.progress());
    ASSERT_FALSE(fetched.ok());
    EXPECT_EQ(fetched.error(), DeployError{DeployError::NotConfigured{}});
    EXPECT_TRUE(rec.lines.empty());

    config.repository_url = "http://deploy:s3cret@127.0.0.1:9/orvo.git";
    config.mirror_path = (dir / "mirror").string();
    for (int attempt = 0; attempt < 2; ++attempt) {
        rec.lines.clear();
        fetched = mirror.fetch(rec.progress());
        ASSERT_FALSE(fetched.ok());
        ASSERT_EQ(rec.lines.size(), 2u);
        EXPECT_EQ(rec.lines[0], "Spiegel-Klon wird angelegt \u2026");
        EXPECT_EQ(rec.lines[1], "$ git clone --mirror --end-of-options http://***@127.0.0.1:9/orvo.git " +
                                    config.mirror_path);
        EXPECT_TRUE(fetched.error().is<DeployError::CommandFailed>());
        EXPECT_EQ(fetched.error().text().find("s3cret"), std::string::npos) << fetched.error().text();
    }

    // The mirror's parent cannot be made: a file stands in its way.
    write_bytes(dir / "file", "x");
    config.mirror_path = (dir / "file" / "mirror").string();
    rec.lines.clear();
    fetched = mirror.fetch(rec.progress());
    ASSERT_FALSE(fetched.ok());
    EXPECT_TRUE(fetched.error().is<DeployError::Io>());
    EXPECT_TRUE(rec.lines.empty());
}

// A server that accepts the connection and never answers: the clone is given up at git's time limit, git's helper
// for the address (a process git starts itself) ends with it, and no half-made clone is left to be taken for a
// mirror by the next refresh.
TEST(GitMirror, SilentServerIsGivenUpAtTheTimeLimit) {
    TempDir dir;
    const orvo_deploy::fakes::SilentServer server;
    const orvo_deploy::fakes::ShortTimeLimits limits(500ms);
    DeployConfig config;
    config.repository_url = server.base() + "/orvo.git";
    config.mirror_path = (dir / "mirror").string();
    const auto start = std::chrono::steady_clock::now();
    auto fetched = GitMirror(config).fetch({});
    EXPECT_LT(std::chrono::steady_clock::now() - start, 3s);
    ASSERT_FALSE(fetched.ok());
    EXPECT_EQ(fetched.error(), (DeployError{DeployError::TimedOut{"git", 500ms}}));
    EXPECT_EQ(fetched.error().text(), "git nach 500 ms abgebrochen (Zeitlimit überschritten)");
    EXPECT_TRUE(orvo_test::eventually([&] { return orvo_test::processes_with(server.base()).empty(); }, 2s));
    EXPECT_FALSE(fs::exists(fs::path(config.mirror_path) / "HEAD"));
}

// However many commits and branches git lists, the page gets a bounded number of them and a line for the rest; a
// log past the runner's bound fails without being read.
TEST(GitMirror, ListsAreBoundedAndAnOversizedLogFails) {
    orvo_deploy::fakes::FakeTools fakes;
    // The fake answers "git --git-dir {path} {command} …" with the file named after the command.
    fakes.add("git", "cat \"" + fakes.dir().path.string() + "/$3\"");
    std::string log;
    for (int i = 0; i < 300; ++i) {
        log += "h" + std::to_string(i) + "\x1fs\x1f" "Ana\x1f" "01.01.2025 10:00\x1f" "c" + std::to_string(i) + "\n";
    }
    write_bytes(fakes.dir() / "log", log);
    std::string refs;
    for (int i = 0; i < 250; ++i) refs += "branch-" + std::to_string(i) + "\n";
    write_bytes(fakes.dir() / "for-each-ref", refs);

    DeployConfig config;
    config.repository_url = "https://git.example.org/orvo.git";
    config.mirror_path = (fakes.dir() / "mirror").string();
    config.commit_limit = 1000;
    const GitMirror mirror(config);
    Recorder rec;
    auto commits = mirror.commits("main", rec.progress());
    ASSERT_TRUE(commits.ok()) << commits.error().text();
    ASSERT_EQ(commits.value().size(), orvo_deploy::git::max_listed_commits);
    EXPECT_EQ(commits.value().front().subject, "c0");
    EXPECT_EQ(commits.value().back().subject, "c199");
    EXPECT_EQ(rec.lines.back(), "Weitere Commits nicht angezeigt (höchstens 200)");
    // One more than is shown is asked for, to know whether there are more.
    EXPECT_EQ(fakes.calls().back()[4], "--max-count=201");

    rec.lines.clear();
    auto branches = mirror.branches(rec.progress());
    ASSERT_TRUE(branches.ok());
    ASSERT_EQ(branches.value().size(), orvo_deploy::git::max_listed_branches);
    EXPECT_EQ(branches.value().back().name, "branch-199");
    EXPECT_EQ(rec.lines.back(), "50 weitere Branches nicht angezeigt (höchstens 200)");

    while (log.size() <= orvo_deploy::process::max_kept_output) log += log;
    write_bytes(fakes.dir() / "log", log);
    commits = mirror.commits("main", {});
    ASSERT_FALSE(commits.ok());
    EXPECT_EQ(commits.error().text(), "Ausgabe von git zu groß (mehr als 4 MiB)");
}

TEST(GitMirror, ConfiguredValuesThatLookLikeOptions) {
    MirrorFixture f;
    // A relative mirror path beginning with "-", as deploy.json could give it: git takes it as the directory.
    const fs::path cwd = fs::current_path();
    fs::current_path(f.dir.path);
    f.config.mirror_path = "-mirror";
    const GitMirror mirror(f.config);
    auto fetched = mirror.fetch({});
    auto branches = mirror.branches({});
    fs::current_path(cwd);
    ASSERT_TRUE(fetched.ok()) << fetched.error().text();
    EXPECT_TRUE(fs::is_regular_file(f.dir / "-mirror" / "HEAD"));
    ASSERT_TRUE(branches.ok()) << branches.error().text();
    EXPECT_EQ(names_of(branches.value()), (std::vector<std::string>{"main", "feature/glaze"}));

    // An address beginning with "-" is an address, not an option of clone. Read as an option, it would have git
    // run its value as a command against the repository named next (here the origin, as a mirror path).
    f.config.mirror_path = f.origin.path().string();
    f.config.repository_url = "--upload-pack=touch " + (f.dir / "ran").string();
    fetched = GitMirror(f.config).fetch({});
    ASSERT_FALSE(fetched.ok());
    EXPECT_FALSE(fs::exists(f.dir / "ran"));
}

}  // namespace
