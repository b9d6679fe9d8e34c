/*
 * Scores how far two frames differ, as a root mean square from 0 to 1.
 */
#include <cmath>
#include <cstdint>

#include "engine/gl_backend.h"

namespace engine::gl {

double frameDifference(const Framebuffer& a, const Framebuffer& b) {
    if (a.width != b.width || a.height != b.height || a.pixels.size() != b.pixels.size()) return 1.0;
    if (a.pixels.empty()) return 0.0;
    double sum = 0;
    for (std::size_t i = 0; i < a.pixels.size(); ++i) {
        // The top byte is left out, so frames that differ only there score 0.
        for (int shift : {0, 8, 16}) {
            const double d = static_cast<double>((a.pixels[i] >> shift) & 255u) -
                             static_cast<double>((b.pixels[i] >> shift) & 255u);
            sum += d * d;
        }
    }
    // One pixel with one byte off by 255 gives sqrt(65025 / 3) / 255, about 0.58.
    return std::sqrt(sum / (static_cast<double>(a.pixels.size()) * 3.0)) / 255.0;
}

}  // namespace engine::gl
