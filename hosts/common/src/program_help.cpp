#include "host/program_help.h"

#include <algorithm>
#include <sstream>

namespace host {
namespace {

constexpr std::size_t kWidth = 79;
constexpr std::size_t kIndent = 2;
// A term longer than this puts its text on the next line, so one long term does not push the
// whole section's text to the right.
constexpr std::size_t kLongestInlineTerm = 20;

// Each line of `lines` after the first gets `indent` spaces; the first gets `first`.
void writeHanging(std::ostream& out, const std::vector<std::string>& lines, const std::string& first,
                  std::size_t indent) {
    for (std::size_t i = 0; i < lines.size(); ++i)
        out << (i == 0 ? first : std::string(indent, ' ')) << lines[i] << '\n';
}

void writeSection(std::ostream& out, const HelpSection& section) {
    std::size_t column = 0;
    for (const HelpEntry& entry : section.entries)
        if (entry.term.size() <= kLongestInlineTerm) column = std::max(column, entry.term.size());
    column += kIndent + 2;
    out << '\n' << section.title << ":\n";
    for (const HelpEntry& entry : section.entries) {
        const std::vector<std::string> lines = wrapWords(entry.text, kWidth - column);
        std::string head = std::string(kIndent, ' ') + entry.term;
        if (head.size() + 2 > column) {
            out << head << '\n';
            head.clear();
        }
        head.resize(column, ' ');
        writeHanging(out, lines, head, column);
    }
}

}  // namespace

std::vector<std::string> wrapWords(const std::string& text, std::size_t width) {
    std::vector<std::string> lines;
    std::istringstream words(text);
    std::string word, line;
    while (words >> word) {
        if (!line.empty() && line.size() + 1 + word.size() > width) {
            lines.push_back(line);
            line.clear();
        }
        line += (line.empty() ? "" : " ") + word;
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

std::string helpText(const ProgramHelp& help) {
    std::ostringstream out;
    const std::string usage = "usage: " + help.name + " ";
    writeHanging(out, wrapWords(help.synopsis, kWidth - usage.size()), usage, usage.size());
    for (const std::string& line : wrapWords(help.purpose, kWidth)) out << line << '\n';
    for (const HelpSection& section : help.sections) writeSection(out, section);
    return out.str();
}

}  // namespace host
