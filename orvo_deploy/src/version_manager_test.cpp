#include "orvo_deploy/src/version_manager.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "orvo_deploy/src/process.hpp"
#include "orvo_deploy/src/test_fake_tools.hpp"
#include "orvo_deploy/src/test_http_server.hpp"
#include "orvo_test_support/src/bytes.hpp"

namespace {

namespace fs = std::filesystem;
using orvo_deploy::DeployConfig;
using orvo_deploy::DeployError;
using orvo_deploy::InstalledVersion;
using orvo_deploy::SwitchRequest;
using orvo_deploy::VersionManager;
using orvo_deploy::fakes::FakeTools;
using orvo_deploy::fakes::HttpServer;
using orvo_deploy::git::Commit;
using orvo_deploy::nix::VersionTarget;
using orvo_test::read_bytes;
using orvo_test::write_bytes;

const std::string revision = "0123456789abcdef0123456789abcdef01234567";
const std::string listing =
    "2025-03-01 08:15 orvo-v1.4.0-aarch64.tar.gz\n"
    "2025-03-02 09:00 orvo-latest-aarch64.tar.gz\n"
    "2025-03-03 10:00 orvo-v1.5.0;reboot-aarch64.tar.gz\n";

std::optional<std::string> read_if_there(const fs::path& path) {
    if (!fs::exists(path)) return std::nullopt;
    return read_bytes(path);
}

// A data root one level below the scratch directory (so the tag files lie in the scratch directory), the
// platform tools as fakes, and a download server for the application's releases.
struct Fixture {
    FakeTools fakes;
    fs::path root = fakes.dir().path;
    fs::path data = root / "data";
    fs::path versions = data / "versions.json";
    fs::path app_tag = root / "installed-app-version";
    fs::path system_tag = root / "installed-system-version";
    fs::path seen = root / "seen";
    HttpServer server{[](const std::string&) { return HttpServer::Response{200, listing}; }};
    DeployConfig config;

