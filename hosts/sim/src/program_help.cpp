// What `gridz-sim --help` prints and the manual page gridz-sim(6) is made from.
#include "sim/options.h"

namespace sim {
namespace {

using host::HelpEntry;
using host::HelpTerms;

// Each row pairs the syntax with its explanation. The rows are plain text, separate from
// optionTable, which does the parsing, so an option that is added, renamed or removed there must
// be changed here as well. The defaults quoted, such as the frame size, are written out by hand
// and have to follow the values in GameOptions.
std::vector<HelpEntry> optionRows() {
    return {
        {"--data DIR", "settings store folder, created if missing (default: a temporary folder removed at "
                       "exit); two runs on one folder are two starts of the game"},
        {"--frame WxH", "frame size in pixels (default: 750x1334)"},
        {"--clock S.U", "wall clock for the random seed: S seconds, U microseconds (default: the real clock)"},
        {"--video yes|no", "the host's answer to \"hasVideoAd\" (default: no)"},
        {"--set KEY=VALUE", "store entry written before start-up: an integer for a whole number, a boolean "
                            "for true or false; may be given again"},
        {"--help, -h", "print this help and exit"},
        {"--version", "print the version and exit"},
    };
}

// The script's commands, one a line; X and Y are design points, origin bottom left.
std::vector<HelpEntry> commandRows() {
    // The names and limits repeat what the parser holds in kGrammar, Command::steps, kMaxDragSteps
    // and kMaxWaitSeconds; nothing ties the two together, so a change to one needs the other.
    // Commands with the same arguments may share a row, as the four touch phases do, which is why
    // kGrammar's 18 commands fill 15 rows here.
    return {
        {"down|move|up|cancel X Y", "one phase of a single touch"},
        {"tap X Y", "down then up at the same point"},
        {"drag X1 Y1 X2 Y2 [N]", "down at the first point, N moves (default 8, at most 1000) along the line, "
                                 "up at the second"},
        {"mouse", "the following touches come from a mouse: a held piece sits under the pointer"},
        {"touch", "the following touches come from a finger, which holds a piece 150 points above it "
                  "(the default)"},
        {"key NAME", "press and release a key, named as SDL names keys: 1, 2, 3 or Tab pick a tray piece; "
                     "Left, Right, Up, Down (or A, D, W, S) move it a cell; Return or Space drops it; Escape "
                     "puts it back (with no piece held it opens or closes the pause overlay); P pauses; M "
                     "switches the sound"},
        {"pad BUTTON", "press and release a game-controller button, named as SDL names them: dpup, dpdown, "
                       "dpleft, dpright move; a drops (with no piece held it picks one); b puts back; start "
                       "pauses; leftshoulder and rightshoulder pick; back switches the sound"},
        {"wait S", "advance the virtual clock by S seconds (at most 3600) in frames of 1/60 s"},
        {"video yes|no", "change the host's answer to \"hasVideoAd\""},
        {"video-closed [thread]", "the host reports the video closed, on the main thread or from a new one"},
        {"background", "the application goes to the background"},
        {"foreground", "the application comes back"},
        {"snapshot FILE", "write the current frame as a PNG"},
        {"state", "print the game's state as one JSON object on one line"},
        {"quit", "stop (so does the end of the script)"},
    };
}

}  // namespace

// Gathers the whole help as data, leaving the layout to whoever formats it. The synopsis lists the
// options once more, so a new one belongs both there and in optionRows. The details are promises
// that other code keeps: main parses the whole script before starting the harness, and the harness
// steps frames until the scene is up and sends touches without running one.
host::ProgramHelp programHelp() {
    // Designated initialisers must follow the order in which the members are declared, so these
    // cannot be rearranged freely. The exit statuses in the text are the values of kExitOk and
    // kExitBadInput written as digits.
    return {
        .name = "gridz-sim",
        .synopsis = "[--data DIR] [--frame WxH] [--clock S.U] [--video yes|no] [--set KEY=VALUE]... [SCRIPT]",
        .summary = "the Gridz block puzzle without a window, driven by a script",
        .purpose = "Runs the game headless on a virtual clock, driven by SCRIPT (or standard input), one "
                   "command a line; blank lines and lines starting with # are skipped.",
        .details =
            {"It is the real game: the real start-up, settings store and scene graph, drawn by the software "
             "renderer. Before the first command it runs frames until the game scene is running; a touch "
             "command dispatches at once without advancing time. The whole script is checked before the "
             "game starts, so a bad line changes nothing."},
        .sections =
            {
                {"Options", HelpTerms::Syntax, optionRows()},
                {"Script commands", HelpTerms::Syntax, commandRows()},
                {"Environment", HelpTerms::Names,
                 {{"GRIDZ_RESOURCES", "another folder of the game's resources"}}},
            },
        .exitStatus = "0 when the script ran to its end or to quit; 2 for a bad command line, a bad script "
                      "line (named as SCRIPT:LINE), missing or damaged resources (one line names the file) "
                      "or a data folder another running game holds.",
        .seeAlso = "gridz(6), the game in a window.",
    };
}

// The text is built afresh on each call; main prints it before any script is read or game started.
std::string usageText() { return host::helpText(programHelp()); }

}  // namespace sim
