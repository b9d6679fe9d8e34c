// What `gridz --help` prints and the manual page gridz(6) is made from.
#include "options.h"

namespace gridz::desktop {
namespace {

using host::HelpEntry;
using host::HelpTerms;

// These rows are only text; what is accepted comes from the table in options.cpp. A new option,
// short form, choice or default has to be changed in both places: "default: yes" for --video, for
// example, repeats `videoAvailable = true` in Options.
std::vector<HelpEntry> optionRows() {
    return {
        {"--data DIR", "keep the saved game and settings in DIR (default: $XDG_DATA_HOME/gridz, else "
                       "~/.local/share/gridz)"},
        {"--frame WxH", "lay the game out for a frame of W by H pixels; the window starts at that size, "
                        "shrunk to fit the screen (default: 750x1334, the window as large as fits, or where "
                        "it was last time)"},
        {"--video yes|no", "whether a rewarded video is offered (default: yes)"},
        {"--renderer gpu|software", "draw with the GPU renderer or the software one (default: the GPU "
                                    "where GL runs on a GPU, else software; a GL driver that draws on the "
                                    "CPU counts as no GPU)"},
        {"--mute", "play without sound"},
        {"--verbose, -v", "also print the debug log lines (so does GRIDZ_LOG=debug)"},
        {"--clock S.U", "start as if the clock read S seconds and U microseconds, which deals the same "
                        "pieces every time (for tests)"},
        {"--help, -h", "show this help and exit"},
        {"--version", "show the version and exit"},
    };
}

// The keys the window answers. One row a key or a group of keys doing one thing.
std::vector<HelpEntry> keyRows() {
    // Nothing here binds a key, so a changed binding needs its row changed by hand. Return, Space
    // and Escape act differently with and without a held piece, and their rows have to tell both
    // cases.
    return {
        {"1, 2, 3, Tab", "pick a tray piece onto the board"},
        {"arrow keys, W A S D", "move the piece a cell, with its preview and the lines it would complete"},
        {"Return, Space", "drop the piece where its preview shows (with no piece held, pick one)"},
        {"Escape", "put the piece back; with no piece held, open or close the pause overlay"},
        {"P", "pause, or resume"},
        {"M", "switch the sound"},
        {"F11, Alt+Enter", "toggle full screen"},
        {"Ctrl+Q", "close the window"},
    };
}

// An option can overrule a variable: with --data, play() does not ask for the default data folder
// at all, so XDG_DATA_HOME has no say in where the game is saved.
std::vector<HelpEntry> environmentRows() {
    return {
        {"GRIDZ_LOG", "the lowest log level printed: debug, info (the default), warning or error"},
        {"GRIDZ_RESOURCES", "another folder of the game's resources"},
        {"XDG_DATA_HOME", "the saved game is kept in $XDG_DATA_HOME/gridz (else ~/.local/share/gridz)"},
        {"XDG_CONFIG_HOME", "the window's place is kept in $XDG_CONFIG_HOME/gridz (else ~/.config/gridz)"},
    };
}

// The paths are those of a plain run. With --data the store is opened in the given folder instead,
// and a --frame run neither reads nor writes the remembered window place.
std::vector<HelpEntry> fileRows() {
    return {
        {"~/.local/share/gridz/settings.db",
         "the saved game, the best score and the sound switch (an SQLite database); a damaged file is "
         "moved aside as settings.db.corrupt-N and a fresh game starts"},
        {"~/.config/gridz/window.conf", "where the window was and how large, for the next start"},
    };
}

}  // namespace

// Designated initializers must follow the order in which ProgramHelp declares its members, so a
// new field cannot go just anywhere. Several facts are repeated from code by hand: the exit codes
// 2 and 1 are those main.cpp returns, the two-second video is its kVideoLength, and the signals
// are those EndSignals takes. A change there needs one here. The scoring text reads per direction:
// four rows at once give 60 + 30 = 90, five give 120.
host::ProgramHelp programHelp() {
    return {
        .name = "gridz",
        .synopsis = "[OPTION]...",
        .summary = "block puzzle on a 10 by 10 board",
        .purpose = "Play Gridz, the block puzzle, in a window. Drag a piece from the tray onto the board "
                   "with the mouse or a finger. The game in progress is saved as you play.",
        .details =
            {"A piece that fits scores a point for each of its cells; every full row or column clears and "
             "scores 10 for one line, 30 for two, 60 for three and 30 more for each further line in the "
             "same direction. When the tray is empty three new pieces come; when none of the pieces left "
             "fits anywhere the game is over.",
             "A tap on a tray piece, or letting it go over the tray, puts it back. With a mouse the held "
             "piece sits under the pointer, a finger holds it a little above; while it is held where it "
             "fits, the rows and columns the drop would complete light up. A game controller plays too: "
             "the d-pad moves, A drops, B puts back, Start pauses.",
             "The pause button offers resume, restart and the sound switch. The video button above the "
             "board plays a two-second stand-in for a rewarded video, after which the tray holds three "
             "single cells. The game is saved after every move and resumes at the next start.",
             "The window opens as large as fits the screen, or where it was last time, and can be resized "
             "to any shape: the game keeps its proportions between even bars."},
        .sections =
            {
                {"Options", HelpTerms::Syntax, optionRows()},
                {"Keys", HelpTerms::Names, keyRows()},
                {"Environment", HelpTerms::Names, environmentRows()},
                {"Files", HelpTerms::Paths, fileRows()},
                {"Signals", HelpTerms::Names,
                 {{"SIGTERM, SIGINT, SIGHUP",
                   "close the game as closing its window does: the game is saved and the window's place kept; a "
                   "second signal during the close ends it at once"}}},
            },
        .exitStatus = "0 when the window was closed (or a signal closed it); 2 for a bad command line, no "
                      "display, missing or damaged resources (one line names the file), an unusable data folder "
                      "or a data folder another running game holds; 1 when the game did not start or its "
                      "display went away.",
        .seeAlso = "gridz-sim(6) runs the game without a window, driven by a script.",
    };
}

// Built afresh at each call from programHelp(), so the terminal help and the manual page share one
// source. main prints it before play() is entered, which lets --help work without a display,
// resources or a data folder; a bad command line gets only a one-line message pointing to it.
std::string usage() { return host::helpText(programHelp()); }

}  // namespace gridz::desktop
