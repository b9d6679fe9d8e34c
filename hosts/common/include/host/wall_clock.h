#pragma once
// A pinned reading of the wall clock that start-up seeds the random numbers from, so that a run
// deals the same pieces every time.
#include <optional>
#include <string_view>

namespace engine {
class Stage;
}

namespace host {

struct WallClockReading {
    long seconds = 0;
    long microseconds = 0;
    bool operator==(const WallClockReading&) const = default;
};

// "S.U": S seconds, then U microseconds (0 to 999999).
std::optional<WallClockReading> parseWallClock(std::string_view text);
// "S.U", or "S" alone for S seconds and no microseconds.
std::optional<WallClockReading> parseWallClockOrSeconds(std::string_view text);

// The stage's wall clock answers `reading` from now on.
void pinWallClock(engine::Stage& stage, WallClockReading reading);

}  // namespace host
