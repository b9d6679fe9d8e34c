/*
 * Writes a 44-byte header followed by the samples as 16-bit integers, all in memory. The sizes
 * come from the sample count, so the header is complete before any sample is written.
 */
#include "wav.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace assetgen {
namespace {

// Lowest byte first, as WAV requires: 44100 in 4 bytes is 44 AC 00 00.
void put(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

void tag(std::vector<std::uint8_t>& out, std::string_view four) {
    for (char c : four) out.push_back(static_cast<std::uint8_t>(c));
}

}  // namespace

std::vector<std::uint8_t> encodeWav(const Samples& samples) {
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    std::vector<std::uint8_t> out;
    out.reserve(44 + dataBytes);
    tag(out, "RIFF");
    // Counts all that follows this field: 4 + 24 + 8 header bytes, then the data.
    put(out, 36 + dataBytes, 4);
    tag(out, "WAVE");
    tag(out, "fmt ");
    put(out, 16, 4);
    put(out, 1, 2);  // PCM
    put(out, 1, 2);  // mono
    put(out, kSampleRate, 4);
    put(out, kSampleRate * 2, 4);
    put(out, 2, 2);
    put(out, 16, 2);
    tag(out, "data");
    put(out, dataBytes, 4);
    for (float v : samples) {
        // Clamping first keeps loud samples from wrapping round; -1 and 1 become -32767 and 32767.
        const long q = std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f);
        put(out, static_cast<std::uint32_t>(static_cast<std::int16_t>(q)), 2);
    }
    return out;
}

}  // namespace assetgen
