/*
 * Builds shapes as a signed distance function, negative inside and measured in pixels, paired with
 * a bounding rectangle. Primitives compute the distance themselves, while the combining functions
 * hold copies of their operands and wrap them, so a shape is a tree evaluated once per queried
 * point. The bounds must enclose the whole shape, because the painter skips pixels outside them.
 * Where distances are combined or approximated, the edge is what counts; values further away can
 * differ from the true distance.
 */
#include "tools/art_baker/shape.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace hexpop::art {
namespace {

Rect BoundsOf(const std::vector<Vec2>& pts) {
    // Starts inside out so that the first point sets all four sides. An empty list leaves it that
    // way.
    Rect r{std::numeric_limits<float>::max(), std::numeric_limits<float>::max(), std::numeric_limits<float>::lowest(),
           std::numeric_limits<float>::lowest()};
    for (const Vec2& p : pts) {
        r.x0 = std::min(r.x0, p.x);
        r.y0 = std::min(r.y0, p.y);
        r.x1 = std::max(r.x1, p.x);
        r.y1 = std::max(r.y1, p.y);
    }
    return r;
}

float SegmentDistance(Vec2 p, Vec2 a, Vec2 b) {
    const Vec2 pa = p - a, ba = b - a;
    const float dd = Dot(ba, ba);
    // Clamping keeps the nearest point on the segment; if both ends coincide, the distance is to
    // that point.
    const float h = dd > 0.0f ? Clamp01(Dot(pa, ba) / dd) : 0.0f;
    return Length(pa - ba * h);
}

// Needs at least one point. Squared distances are compared and the root is taken once at the end.
float PolygonSdf(const std::vector<Vec2>& v, Vec2 p) {
    float d = Dot(p - v[0], p - v[0]);
    float s = 1.0f;
    const size_t n = v.size();
    for (size_t i = 0, j = n - 1; i < n; j = i, ++i) {
        const Vec2 e = v[j] - v[i];
        const Vec2 w = p - v[i];
        const float ee = Dot(e, e);
        const Vec2 b = w - e * (ee > 0.0f ? Clamp01(Dot(w, e) / ee) : 0.0f);
        d = std::min(d, Dot(b, b));
        const bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
        // Flips the sign for each edge crossed by a horizontal ray from p. One comparison includes
        // equality and the other does not, so a corner shared by two edges counts once. Both
        // windings and concave outlines such as stars work.
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
    }
    return s * std::sqrt(d);
}

Rect RotatedBounds(const Rect& r, Vec2 pivot, float radians) {
    std::vector<Vec2> corners = {{r.x0, r.y0}, {r.x1, r.y0}, {r.x0, r.y1}, {r.x1, r.y1}};
    // The box around the turned corners still encloses the shape but may be looser than needed.
    for (Vec2& c : corners) c = pivot + Rotate(c - pivot, radians);
    return BoundsOf(corners);
}

}  // namespace

Shape Circle(Vec2 c, float radius) {
    return {[c, radius](Vec2 p) { return Length(p - c) - radius; }, Rect::Around(c, radius, radius)};
}

Shape Ellipse(Vec2 c, float rx, float ry) {
    // Scaled-circle bound, refined by the gradient length so the AA band stays ~1 px.
    return {[c, rx, ry](Vec2 p) {
                const Vec2 q = (p - c) / Vec2{rx, ry};
                const float k0 = Length(q);
                const float k1 = Length(q / Vec2{rx, ry});
                // At the centre the division below would be by zero, so the smaller radius stands
                // in for the depth.
                if (k1 <= 1e-6f) return -std::min(rx, ry);
                // For radii 40 and 10, a point 44 px out along x has k0 = 1.1 and k1 = 0.0275,
                // which gives 4 px.
                return k0 * (k0 - 1.0f) / k1;
            },
            Rect::Around(c, rx, ry)};
}

Shape RoundRect(Vec2 c, Vec2 half, float r) {
    // Limits the corner to the smaller half size; at that limit the ends become half circles.
    r = std::min({r, half.x, half.y});
    return {[c, half, r](Vec2 p) {
                // Measures to a box shrunk by r, then takes r off again. With half sizes 20 and
                // 10, r = 4 and a point 23 px to the right, q is (7, -6) and the result is 7 - 4 =
                // 3.
                const Vec2 q = Abs(p - c) - half + Vec2{r, r};
                return Length(Max(q, 0.0f)) + std::min(std::max(q.x, q.y), 0.0f) - r;
            },
            Rect::Around(c, half.x, half.y)};
}

