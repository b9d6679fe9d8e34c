#pragma once
// The package's changelog in the Debian form (changelog.Debian), one entry a release.
#include <string>
#include <vector>

#include "engine/result.h"
#include "release_notes.h"

namespace packaging {

struct PackageIdentity {
    std::string name;        // "gridz"
    std::string revision;    // "1": a release's package version is VERSION-REVISION
    std::string maintainer;  // "Name <address>"
};

// The changelog, lines within 80 columns; or why a release's date cannot be written.
engine::Result<std::string> debianChangelog(const std::vector<Release>& releases, const PackageIdentity& package);

// "2026-12-24" as the changelog writes it: "Thu, 24 Dec 2026 00:00:00 +0000".
engine::Result<std::string> changelogDate(const std::string& isoDate);

}  // namespace packaging
