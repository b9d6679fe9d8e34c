/*
 * Inverts a 2D affine transform through its determinant; a zero determinant gives the all-zero
 * transform, not a division by zero.
 */
#include "engine/geometry.h"

namespace engine {

Affine Affine::inverse() const {
    const float det = a * d - b * c;
    if (det == 0.0f) return {0, 0, 0, 0, 0, 0};
    const float inv = 1.0f / det;
    return {d * inv,
            -b * inv,
            -c * inv,
            a * inv,
            (c * ty - d * tx) * inv,
            (b * tx - a * ty) * inv};
}

}  // namespace engine
