// The simulator's script parser on arbitrary text: every line is a command or a clear error.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "sim/script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const engine::Result<sim::Script> result = sim::parseScript(text, "fuzz");
    if (!result) {
        if (!result.error().starts_with("fuzz:")) __builtin_trap();
        return 0;
    }
    for (const sim::Command& c : *result) {
        if (c.line < 1) __builtin_trap();
        if (c.kind == sim::CommandKind::Wait && !(c.seconds >= 0 && c.seconds <= sim::kMaxWaitSeconds)) __builtin_trap();
        if (c.kind == sim::CommandKind::Drag && (c.steps < 1 || c.steps > sim::kMaxDragSteps)) __builtin_trap();
    }
    return 0;
}
