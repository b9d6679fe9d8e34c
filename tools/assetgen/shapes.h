#pragma once
// Signed distance functions of the shapes the artwork is built from: negative inside, in pixels.
#include <functional>
#include <vector>

namespace assetgen {

struct Point {
    float x = 0, y = 0;
};

struct Box {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

// A shape: its distance function and a box that holds every inside point.
struct Shape {
    std::function<float(float, float)> sdf;
    Box bounds;
};

Shape roundedRect(Box box, float radius);
Shape circle(Point centre, float radius);
Shape ring(Point centre, float radius, float thickness);
Shape capsule(Point a, Point b, float radius);
// A convex or concave polygon given by its corners in order; `round` rounds it outwards.
Shape polygon(std::vector<Point> corners, float round = 0);
Shape unite(Shape a, Shape b);
Shape subtract(Shape a, Shape b);
Shape intersect(Shape a, Shape b);
// An arc of a ring from angle a0 to a1 (radians, counter-clockwise on screen, 0 pointing right).
Shape arc(Point centre, float radius, float thickness, float a0, float a1);

}  // namespace assetgen
