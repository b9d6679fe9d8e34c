/*
 * Checks an affine inverse on one point and on a singular matrix.
 */
#include <gtest/gtest.h>

#include "engine/geometry.h"

namespace engine {
namespace {

TEST(Geometry, InverseUndoesTransformAndSingularMapsToOrigin) {
    const Affine t = Affine::translation(10, -4) * Affine::scaling(2, 0.5f);
    const Vec2 p = t.inverse().apply(t.apply({3, 7}));
    EXPECT_FLOAT_EQ(p.x, 3);
    EXPECT_FLOAT_EQ(p.y, 7);
    // Scaling x by 0 cannot be undone.
    EXPECT_EQ(Affine::scaling(0, 1).inverse().apply({5, 5}), Vec2(0, 0));
}

}  // namespace
}  // namespace engine
