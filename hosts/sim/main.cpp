// gridz-sim: the game headless, driven by a script, printing its state as JSON.
#include <iostream>
#include <string>
#include <vector>

#include "sim/harness.h"
#include "sim/options.h"
#include "sim/script.h"
#include "sim/script_input.h"
#include "sim/script_runner.h"

namespace {

int fail(const std::string& message, int status) {
    std::cerr << "gridz-sim: " << sim::printable(message) << '\n';
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    const sim::CommandLineResult parsed = sim::parseCommandLine(args);
    if (!parsed.commandLine) return fail(parsed.error + " (see gridz-sim --help)", sim::kExitBadInput);
    const sim::CommandLine& line = *parsed.commandLine;
    if (line.help) {
        std::cout << sim::usageText();
        return sim::kExitOk;
    }
    if (line.version) {
        std::cout << "gridz-sim " << GRIDZ_VERSION << '\n';
        return sim::kExitOk;
    }
    std::string text, error;
    if (!sim::readScript(line.script, text, error)) return fail(error, sim::kExitBadInput);
    const std::string name = line.script ? line.script->string() : "stdin";
    // The whole script is checked before the game starts, so a bad line changes nothing.
    const sim::ScriptResult script = sim::parseScript(text);
    if (!script.error.empty()) {
        return fail(name + ":" + std::to_string(script.errorLine) + ": " + script.error, sim::kExitBadInput);
    }
    try {
        sim::SimHarness harness(line.game);
        return sim::runScript(harness, script.commands, std::cout, std::cerr, name);
    } catch (const sim::StartError& e) {
        return fail(e.what(), sim::kExitBadInput);
    }
}
