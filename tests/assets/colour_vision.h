/*
 * Measures how far apart two colours look, to normal sight or to a simulated deficiency. A colour
 * enters as linear RGB, so gamma-coded values must pass through srgbToLinear first. seenDifference
 * then simulates the vision type on both colours, converts each to Lab and hands the pair to
 * ciede2000. That order matters, since the matrices are meant for linear light and not for Lab.
 * The functions keep no state between calls.
 */
#pragma once
// Colour difference as people see it: CIEDE2000 between CIELAB colours (D65 white), and the three
// full colour-vision deficiencies simulated with the Machado, Oliveira and Fernandes (2009)
// matrices at severity 1.0, applied to linear RGB.
#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace assettest {

// Linear-light RGB, each channel 0..1.
struct LinearRgb {
    double r = 0, g = 0, b = 0;
};

// l runs from 0 for black to about 100 for white; a and b are signed and both near 0 for greys.
struct Lab {
    double l = 0, a = 0, b = 0;
};

enum class Vision { Normal, Protanopia, Deuteranopia, Tritanopia };

// Callers loop over this list, so a new vision type has to be added here as well as to visionName
// and simulate.
inline constexpr std::array<Vision, 4> kVisions{Vision::Normal, Vision::Protanopia, Vision::Deuteranopia,
                                                Vision::Tritanopia};

inline const char* visionName(Vision v) {
    switch (v) {
        case Vision::Normal: return "normal vision";
        case Vision::Protanopia: return "protanopia";
        case Vision::Deuteranopia: return "deuteranopia";
        case Vision::Tritanopia: return "tritanopia";
    }
    // Reached for a value outside the enumerators; with no default label in the switch, compilers
    // can warn about a forgotten one.
    return "?";
}

// Undoes the sRGB curve: 0.5 becomes about 0.214. The straight piece serves the darkest values, up
// to 0.04045.
inline double srgbToLinear(double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); }

inline LinearRgb simulate(LinearRgb c, Vision v) {
    using Matrix = std::array<std::array<double, 3>, 3>;
    static constexpr Matrix kProtan{{{0.152286, 1.052583, -0.204868},
                                     {0.114503, 0.786281, 0.099216},
                                     {-0.003882, -0.048116, 1.051998}}};
    static constexpr Matrix kDeutan{{{0.367322, 0.860646, -0.227968},
                                     {0.280085, 0.672501, 0.047413},
                                     {-0.011820, 0.042940, 0.968881}}};
    static constexpr Matrix kTritan{{{1.255528, -0.076749, -0.178779},
                                     {-0.078411, 0.930809, 0.147602},
                                     {0.004733, 0.691367, 0.303900}}};
    if (v == Vision::Normal) return c;
    // The last branch takes whatever is left, so a type added to Vision without a matrix would be
    // treated as tritanopia.
    const Matrix& m = v == Vision::Protanopia ? kProtan : v == Vision::Deuteranopia ? kDeutan : kTritan;
    // The rows sum to about 1, which keeps greys grey, but saturated colours can leave the range:
    // pure red with kProtan gives -0.0039 in the last row, clamped to 0.
    auto row = [&](int i) { return std::clamp(m[i][0] * c.r + m[i][1] * c.g + m[i][2] * c.b, 0.0, 1.0); };
    return {row(0), row(1), row(2)};
}

