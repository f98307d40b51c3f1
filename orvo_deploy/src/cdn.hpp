#pragma once
// Releases of the download server: its plain-text directory listing, fetched with curl, gives the release
// archives of a target; a release is installed by the appliance's install script for that target, run through
// sudo without a password prompt.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "orvo_core/src/result.hpp"
#include "orvo_deploy/src/activation.hpp"
#include "orvo_deploy/src/channel.hpp"
#include "orvo_deploy/src/command.hpp"
#include "orvo_deploy/src/config.hpp"
#include "orvo_deploy/src/deploy_error.hpp"

namespace orvo_deploy::cdn {

// The most releases the versions page lists: the newest ones; the rest is named in a progress line.
inline constexpr std::size_t max_listed_releases = 200;

// One release archive of the listing.
struct CdnRelease {
    // The version between the file name's prefix and suffix: "latest" or "v…".
    std::string tag;
    // The whole file name.
    std::string file;
    // The first two tokens of the listing line, as a date and a time.
    std::string info;

    // The release as a row of the version list: hash and short hash the tag, author "CDN", date the info,
    // subject the file name.
    git::Commit as_commit() const;

    friend bool operator==(const CdnRelease&, const CdnRelease&) = default;
};

// "latest" first, then the greater tag (byte order) first; equal tags keep their listing order.
void sort_releases_newest_first(std::vector<CdnRelease>& releases);

// A tag that may be handed to an install script running as root: "latest", or "v" followed by at least one
// letter, digit, ".", "_", "+" or "-" (ASCII only), with no "..". Everything else, "/" included, is refused.
bool is_safe_release_tag(std::string_view tag);

// The releases named prefix + tag + suffix in a listing text, in listing order. Blank lines, "#" comments,
// other archives and tags that are not release versions ("v0.0.0" and its continuations, names without the
// leading "v", anything outside the safe form) are skipped.
std::vector<CdnRelease> parse_release_listing(std::string_view listing, std::string_view prefix,
                                              std::string_view suffix);

class CdnClient {
public:
    explicit CdnClient(const DeployConfig& config) : config_(config) {}

    // "orvo-" for the application, "nixos-{system attribute}-" for the system.
    std::string release_prefix(nix::VersionTarget target) const;
    // "-{architecture}.tar.gz" for both.
    std::string release_suffix(nix::VersionTarget target) const;

    // Fetches "{base}/?ls=t" with curl and returns the target's releases, newest first, at most
    // `max_listed_releases`. Fails with NotConfigured for a blank base, SpawnFailed or CommandFailed (curl's
    // error output) when curl fails, OutputTooLarge for a listing larger than the runner keeps, TimedOut for a
    // curl that did not end in time.
    orvo_core::Result<std::vector<CdnRelease>, DeployError> list_releases(nix::VersionTarget target,
                                                                         const Progress& progress) const;

    // Runs "sudo -n {script} {tag}", first with the script under /run/current-system/sw/bin, then by its bare
    // name. `before_activation` runs once, before the first attempt. A tag outside the safe form is refused with
    // InvalidBranch before anything runs.
    orvo_core::Result<void, DeployError> install(nix::VersionTarget target, std::string_view tag,
                                                 const Progress& progress,
                                                 const BeforeActivation& before_activation = {}) const;

private:
    const DeployConfig& config_;
};

}  // namespace orvo_deploy::cdn
