#pragma once
// The manual page (roff, man macros) of a program, made from the help --help prints.
#include <string>

#include "host/program_help.h"

namespace packaging {

struct ManualHeader {
    std::string section = "6";  // games
    std::string date;           // "2026-12-24"
    std::string version;        // "1.0.0"
};

std::string manPage(const host::ProgramHelp& help, const ManualHeader& header);

// `text` safe as roff text: backslashes and the minus signs of options escaped, no line starting
// with a control character.
std::string roffText(const std::string& text);

}  // namespace packaging
