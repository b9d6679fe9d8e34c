/*
 * Reads the changelog line by line into releases, each with its notes as paragraphs and items. A
 * "## " heading decides whether the lines below it count: those under "## Unreleased" or before
 * the first heading are skipped. Two flags carry the state between lines, one for being inside a
 * release and one for a block that can still grow.
 */
#include "release_notes.h"

#include <regex>
#include <sstream>

namespace packaging {
namespace {

const std::regex kReleaseHeading(R"(## (\d+\.\d+\.\d+) - (\d{4}-\d{2}-\d{2}))");

std::string plain(std::string text) {
    std::erase(text, '`');
    return text;
}

std::string trimmed(const std::string& line) {
    const auto first = line.find_first_not_of(' ');
    const auto last = line.find_last_not_of(' ');
    return first == std::string::npos ? "" : line.substr(first, last - first + 1);
}

// Adds one line of a release's notes: it starts an item, continues the block before it, or
// starts a paragraph.
void addLine(Release& release, const std::string& line, bool& blockOpen) {
    const std::string text = trimmed(line);
    if (text.empty()) {
        blockOpen = false;
        return;
    }
    const bool item = line.starts_with("- ");
    // An open paragraph takes in any line that is not an item, an open item only lines indented by
    // two spaces. blockOpen is tested first because it guarantees that notes.back() exists. An
    // indented "  - x" is no item here, since the untrimmed line is what gets tested.
    const bool continues = blockOpen && !item &&
                           (line.starts_with("  ") || release.notes.back().kind == NoteBlock::Kind::Paragraph);
    if (continues) {
        release.notes.back().text += ' ' + plain(text);
        return;
    }
    const auto kind = item ? NoteBlock::Kind::Item : NoteBlock::Kind::Paragraph;
    release.notes.push_back({kind, plain(item ? trimmed(line.substr(2)) : text)});
    blockOpen = true;
}

}  // namespace

engine::Result<std::vector<Release>> readReleases(const std::string& markdown, const std::string& name) {
    std::vector<Release> releases;
    std::istringstream lines(markdown);
    std::string line;
    bool inRelease = false, blockOpen = false;
    for (int number = 1; std::getline(lines, line); ++number) {
        std::smatch heading;
        if (line.starts_with("## ")) {
            // A new release starts with no notes, so a block left open above must not carry over.
            blockOpen = false;
            inRelease = std::regex_match(line, heading, kReleaseHeading);
            if (inRelease) releases.push_back({heading[1], heading[2], {}});
            else if (line != "## Unreleased")
                return engine::fail(name + ":" + std::to_string(number) + ": \"" + line +
                                    "\" is neither \"## VERSION - YYYY-MM-DD\" nor \"## Unreleased\"");
            continue;
        }
        if (inRelease) addLine(releases.back(), line, blockOpen);
    }
    if (releases.empty()) return engine::fail(name + ": no release (\"## VERSION - YYYY-MM-DD\")");
    return releases;
}

}  // namespace packaging
