/*
 * Checks the text forms of the version records first, then how a VersionManager combines
 * versions.json with the two tag files on disk. The manager tests mostly build a fresh Fixture,
 * write raw bytes to its paths, call installed() or record_switch(), and compare the returned
 * entries or the bytes of the files. git_version() supplies a sample record with a fixed time, so
 * whole records can be compared; entries taken from tag files carry the time of reading and are
 * compared field by field.
 */
#include "orvo_deploy/src/installed.hpp"

#include <gtest/gtest.h>

#include <array>
#include <chrono>

#include "orvo_core/src/rfc3339.hpp"
#include "orvo_test_support/src/planted_files.hpp"
#include "orvo_deploy/src/version_manager.hpp"
#include "orvo_test_support/src/bytes.hpp"
#include "orvo_test_support/src/file_size_limit.hpp"
#include "orvo_test_support/src/temp_dir.hpp"

namespace {

namespace fs = std::filesystem;
using orvo_deploy::DeployConfig;
using orvo_deploy::DeployError;
using orvo_deploy::InstalledVersion;
using orvo_deploy::InstalledVersions;
using orvo_deploy::VersionManager;
using orvo_deploy::nix::VersionTarget;
using orvo_test::read_bytes;
using orvo_test::TempDir;
using orvo_test::write_bytes;

// The result is dereferenced unchecked, so callers must pass valid RFC 3339 text.
orvo_core::UtcTime at(std::string_view text) { return *orvo_core::parse_rfc3339(text); }

// The quotation marks outside ASCII and the fraction of a second make round trips cover UTF-8 text
// and milliseconds too.
InstalledVersion git_version() {
    return InstalledVersion{"main", "0123456789abcdef", "0123456", "Brennkurve „Glasur“ korrigiert",
                            at("2025-03-01T08:15:30.120Z")};
}

// A data root one level below the scratch directory, so the tag files land in the scratch directory.
struct Fixture {
    // Members are initialized in this order and the later ones use the earlier, so dir must stay
    // first and data must come before manager.
    TempDir dir;
    fs::path data = dir / "data";
    fs::path versions = data / "versions.json";
    fs::path app_tag = dir / "installed-app-version";
    fs::path system_tag = dir / "installed-system-version";
    VersionManager manager{DeployConfig::defaults(), data};
    // Tests write versions.json straight into this directory, so it has to exist before their
    // first write.
    Fixture() { fs::create_directory(data); }
};

TEST(InstalledVersion, Summary) {
    struct Case {
        std::string branch;
        std::string subject;
        std::string expected;
    };
    // "Releases" shows that the branch comparison is case-sensitive, and the last row that
    // ".tar.gz" counts in the middle of a subject too.
    const Case cases[] = {
        {"main", "Fix ramp", "main \u00b7 0123456 \u00b7 Fix ramp"},
        {"releases", "Fix ramp", "0123456"},
        {"Releases", "x", "Releases \u00b7 0123456 \u00b7 x"},
        {"main", "orvo-v1.2.0-aarch64.tar.gz", "0123456"},
        {"main", "a.tar.gz.sig", "0123456"},
    };
    for (const Case& c : cases) {
        // The revision is longer than the short one, so a summary that used the full hash would
        // fail.
        InstalledVersion v{c.branch, "0123456789", "0123456", c.subject, {}};
        EXPECT_EQ(v.summary(), c.expected);
    }
}

TEST(InstalledVersion, FromTagIsAReleaseReadNow) {
    const auto before = orvo_core::now_utc();
    const InstalledVersion v = InstalledVersion::from_tag("v1.4.0");
    EXPECT_EQ(v.branch, "releases");
    EXPECT_EQ(v.revision, "v1.4.0");
    EXPECT_EQ(v.short_revision, "v1.4.0");
    EXPECT_EQ(v.subject, "v1.4.0");
    // Not strictly greater, because the clock may show the same time for both calls.
    EXPECT_GE(v.applied_at, before);
    EXPECT_EQ(v.summary(), "v1.4.0");
}

TEST(VersionsFile, WritesTheDocumentedLayout) {
    InstalledVersions versions;
    // The app entry stays empty so that the expected text also covers null.
    versions.system = git_version();
    auto text = orvo_deploy::installed_versions_text(versions);
    ASSERT_TRUE(text.ok());
    EXPECT_EQ(text.value(),
              "{\n"
              "  \"app\": null,\n"
              "  \"system\": {\n"
              "    \"branch\": \"main\",\n"
              "    \"revision\": \"0123456789abcdef\",\n"
              "    \"short_revision\": \"0123456\",\n"
              "    \"subject\": \"Brennkurve „Glasur“ korrigiert\",\n"
              "    \"applied_at\": \"2025-03-01T08:15:30.120Z\"\n"
              "  }\n"
              "}");
    // Reading the text back must give an equal record, including the 120 milliseconds.
    EXPECT_EQ(orvo_deploy::parse_installed_versions(text.value()), versions);

    // A text that is not UTF-8 cannot be written as JSON.
    versions.system->subject = "bad \xff";
    auto bad = orvo_deploy::installed_versions_text(versions);
    ASSERT_FALSE(bad.ok());
    EXPECT_TRUE(bad.error().is<DeployError::Json>());
}

TEST(VersionsFile, ReadsHandEditedForms) {
    // The unknown key "extra" must be skipped, and 10:15:30 at +02:00 must come out as 08:15:30
    // UTC.
    const std::string entry =
        R"({"extra": 1, "branch": "b", "revision": "r", "short_revision": "s", "subject": "t",
            "applied_at": "2025-03-01T10:15:30+02:00"})";
    const InstalledVersion expected{"b", "r", "s", "t", at("2025-03-01T08:15:30Z")};

    // Here "app" is left out altogether, which must read the same as null, and "other" is an
    // unknown key at the top level.
    auto read = orvo_deploy::parse_installed_versions(R"({"system": )" + entry + R"(, "other": 3})");
    ASSERT_TRUE(read);
    EXPECT_EQ(read->app, std::nullopt);
    EXPECT_EQ(read->system, expected);

    // Array form at both levels: values are matched by position, so the first element is the app
    // entry and the null is the system entry.
    read = orvo_deploy::parse_installed_versions(R"([["b", "r", "s", "t", "2025-03-01T08:15:30Z"], null])");
    ASSERT_TRUE(read);
    EXPECT_EQ(read->app, expected);
    EXPECT_EQ(read->system, std::nullopt);

    EXPECT_EQ(orvo_deploy::parse_installed_versions("{}"), InstalledVersions{});
}

