#pragma once
// The releases CHANGELOG.md lists, read as the package's changelog and the metainfo's releases are
// made from them. The file's form:
//   ## 1.0.0 - 2026-12-24        a release, newest first ("## Unreleased" is not one yet)
//   A paragraph, on one or more lines.
//   - an item, its further lines indented
#include <string>
#include <vector>

#include "engine/result.h"

namespace packaging {

struct NoteBlock {
    enum class Kind { Paragraph, Item };
    Kind kind = Kind::Paragraph;
    std::string text;  // the lines joined by single spaces, backticks removed
};

struct Release {
    std::string version;  // "1.0.0"
    std::string date;     // "2026-12-24"
    std::vector<NoteBlock> notes;
};

// Every release, newest first; or the first line that is not of the form, named as NAME:LINE.
engine::Result<std::vector<Release>> readReleases(const std::string& markdown, const std::string& name);

}  // namespace packaging
