#pragma once

#include <functional>
#include <vector>

#include "tools/art_baker/geom.hpp"

// Signed-distance shapes: `sdf(p)` is negative inside, in pixels (exact or a
// close bound; only the band of about one pixel around zero drives
// anti-aliasing, wider bands drive soft shadows and glows). `bounds` encloses
// the inside; painters grow it by their blur radius.
namespace hexpop::art {

struct Shape {
    std::function<float(Vec2)> sdf;
    Rect bounds;

    float operator()(Vec2 p) const { return sdf(p); }
};

Shape Circle(Vec2 center, float radius);
Shape Ellipse(Vec2 center, float rx, float ry);
Shape RoundRect(Vec2 center, Vec2 half_size, float corner_radius);
Shape RectShape(float x0, float y0, float x1, float y1);
Shape Polygon(std::vector<Vec2> points);
// A star of `points` tips between inner and outer radius, first tip straight up.
Shape Star(Vec2 center, int points, float outer, float inner, float rotation = 0.0f);
Shape RegularPolygon(Vec2 center, int sides, float radius, float rotation = 0.0f);
// Heart whose bounding box is about width × width, centred at `center`.
Shape Heart(Vec2 center, float width);
Shape Capsule(Vec2 a, Vec2 b, float radius);
// Stroke centred on a polyline.
Shape Polyline(std::vector<Vec2> points, float radius);
Shape Ring(Vec2 center, float radius, float thickness);
// Ring sector between two angles (radians, clockwise from +x).
Shape Arc(Vec2 center, float radius, float thickness, float from, float to);
Shape Triangle(Vec2 a, Vec2 b, Vec2 c);

Shape Union(const Shape& a, const Shape& b);
Shape Union(std::vector<Shape> shapes);
// Smooth union blending over `k` pixels, for organic joints (cat heads, clouds).
Shape SmoothUnion(const Shape& a, const Shape& b, float k);
Shape Intersect(const Shape& a, const Shape& b);
Shape Subtract(const Shape& a, const Shape& b);
// Grows (positive) or shrinks the shape; growing rounds corners.
Shape Offset(const Shape& s, float by);
// Hollow band of the given width centred on the outline.
Shape Outline(const Shape& s, float width);
Shape Translate(const Shape& s, Vec2 by);
Shape RotateAround(const Shape& s, Vec2 pivot, float radians);
Shape Scale(const Shape& s, Vec2 pivot, float factor);

}  // namespace hexpop::art
