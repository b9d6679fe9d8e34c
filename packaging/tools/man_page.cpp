#include "man_page.h"

#include <algorithm>
#include <cctype>
#include <regex>
#include <sstream>
#include <string_view>

namespace packaging {
namespace {

std::string upper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
    return text;
}

// A heading of more than one word is quoted, or .SH would take only the first.
std::string heading(const std::string& title) {
    const std::string name = upper(title);
    return name.find(' ') == std::string::npos ? name : '"' + name + '"';
}

bool standsForValue(const std::string& word) {
    return std::any_of(word.begin(), word.end(), [](unsigned char c) { return std::isupper(c); });
}

// Syntax: option names and the first word in bold, the WORDS that stand for a value in italics,
// the rest (literal choices such as yes|no) in bold; the separating commas stay roman.
std::string syntaxTerm(const std::string& term) {
    std::istringstream words(term);
    std::string word, out;
    for (bool first = true; words >> word; first = false) {
        const bool comma = word.size() > 1 && word.back() == ',';
        if (comma) word.pop_back();
        const bool bold = first || word.front() == '-' || !standsForValue(word);
        if (!first) out += ' ';
        out += bold ? "\\fB" : "\\fI";
        out += roffText(word);
        out += "\\fR";
        if (comma) out += ',';
    }
    return out;
}

std::string term(const host::HelpSection& section, const std::string& text) {
    switch (section.terms) {
        case host::HelpTerms::Syntax: return syntaxTerm(text);
        case host::HelpTerms::Names: return "\\fB" + roffText(text) + "\\fR";
        case host::HelpTerms::Paths: return "\\fI" + roffText(text) + "\\fR";
    }
    return roffText(text);
}

void writeSection(std::ostream& out, const host::HelpSection& section) {
    out << ".SH " << heading(section.title) << '\n';
    for (const host::HelpEntry& entry : section.entries) {
        std::string text = entry.text;
        if (!text.empty()) text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
        if (!text.empty() && text.back() != '.') text += '.';
        out << ".TP\n" << term(section, entry.term) << '\n' << roffText(text) << '\n';
    }
}

}  // namespace

std::string roffText(const std::string& text) {
    std::string out;
    bool optionDash = false;  // inside a run of dashes that began a word: an option's minus signs
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '-') {
            // "--data" or "[-h" is an option; the dash in "two-second" is a hyphen.
            optionDash = optionDash || i == 0 || std::string_view(" ([|\"").find(text[i - 1]) != std::string_view::npos;
            out += optionDash ? "\\-" : "-";
            continue;
        }
        optionDash = false;
        if (c == '\\') out += "\\e";
        else if (c == '\n') out += ' ';
        else out += c;
    }
    // A line of roff starting with "." or "'" would be read as a request.
    if (!out.empty() && (out[0] == '.' || out[0] == '\'')) out.insert(0, "\\&");
    return out;
}

std::string manPage(const host::ProgramHelp& help, const ManualHeader& header) {
    std::ostringstream out;
    out << ".TH " << upper(help.name) << ' ' << header.section << " \"" << header.date << "\" \"" << help.name << ' '
        << header.version << "\" \"Games\"\n";
    out << ".SH NAME\n" << roffText(help.name) << " \\- " << roffText(help.summary) << '\n';
    out << ".SH SYNOPSIS\n.B " << roffText(help.name) << '\n' << roffText(help.synopsis) << '\n';
    out << ".SH DESCRIPTION\n" << roffText(help.purpose) << '\n';
    for (const std::string& paragraph : help.details) out << ".PP\n" << roffText(paragraph) << '\n';
    for (const host::HelpSection& section : help.sections) writeSection(out, section);
    if (!help.exitStatus.empty()) out << ".SH \"EXIT STATUS\"\n" << roffText(help.exitStatus) << '\n';
    // Other pages, "gridz-sim(6)", are named in bold.
    static const std::regex kPageName(R"(([a-z][a-z-]*)\((\d)\))");
    if (!help.seeAlso.empty())
        out << ".SH \"SEE ALSO\"\n" << std::regex_replace(roffText(help.seeAlso), kPageName, "\\fB$1\\fR($2)") << '\n';
    return out.str();
}

}  // namespace packaging
