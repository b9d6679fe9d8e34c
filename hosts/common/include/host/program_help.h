#pragma once
// A program's help as data. `--help` prints it and the manual page is made from the same rows, so
// the two cannot name different options or keys. A section is a plain table: adding a key or an
// option is adding a row.
#include <string>
#include <vector>

namespace host {

// How a section's terms read: options and commands as syntax (the names in bold, the WORDS in
// capitals standing for values), keys and variables as names, files as paths.
enum class HelpTerms { Syntax, Names, Paths };

struct HelpEntry {
    std::string term;  // "--data DIR", "F11, Alt+Enter", "tap X Y"
    std::string text;  // what it does, as one unwrapped paragraph
};

struct HelpSection {
    std::string title;  // "Options", "Keys", "Environment"...
    HelpTerms terms = HelpTerms::Syntax;
    std::vector<HelpEntry> entries;
};

struct ProgramHelp {
    std::string name;                   // "gridz"
    std::string synopsis;               // "[OPTION]..."
    std::string summary;                // the manual's one-line NAME: "block puzzle on a 10 by 10 board"
    std::string purpose;                // the paragraph --help prints under its usage line
    std::vector<std::string> details;   // further paragraphs, in the manual only
    std::vector<HelpSection> sections;  // in the order they are printed
    std::string exitStatus;             // the manual's EXIT STATUS
    std::string seeAlso;                // the manual's SEE ALSO
};

// What --help prints: the usage line, the purpose and every section, wrapped to 79 columns.
std::string helpText(const ProgramHelp& help);

// `text` broken at spaces into lines of at most `width` characters (a longer word stands alone).
std::vector<std::string> wrapWords(const std::string& text, std::size_t width);

}  // namespace host
