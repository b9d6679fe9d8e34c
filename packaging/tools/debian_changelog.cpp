/*
 * Turns parsed releases into changelog entries: a heading, the notes as wrapped bullets, then a
 * signature line with the date respelled. Entries keep the order the releases come in. One date
 * that cannot be written fails the whole changelog, and the error names its release.
 */
#include "debian_changelog.h"

#include <chrono>
#include <cstdio>
#include <sstream>

#include "host/program_help.h"

namespace packaging {
namespace {

constexpr std::size_t kWidth = 80;

// `text` wrapped after `first` (the bullet), its further lines indented as far.
void writeBullet(std::ostream& out, const std::string& first, const std::string& text) {
    // The bullet's width comes off the 80 columns: after "    - " the text gets 74.
    const std::string indent(first.size(), ' ');
    const std::vector<std::string> lines = host::wrapWords(text, kWidth - first.size());
    for (std::size_t i = 0; i < lines.size(); ++i) out << (i == 0 ? first : indent) << lines[i] << '\n';
}

}  // namespace

engine::Result<std::string> changelogDate(const std::string& isoDate) {
    using namespace std::chrono;
    int y = 0;
    unsigned m = 0, d = 0;
    char tail = 0;
    // tail catches whatever follows the day: "2026-12-24" fills three fields and passes,
    // "2026-12-24x" fills four and is refused.
    if (std::sscanf(isoDate.c_str(), "%4d-%2u-%2u%c", &y, &m, &d, &tail) != 3)
        return engine::fail("\"" + isoDate + "\" is not a date YYYY-MM-DD");
    const year_month_day date{year{y}, month{m}, day{d}};
    // 2026-02-30 scans well but stops here. Past this check m is 1 to 12, so kMonths[m - 1] stays
    // in range.
    if (!date.ok()) return engine::fail("\"" + isoDate + "\" is not a day of the calendar");
    static const char* const kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    char text[64];
    std::snprintf(text, sizeof text, "%s, %02u %s %04d 00:00:00 +0000", kDays[weekday(sys_days(date)).c_encoding()],
                  d, kMonths[m - 1], y);
    return std::string(text);
}

engine::Result<std::string> debianChangelog(const std::vector<Release>& releases, const PackageIdentity& package) {
    std::ostringstream out;
    for (const Release& release : releases) {
        const engine::Result<std::string> date = changelogDate(release.date);
        if (!date) return engine::fail("release " + release.version + ": " + date.error());
        out << package.name << " (" << release.version << '-' << package.revision << ") unstable; urgency=medium\n\n";
        // An item belongs to the paragraph above it, when there is one.
        bool underParagraph = false;
        // Once a release has had a paragraph, its later items are all nested; items before the
        // first paragraph get top-level bullets.
        for (const NoteBlock& block : release.notes) {
            const bool item = block.kind == NoteBlock::Kind::Item;
            writeBullet(out, item && underParagraph ? "    - " : "  * ", block.text);
            if (!item) underParagraph = true;
        }
        out << "\n -- " << package.maintainer << "  " << *date << "\n\n";
    }
    std::string text = out.str();
    text.pop_back();  // one newline at the end, not a blank line
    return text;
}

}  // namespace packaging
