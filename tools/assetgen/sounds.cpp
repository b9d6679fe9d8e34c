#include "sounds.h"

#include <cmath>

namespace assetgen {
namespace {

constexpr float kPeakDb = -1.0f;

float note(int semitonesFromA4) { return 440.0f * std::pow(2.0f, semitonesFromA4 / 12.0f); }

}  // namespace

Samples makeClick() {
    Samples s;
    Noise noise(0x0b7u);
    addTone(s, {0, 0.07f, 1900, 1500, 0.8f, 0.001f, 70, {1, 0.25f}});
    addTone(s, {0, 0.05f, 3800, 0, 0.2f, 0.001f, 110, {1}});
    addNoise(s, noise, 0, 0.02f, 0.35f, 220, 6000);
    normalise(s, kPeakDb);
    return s;
}

Samples makeDrop() {
    Samples s;
    Noise noise(0x10u);
    addTone(s, {0, 0.26f, 150, 62, 1.0f, 0.002f, 16, {1, 0.3f, 0.1f}});
    addNoise(s, noise, 0, 0.09f, 0.5f, 45, 900);
    addTone(s, {0, 0.05f, 620, 380, 0.15f, 0.001f, 60, {1}});
    normalise(s, kPeakDb);
    return s;
}

Samples makeClear() {
    Samples s;
    Noise noise(0xe1eu);
    // A quick upward run of bell tones (C6 E6 G6 C7) with slightly inharmonic partials and a shimmer.
    const int steps[] = {3, 7, 10, 15};
    for (int k = 0; k < 4; ++k) {
        const float start = k * 0.055f;
        addTone(s, {start, 0.62f - start, note(steps[k] + 12), 0, 0.5f, 0.002f, 6.5f, {1, 0.0f, 0.0f, 0.22f, 0.0f, 0.08f}});
        addTone(s, {start, 0.3f, note(steps[k] + 12) * 2.76f, 0, 0.09f, 0.001f, 14, {1}});
    }
    addNoise(s, noise, 0, 0.4f, 0.06f, 9, 9000);
    normalise(s, kPeakDb);
    return s;
}

Samples makeNewScore() {
    Samples s;
    // C5 E5 G5 then a held C6 with a fifth, in a bright brass-like tone.
    const int steps[] = {3, 7, 10, 15};
    const std::vector<float> brass{1, 0.55f, 0.35f, 0.2f, 0.1f};
    for (int k = 0; k < 3; ++k)
        addTone(s, {k * 0.11f, 0.2f, note(steps[k]), 0, 0.55f, 0.006f, 7, brass});
    addTone(s, {0.33f, 0.55f, note(steps[3]), 0, 0.6f, 0.008f, 3.2f, brass});
    addTone(s, {0.33f, 0.55f, note(steps[3] + 7), 0, 0.25f, 0.008f, 3.6f, {1, 0.3f}});
    normalise(s, kPeakDb);
    return s;
}

Samples makeGameOver() {
    Samples s;
    // G4, E4, C4 and a low, slightly falling G3: a soft, sad close.
    const int steps[] = {-2, -5, -9, -14};
    for (int k = 0; k < 4; ++k) {
        const bool last = k == 3;
        addTone(s, {k * 0.17f, last ? 0.36f : 0.22f, note(steps[k]), last ? note(steps[k]) * 0.97f : 0.0f, 0.6f, 0.01f,
                    last ? 3.5f : 5.0f, {1, 0.0f, 0.11f, 0.0f, 0.04f}});
    }
    normalise(s, kPeakDb);
    return s;
}

}  // namespace assetgen
