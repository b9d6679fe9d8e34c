/*
 * Parses a clock reading from text and makes a stage answer with it. Both parsers share one limit
 * on the seconds and give nothing for bad input.
 */
#include "host/wall_clock.h"

#include <climits>

#include "engine/stage.h"
#include "host/text_numbers.h"

namespace host {
namespace {

// Seconds small enough that seconds * 10^6 + microseconds still fits in a long.
constexpr long long kMaxSeconds = LONG_MAX / 1000000;

std::optional<long> seconds(std::string_view text) {
    const auto s = parseWhole(text, 0, kMaxSeconds);
    if (!s) return std::nullopt;
    return static_cast<long>(*s);
}

}  // namespace

std::optional<WallClockReading> parseWallClock(std::string_view text) {
    const auto dot = text.find('.');
    if (dot == std::string_view::npos) return std::nullopt;
    const auto s = seconds(text.substr(0, dot));
    // The part after the dot is a count and not a decimal fraction: "5.5" is 5 seconds and 5
    // microseconds, the same as "5.000005".
    const auto micros = parseWhole(text.substr(dot + 1), 0, 999999);
    if (!s || !micros) return std::nullopt;
    return WallClockReading{*s, static_cast<long>(*micros)};
}

std::optional<WallClockReading> parseWallClockOrSeconds(std::string_view text) {
    // A dot commits the text to the full form, so "5." is refused instead of read as 5 seconds.
    if (text.find('.') != std::string_view::npos) return parseWallClock(text);
    const auto s = seconds(text);
    if (!s) return std::nullopt;
    return WallClockReading{*s, 0};
}

void pinWallClock(engine::Stage& stage, WallClockReading reading) {
    // The reading is captured by value, because the stage calls this after pinWallClock has
    // returned.
    stage.setWallClock([reading](long& s, long& us) {
        s = reading.seconds;
        us = reading.microseconds;
    });
}

}  // namespace host
