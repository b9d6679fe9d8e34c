/*
 * Writes the releases as indented XML in the order given; version, date and note text all pass
 * through xmlText.
 */
#include "metainfo_releases.h"

#include <sstream>

namespace packaging {

std::string xmlText(const std::string& text) {
    std::string out;
    // Each source character is looked at once, so the & of an inserted entity is not escaped
    // again.
    for (const char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            default: out += c;
        }
    }
    return out;
}

std::string metainfoReleases(const std::vector<Release>& releases, std::size_t indent) {
    const std::string pad(indent, ' ');
    std::ostringstream out;
    out << pad << "<releases>\n";
    for (const Release& release : releases) {
        out << pad << "  <release version=\"" << xmlText(release.version) << "\" date=\"" << xmlText(release.date)
            << "\">\n"
            << pad << "    <description>\n";
        bool inList = false;
        for (const NoteBlock& block : release.notes) {
            const bool item = block.kind == NoteBlock::Kind::Item;
            // A list tag is written only where the kind changes: paragraph, item, item, paragraph
            // opens one list before the first item and closes it after the second.
            if (item != inList) out << pad << (item ? "      <ul>\n" : "      </ul>\n");
            inList = item;
            out << pad << (item ? "        <li>" : "      <p>") << xmlText(block.text) << (item ? "</li>\n" : "</p>\n");
        }
        // Notes that end on an item leave the list open.
        if (inList) out << pad << "      </ul>\n";
        out << pad << "    </description>\n" << pad << "  </release>\n";
    }
    out << pad << "</releases>\n";
    return out.str();
}

}  // namespace packaging