Shape RectShape(float x0, float y0, float x1, float y1) {
    return RoundRect({(x0 + x1) * 0.5f, (y0 + y1) * 0.5f}, {(x1 - x0) * 0.5f, (y1 - y0) * 0.5f}, 0.0f);
}

Shape Polygon(std::vector<Vec2> pts) {
    // Taken before the points are moved into the function on the next line.
    const Rect b = BoundsOf(pts);
    return {[v = std::move(pts)](Vec2 p) { return PolygonSdf(v, p); }, b};
}

Shape Star(Vec2 c, int points, float outer, float inner, float rotation) {
    std::vector<Vec2> v;
    for (int i = 0; i < points * 2; ++i) {
        // Starts at the top and alternates outer and inner corners; five points give ten corners
        // 36 degrees apart.
        const float a = -kPi / 2.0f + rotation + static_cast<float>(i) * kPi / static_cast<float>(points);
        v.push_back(c + Polar(i % 2 == 0 ? outer : inner, a));
    }
    return Polygon(std::move(v));
}

Shape RegularPolygon(Vec2 c, int sides, float radius, float rotation) {
    std::vector<Vec2> v;
    for (int i = 0; i < sides; ++i) {
        v.push_back(
            c + Polar(radius, -kPi / 2.0f + rotation + 2.0f * kPi * static_cast<float>(i) / static_cast<float>(sides)));
    }
    return Polygon(std::move(v));
}

Shape Heart(Vec2 c, float width) {
    // Exact heart distance in a unit frame (tip at origin, y up, about 1.1 tall,
    // 1.2 wide), mapped to the requested width.
    const float s = width / 1.2f;
    // The tip lies half the heart's height below c, which centres it: width 60 gives s = 50 and a
    // tip 27.5 px down.
    const Vec2 origin = c + Vec2{0.0f, 0.55f * s};
    return {[origin, s](Vec2 pp) {
                Vec2 p = (pp - origin) / s;
                p.y = -p.y;
                p.x = std::fabs(p.x);
                auto dot2 = [](Vec2 v) { return Dot(v, v); };
                float d;
                // Beyond this diagonal the round lobe is nearest. Otherwise it is the notch at (0,
                // 1) or the straight side along x = y, and the sign tells which side of that line
                // the point is on.
                if (p.y + p.x > 1.0f) {
                    d = std::sqrt(dot2(p - Vec2{0.25f, 0.75f})) - std::sqrt(2.0f) / 4.0f;
                } else {
                    const float m = 0.5f * std::max(p.x + p.y, 0.0f);
                    d = std::sqrt(std::min(dot2(p - Vec2{0.0f, 1.0f}), dot2(p - Vec2{m, m}))) *
                        (p.x - p.y > 0.0f ? 1.0f : -1.0f);
                }
                return d * s;
            },
            Rect::Around(c, width * 0.55f, width * 0.6f)};
}

Shape Capsule(Vec2 a, Vec2 b, float radius) {
    Rect r = BoundsOf({a, b}).Grown(radius);
    return {[a, b, radius](Vec2 p) { return SegmentDistance(p, a, b) - radius; }, r};
}

Shape Polyline(std::vector<Vec2> pts, float radius) {
    const Rect r = BoundsOf(pts).Grown(radius);
    return {[v = std::move(pts), radius](Vec2 p) {
                float d = std::numeric_limits<float>::max();
                // Every segment is tested for each queried point, so cost grows with the point
                // count. Fewer than two points leave the huge start value and nothing is drawn.
                for (size_t i = 1; i < v.size(); ++i) d = std::min(d, SegmentDistance(p, v[i - 1], v[i]));
                return d - radius;
            },
            r};
}

Shape Ring(Vec2 c, float radius, float thickness) {
    const float h = thickness * 0.5f;
    return {[c, radius, h](Vec2 p) { return std::fabs(Length(p - c) - radius) - h; },
            Rect::Around(c, radius + h, radius + h)};
}

