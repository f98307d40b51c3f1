#pragma once
// The rows of the versions page: a channel (a branch of the git mirror, or the pseudo-branch "releases" of the
// download server) and one commit or release of it.

#include <string>

namespace orvo_deploy::git {

// One commit of a branch, or one release of the download server (then hash and short hash are the tag, the
// author is "CDN", the date is the listing info and the subject the file name).
struct Commit {
    std::string hash;
    std::string short_hash;
    std::string author;
    // Author date as day.month.year hours:minutes.
    std::string date;
    std::string subject;

    Commit clone() const { return *this; }

    friend bool operator==(const Commit&, const Commit&) = default;
};

// One branch of the mirror; the name "releases" stands for the download server's release list.
struct Branch {
    std::string name;

    friend bool operator==(const Branch&, const Branch&) = default;
};

}  // namespace orvo_deploy::git