TEST(VersionsFile, AnyErrorDiscardsTheWholeFile) {
    // In order: a key left out, a number for a text, an unreadable time, a key given twice in an
    // entry and then at the top level, a string for an entry, two arrays that are too short, an
    // unclosed object, a bare null and empty text.
    const char* cases[] = {
        R"({"app": {"branch": "b", "revision": "r", "short_revision": "s", "applied_at": "2025-03-01T08:15:30Z"}})",
        R"({"app": {"branch": "b", "revision": "r", "short_revision": "s", "subject": 5, "applied_at": "2025-03-01T08:15:30Z"}})",
        R"({"app": {"branch": "b", "revision": "r", "short_revision": "s", "subject": "t", "applied_at": "yesterday"}})",
        R"({"app": {"branch": "b", "branch": "c", "revision": "r", "short_revision": "s", "subject": "t", "applied_at": "2025-03-01T08:15:30Z"}})",
        R"({"app": null, "app": null})",
        R"({"app": "v1"})",
        R"([null])",
        R"([["b", "r", "s", "t"], null])",
        R"({"app": null)",
        R"(null)",
        "",
    };
    for (const char* text : cases) EXPECT_FALSE(orvo_deploy::parse_installed_versions(text)) << text;

    // Nesting deeper than the JSON layer reads, even inside a key that would be skipped.
    const std::string deep = R"({"app": null, "other": )" + std::string(200, '[') + std::string(200, ']') + "}";
    EXPECT_FALSE(orvo_deploy::parse_installed_versions(deep));
}

TEST(VersionManager, TagFilePaths) {
    struct Case {
        fs::path data_root;
        fs::path tag_dir;
    };
    // The tag files go to the parent of the data root: "/srv/orvo/data" gives "/srv/orvo", and the
    // relative "data" gives bare file names. An empty root and "/" have no parent to use and fall
    // back to "/var/lib/orvo".
    const Case cases[] = {
        {"data", ""},
        {"", "/var/lib/orvo"},
        {"/", "/var/lib/orvo"},
        {"/srv", "/"},
        {"/srv/orvo/data", "/srv/orvo"},
        {"a/b", "a"},
    };
    for (const Case& c : cases) {
        const VersionManager m(DeployConfig::defaults(), c.data_root);
        EXPECT_EQ(m.versions_path(), c.data_root / "versions.json");
        EXPECT_EQ(VersionManager::app_version_path(m.versions_path()), c.tag_dir / "installed-app-version")
            << c.data_root;
        EXPECT_EQ(VersionManager::system_version_path(m.versions_path()), c.tag_dir / "installed-system-version")
            << c.data_root;
        // The array order matters here: application first, then system.
        EXPECT_EQ(VersionManager::tag_files(c.data_root),
                  (std::array{VersionManager::app_version_path(m.versions_path()),
                              VersionManager::system_version_path(m.versions_path())}));
    }
}

