#pragma once
// The metainfo's <releases> list, made from the releases CHANGELOG.md lists.
#include <string>
#include <vector>

#include "release_notes.h"

namespace packaging {

// <releases> with one <release> a release, its notes as paragraphs and lists; indented to sit at
// `indent` spaces in the component.
std::string metainfoReleases(const std::vector<Release>& releases, std::size_t indent);

// `text` with &, < and > escaped for XML text and attributes in double quotes.
std::string xmlText(const std::string& text);

}  // namespace packaging
