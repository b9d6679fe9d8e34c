/*
 * Mixes sounds by adding into a shared sample buffer: tones and noise each lengthen it if needed
 * and add on top of what is there, so they can overlap. Normalising comes last, because the sums
 * are not limited on the way and only then is the peak known. A noise source carries its state
 * from call to call, so the order of calls affects the samples.
 */
#include "synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace assetgen {
namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;

// Only ever grows the buffer; new samples are silent.
void ensure(Samples& out, float end) {
    const auto n = static_cast<std::size_t>(std::ceil(end * kSampleRate));
    if (out.size() < n) out.resize(n, 0.0f);
}

}  // namespace

// The top 24 bits fit a float exactly; dividing by 2^23 gives 0 up to 2, then 1 is taken off. A
// state of zero would stay zero, which the constructor prevents.
float Noise::next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<float>(state_ >> 8) / static_cast<float>(1u << 23) - 1.0f;
}

void addTone(Samples& out, const Tone& t) {
    ensure(out, t.start + t.length);
    const auto first = static_cast<std::size_t>(t.start * kSampleRate);
    const auto count = static_cast<std::size_t>(t.length * kSampleRate);
    double phase = 0;
    for (std::size_t n = 0; n < count && first + n < out.size(); ++n) {
        const double time = static_cast<double>(n) / kSampleRate;
        const double progress = time / t.length;
        // Glides by equal ratios, as pitch is heard: from 150 to 62 Hz the halfway point is about
        // 96 Hz, not 106.
        const double freq = t.freqEnd > 0 ? t.freq * std::pow(t.freqEnd / t.freq, progress) : t.freq;
        // Summing the phase step by step keeps the wave continuous while the frequency changes.
        phase += kTwoPi * freq / kSampleRate;
        double v = 0;
        for (std::size_t h = 0; h < t.harmonics.size(); ++h) v += t.harmonics[h] * std::sin(phase * (h + 1));
        const double attack = std::min(1.0, time / t.attack);
        const double release = std::min(1.0, (t.length - time) / 0.01);  // no click at the end
        out[first + n] += static_cast<float>(v * t.gain * attack * release * std::exp(-t.decay * time));
    }
}

void addNoise(Samples& out, Noise& noise, float start, float length, float gain, float decay, float cutoff) {
    ensure(out, start + length);
    const auto first = static_cast<std::size_t>(start * kSampleRate);
    const auto count = static_cast<std::size_t>(length * kSampleRate);
    // Share of the gap to the new noise value closed per sample: about 0.12 for a 900 Hz cutoff.
    const double alpha = 1 - std::exp(-kTwoPi * cutoff / kSampleRate);
    double low = 0;
    for (std::size_t n = 0; n < count && first + n < out.size(); ++n) {
        const double time = static_cast<double>(n) / kSampleRate;
        low += alpha * (noise.next() - low);
        // Ramps down over the last 10 ms, as for tones.
        const double release = std::min(1.0, (length - time) / 0.01);
        out[first + n] += static_cast<float>(low * gain * release * std::exp(-decay * time));
    }
}

void normalise(Samples& s, float peakDb) {
    float peak = 0;
    for (float v : s) peak = std::max(peak, std::abs(v));
    // Silence has no peak to scale by and would divide by zero.
    if (peak <= 0) return;
    const float scale = std::pow(10.0f, peakDb / 20.0f) / peak;
    // 220 samples, about 5 ms, or the whole sound if it is shorter.
    const std::size_t fade = std::min<std::size_t>(s.size(), kSampleRate / 200);
    for (std::size_t n = 0; n < s.size(); ++n) {
        const std::size_t left = s.size() - n;
        s[n] *= scale * (left < fade ? static_cast<float>(left) / fade : 1.0f);
    }
}

float seconds(const Samples& samples) { return static_cast<float>(samples.size()) / kSampleRate; }

}  // namespace assetgen