TEST(VersionManager, InstalledFromFileAndTagFiles) {
    Fixture f;
    // Neither versions.json nor a tag file exists yet, which is an empty result and not an error.
    EXPECT_EQ(f.manager.installed(), InstalledVersions{});

    // A tag file fills an entry that versions.json leaves null; it is read anew every time.
    write_bytes(f.versions, R"({"app": null, "system": null})");
    write_bytes(f.app_tag, "  v1.4.0\n");
    // A tag file with nothing but whitespace counts as no tag, so the system entry stays empty.
    write_bytes(f.system_tag, " \n\n\t");
    auto first = f.manager.installed();
    ASSERT_TRUE(first.app);
    EXPECT_EQ(first.app->branch, "releases");
    EXPECT_EQ(first.app->revision, "v1.4.0");
    EXPECT_EQ(first.system, std::nullopt);
    auto second = f.manager.installed();
    ASSERT_TRUE(second.app);
    // Strictly later, since each reading of a tag file stamps the entry with the current time; a
    // cached entry would fail here.
    EXPECT_GT(second.app->applied_at, first.app->applied_at);

    // An entry of versions.json wins over its tag file.
    InstalledVersions recorded;
    recorded.app = git_version();
    write_bytes(f.versions, orvo_deploy::installed_versions_text(recorded).value());
    // The app tag file still holds v1.4.0, so this result can only come from versions.json.
    EXPECT_EQ(f.manager.installed().app, git_version());

    // A broken versions.json counts as missing: both entries from the tag files.
    write_bytes(f.versions, R"({"app": null, "system": {"branch": "main"}})");
    write_bytes(f.system_tag, "v2.0.0");
    auto broken = f.manager.installed();
    ASSERT_TRUE(broken.app && broken.system);
    EXPECT_EQ(broken.app->revision, "v1.4.0");
    EXPECT_EQ(broken.system->revision, "v2.0.0");

    // A tag file that is not UTF-8 text gives no entry.
    write_bytes(f.app_tag, "v1\xff");
    EXPECT_EQ(f.manager.installed().app, std::nullopt);
}

TEST(VersionManager, RecordingKeepsTheOtherEntryAndRewritesBothTags) {
    Fixture f;
    write_bytes(f.app_tag, "v1.4.0\n");
    // There is no versions.json yet, so the application is known only from its tag file. Recording
    // the system must carry that entry over into the new versions.json.
    ASSERT_TRUE(f.manager.record_switch(VersionTarget::System, git_version()).ok());

    auto stored = orvo_deploy::parse_installed_versions(read_bytes(f.versions));
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->system, git_version());
    ASSERT_TRUE(stored->app);
    EXPECT_EQ(stored->app->branch, "releases");
    EXPECT_EQ(stored->app->revision, "v1.4.0");
    EXPECT_EQ(read_bytes(f.app_tag), "v1.4.0\n");
    // The tag file holds the full revision, not the short one.
    EXPECT_EQ(read_bytes(f.system_tag), "0123456789abcdef\n");

    // Switching the application replaces only its entry; the revision is trimmed in its tag file.
    InstalledVersion release{"releases", " v1.5.0 ", "v1.5.0", "orvo-v1.5.0-aarch64.tar.gz", at("2025-04-01T00:00:00Z")};
    ASSERT_TRUE(f.manager.record_switch(VersionTarget::App, release).ok());
    InstalledVersions expected;
    expected.app = release;
    expected.system = git_version();
    EXPECT_EQ(f.manager.installed(), expected);
    EXPECT_EQ(read_bytes(f.app_tag), "v1.5.0\n");
}

TEST(VersionManager, RecordingCreatesTheDataDirectory) {
    TempDir dir;
    // Neither "nested" nor "data" exists, so recording has to create both levels.
    const VersionManager m(DeployConfig::defaults(), dir / "nested" / "data");
    ASSERT_TRUE(m.record_switch(VersionTarget::App, git_version()).ok());
    EXPECT_EQ(m.installed().app, git_version());
    EXPECT_EQ(read_bytes(dir / "nested" / "installed-app-version"), "0123456789abcdef\n");
    // The system has no entry, so no tag file is made for it.
    EXPECT_FALSE(fs::exists(dir / "nested" / "installed-system-version"));
}

