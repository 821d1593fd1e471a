/*
 * Value types and small pure helpers for placing shapes: vector arithmetic, polar and rotation
 * helpers, interpolation, and a box that can be grown, shifted and combined. Apart from the += of
 * Vec2, results come back as new values and the operands stay untouched. Angles are radians
 * measured from the +x axis, so with y downward pi/2 points down and 1.5 pi points up.
 */
#pragma once

#include <algorithm>
#include <cmath>

// Plain 2D vector and rectangle types of the art baker. Coordinates are
// pixels of the sprite being drawn, y growing downward, pixel centres at +0.5.
namespace hexpop::art {

inline constexpr float kPi = 3.14159265358979f;

struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    // Works per component: (2, 3) * (4, 5) is (8, 15). Dot gives the scalar product.
    constexpr Vec2 operator*(Vec2 o) const { return {x * o.x, y * o.y}; }
    constexpr Vec2 operator/(Vec2 o) const { return {x / o.x, y / o.y}; }
    Vec2& operator+=(Vec2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
};

constexpr Vec2 operator*(float s, Vec2 v) { return {v.x * s, v.y * s}; }
inline float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
inline float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }
inline float Length(Vec2 a) { return std::sqrt(Dot(a, a)); }
// A zero vector comes back as zero instead of NaN, so the result is not guaranteed to have length
// 1.
inline Vec2 Normalize(Vec2 a) {
    const float l = Length(a);
    return l > 0.0f ? a / l : Vec2{};
}
inline Vec2 Abs(Vec2 a) { return {std::fabs(a.x), std::fabs(a.y)}; }
inline Vec2 Max(Vec2 a, float m) { return {std::max(a.x, m), std::max(a.y, m)}; }
// Rotates by `radians`; positive turns clockwise on screen (y down).
inline Vec2 Rotate(Vec2 a, float radians) {
    const float c = std::cos(radians), s = std::sin(radians);
    return {a.x * c - a.y * s, a.x * s + a.y * c};
}
inline Vec2 Polar(float radius, float radians) { return {radius * std::cos(radians), radius * std::sin(radians)}; }
inline Vec2 Lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }

inline float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
inline float Smoothstep(float e0, float e1, float v) {
    const float t = Clamp01((v - e0) / (e1 - e0));
    return t * t * (3.0f - 2.0f * t);
}
inline float Mix(float a, float b, float t) { return a + (b - a) * t; }

struct Rect {
    float x0 = 0.0f, y0 = 0.0f, x1 = 0.0f, y1 = 0.0f;

    static Rect Around(Vec2 c, float rx, float ry) { return {c.x - rx, c.y - ry, c.x + rx, c.y + ry}; }
    Rect Grown(float by) const { return {x0 - by, y0 - by, x1 + by, y1 + by}; }
    Rect Shifted(Vec2 d) const { return {x0 + d.x, y0 + d.y, x1 + d.x, y1 + d.y}; }
    // A default Rect is not neutral here: it is the point (0, 0), so uniting with it pulls the
    // origin into the result.
    Rect United(const Rect& o) const {
        return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
    }
    // Disjoint inputs give an inverted box, with x1 below x0 or y1 below y0. Check Empty before
    // using its size.
    Rect Intersected(const Rect& o) const {
        return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
    }
    Vec2 Center() const { return {(x0 + x1) * 0.5f, (y0 + y1) * 0.5f}; }
    bool Empty() const { return x1 <= x0 || y1 <= y0; }
};

}  // namespace hexpop::art
