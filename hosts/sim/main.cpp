// gridz-sim: the game headless, driven by a script, printing its state as JSON.
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "engine/log.h"
#include "sim/harness.h"
#include "sim/options.h"
#include "sim/script.h"
#include "sim/script_input.h"
#include "sim/script_runner.h"

namespace {

// Passes the message through engine::printable before it reaches the terminal, and hands `status`
// back so that main can report and return in one expression.
int fail(const std::string& message, int status) {
    std::cerr << "gridz-sim: " << engine::printable(message) << '\n';
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    const engine::Result<sim::CommandLine> parsed = sim::parseCommandLine(args);
    if (!parsed) return fail(parsed.error() + " (see gridz-sim --help)", sim::kExitBadInput);
    const sim::CommandLine& line = *parsed;
    // Help and version are answered before the script is read, so neither waits on standard input.
    if (line.help) {
        std::cout << sim::usageText();
        return sim::kExitOk;
    }
    if (line.version) {
        std::cout << "gridz-sim " << GRIDZ_VERSION << '\n';
        return sim::kExitOk;
    }
    const engine::Result<std::string> text = sim::readScript(line.script);
    if (!text) return fail(text.error(), sim::kExitBadInput);
    // The name only labels messages: a bad third line read from standard input is reported as
    // "stdin:3: ...".
    const std::string name = line.script ? line.script->string() : "stdin";
    // The whole script is checked before the game starts, so a bad line changes nothing.
    const engine::Result<sim::Script> script = sim::parseScript(*text, name);
    if (!script) return fail(script.error(), sim::kExitBadInput);
    engine::Result<std::unique_ptr<sim::SimHarness>> harness = sim::SimHarness::start(line.game);
    if (!harness) return fail(harness.error(), sim::kExitBadInput);
    // The harness lives until main returns, and its destructor shuts the game down, so the store
    // is committed even when a command failed and the status is 2.
    return sim::runScript(**harness, *script, std::cout, std::cerr, name);
}