TEST(VersionManager, FailedRecordingLeavesTheOldRecords) {
    Fixture f;
    ASSERT_TRUE(f.manager.record_switch(VersionTarget::App, git_version()).ok());
    const std::string old_versions = read_bytes(f.versions);

    // A write cut short, as on a full disk, must leave the previous versions.json whole and the tags untouched.
    const auto result = [&] {
        // The lambda's scope ends the limit before the checks below. The tag text "v9.0.0" with
        // its newline is 7 bytes and would fit in 16, so an unchanged tag file shows that
        // recording stops once versions.json fails.
        orvo_test::FileSizeLimit limit(16);
        return f.manager.record_switch(VersionTarget::App, InstalledVersion::from_tag("v9.0.0"));
    }();

    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.error(), (DeployError{DeployError::Io{EFBIG}}));
    EXPECT_EQ(read_bytes(f.versions), old_versions);
    EXPECT_EQ(read_bytes(f.app_tag), "0123456789abcdef\n");

    // Nor is a record written that would be too large to be read back.
    InstalledVersion huge = git_version();
    // The subject alone fills the 65536 bytes, so the keys and braces around it push the text over
    // the limit.
    huge.subject.assign(orvo_deploy::max_version_record_file_bytes, 'x');
    auto too_large = f.manager.record_switch(VersionTarget::App, huge);
    ASSERT_FALSE(too_large.ok());
    EXPECT_EQ(too_large.error(), (DeployError{DeployError::Io{EFBIG}}));
    EXPECT_EQ(read_bytes(f.versions), old_versions);

    // A data root that cannot be created is an Io error too.
    write_bytes(f.dir / "file", "");
    // "file" is a regular file, so no directory can be created below it.
    const VersionManager blocked(DeployConfig::defaults(), f.dir / "file" / "data");
    auto io = blocked.record_switch(VersionTarget::App, git_version());
    ASSERT_FALSE(io.ok());
    EXPECT_TRUE(io.error().is<DeployError::Io>());
    // Searching backwards from position 0 can only match at the start, so this tests for a prefix.
    EXPECT_EQ(io.error().text().rfind("IO-Fehler: ", 0), 0u);
}

// versions.json and the tag files are read up to their limit; one byte more counts as no record.
TEST(VersionManager, RecordFilesAreReadUpToTheirLimit) {
    InstalledVersions recorded;
    recorded.system = git_version();
    const std::string versions_text = orvo_deploy::installed_versions_text(recorded).value();
    // Sizes of 65536 and 65537 bytes: the first must still be read, the second must not.
    for (const std::size_t over : {std::size_t{0}, std::size_t{1}}) {
        Fixture f;
        const std::size_t size = orvo_deploy::max_version_record_file_bytes + over;
        write_bytes(f.versions, orvo_test::padded(versions_text, size));
        write_bytes(f.app_tag, orvo_test::padded("v1.4.0", size));
        const InstalledVersions read = f.manager.installed();
        EXPECT_EQ(read.system, over == 0 ? std::optional(git_version()) : std::nullopt) << over;
        EXPECT_EQ(read.app ? read.app->revision : "", over == 0 ? "v1.4.0" : "") << over;
    }
}

// A planted versions.json counts as missing, so the tag files speak; a planted tag file gives no entry. Neither
// blocks the reading or reads without end.
TEST(VersionManager, PlantedRecordFilesAreUnreadable) {
    for (const orvo_test::PlantedCase& c : orvo_test::planted_cases) {
        {
            // Each half gets its own Fixture, so a planted versions.json and a planted tag file
            // are tested apart from each other.
            Fixture f;
            orvo_test::plant(c.kind, f.versions);
            write_bytes(f.app_tag, "v1.4.0\n");
            const InstalledVersions read = f.manager.installed();
            ASSERT_TRUE(read.app) << c.name;
            EXPECT_EQ(read.app->revision, "v1.4.0") << c.name;
            EXPECT_EQ(read.system, std::nullopt) << c.name;
        }
        {
            Fixture f;
            orvo_test::plant(c.kind, f.app_tag);
            // Checked directly as well as through the manager, so a failure shows which of the two
            // layers let the file through.
            EXPECT_EQ(orvo_deploy::read_version_tag(f.app_tag), std::nullopt) << c.name;
            EXPECT_EQ(f.manager.installed(), InstalledVersions{}) << c.name;
        }
    }
}

}  // namespace
