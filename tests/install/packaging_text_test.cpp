// The packaging tool's pieces: the manual page from the help, the releases read from
// CHANGELOG.md, and the Debian changelog and metainfo releases made from them.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "debian_changelog.h"
#include "man_page.h"
#include "metainfo_releases.h"
#include "options.h"
#include "release_notes.h"
#include "sim/options.h"

namespace packaging {
namespace {

// Splits at newlines with getline, so a newline at the very end adds no empty last line, while a
// blank line inside the text comes back as an empty string: "a\n\nb\n" gives "a", "" and "b". The
// manual page test needs that to find blank lines, and lines.back() below is the last line that
// holds text.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The expected strings are C++ literals, so "\\-" is the two characters roff reads as a minus
// sign. A dash that opens a word is escaped, even after a bracket, but a hyphen inside a word such
// as "two-second" stays. A dot or quote at the start gets "\&" before it, which prints nothing and
// keeps roff from taking the line as a request. A newline becomes a space, since the text after it
// would otherwise start a line of its own.
TEST(RoffText, OptionDashesAreMinusSignsAndNothingReadsAsARequest) {
    const struct {
        const char* text;
        const char* roff;
    } cases[] = {
        {"--data DIR", "\\-\\-data DIR"},
        {"-h", "\\-h"},
        {"[--set KEY=VALUE]", "[\\-\\-set KEY=VALUE]"},
        {"(so does --verbose)", "(so does \\-\\-verbose)"},
        {"a two-second stand-in", "a two-second stand-in"},
        {"settings.db.corrupt-N", "settings.db.corrupt-N"},
        {"C:\\path", "C:\\epath"},
        {".hidden starts a line", "\\&.hidden starts a line"},
        {"'quoted' too", "\\&'quoted' too"},
        {"two\nlines", "two lines"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(roffText(c.text), c.roff);
    }
}

// Both programs' pages: every line is a request or plain text that cannot be read as one, every
// section of the help is a section of the page, and the help fits 79 columns.
TEST(ManPage, EachProgramsPageHoldsItsHelp) {
    for (const host::ProgramHelp& help : {gridz::desktop::programHelp(), sim::programHelp()}) {
        SCOPED_TRACE(help.name);
        // The three strings come back in the page's first line and its file section: the date
        // stands in quotes of its own, and the version follows the program's name inside the next
        // pair.
        const std::string page = manPage(help, {"6", "2026-12-24", "9.8.7"});
        const std::vector<std::string> lines = linesOf(page);
        // An assertion rather than an expectation, because lines[0] is read next.
        ASSERT_FALSE(lines.empty());
        // rfind with position 0 can match nowhere but at the start, so this is a prefix test.
        EXPECT_EQ(lines[0].rfind(".TH ", 0), 0u);
        EXPECT_NE(lines[0].find("\"2026-12-24\" \"" + help.name + " 9.8.7\""), std::string::npos) << lines[0];
        // A line that starts with a quote is a request to roff just as one with a dot is. The dot
        // can't be refused here, because the page's own requests, such as .TH and .SH, start with
        // it.
        for (const std::string& line : lines) {
            EXPECT_FALSE(line.empty()) << "a blank line in roff is a paragraph break of its own";
            EXPECT_FALSE(line.starts_with("'")) << line;
        }
        for (const host::HelpSection& section : help.sections) {
            std::string heading = section.title;
            // toupper is undefined for negative values, which a plain char can hold for bytes
            // above 127, hence the step through unsigned char.
            for (char& c : heading) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            // A heading of several words has to be quoted to stay one argument of .SH: "See also"
            // is looked for as .SH "SEE ALSO", while "Options" is looked for as a bare .SH
            // OPTIONS.
            const bool quoted = heading.find(' ') != std::string::npos;
            EXPECT_NE(page.find(".SH " + (quoted ? '"' + heading + '"' : heading) + "\n"), std::string::npos) << heading;
            // The text as the page writes it: capitalised, so from its second letter on.
            for (const host::HelpEntry& entry : section.entries)
                EXPECT_NE(page.find(roffText(entry.text.substr(1))), std::string::npos) << entry.term;
        }
        // The width limit is on the help as the terminal shows it, not on the roff source, whose
        // lines are filled again when the page is shown.
        for (const std::string& line : linesOf(host::helpText(help))) EXPECT_LE(line.size(), 79u) << line;
    }
}

TEST(ManPage, TermsMarkNamesBoldAndValuesItalic) {
    host::ProgramHelp help;
    help.name = "prog";
    help.synopsis = "[OPTION]...";
    help.summary = "does things";
    help.purpose = "It does.";
    help.seeAlso = "other-prog(6) does more.";
    // One section for each way of marking terms that this test covers. Under Syntax the option
    // names are bold, a value in capitals such as DIR is italic, and a choice of literal words
    // such as gpu|software is bold. Names makes the whole term bold, comma included, and Paths
    // makes it italic.
    help.sections = {{"Options", host::HelpTerms::Syntax, {{"--renderer gpu|software", "x"}, {"--data DIR", "y"},
                                                           {"--verbose, -v", "z"}}},
                     {"Keys", host::HelpTerms::Names, {{"F11, Alt+Enter", "full screen"}}},
                     {"Files", host::HelpTerms::Paths, {{"~/.config/prog", "where"}}}};
    const std::string page = manPage(help, {"6", "2026-01-02", "1.0.0"});
    // The description "full screen" is expected back as "Full screen.", with a capital and a full
    // stop added. In the last string the name before "(6)" is bold and the section number stays
    // plain.
    for (const char* expected : {"\\fB\\-\\-renderer\\fR \\fBgpu|software\\fR\n", "\\fB\\-\\-data\\fR \\fIDIR\\fR\n",
                                 "\\fB\\-\\-verbose\\fR, \\fB\\-v\\fR\n", "\\fBF11, Alt+Enter\\fR\nFull screen.\n",
                                 "\\fI~/.config/prog\\fR\n", ".SH NAME\nprog \\- does things\n",
                                 ".SH \"SEE ALSO\"\n\\fBother-prog\\fR(6) does more.\n"}) {
        EXPECT_NE(page.find(expected), std::string::npos) << expected << "\nin:\n" << page;
    }
}

// The help is a table of its own beside each program's option table: every option it names must
// be one the program takes (a renamed option fails here rather than in a reader's terminal).
TEST(ProgramHelp, EveryOptionTheHelpNamesIsOneTheProgramTakes) {
    // Parses the option alone, without a value. An option that needs one may be refused for that,
    // and still counts as taken: what makes the answer false is the text "unknown option" in the
    // refusal.
    const auto taken = [](const std::string& program, const std::string& option) {
        // A named vector, so that the string outlives the string_view which the simulator's parser
        // gets of it.
        const std::vector<std::string> args{option};
        const std::string refusal = program == "gridz"
                                        ? gridz::desktop::parseOptions(args).error()
                                        : sim::parseCommandLine({std::string_view(args[0])}).error();
        return refusal.find("unknown option") == std::string::npos;
    };
    for (const host::ProgramHelp& help : {gridz::desktop::programHelp(), sim::programHelp()}) {
        int named = 0;
        for (const host::HelpSection& section : help.sections) {
            if (section.title != "Options") continue;
            for (const host::HelpEntry& entry : section.entries) {
                std::istringstream words(entry.term);
                for (std::string word; words >> word;) {
                    // A term mixes options with their values: of "--data DIR" the word "DIR" is
                    // passed over and "--data" is tried.
                    if (!word.starts_with("-")) continue;
                    // Splitting at spaces leaves the comma on the first of two spellings:
                    // "--verbose, -v" gives "--verbose," and "-v". A word read by >> has at least
                    // one character, so back() has something to read.
                    if (word.back() == ',') word.pop_back();
                    ++named;
                    EXPECT_TRUE(taken(help.name, word)) << help.name << " " << word;
                }
            }
        }
        // Without this the test would pass with nothing checked if the section were renamed or its
        // entries lost their dashes. At least six options must have been tried for each program.
        EXPECT_GT(named, 5) << help.name;
    }
}

// Three tests below read this text, so a change here changes what they expect. It holds a section
// that is no release, a paragraph with items right under it, an item and a paragraph that run over
// two lines, backquotes, and the characters that XML must escape.
constexpr const char* kChangelog = R"(# Changelog

## Unreleased

- not yet in any release

## 1.1.0 - 2027-02-03

Fixes.
- `gridz` opens faster: the atlas is read once,
  not twice.
- A second item.

## 1.0.0 - 2026-12-24

The first release,
on two lines.

The game
- The board & the tray <all of it>.
)";

TEST(ReleaseNotes, ReadsEachReleaseNewestFirstWithItsParagraphsAndItems) {
    const auto releases = readReleases(kChangelog, "CHANGELOG.md");
    ASSERT_TRUE(releases) << releases.error();
    // The two elements are indexed below, so a wrong count has to stop the test here. The
    // Unreleased section is not among them.
    ASSERT_EQ(releases->size(), 2u);
    using Kind = NoteBlock::Kind;
    const Release& newest = (*releases)[0];
    EXPECT_EQ(newest.version, "1.1.0");
    EXPECT_EQ(newest.date, "2027-02-03");
    // "Fixes." and the two items. The item on two source lines counts once, and the items are
    // blocks of their own although no blank line parts them from the paragraph.
    ASSERT_EQ(newest.notes.size(), 3u);
    EXPECT_EQ(newest.notes[0].kind, Kind::Paragraph);
    EXPECT_EQ(newest.notes[1].kind, Kind::Item);
    // The backquotes are gone, and the line break with the indent after it has become one space.
    EXPECT_EQ(newest.notes[1].text, "gridz opens faster: the atlas is read once, not twice.");
    // Here a blank line parts two paragraphs, so "The game" is a block of its own and does not run
    // on from the first one.
    const Release& first = (*releases)[1];
    ASSERT_EQ(first.notes.size(), 3u);
    EXPECT_EQ(first.notes[0].text, "The first release, on two lines.");
    EXPECT_EQ(first.notes[1].text, "The game");
    EXPECT_EQ(first.notes[2].kind, Kind::Item);
}

TEST(ReleaseNotes, AHeadingOfAnotherFormIsNamedByItsLine) {
    const struct {
        const char* text;
        const char* says;
    } cases[] = {
        {"# Changelog\n\n## 1.0 - 2026-12-24\n", "CHANGELOG.md:3:"},
        {"## 1.0.0 2026-12-24\n", "CHANGELOG.md:1:"},
        {"## 1.0.0 - 24.12.2026\n", "CHANGELOG.md:1:"},
        {"# Changelog\n\nnothing yet\n", "no release"},
        {"## Unreleased\n- soon\n", "no release"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto releases = readReleases(c.text, "CHANGELOG.md");
        ASSERT_FALSE(releases);
        EXPECT_NE(releases.error().find(c.says), std::string::npos) << releases.error();
    }
}

// A date must exist as well as have the right form: 29 February is written for the leap year 2024
// and refused for 2026, and so is a month 13. Text left over after the day, as in "2026-12-24x",
// is refused too.
TEST(DebianChangelog, DatesAreWrittenWithTheirWeekday) {
    const struct {
        const char* iso;
        const char* written;  // empty: refused
    } cases[] = {
        {"2026-12-24", "Thu, 24 Dec 2026 00:00:00 +0000"},
        {"2024-02-29", "Thu, 29 Feb 2024 00:00:00 +0000"},
        {"2000-01-01", "Sat, 01 Jan 2000 00:00:00 +0000"},
        {"2026-02-29", ""},
        {"2026-13-01", ""},
        {"2026-12-24x", ""},
        {"yesterday", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.iso);
        const auto date = changelogDate(c.iso);
        if (*c.written) {
            ASSERT_TRUE(date) << date.error();
            EXPECT_EQ(*date, c.written);
        } else {
            EXPECT_FALSE(date);
        }
    }
}

TEST(DebianChangelog, OneEntryAReleaseWithinEightyColumns) {
    const auto releases = readReleases(kChangelog, "CHANGELOG.md");
    ASSERT_TRUE(releases) << releases.error();
    // The "1" is the Debian revision, joined to the release's version with a dash: 1.1.0 becomes
    // 1.1.0-1.
    const auto text = debianChangelog(*releases, {"gridz", "1", "Gridz developers <gridz@example.org>"});
    ASSERT_TRUE(text) << text.error();
    const std::vector<std::string> lines = linesOf(*text);
    ASSERT_FALSE(lines.empty());
    // Newest entry first, as in the changelog it is made from, so the last line is the signature
    // of 1.0.0 and carries that release's date.
    EXPECT_EQ(lines.front(), "gridz (1.1.0-1) unstable; urgency=medium");
    EXPECT_EQ(lines.back(), " -- Gridz developers <gridz@example.org>  Thu, 24 Dec 2026 00:00:00 +0000");
    // Paragraphs become "*" points, and an item goes one level deeper as a "-" point under the
    // paragraph before it. The text keeps its "&" and "<" as they are, unlike in the metainfo
    // below.
    EXPECT_NE(text->find("\ngridz (1.0.0-1) unstable; urgency=medium\n\n  * The first release, on two lines.\n"
                         "  * The game\n    - The board & the tray <all of it>.\n"),
              std::string::npos)
        << *text;
    for (const std::string& line : lines) EXPECT_LE(line.size(), 80u) << line;
}

TEST(MetainfoReleases, NotesBecomeParagraphsAndListsEscaped) {
    const auto releases = readReleases(kChangelog, "CHANGELOG.md");
    ASSERT_TRUE(releases) << releases.error();
    const std::string xml = metainfoReleases(*releases, 2);
    EXPECT_EQ(xml.rfind("  <releases>\n    <release version=\"1.1.0\" date=\"2027-02-03\">\n", 0), 0u) << xml;
    // The paragraph is closed before its list opens, and the list is closed after its last item.
    EXPECT_NE(xml.find("        <p>The game</p>\n        <ul>\n          <li>The board &amp; the tray &lt;all of it&gt;.</li>\n"
                       "        </ul>\n"),
              std::string::npos)
        << xml;
    EXPECT_EQ(xml.find("not yet"), std::string::npos) << "an unreleased change is in no release";
}

// The project's own changelog reads, and each of its releases has notes.
TEST(ReleaseNotes, TheProjectsChangelogReads) {
    // GRIDZ_SOURCE_DIR has to be defined by the build, so the test finds the file whatever folder
    // it is run from.
    std::ifstream in(std::string(GRIDZ_SOURCE_DIR) + "/CHANGELOG.md");
    std::ostringstream text;
    text << in.rdbuf();
    const auto releases = readReleases(text.str(), "CHANGELOG.md");
    ASSERT_TRUE(releases) << releases.error();
    for (const Release& release : *releases) EXPECT_FALSE(release.notes.empty()) << release.version;
}

}  // namespace
}  // namespace packaging
