#include "orvo_deploy/src/nix.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "orvo_deploy/src/test_fake_tools.hpp"

namespace {

using orvo_deploy::DeployConfig;
using orvo_deploy::DeployError;
using orvo_deploy::fakes::FakeTools;
using orvo_deploy::nix::NixActivator;
using orvo_deploy::nix::VersionTarget;
using Calls = std::vector<std::vector<std::string>>;

const std::string revision = "0123456789abcdef0123456789abcdef01234567";

struct Recorder {
    std::vector<std::string> lines;
    orvo_deploy::Progress progress() {
        return [this](std::string_view line) { lines.emplace_back(line); };
    }
};

// The package manager and the service manager as fakes; the build prints the store paths it is given.
struct Fixture {
    FakeTools fakes;
    DeployConfig config;
    explicit Fixture(std::string_view build_output = "/nix/store/aaa-orvo\n") {
        config.repository_url = " https://example.org/orvo.git/ ";
        fakes.add("nix", "printf '" + std::string(build_output) + "'");
        fakes.add("nix-env");
        fakes.add("nixos-rebuild");
        fakes.add("systemctl");
    }
    // Marks the moment the hook runs in the fakes' record, so its place among the tools shows.
    orvo_deploy::BeforeActivation marker() {
        return [this] {
            std::ofstream(fakes.dir() / "calls", std::ios::app) << "record\n";
            return orvo_core::Result<void, DeployError>{};
        };
    }
};

TEST(NixActivator, ArgumentVectorsOfBothTargets) {
    struct Case {
        VersionTarget target;
        bool download_only;
        Calls calls;
    };
    const std::string app = "git+https://example.org/orvo.git?rev=" + revision + "#orvo";
    const std::string system = "git+https://example.org/orvo.git?rev=" + revision + "#rpi";
    const Case cases[] = {
        {VersionTarget::App, true,
         {{"nix", "build", "--no-link", "--print-out-paths", app, "--max-jobs", "0"},
          {"nix-env", "--profile", "/var/lib/orvo/profiles/orvo-app", "--set", "/nix/store/aaa-orvo"},
          {"record"},
          {"systemctl", "restart", "--", "orvo.service"}}},
        {VersionTarget::App, false,
         {{"nix", "build", "--no-link", "--print-out-paths", app},
          {"nix-env", "--profile", "/var/lib/orvo/profiles/orvo-app", "--set", "/nix/store/aaa-orvo"},
          {"record"},
          {"systemctl", "restart", "--", "orvo.service"}}},
        {VersionTarget::System, true, {{"record"}, {"nixos-rebuild", "switch", "--flake", system, "--max-jobs", "0"}}},
        {VersionTarget::System, false, {{"record"}, {"nixos-rebuild", "switch", "--flake", system}}},
    };
    for (const Case& c : cases) {
        Fixture f;
        f.config.download_only = c.download_only;
        Recorder rec;
        auto switched = NixActivator(f.config).switch_to(c.target, revision, rec.progress(), f.marker());
        ASSERT_TRUE(switched.ok()) << switched.error().text();
        EXPECT_EQ(f.fakes.calls(), c.calls);
        // Every tool is announced; the steps have their own lines.
        if (c.target == VersionTarget::App) {
            ASSERT_EQ(rec.lines.size(), 6u);
            EXPECT_EQ(rec.lines[0], "Paket wird aus dem Cache geladen \u2026");
            EXPECT_EQ(rec.lines[2], "Profil wird gesetzt \u2026");
            EXPECT_EQ(rec.lines[4], "Dienst wird neu gestartet \u2026");
            EXPECT_EQ(rec.lines[5], "$ systemctl restart -- orvo.service");
        } else {
            ASSERT_EQ(rec.lines.size(), 2u);
            EXPECT_EQ(rec.lines[0], "Systemkonfiguration wird aktiviert \u2026");
            EXPECT_EQ(rec.lines[1], "$ nixos-rebuild switch --flake " + system + (c.download_only ? " --max-jobs 0" : ""));
        }
    }
}

TEST(NixActivator, BuildOutputPicksTheStorePath) {
    struct Case {
        std::string output;
        std::string package;  // empty: UnexpectedOutput
    };
    const Case cases[] = {
        {"/nix/store/aaa-orvo\\n/nix/store/bbb-orvo\\n", "/nix/store/bbb-orvo"},
        {"  /nix/store/aaa-orvo  \\n\\n", "/nix/store/aaa-orvo"},
        {"", ""},
        {"\\n  \\n", ""},
        // Not a store path, and a value nix-env would take for an option.
        {"/nix/store/aaa\\n--uninstall\\n", ""},
    };
    for (const Case& c : cases) {
        Fixture f(c.output);
        auto switched = NixActivator(f.config).switch_to(VersionTarget::App, revision, {}, f.marker());
        if (c.package.empty()) {
            ASSERT_FALSE(switched.ok()) << c.output;
            EXPECT_EQ(switched.error(), DeployError{DeployError::UnexpectedOutput{"nix build"}});
            EXPECT_EQ(f.fakes.names(), std::vector<std::string>{"nix"});
        } else {
            ASSERT_TRUE(switched.ok()) << c.output;
            EXPECT_EQ(f.fakes.calls()[1].back(), c.package);
        }
    }
}

TEST(NixActivator, FailuresStopTheSwitch) {
    struct Case {
        const char* failing;
        VersionTarget target;
        std::vector<std::string> ran;
    };
    const Case cases[] = {
        {"nix", VersionTarget::App, {"nix"}},
        {"nix-env", VersionTarget::App, {"nix", "nix-env"}},
        {"systemctl", VersionTarget::App, {"nix", "nix-env", "record", "systemctl"}},
        {"nixos-rebuild", VersionTarget::System, {"record", "nixos-rebuild"}},
    };
    for (const Case& c : cases) {
        Fixture f;
        f.fakes.add(c.failing, "echo \"$0: error: boom\" >&2; exit 1");
        auto switched = NixActivator(f.config).switch_to(c.target, revision, {}, f.marker());
        ASSERT_FALSE(switched.ok()) << c.failing;
        const auto* failed = switched.error().get_if<DeployError::CommandFailed>();
        ASSERT_NE(failed, nullptr);
        EXPECT_EQ(failed->program, c.failing);
        EXPECT_EQ(failed->code, "1");
        EXPECT_EQ(f.fakes.names(), c.ran);
    }

    // A recording that fails keeps the process-ending step from running.
    for (VersionTarget target : {VersionTarget::App, VersionTarget::System}) {
        Fixture f;
        auto switched = NixActivator(f.config).switch_to(target, revision, {}, [] {
            return orvo_core::Result<void, DeployError>(orvo_core::err(DeployError::Io{EROFS}));
        });
        ASSERT_FALSE(switched.ok());
        EXPECT_EQ(switched.error(), DeployError{DeployError::Io{EROFS}});
        EXPECT_EQ(f.fakes.names(),
                  target == VersionTarget::App ? (std::vector<std::string>{"nix", "nix-env"}) : std::vector<std::string>{});
    }

    // Nothing configured: no tool runs.
    Fixture f;
    f.config = DeployConfig{};
    auto switched = NixActivator(f.config).switch_to(VersionTarget::System, revision, {}, f.marker());
    ASSERT_FALSE(switched.ok());
    EXPECT_EQ(switched.error(), DeployError{DeployError::NotConfigured{}});
    EXPECT_TRUE(f.fakes.calls().empty());
}

TEST(NixActivator, ConfiguredValuesReachTheToolsAsValues) {
    Fixture f;
    f.config.repository_url = "git+git+https://tok:s3cret@example.org/orvo.git//";
    f.config.app_profile_path = "-profile";
    f.config.service_name = "--now";
    f.config.app_attribute = "packages.aarch64-linux.orvo";
    Recorder rec;
    auto switched = NixActivator(f.config).switch_to(VersionTarget::App, revision, rec.progress());
    ASSERT_TRUE(switched.ok()) << switched.error().text();
    EXPECT_EQ(f.fakes.calls(),
              (Calls{{"nix", "build", "--no-link", "--print-out-paths",
                      "git+https://tok:s3cret@example.org/orvo.git?rev=" + revision + "#packages.aarch64-linux.orvo",
                      "--max-jobs", "0"},
                     {"nix-env", "--profile", "-profile", "--set", "/nix/store/aaa-orvo"},
                     {"systemctl", "restart", "--", "--now"}}));
    EXPECT_EQ(rec.lines[1], "$ nix build --no-link --print-out-paths git+https://***@example.org/orvo.git?rev=" +
                                revision + "#packages.aarch64-linux.orvo --max-jobs 0");
    for (const std::string& line : rec.lines) EXPECT_EQ(line.find("s3cret"), std::string::npos) << line;
}

}  // namespace
