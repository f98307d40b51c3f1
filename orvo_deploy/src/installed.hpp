#pragma once
// The records of the active application and system versions: versions.json in the data root, and one tag file
// per target holding only the active revision.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "orvo_core/src/result.hpp"
#include "orvo_core/src/time.hpp"
#include "orvo_deploy/src/deploy_error.hpp"

namespace orvo_deploy {

// The largest versions.json or tag file that is read, and so the largest versions.json written: the records of
// both targets are well under a kilobyte.
inline constexpr std::size_t max_version_record_file_bytes = std::size_t{64} << 10;

struct InstalledVersion {
    // "releases" for a download-server release.
    std::string branch;
    // Full commit hash, or the release tag.
    std::string revision;
    // Short hash, or the release tag.
    std::string short_revision;
    // Commit subject, or the release file name (the tag for a version read from a tag file).
    std::string subject;
    orvo_core::UtcTime applied_at{};

    // A version known only from its tag file: a download-server release read now.
    static InstalledVersion from_tag(std::string_view tag);

    // The one-line text the pages show: the tag alone for a release ("v1.4.0"), else
    // "{branch} · {short revision} · {subject}".
    std::string summary() const;

    friend bool operator==(const InstalledVersion&, const InstalledVersion&) = default;
};

struct InstalledVersions {
    std::optional<InstalledVersion> app;
    std::optional<InstalledVersion> system;

    friend bool operator==(const InstalledVersions&, const InstalledVersions&) = default;
};

// The trimmed content of a tag file; nothing when it cannot be read as UTF-8 text or is blank.
std::optional<std::string> read_version_tag(const std::filesystem::path& path);

// The tag that a tag file's text holds: the text trimmed; nothing when that is empty.
std::optional<std::string> version_tag_from_text(std::string_view text);

// The text a tag file is written with: the trimmed revision followed by one "\n".
std::string version_tag_text(std::string_view revision);

// Reads the text of versions.json; nothing when it is not a well-formed record file (then the whole file counts
// as missing).
std::optional<InstalledVersions> parse_installed_versions(std::string_view text);

// The text of versions.json: pretty JSON with two-blank indentation, absent entries as null, times as RFC 3339
// UTC. Fails with Json when a text is not valid UTF-8.
orvo_core::Result<std::string, DeployError> installed_versions_text(const InstalledVersions& versions);

}  // namespace orvo_deploy