inline Lab toLab(LinearRgb c) {
    // x and z are divided by the D65 white point, so that white gives about 1 on each axis and
    // ends at l 100 with a and b near 0.
    const double x = (0.4124564 * c.r + 0.3575761 * c.g + 0.1804375 * c.b) / 0.95047;
    const double y = 0.2126729 * c.r + 0.7151522 * c.g + 0.0721750 * c.b;
    const double z = (0.0193339 * c.r + 0.1191920 * c.g + 0.9503041 * c.b) / 1.08883;
    // Both pieces meet at t = 216/24389 with the value 6/29. For black, f(0) is 16/116, which
    // makes l exactly 0 up to rounding.
    auto f = [](double t) { return t > 216.0 / 24389 ? std::cbrt(t) : (24389.0 / 27 * t + 16) / 116; };
    return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

// CIEDE2000 with kL = kC = kH = 1 (Sharma, Wu and Dalal's formulation).
inline double ciede2000(Lab p, Lab q) {
    constexpr double kPi = std::numbers::pi;
    auto rad = [](double deg) { return deg * kPi / 180; };
    // Hue in degrees from 0 to 360: b = -1, a = 0 gives -90 and so 270. A grey has no hue and gets
    // 0.
    auto hueOf = [&](double b, double a) {
        if (a == 0 && b == 0) return 0.0;
        const double h = std::atan2(b, a) * 180 / kPi;
        return h < 0 ? h + 360 : h;
    };
    const double pow25 = std::pow(25.0, 7);
    const double cBar = (std::hypot(p.a, p.b) + std::hypot(q.a, q.b)) / 2;
    // Stretches a for dull colours: g is 0.5 at zero chroma and falls towards 0 as chroma grows.
    const double g = 0.5 * (1 - std::sqrt(std::pow(cBar, 7) / (std::pow(cBar, 7) + pow25)));
    const double a1 = (1 + g) * p.a, a2 = (1 + g) * q.a;
    const double c1 = std::hypot(a1, p.b), c2 = std::hypot(a2, q.b);
    const double h1 = hueOf(p.b, a1), h2 = hueOf(q.b, a2);
    double dh = 0;
    // Takes the short way round the circle: hues 350 and 10 differ by -340, which becomes 20. With
    // a grey on either side the hue difference stays 0.
    if (c1 * c2 != 0) dh = h2 - h1 > 180 ? h2 - h1 - 360 : h2 - h1 < -180 ? h2 - h1 + 360 : h2 - h1;
    const double dL = q.l - p.l, dC = c2 - c1, dH = 2 * std::sqrt(c1 * c2) * std::sin(rad(dh / 2));
    const double lMean = (p.l + q.l) / 2, cMean = (c1 + c2) / 2;
    double hMean = h1 + h2;
    // The mean must lie on the same short arc: 350 and 10 give 0, not 180. If one colour is grey,
    // its hue is 0 and the plain sum is the other colour's hue.
    if (c1 * c2 != 0) hMean = std::abs(h1 - h2) <= 180 ? (h1 + h2) / 2 : h1 + h2 < 360 ? (h1 + h2 + 360) / 2 : (h1 + h2 - 360) / 2;
    const double t = 1 - 0.17 * std::cos(rad(hMean - 30)) + 0.24 * std::cos(rad(2 * hMean)) +
                     0.32 * std::cos(rad(3 * hMean + 6)) - 0.20 * std::cos(rad(4 * hMean - 63));
    const double dTheta = 30 * std::exp(-std::pow((hMean - 275) / 25, 2));
    const double rc = 2 * std::sqrt(std::pow(cMean, 7) / (std::pow(cMean, 7) + pow25));
    const double sl = 1 + 0.015 * std::pow(lMean - 50, 2) / std::sqrt(20 + std::pow(lMean - 50, 2));
    const double sc = 1 + 0.045 * cMean, sh = 1 + 0.015 * cMean * t;
    const double rt = -std::sin(rad(2 * dTheta)) * rc;
    // The rt term couples chroma and hue around hue 275. As rt is not positive, it lowers the
    // result when dC and dH have the same sign.
    return std::sqrt(std::pow(dL / sl, 2) + std::pow(dC / sc, 2) + std::pow(dH / sh, 2) + rt * (dC / sc) * (dH / sh));
}

// The difference between two colours as seen with a vision type.
inline double seenDifference(LinearRgb p, LinearRgb q, Vision v) {
    return ciede2000(toLab(simulate(p, v)), toLab(simulate(q, v)));
}

}  // namespace assettest