    Fixture() {
        fs::create_directories(data);
        fs::create_directories(seen);
        // The tools that may end this process copy the records as they find them when they start.
        const std::string keep = "cp '" + versions.string() + "' '" + seen.string() + "/versions.json' 2>/dev/null; cp '" +
                                 app_tag.string() + "' '" + system_tag.string() + "' '" + seen.string() + "' 2>/dev/null\n";
        fakes.add_sudo();
        fakes.add("orvo-install", keep + "exit 0");
        fakes.add("orvo-system-install", keep + "exit 0");
        fakes.add("nix", "echo /nix/store/aaa-orvo");
        fakes.add("nix-env");
        fakes.add("nixos-rebuild", keep + "exit 0");
        fakes.add("systemctl", keep + "exit 0");
    }
    VersionManager manager() const { return VersionManager(config.clone(), data); }
    std::optional<std::string> seen_file(std::string_view name) const { return read_if_there(seen / name); }
};

SwitchRequest release_request(VersionTarget target, const std::string& tag, const std::string& file) {
    return SwitchRequest{target, "releases", Commit{tag, tag, "CDN", "2025-03-01 08:15", file}};
}

SwitchRequest git_request(VersionTarget target) {
    return SwitchRequest{target, "main", Commit{revision, "0123456", "Jörg", "06.05.2024 07:08", "Fix: Haltezeit"}};
}

TEST(VersionManager, NothingConfiguredRunsNoTool) {
    Fixture f;
    f.fakes.add("curl");
    f.fakes.add("git");
    const VersionManager m = f.manager();
    const DeployError not_configured = DeployError::NotConfigured{};
    for (VersionTarget target : {VersionTarget::App, VersionTarget::System}) {
        auto branches = m.refresh_branches(target, {});
        ASSERT_FALSE(branches.ok());
        EXPECT_EQ(branches.error(), not_configured);
        auto commits = m.commits(target, "main", {});
        ASSERT_FALSE(commits.ok());
        EXPECT_EQ(commits.error(), not_configured);
        auto switched = m.switch_to(git_request(target), {});
        ASSERT_FALSE(switched.ok());
        EXPECT_EQ(switched.error(), not_configured);
    }
    EXPECT_TRUE(f.fakes.calls().empty());
    EXPECT_FALSE(fs::exists(f.versions));
}

TEST(VersionManager, EachTargetTakesItsOwnRoad) {
    Fixture f;
    f.config.cdn_base = f.server.base();
    const VersionManager cdn_only = f.manager();

    std::vector<std::string> lines;
    auto branches = cdn_only.refresh_branches(VersionTarget::App, [&](std::string_view l) { lines.emplace_back(l); });
    ASSERT_TRUE(branches.ok()) << branches.error().text();
    EXPECT_EQ(branches.value(), std::vector<orvo_deploy::git::Branch>{{"releases"}});
    EXPECT_EQ(lines.back(), "2 Release(s) für aarch64 (orvo-*)");
    EXPECT_EQ(f.server.targets().size(), 1u);

    auto commits = cdn_only.commits(VersionTarget::App, "releases", {});
    ASSERT_TRUE(commits.ok());
    EXPECT_EQ(commits.value(), (std::vector<Commit>{
                                   {"latest", "latest", "CDN", "2025-03-02 09:00", "orvo-latest-aarch64.tar.gz"},
                                   {"v1.4.0", "v1.4.0", "CDN", "2025-03-01 08:15", "orvo-v1.4.0-aarch64.tar.gz"},
                               }));
    EXPECT_EQ(f.server.targets().size(), 2u);

    // Only "releases" names the download server's list; nothing is fetched for another name.
    commits = cdn_only.commits(VersionTarget::App, "main", {});
    ASSERT_FALSE(commits.ok());
    EXPECT_EQ(commits.error().text(), "Ungültiger Branch-Name: main");
    EXPECT_EQ(f.server.targets().size(), 2u);

    // The system has neither a base nor a repository.
    branches = cdn_only.refresh_branches(VersionTarget::System, {});
    ASSERT_FALSE(branches.ok());
    EXPECT_EQ(branches.error(), DeployError{DeployError::NotConfigured{}});

    // With a repository the system lists the mirror's branches while the application keeps the server.
    const fs::path origin = f.root / "origin";
    fs::create_directories(origin);
    for (const std::vector<std::string_view>& args :
         {std::vector<std::string_view>{"init", "-q", "-b", "main"},
          {"-c", "user.name=A", "-c", "user.email=a@example.org", "-c", "commit.gpgsign=false", "commit", "-q",
           "--allow-empty", "-m", "Erster Stand"}}) {
        std::vector<std::string_view> all = {"-C", origin.c_str()};
        all.insert(all.end(), args.begin(), args.end());
        auto ran = orvo_deploy::process::run_process("git", all);
        ASSERT_TRUE(ran.ok() && ran->exit.success());
    }
    f.config.repository_url = origin.string();
    f.config.mirror_path = (f.root / "mirror").string();
    const VersionManager both = f.manager();
    branches = both.refresh_branches(VersionTarget::System, {});
    ASSERT_TRUE(branches.ok()) << branches.error().text();
    EXPECT_EQ(branches.value(), std::vector<orvo_deploy::git::Branch>{{"main"}});
    commits = both.commits(VersionTarget::System, "main", {});
    ASSERT_TRUE(commits.ok()) << commits.error().text();
    ASSERT_EQ(commits.value().size(), 1u);
    EXPECT_EQ(commits.value()[0].subject, "Erster Stand");
    branches = both.refresh_branches(VersionTarget::App, {});
    ASSERT_TRUE(branches.ok());
    EXPECT_EQ(branches.value(), std::vector<orvo_deploy::git::Branch>{{"releases"}});
    EXPECT_EQ(f.server.targets().size(), 3u);
}

TEST(VersionManager, SwitchRecordsBeforeTheStepThatMayEndThisProcess) {
    struct Case {
        const char* what;
        bool cdn;
        SwitchRequest request;
        std::vector<std::string> tools;
        std::string tag_file;
    };
    const Case cases[] = {
        {"application release", true, release_request(VersionTarget::App, "v1.4.0", "orvo-v1.4.0-aarch64.tar.gz"),
         {"sudo", "sudo", "orvo-install"}, "installed-app-version"},
        {"system release", true, release_request(VersionTarget::System, "latest", "nixos-rpi-latest-aarch64.tar.gz"),
         {"sudo", "sudo", "orvo-system-install"}, "installed-system-version"},
        {"application commit", false, git_request(VersionTarget::App), {"nix", "nix-env", "systemctl"},
         "installed-app-version"},
        {"system commit", false, git_request(VersionTarget::System), {"nixos-rebuild"}, "installed-system-version"},
    };
    for (const Case& c : cases) {
        Fixture f;
        if (c.cdn) {
            f.config.cdn_base = "https://cdn.example.org";
            f.config.system_cdn_base = "https://cdn.example.org/system";
        } else {
            f.config.repository_url = "https://example.org/orvo.git";
        }
        const auto before = orvo_core::now_utc();
        auto switched = f.manager().switch_to(c.request, {});
        ASSERT_TRUE(switched.ok()) << c.what << ": " << switched.error().text();
        EXPECT_EQ(f.fakes.names(), c.tools) << c.what;

        const InstalledVersion& v = switched.value();
        EXPECT_EQ(v.branch, c.request.branch);
        EXPECT_EQ(v.revision, c.request.commit.hash);
        EXPECT_EQ(v.short_revision, c.request.commit.short_hash);
        EXPECT_EQ(v.subject, c.request.commit.subject);
        EXPECT_GE(v.applied_at, before);
        EXPECT_EQ(v.summary(), c.cdn ? c.request.commit.hash : "main \u00b7 0123456 \u00b7 Fix: Haltezeit");

        // What the last tool found when it started is what stays recorded: the new version, in both files.
        const auto recorded = f.manager().installed();
        const auto& entry = c.request.target == VersionTarget::App ? recorded.app : recorded.system;
        ASSERT_TRUE(entry.has_value()) << c.what;
        EXPECT_EQ(*entry, v);
        EXPECT_EQ(f.seen_file("versions.json"), read_bytes(f.versions)) << c.what;
        EXPECT_EQ(f.seen_file(c.tag_file), c.request.commit.hash + "\n") << c.what;
    }
}

TEST(VersionManager, FailedActivationLeavesTheRecordsAsTheyWere) {
    struct Case {
        const char* what;
        bool cdn;
        VersionTarget target;
        const char* failing;
        bool recorded_first;  // the records were already rewritten when the tool failed
    };
    const Case cases[] = {
        {"install script", true, VersionTarget::App, "orvo-install", true},
        {"service restart", false, VersionTarget::App, "systemctl", true},
        {"system switch", false, VersionTarget::System, "nixos-rebuild", true},
        {"package build", false, VersionTarget::App, "nix", false},
    };
    // Two states before the switch: a system tag file alone, written by hand; and full records.
    const std::string full_record =
        "{\n  \"app\": null,\n  \"system\": {\n    \"branch\": \"main\",\n    \"revision\": \"abc\",\n"
        "    \"short_revision\": \"abc\",\n    \"subject\": \"Alt\",\n    \"applied_at\": \"2024-01-01T00:00:00Z\"\n"
        "  }\n}";
    for (bool full : {false, true}) {
        for (const Case& c : cases) {
            Fixture f;
            if (c.cdn) {
                f.config.cdn_base = "https://cdn.example.org";
            } else {
                f.config.repository_url = "https://example.org/orvo.git";
            }
            if (full) {
                write_bytes(f.versions, full_record);
                write_bytes(f.app_tag, "v1.0.0\n");
            }
            write_bytes(f.system_tag, "  v2.0.0\n\n");
            const auto versions_before = read_if_there(f.versions);
            const auto app_before = read_if_there(f.app_tag);
            const auto system_before = read_if_there(f.system_tag);
            f.fakes.add(c.failing, "cp '" + f.versions.string() + "' '" + f.seen.string() +
                                       "/versions.json' 2>/dev/null; echo 'failed' >&2; exit 1");

            const SwitchRequest request = c.cdn ? release_request(c.target, "v1.4.0", "orvo-v1.4.0-aarch64.tar.gz")
                                                : git_request(c.target);
            auto switched = f.manager().switch_to(request, {});
            ASSERT_FALSE(switched.ok()) << c.what;
            EXPECT_TRUE(switched.error().is<DeployError::CommandFailed>()) << c.what;
            // The failing tool found the new record when it ran last, the old one when it ran before the recording.
            if (c.recorded_first) {
                EXPECT_NE(f.seen_file("versions.json"), versions_before) << c.what;
            } else {
                EXPECT_EQ(f.seen_file("versions.json"), versions_before) << c.what;
            }
            EXPECT_EQ(read_if_there(f.versions), versions_before) << c.what << (full ? " (full)" : "");
            EXPECT_EQ(read_if_there(f.app_tag), app_before) << c.what;
            EXPECT_EQ(read_if_there(f.system_tag), system_before) << c.what;
        }
    }
}

TEST(VersionManager, UnwritableRecordsStopTheSwitchBeforeItsLastStep) {
    struct Case {
        bool cdn;
        VersionTarget target;
        std::vector<std::string> tools;
    };
    const Case cases[] = {
        {true, VersionTarget::App, {}},
        {false, VersionTarget::App, {"nix", "nix-env"}},
        {false, VersionTarget::System, {}},
    };
    for (const Case& c : cases) {
        Fixture f;
        if (c.cdn) {
            f.config.cdn_base = "https://cdn.example.org";
        } else {
            f.config.repository_url = "https://example.org/orvo.git";
        }
        // The data root lies below a file, so versions.json has no directory to go into.
        write_bytes(f.root / "file", "x");
        const VersionManager blocked(f.config.clone(), f.root / "file" / "data");
        const SwitchRequest request =
            c.cdn ? release_request(c.target, "v1.4.0", "orvo-v1.4.0-aarch64.tar.gz") : git_request(c.target);
        auto switched = blocked.switch_to(request, {});
        ASSERT_FALSE(switched.ok());
        EXPECT_TRUE(switched.error().is<DeployError::Io>()) << switched.error().text();
        EXPECT_EQ(f.fakes.names(), c.tools);
    }
}

TEST(VersionManager, ASecondSwitchIsRefusedWhileOneRuns) {
    Fixture f;
    f.config.repository_url = "https://example.org/orvo.git";
    const fs::path started = f.root / "started";
    const fs::path release = f.root / "release";
    f.fakes.add("systemctl", "touch '" + started.string() + "'; while [ ! -e '" + release.string() +
                                 "' ]; do sleep 0.02; done");

    std::optional<orvo_core::Result<InstalledVersion, DeployError>> first;
    std::thread worker([&] { first.emplace(f.manager().switch_to(git_request(VersionTarget::App), {})); });
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!fs::exists(started) && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    const bool first_is_running = fs::exists(started);

    // Another manager, another target: still one switch at a time.
    std::vector<std::string> lines;
    auto second = f.manager().switch_to(git_request(VersionTarget::System),
                                        [&](std::string_view l) { lines.emplace_back(l); });
    write_bytes(release, "");
    worker.join();
    ASSERT_TRUE(first_is_running);
    ASSERT_FALSE(second.ok());
    EXPECT_EQ(second.error(), DeployError{DeployError::SwitchRunning{}});
    EXPECT_EQ(second.error().text(), "Versionswechsel läuft bereits");
    EXPECT_TRUE(lines.empty());
    ASSERT_TRUE(first.has_value() && first->ok());
    EXPECT_EQ(f.fakes.names(), (std::vector<std::string>{"nix", "nix-env", "systemctl"}));

    // Once the first has ended the next one runs.
    auto third = f.manager().switch_to(git_request(VersionTarget::System), {});
    ASSERT_TRUE(third.ok()) << third.error().text();
}

}  // namespace
