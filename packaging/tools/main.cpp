// gridz-packaging: makes the files of the install tree that are made from other sources, so that
// they cannot drift from them: the manual pages from the programs' help, the Debian changelog and
// the metainfo's releases from CHANGELOG.md.
//   gridz-packaging man gridz|gridz-sim DATE VERSION OUT
//   gridz-packaging debian-changelog CHANGELOG NAME REVISION MAINTAINER OUT
//   gridz-packaging metainfo TEMPLATE CHANGELOG OUT
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "debian_changelog.h"
#include "man_page.h"
#include "metainfo_releases.h"
#include "options.h"
#include "release_notes.h"
#include "sim/options.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kUsage =
    "usage: gridz-packaging man gridz|gridz-sim DATE VERSION OUT\n"
    "       gridz-packaging debian-changelog CHANGELOG NAME REVISION MAINTAINER OUT\n"
    "       gridz-packaging metainfo TEMPLATE CHANGELOG OUT\n";
// The template's line that the releases take the place of.
constexpr const char* kReleasesMark = "<!-- releases: made from CHANGELOG.md -->";

engine::Result<std::string> readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    if (!(in && text << in.rdbuf())) return engine::fail("cannot read " + path.string());
    return text.str();
}

// Written beside OUT first and then renamed, so a failed run never leaves half a file that the
// build would take as made.
engine::Result<void> writeFile(const fs::path& path, const std::string& text) {
    const fs::path partial = path.string() + ".partial";
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        if (!(out << text) || !out.flush()) return engine::fail("cannot write " + partial.string());
    }
    std::error_code error;
    fs::rename(partial, path, error);
    if (error) return engine::fail("cannot rename " + partial.string() + ": " + error.message());
    return {};
}

engine::Result<std::string> manual(const std::string& program, const std::string& date, const std::string& version) {
    const packaging::ManualHeader header{"6", date, version};
    if (program == "gridz") return packaging::manPage(gridz::desktop::programHelp(), header);
    if (program == "gridz-sim") return packaging::manPage(sim::programHelp(), header);
    return engine::fail("no manual for \"" + program + "\" (gridz or gridz-sim)");
}

engine::Result<std::vector<packaging::Release>> releasesOf(const fs::path& changelog) {
    const engine::Result<std::string> text = readFile(changelog);
    if (!text) return engine::fail(text.error());
    return packaging::readReleases(*text, changelog.string());
}

engine::Result<std::string> debianChangelog(const std::vector<std::string>& a) {
    const auto releases = releasesOf(a[0]);
    if (!releases) return engine::fail(releases.error());
    return packaging::debianChangelog(*releases, {a[1], a[2], a[3]});
}

engine::Result<std::string> metainfo(const std::vector<std::string>& a) {
    const engine::Result<std::string> templ = readFile(a[0]);
    if (!templ) return engine::fail(templ.error());
    const auto releases = releasesOf(a[1]);
    if (!releases) return engine::fail(releases.error());
    const std::string& text = *templ;
    const auto mark = text.find(kReleasesMark);
    if (mark == std::string::npos) return engine::fail(a[0] + " has no line " + kReleasesMark);
    const auto lineStart = text.rfind('\n', mark) + 1;  // npos + 1 is 0: the first line
    const auto lineEnd = text.find('\n', mark);
    const std::string tail = lineEnd == std::string::npos ? "" : text.substr(lineEnd + 1);
    return text.substr(0, lineStart) + packaging::metainfoReleases(*releases, mark - lineStart) + tail;
}

engine::Result<std::string> make(const std::string& what, const std::vector<std::string>& a) {
    if (what == "man" && a.size() == 3) return manual(a[0], a[1], a[2]);
    if (what == "debian-changelog" && a.size() == 4) return debianChangelog(a);
    if (what == "metainfo" && a.size() == 2) return metainfo(a);
    return engine::fail(std::string("bad arguments\n") + kUsage);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << kUsage;
        return 2;
    }
    // The last argument is where the file goes; the ones between say what it is made from.
    const std::vector<std::string> from(argv + 2, argv + argc - 1);
    const engine::Result<std::string> text = make(argv[1], from);
    const engine::Result<void> written = text ? writeFile(argv[argc - 1], *text) : engine::fail(text.error());
    if (!written) {
        std::cerr << "gridz-packaging: " << written.error() << '\n';
        return 1;
    }
    return 0;
}
