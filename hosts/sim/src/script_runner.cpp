/*
 * Plays a list of parsed commands on the simulator, in order, and turns the outcome into an exit
 * code. runCommand maps one command to one harness call and answers whether to go on, to stop, or
 * that it failed. runScript stops at the first failure, so later commands never run on a state the
 * script did not intend.
 */
#include "sim/script_runner.h"

#include "engine/log.h"

namespace sim {

engine::Result<Next> runCommand(SimHarness& h, const Command& c, std::ostream& out) {
    switch (c.kind) {
        case CommandKind::Down: h.down(c.from); break;
        case CommandKind::Move: h.move(c.from); break;
        case CommandKind::Up: h.up(c.from); break;
        case CommandKind::Cancel: h.cancel(c.from); break;
        case CommandKind::Tap: h.tap(c.from); break;
        case CommandKind::Drag: h.drag(c.from, c.to, c.steps); break;
        case CommandKind::Mouse: h.setPointer(engine::PointerKind::Mouse); break;
        case CommandKind::Touch: h.setPointer(engine::PointerKind::Finger); break;
        case CommandKind::Key: h.key(engine::KeySource::Keyboard, c.name); break;
        case CommandKind::Pad: h.key(engine::KeySource::Pad, c.name); break;
        case CommandKind::Wait: h.wait(c.seconds); break;
        case CommandKind::Video: h.setVideo(c.flag); break;
        case CommandKind::VideoClosed: h.videoClosed(c.flag); break;
        case CommandKind::Background: h.background(); break;
        case CommandKind::Foreground: h.foreground(); break;
        case CommandKind::Snapshot:
            // The one case that returns an error; it goes back as it is, and runScript puts the
            // script's name and line before it.
            if (engine::Result<void> written = h.snapshot(c.file); !written) return engine::fail(written.error());
            break;
        case CommandKind::State: out << host::toJson(h.state()) << std::endl; break;  // flushed per line
        case CommandKind::Quit: return Next::Stop;
    }
    return Next::Continue;
}

int runScript(SimHarness& harness, const std::vector<Command>& commands, std::ostream& out,
              std::ostream& err, std::string_view scriptName) {
    for (const Command& command : commands) {
        const engine::Result<Next> next = runCommand(harness, command, out);
        if (!next) {
            err << "gridz-sim: "
                << engine::printable(std::string(scriptName) + ':' + std::to_string(command.line) + ": " + next.error())
                << '\n';
            return kExitBadInput;
        }
        // A quit command and the end of the list leave the same way, through harness.quit() and
        // kExitOk; only the failure return above skips that call.
        if (*next == Next::Stop) break;
    }
    harness.quit();
    return kExitOk;
}

}  // namespace sim
