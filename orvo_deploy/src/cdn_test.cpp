#include "orvo_deploy/src/cdn.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "orvo_deploy/src/test_fake_tools.hpp"
#include "orvo_deploy/src/test_http_server.hpp"
#include "orvo_deploy/src/test_silent_server.hpp"
#include "orvo_deploy/src/test_time_limits.hpp"

namespace {

using orvo_deploy::DeployConfig;
using orvo_deploy::DeployError;
using orvo_deploy::cdn::CdnClient;
using orvo_deploy::cdn::CdnRelease;
using orvo_deploy::fakes::FakeTools;
using orvo_deploy::fakes::HttpServer;
using orvo_deploy::fakes::ShortTimeLimits;
using orvo_deploy::fakes::SilentServer;
using namespace std::chrono_literals;
using orvo_deploy::nix::VersionTarget;

struct Recorder {
    std::vector<std::string> lines;
    orvo_deploy::Progress progress() {
        return [this](std::string_view line) { lines.emplace_back(line); };
    }
};

std::vector<std::string> tags_of(const std::vector<CdnRelease>& releases) {
    std::vector<std::string> tags;
    for (const CdnRelease& r : releases) tags.push_back(r.tag);
    return tags;
}

// A listing as the server prints it: good archives of both targets, other architectures, comments, odd names and
// names built to get something past the install script.
const std::string listing =
    "# orvo release mirror\r\n"
    "\n"
    "2025-03-01 08:15 orvo-v1.9.0-aarch64.tar.gz\r\n"
    "2025-03-02 09:00 4096 orvo-v1.10.0-aarch64.tar.gz\n"
    "   2025-03-03 10:00   orvo-latest-aarch64.tar.gz   \n"
    "2025-02-01 07:00 orvo-v1.9.0-aarch64.tar.gz\n"
    "orvo-v2.0.0-rc.1+b7_x-aarch64.tar.gz\n"
    "2025-03-04 11:00 orvo-v1.11.0-x86_64.tar.gz\n"
    "2025-03-04 11:00 nixos-rpi-v3.0.0-aarch64.tar.gz\n"
    "2025-03-05 12:00 orvo-v0.0.0-aarch64.tar.gz\n"
    "2025-03-05 12:00 orvo-v0.0.0-7-gdeadbee-aarch64.tar.gz\n"
    "2025-03-05 12:00 orvo-1.2.0-aarch64.tar.gz\n"
    "2025-03-05 12:00 orvo-aarch64.tar.gz\n"
    "2025-03-05 12:00 orvo--aarch64.tar.gz\n"
    "2025-03-05 12:00 orvo-v-aarch64.tar.gz\n"
    "2025-03-06 13:00 orvo-v1/../../../etc/x-aarch64.tar.gz\n"
    "2025-03-06 13:00 orvo-v1..2-aarch64.tar.gz\n"
    "2025-03-06 13:00 orvo-v1;reboot-aarch64.tar.gz\n"
    "2025-03-06 13:00 orvo-v$(id)-aarch64.tar.gz\n"
    "2025-03-06 13:00 orvo-v1`id`-aarch64.tar.gz\n"
    "2025-03-06 13:00 orvo-v1\x1b[2J-aarch64.tar.gz\n"
    "2025-03-06 13:00 orvo-v1\xc3\xa9-aarch64.tar.gz\n"
    "2025-03-06 13:00 orvo--rf-aarch64.tar.gz\n"
    "2025-03-06 13:00 orvo-latest/x-aarch64.tar.gz\n"
    "# 2025-03-07 14:00 orvo-v9.0.0-aarch64.tar.gz\n"
    "2025-03-07 14:00 orvo-v1.12.0-aarch64.tar.gz.sha256\n"
    "2025-03-08\u00a015:00\u2003orvo-v1.13.0-aarch64.tar.gz";

TEST(ReleaseListing, TakesOnlyPlainReleaseTagsOfTheTarget) {
    const auto releases = orvo_deploy::cdn::parse_release_listing(listing, "orvo-", "-aarch64.tar.gz");
    const std::vector<CdnRelease> expected = {
        {"v1.9.0", "orvo-v1.9.0-aarch64.tar.gz", "2025-03-01 08:15"},
        {"v1.10.0", "orvo-v1.10.0-aarch64.tar.gz", "2025-03-02 09:00"},
        {"latest", "orvo-latest-aarch64.tar.gz", "2025-03-03 10:00"},
        {"v1.9.0", "orvo-v1.9.0-aarch64.tar.gz", "2025-02-01 07:00"},
        // A line of one token: the file name is also its info.
        {"v2.0.0-rc.1+b7_x", "orvo-v2.0.0-rc.1+b7_x-aarch64.tar.gz", "orvo-v2.0.0-rc.1+b7_x-aarch64.tar.gz"},
        // Unicode white space separates tokens too.
        {"v1.13.0", "orvo-v1.13.0-aarch64.tar.gz", "2025-03-08 15:00"},
    };
    EXPECT_EQ(releases, expected);

    const auto system = orvo_deploy::cdn::parse_release_listing(listing, "nixos-rpi-", "-aarch64.tar.gz");
    EXPECT_EQ(system, (std::vector<CdnRelease>{{"v3.0.0", "nixos-rpi-v3.0.0-aarch64.tar.gz", "2025-03-04 11:00"}}));
}

TEST(ReleaseListing, SafeTagForm) {
    struct Case {
        std::string tag;
        bool safe;
    };
    const Case cases[] = {
        {"latest", true},         {"v1", true},           {"v1.2.3-rc.1+build_7", true}, {"vX", true},
        {"v", false},             {"", false},            {"1.2.3", false},              {"V1.2", false},
        {"latest2", false},       {"v1..2", false},       {"v1/2", false},               {"v1 2", false},
        {"v1;id", false},         {"v$(id)", false},      {"v1\n2", false},              {"v1\xc3\xa9", false},
        {"-v1", false},           {"v1\\2", false},       {"v1:2", false},               {"v1=2", false},
    };
    for (const Case& c : cases) EXPECT_EQ(orvo_deploy::cdn::is_safe_release_tag(c.tag), c.safe) << c.tag;
}

TEST(ReleaseListing, NewestFirstInByteOrderWithLatestOnTop) {
    std::vector<CdnRelease> releases = {
        {"v1.9.0", "a", "first"},  {"v1.10.0", "b", ""}, {"latest", "c", "first latest"}, {"v1.9.0", "d", "second"},
        {"v1.9", "e", ""},         {"latest", "f", "second latest"}, {"v2", "g", ""},
    };
    orvo_deploy::cdn::sort_releases_newest_first(releases);
    std::vector<std::string> order;
    for (const CdnRelease& r : releases) order.push_back(r.file);
    EXPECT_EQ(order, (std::vector<std::string>{"c", "f", "g", "a", "d", "e", "b"}));
}

TEST(CdnClient, ListsReleasesThroughCurl) {
    HttpServer server([](const std::string&) { return HttpServer::Response{200, listing}; });
    DeployConfig config;
    config.cdn_base = "  " + server.base() + "///  ";
    Recorder rec;
    auto releases = CdnClient(config).list_releases(VersionTarget::App, rec.progress());
    ASSERT_TRUE(releases.ok()) << releases.error().text();
    EXPECT_EQ(tags_of(releases.value()),
              (std::vector<std::string>{"latest", "v2.0.0-rc.1+b7_x", "v1.9.0", "v1.9.0", "v1.13.0", "v1.10.0"}));
    EXPECT_EQ(releases.value()[2].info, "2025-03-01 08:15");
    EXPECT_EQ(server.targets(), std::vector<std::string>{"/?ls=t"});
    EXPECT_EQ(rec.lines, (std::vector<std::string>{"CDN-Listing (Anwendung): " + server.base() + "/?ls=t",
                                                   "6 Release(s) für aarch64 (orvo-*)"}));

    // The system archives, with the attribute and the architecture trimmed.
    config.system_cdn_base = server.base();
    config.system_attribute = " rpi ";
    config.cdn_arch = "aarch64\n";
    rec.lines.clear();
    releases = CdnClient(config).list_releases(VersionTarget::System, rec.progress());
    ASSERT_TRUE(releases.ok());
    EXPECT_EQ(tags_of(releases.value()), std::vector<std::string>{"v3.0.0"});
    EXPECT_EQ(releases.value()[0].as_commit(),
              (orvo_deploy::git::Commit{"v3.0.0", "v3.0.0", "CDN", "2025-03-04 11:00", "nixos-rpi-v3.0.0-aarch64.tar.gz"}));
    EXPECT_EQ(rec.lines.back(), "1 Release(s) für aarch64 (nixos-rpi-*)");
}

TEST(CdnClient, ListingFailures) {
    HttpServer server([](const std::string& target) {
        if (target == "/empty/?ls=t") return HttpServer::Response{200, "# nothing yet\n"};
        return HttpServer::Response{404, "not here"};
    });
    DeployConfig config;

    // Blank bases, or slashes only, are not configured; nothing is fetched.
    for (const char* base : {"", " \t", "///"}) {
        config.cdn_base = base;
        Recorder rec;
        auto releases = CdnClient(config).list_releases(VersionTarget::App, rec.progress());
        ASSERT_FALSE(releases.ok());
        EXPECT_EQ(releases.error(), DeployError{DeployError::NotConfigured{}});
        EXPECT_TRUE(rec.lines.empty());
    }

    config.cdn_base = server.base() + "/empty";
    Recorder rec;
    auto releases = CdnClient(config).list_releases(VersionTarget::App, rec.progress());
    ASSERT_TRUE(releases.ok());
    EXPECT_TRUE(releases.value().empty());
    EXPECT_EQ(rec.lines.back(), "0 Release(s) für aarch64 (orvo-*)");

    // An error status fails with curl's whole error output, untrimmed; credentials of the address are masked in
    // every line and in the error text.
    const std::string with_credentials = "http://deploy:s3cret@127.0.0.1:" + std::to_string(server.port()) + "/gone";
    config.cdn_base = with_credentials;
    rec.lines.clear();
    releases = CdnClient(config).list_releases(VersionTarget::App, rec.progress());
    ASSERT_FALSE(releases.ok());
    const auto* failed = releases.error().get_if<DeployError::CommandFailed>();
    ASSERT_NE(failed, nullptr);
    EXPECT_EQ(failed->program, "curl");
    EXPECT_EQ(failed->code, "22");
    EXPECT_NE(failed->output.find("404"), std::string::npos) << failed->output;
    EXPECT_TRUE(failed->output.ends_with("\n"));
    EXPECT_EQ(rec.lines, std::vector<std::string>{"CDN-Listing (Anwendung): http://***@127.0.0.1:" +
                                                  std::to_string(server.port()) + "/gone/?ls=t"});
    EXPECT_EQ(releases.error().text().find("s3cret"), std::string::npos);
    EXPECT_EQ(server.targets().back(), "/gone/?ls=t");

    // A configured address that looks like an option is still the address curl fetches: its host cannot be
    // resolved, where an option "-o" would have left curl without any address.
    config.cdn_base = "-o/tmp/orvo-listing";
    releases = CdnClient(config).list_releases(VersionTarget::App, {});
    ASSERT_FALSE(releases.ok());
    failed = releases.error().get_if<DeployError::CommandFailed>();
    ASSERT_NE(failed, nullptr);
    EXPECT_EQ(failed->code, "6") << failed->output;
}

// A listing past the runner's bound never reaches the parser: curl refuses an answer announced as larger, and an
// answer of unannounced size is cut off by the runner. A server that never answers is given up at the time limit.
TEST(CdnClient, ListingTooLargeOrNeverAnswered) {
    const std::string line = "2025-03-01 08:15 orvo-v1.9.0-aarch64.tar.gz\n";
    std::string huge;
    while (huge.size() <= orvo_deploy::process::max_kept_output) huge += line;
    for (const bool announced : {true, false}) {
        HttpServer server([&](const std::string&) { return HttpServer::Response{200, huge, announced}; });
        DeployConfig config;
        config.cdn_base = server.base();
        Recorder rec;
        auto releases = CdnClient(config).list_releases(VersionTarget::App, rec.progress());
        ASSERT_FALSE(releases.ok()) << announced;
        EXPECT_EQ(releases.error(), DeployError{DeployError::OutputTooLarge{"curl"}}) << announced;
        EXPECT_EQ(releases.error().text(), "Ausgabe von curl zu groß (mehr als 4 MiB)");
        EXPECT_EQ(rec.lines.size(), 1u);
    }

    const SilentServer silent;
    const ShortTimeLimits limits(300ms);
    DeployConfig config;
    config.cdn_base = silent.base();
    auto releases = CdnClient(config).list_releases(VersionTarget::App, {});
    ASSERT_FALSE(releases.ok());
    EXPECT_EQ(releases.error().text(), "curl nach 300 ms abgebrochen (Zeitlimit überschritten)");
}

// Of a long listing the newest releases are listed, and a progress line says how many were left out.
TEST(CdnClient, ListsAtMostTheNewestReleases) {
    std::string listing_text;
    for (int i = 0; i < 250; ++i) {
        char tag[16];
        std::snprintf(tag, sizeof tag, "v1.%03d", i);
        listing_text += "2025-03-01 08:15 orvo-" + std::string(tag) + "-aarch64.tar.gz\n";
    }
    HttpServer server([&](const std::string&) { return HttpServer::Response{200, listing_text}; });
    DeployConfig config;
    config.cdn_base = server.base();
    Recorder rec;
    auto releases = CdnClient(config).list_releases(VersionTarget::App, rec.progress());
    ASSERT_TRUE(releases.ok()) << releases.error().text();
    ASSERT_EQ(releases.value().size(), orvo_deploy::cdn::max_listed_releases);
    EXPECT_EQ(releases.value().front().tag, "v1.249");
    EXPECT_EQ(releases.value().back().tag, "v1.050");
    EXPECT_EQ(rec.lines, (std::vector<std::string>{"CDN-Listing (Anwendung): " + server.base() + "/?ls=t",
                                                   "250 Release(s) für aarch64 (orvo-*)",
                                                   "50 weitere Release(s) nicht angezeigt (höchstens 200)"}));
}

TEST(CdnClient, CurlThatDiesOrIsMissing) {
    FakeTools fakes;
    fakes.add("curl", "echo 'partial' >&2; kill -KILL $$");
    DeployConfig config;
    config.cdn_base = "http://127.0.0.1:9";
    auto releases = CdnClient(config).list_releases(VersionTarget::App, {});
    ASSERT_FALSE(releases.ok());
    EXPECT_EQ(releases.error(), (DeployError{DeployError::CommandFailed{"curl", "-1", "partial\n"}}));
    EXPECT_EQ(fakes.calls(), (std::vector<std::vector<std::string>>{
                                 {"curl", "-fsSL", "--connect-timeout", "20", "--max-time", "60", "--max-filesize",
                                  "4194304", "--", "http://127.0.0.1:9/?ls=t"}}));

    const char* saved = std::getenv("PATH");
    const std::string path = saved ? saved : "";
    ::setenv("PATH", fakes.dir().path.c_str(), 1);
    releases = CdnClient(config).list_releases(VersionTarget::App, {});
    ::setenv("PATH", path.c_str(), 1);
    ASSERT_FALSE(releases.ok());
    EXPECT_EQ(releases.error(), (DeployError{DeployError::SpawnFailed{"curl", ENOENT}}));
}

TEST(CdnClient, InstallTriesTheSystemScriptThenTheBareName) {
    FakeTools fakes;
    fakes.add_sudo();
    fakes.add("orvo-install", "exit 0");
    const DeployConfig config;
    Recorder rec;
    int recorded = 0;
    auto installed = CdnClient(config).install(VersionTarget::App, "v1.4.0", rec.progress(), [&] {
        ++recorded;
        return orvo_core::Result<void, DeployError>{};
    });
    ASSERT_TRUE(installed.ok()) << installed.error().text();
    EXPECT_EQ(recorded, 1);
    const std::string first = "/run/current-system/sw/bin/orvo-install";
    EXPECT_EQ(rec.lines, (std::vector<std::string>{
                             "Installiere Anwendung v1.4.0 vom CDN \u2026",
                             "$ sudo -n " + first + " v1.4.0",
                             "sudo -n " + first + " v1.4.0: sudo fehlgeschlagen (Code 1):\nsudo: " + first +
                                 ": command not found",
                             "$ sudo -n orvo-install v1.4.0",
                         }));
    // The script gets the tag as its only argument.
    EXPECT_EQ(fakes.calls(), (std::vector<std::vector<std::string>>{
                                 {"sudo", "-n", first, "v1.4.0"},
                                 {"sudo", "-n", "orvo-install", "v1.4.0"},
                                 {"orvo-install", "v1.4.0"},
                             }));
}

TEST(CdnClient, InstallFailuresAndRefusals) {
    FakeTools fakes;
    fakes.add_sudo();
    fakes.add("orvo-system-install", "echo 'no space left' >&2; exit 3");
    const DeployConfig config;
    Recorder rec;
    auto installed = CdnClient(config).install(VersionTarget::System, "latest", rec.progress());
    ASSERT_FALSE(installed.ok());
    EXPECT_EQ(installed.error(),
              (DeployError{DeployError::CommandFailed{"sudo", "3", "no space left"}}));
    ASSERT_EQ(rec.lines.size(), 6u);
    EXPECT_EQ(rec.lines[4], "sudo -n orvo-system-install latest: sudo fehlgeschlagen (Code 3):\nno space left");
    EXPECT_EQ(rec.lines[5],
              "Hinweis: orvo braucht NOPASSWD für orvo-install / orvo-system-install (neues Appliance-Image). "
              "Per SSH: sudo orvo-install <tag>");

    // A failed recording stops the install before anything runs as root.
    rec.lines.clear();
    const size_t calls_before = fakes.calls().size();
    installed = CdnClient(config).install(VersionTarget::App, "v1.4.0", rec.progress(), [] {
        return orvo_core::Result<void, DeployError>(orvo_core::err(DeployError::Io{ENOSPC}));
    });
    ASSERT_FALSE(installed.ok());
    EXPECT_EQ(installed.error(), DeployError{DeployError::Io{ENOSPC}});
    EXPECT_EQ(fakes.calls().size(), calls_before);

    // A tag outside the plain form never reaches the script.
    for (const char* tag : {"v1;reboot", "../../bin/sh", "-v", "v1/../x", ""}) {
        rec.lines.clear();
        installed = CdnClient(config).install(VersionTarget::App, tag, rec.progress());
        ASSERT_FALSE(installed.ok());
        EXPECT_EQ(installed.error(), DeployError{DeployError::InvalidBranch{tag}});
        EXPECT_TRUE(rec.lines.empty());
    }
    EXPECT_EQ(fakes.calls().size(), calls_before);
}

}  // namespace
