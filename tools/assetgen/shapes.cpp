/*
 * Builds shapes as closures that give the signed distance from a point to the outline, each paired
 * with a bounding box. Basic shapes compute their own distance; unite, subtract and intersect wrap
 * two existing shapes and combine their values with min, max and a sign change. The closures hold
 * copies of what they need, so a shape stays valid after its inputs are gone.
 */
#include "shapes.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace assetgen {
namespace {

float length(float x, float y) { return std::sqrt(x * x + y * y); }

Box grow(Box b, float d) { return {b.x0 - d, b.y0 - d, b.x1 + d, b.y1 + d}; }

Box join(Box a, Box b) {
    return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

float segmentDistance(Point p, Point a, Point b) {
    const float bx = b.x - a.x, by = b.y - a.y;
    const float px = p.x - a.x, py = p.y - a.y;
    const float len2 = bx * bx + by * by;
    const float t = len2 > 0 ? std::clamp((px * bx + py * by) / len2, 0.0f, 1.0f) : 0.0f;
    return length(px - bx * t, py - by * t);
}

}  // namespace

Shape roundedRect(Box box, float radius) {
    const float cx = (box.x0 + box.x1) * 0.5f, cy = (box.y0 + box.y1) * 0.5f;
    // The half sizes are those of an inner box shrunk by the radius; subtracting the radius later
    // brings the edge back to `box`.
    const float hx = (box.x1 - box.x0) * 0.5f - radius, hy = (box.y1 - box.y0) * 0.5f - radius;
    auto sdf = [=](float x, float y) {
        const float qx = std::abs(x - cx) - hx, qy = std::abs(y - cy) - hy;
        // The first term counts outside the inner box, the second inside it. For a box 0 to 100
        // square with radius 10, point (95, 50) has qx 5 and qy -40, so the result is 5 + 0 - 10 =
        // -5.
        return length(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - radius;
    };
    return {sdf, box};
}

Shape circle(Point c, float radius) {
    return {[=](float x, float y) { return length(x - c.x, y - c.y) - radius; },
            {c.x - radius, c.y - radius, c.x + radius, c.y + radius}};
}

Shape ring(Point c, float radius, float thickness) {
    const float half = thickness * 0.5f;
    // Radius 20 and thickness 6 cover distances 17 to 23 from the centre.
    return {[=](float x, float y) { return std::abs(length(x - c.x, y - c.y) - radius) - half; },
            grow({c.x - radius, c.y - radius, c.x + radius, c.y + radius}, half)};
}

Shape capsule(Point a, Point b, float radius) {
    Box box{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
    return {[=](float x, float y) { return segmentDistance({x, y}, a, b) - radius; }, grow(box, radius)};
}

Shape polygon(std::vector<Point> corners, float round) {
    // Needs at least one corner. The box must be finished before `corners` is moved into the
    // closure.
    Box box{corners[0].x, corners[0].y, corners[0].x, corners[0].y};
    for (const Point& p : corners) box = join(box, {p.x, p.y, p.x, p.y});
    auto sdf = [corners = std::move(corners), round](float x, float y) {
        float d = 1e9f;
        bool inside = false;
        for (std::size_t i = 0, j = corners.size() - 1; i < corners.size(); j = i++) {
            const Point a = corners[i], b = corners[j];
            d = std::min(d, segmentDistance({x, y}, a, b));
            // Even-odd test: each edge crossed by a ray towards +x flips `inside`, so winding
            // direction does not matter. The first condition also rules out a horizontal edge, and
            // with it a division by zero.
            if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) inside = !inside;
        }
        return (inside ? -d : d) - round;
    };
    return {sdf, grow(box, round)};
}

Shape unite(Shape a, Shape b) {
    return {[a, b](float x, float y) { return std::min(a.sdf(x, y), b.sdf(x, y)); }, join(a.bounds, b.bounds)};
}

Shape subtract(Shape a, Shape b) {
    // Nothing outside `a` can survive, so its box still holds the result. The sign is exact, but
    // the value can be less than the true distance.
    return {[a, b](float x, float y) { return std::max(a.sdf(x, y), -b.sdf(x, y)); }, a.bounds};
}

Shape intersect(Shape a, Shape b) {
    // The box of `a` is enough, though not the tightest when `b` is smaller.
    return {[a, b](float x, float y) { return std::max(a.sdf(x, y), b.sdf(x, y)); }, a.bounds};
}

Shape arc(Point c, float radius, float thickness, float a0, float a1) {
    const float half = thickness * 0.5f;
    const Point e0{c.x + radius * std::cos(a0), c.y - radius * std::sin(a0)};
    const Point e1{c.x + radius * std::cos(a1), c.y - radius * std::sin(a1)};
    auto sdf = [=](float x, float y) {
        // Angle measured counter-clockwise with y pointing down on the canvas.
        float ang = std::atan2(-(y - c.y), x - c.x);
        const float twoPi = 2 * std::numbers::pi_v<float>;
        // fmod keeps the sign of its input, so two turns are added first. From 300 to 420 degrees,
        // a point at 10 gives 430, then 70, which is within the sweep of 120.
        float rel = std::fmod(ang - a0 + 2 * twoPi, twoPi);
        if (rel <= a1 - a0) return std::abs(length(x - c.x, y - c.y) - radius) - half;
        // Beyond the sweep the nearer end point counts, which gives the arc round caps.
        return std::min(length(x - e0.x, y - e0.y), length(x - e1.x, y - e1.y)) - half;
    };
    return {sdf, grow({c.x - radius, c.y - radius, c.x + radius, c.y + radius}, half)};
}

}  // namespace assetgen
