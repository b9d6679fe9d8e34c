#pragma once
// Sound synthesis: mono float samples at 44.1 kHz built from tones, noise and envelopes.
#include <cstdint>
#include <vector>

namespace assetgen {

inline constexpr int kSampleRate = 44100;

using Samples = std::vector<float>;

// A fixed-seed noise source (xorshift), so every run makes the same samples.
class Noise {
public:
    explicit Noise(std::uint32_t seed) : state_(seed ? seed : 1) {}
    float next();  // uniform in [-1, 1)

private:
    std::uint32_t state_;
};

struct Tone {
    float start = 0;      // seconds
    float length = 0.2f;  // seconds until the decay reaches silence
    float freq = 440;     // Hz at the start
    float freqEnd = 0;    // Hz at the end (0: steady)
    float gain = 1;
    float attack = 0.004f;
    float decay = 8;      // exponential decay rate per second
    std::vector<float> harmonics{1};  // relative amplitudes of partials 1, 2, 3, ...
};

// Adds a tone into `out` (growing it as needed).
void addTone(Samples& out, const Tone& tone);
// Adds decaying noise, low-passed by a one-pole filter of the given cutoff.
void addNoise(Samples& out, Noise& noise, float start, float length, float gain, float decay, float cutoff);
// Scales so the peak is at `peakDb` dBFS (e.g. -1) and fades the last few milliseconds to silence.
void normalise(Samples& samples, float peakDb);
float seconds(const Samples& samples);

}  // namespace assetgen