Shape Arc(Vec2 c, float radius, float thickness, float from, float to) {
    const float h = thickness * 0.5f;
    const Vec2 ea = c + Polar(radius, from), eb = c + Polar(radius, to);
    return {[=](Vec2 p) {
                const Vec2 d = p - c;
                float a = std::atan2(d.y, d.x);
                float span = to - from;
                // Brings the angle past `from` into 0 to a full turn, so arcs may cross the jump
                // of atan2. From 170 to 190 degrees, a point at -175 gives -345, then 15, which is
                // within the span of 20.
                float rel = std::fmod(a - from, 2.0f * kPi);
                if (rel < 0) rel += 2.0f * kPi;
                if (rel <= span) return std::fabs(Length(d) - radius) - h;
                // Beyond the span the nearest end point counts, which rounds the ends.
                return std::min(Length(p - ea), Length(p - eb)) - h;
            },
            Rect::Around(c, radius + h, radius + h)};
}

Shape Triangle(Vec2 a, Vec2 b, Vec2 c) { return Polygon({a, b, c}); }

Shape Union(const Shape& a, const Shape& b) {
    return {[a, b](Vec2 p) { return std::min(a(p), b(p)); }, a.bounds.United(b.bounds)};
}

Shape Union(std::vector<Shape> shapes) {
    Rect r = shapes.empty() ? Rect{} : shapes[0].bounds;
    for (const Shape& s : shapes) r = r.United(s.bounds);
    return {[v = std::move(shapes)](Vec2 p) {
                float d = std::numeric_limits<float>::max();
                for (const Shape& s : v) d = std::min(d, s(p));
                return d;
            },
            r};
}

Shape SmoothUnion(const Shape& a, const Shape& b, float k) {
    return {[a, b, k](Vec2 p) {
                const float d1 = a(p), d2 = b(p);
                // h is 1 where `a` is nearer by k or more and 0 where `b` is, which gives a plain
                // union there. In between the edge swells, by k / 4 at most where both distances
                // are equal, hence the growth of the bounds. k must not be zero.
                const float h = Clamp01(0.5f + 0.5f * (d2 - d1) / k);
                return Mix(d2, d1, h) - k * h * (1.0f - h);
            },
            a.bounds.United(b.bounds).Grown(k * 0.25f)};
}

Shape Intersect(const Shape& a, const Shape& b) {
    return {[a, b](Vec2 p) { return std::max(a(p), b(p)); }, a.bounds.Intersected(b.bounds)};
}

Shape Subtract(const Shape& a, const Shape& b) {
    // Cutting can only remove area, so the bounds of `a` still hold.
    return {[a, b](Vec2 p) { return std::max(a(p), -b(p)); }, a.bounds};
}

Shape Offset(const Shape& s, float by) {
    // A negative `by` shrinks the shape; the bounds are then left as they are.
    return {[s, by](Vec2 p) { return s(p) - by; }, s.bounds.Grown(std::max(0.0f, by))};
}

Shape Outline(const Shape& s, float width) {
    const float h = width * 0.5f;
    // The line is centred on the edge, half of it inside and half outside.
    return {[s, h](Vec2 p) { return std::fabs(s(p)) - h; }, s.bounds.Grown(h)};
}

Shape Translate(const Shape& s, Vec2 by) {
    return {[s, by](Vec2 p) { return s(p - by); }, s.bounds.Shifted(by)};
}

Shape RotateAround(const Shape& s, Vec2 pivot, float radians) {
    // The query point is turned back by the opposite angle, which has the same effect as turning
    // the shape.
    return {[s, pivot, radians](Vec2 p) { return s(pivot + Rotate(p - pivot, -radians)); },
            RotatedBounds(s.bounds, pivot, radians)};
}

Shape Scale(const Shape& s, Vec2 pivot, float f) {
    const Rect b{pivot.x + (s.bounds.x0 - pivot.x) * f, pivot.y + (s.bounds.y0 - pivot.y) * f,
                 pivot.x + (s.bounds.x1 - pivot.x) * f, pivot.y + (s.bounds.y1 - pivot.y) * f};
    // Multiplying by f returns the distance to pixels, so the soft edge stays one pixel wide at
    // any scale. f must be positive, or the bounds turn inside out.
    return {[s, pivot, f](Vec2 p) { return s(pivot + (p - pivot) / f) * f; }, b};
}

}  // namespace hexpop::art
