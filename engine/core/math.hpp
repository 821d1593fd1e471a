/*
 * Does vector, colour and scalar arithmetic on plain values, with no shared state and no required
 * call order. Binary operators and the named helpers return new values, while the compound
 * assignments change their left operand and return it, so they chain. A Vec2 turns into a Vec3
 * implicitly, but going back must be spelled out because it loses z. Equality is exact throughout;
 * Approximately is the scalar test with a tolerance.
 */
#pragma once
// Small value types shared by every module: vectors in world units, colours in
// 0..1 floats, and the helpers the game's rules ask of them.
#include <cmath>
#include <cstdint>
#include <string_view>

namespace engine {

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDeg2Rad = kPi / 180.0f;
inline constexpr float kRad2Deg = 180.0f / kPi;

struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vec2& operator+=(Vec2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    constexpr Vec2& operator-=(Vec2 o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    constexpr Vec2& operator*=(float s) {
        x *= s;
        y *= s;
        return *this;
    }
    // Compares components exactly, so results that differ only by rounding are unequal, and a
    // vector holding NaN is not equal to itself.
    constexpr bool operator==(const Vec2&) const = default;
    // Axis 0 is x, any other axis y.
    constexpr float& operator[](int axis) { return axis == 0 ? x : y; }
    constexpr float operator[](int axis) const { return axis == 0 ? x : y; }
    float Length() const { return std::sqrt(x * x + y * y); }
    // Skips the square root, so compare it with a squared distance: for a reach of 5, test against
    // 25.
    constexpr float SqrLength() const { return x * x + y * y; }
    // (3, 4) has length 5 and gives (0.6, 0.8). A length of 1e-9 or less gives the zero vector
    // instead of a division by almost nothing, so callers cannot count on a unit result.
    Vec2 Normalized() const {
        float l = Length();
        return l > 1e-9f ? Vec2{x / l, y / l} : Vec2{};
    }
    static constexpr float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vec2 a, Vec2 b) { return (a - b).Length(); }
    // Expects a unit normal, since its length enters twice. With dir (1, -1) and normal (0, 1) the
    // dot is -1, so (0, -2) is subtracted and the result is (1, 1); a normal of (0, 2) would give
    // (1, 7).
    static Vec2 Reflect(Vec2 dir, Vec2 normal) { return dir - normal * (2.0f * Dot(dir, normal)); }
    // t is not clamped: 0 gives a, and values outside 0..1 extrapolate past the endpoints.
    static constexpr Vec2 Lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }
};
constexpr Vec2 operator*(float s, Vec2 v) { return v * s; }

struct Vec3 {
    float x = 0, y = 0, z = 0;
    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    // With z_ left at 0, adding a Vec2 to a Vec3 moves x and y and keeps z.
    constexpr Vec3(Vec2 v, float z_ = 0)
        : x(v.x), y(v.y), z(z_) {}  // NOLINT: implicit like the engine the game was written for
    constexpr explicit operator Vec2() const { return {x, y}; }
    constexpr Vec2 xy() const { return {x, y}; }
    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr Vec3& operator+=(Vec3 o) {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    constexpr Vec3& operator-=(Vec3 o) {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        return *this;
    }
    constexpr Vec3& operator*=(float s) {
        x *= s;
        y *= s;
        z *= s;
        return *this;
    }
    constexpr bool operator==(const Vec3&) const = default;
    float Length() const { return std::sqrt(x * x + y * y + z * z); }
    Vec3 Normalized() const {
        float l = Length();
        return l > 1e-9f ? Vec3{x / l, y / l, z / l} : Vec3{};
    }
    static float Distance(Vec3 a, Vec3 b) { return (a - b).Length(); }
    static constexpr Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
    static constexpr Vec3 Scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
};
constexpr Vec3 operator*(float s, Vec3 v) { return v * s; }

// Integer cell or pixel position.
struct Vec3Int {
    int x = 0, y = 0, z = 0;
    constexpr bool operator==(const Vec3Int&) const = default;
    constexpr Vec3Int operator+(Vec3Int o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3Int operator-(Vec3Int o) const { return {x - o.x, y - o.y, z - o.z}; }
};
struct Vec3IntHash {
    // Each coordinate goes through uint32_t first, so -1 becomes 4294967295 instead of being
    // sign-extended in a 64-bit size_t. Different cells may still share a hash; a hash container
    // tells them apart with operator==.
    size_t operator()(const Vec3Int& v) const noexcept {
        return (static_cast<size_t>(static_cast<uint32_t>(v.x)) * 73856093u) ^
               (static_cast<size_t>(static_cast<uint32_t>(v.y)) * 19349663u) ^
               (static_cast<size_t>(static_cast<uint32_t>(v.z)) * 83492791u);
    }
};

// Linear RGBA in 0..1.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr bool operator==(const Color&) const = default;
    // Tints per channel, alpha included: white leaves the other colour unchanged, and {1, 1, 1,
    // 0.5} halves its alpha alone.
    constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    static constexpr Color Lerp(Color x, Color y, float t) {
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
    }
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    // Transparent black, so a Lerp from White to here darkens as it fades: halfway is {0.5, 0.5,
    // 0.5, 0.5}.
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    static constexpr Color Grey() { return {0.5f, 0.5f, 0.5f, 1}; }
    // Dividing by 255 rather than 256 makes byte 255 exactly 1.
    static constexpr Color FromBytes(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
        return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    }
    // Parses "#RRGGBB" or "#RRGGBBAA"; returns false (leaving out untouched) on anything else.
    static bool TryParseHtml(std::string_view text, Color& out);
};

inline float Clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }
// The lower bound is tested first, so lo must not exceed hi: Clamp(5, 10, 0) returns 10. NaN fails
// both comparisons and passes through.
inline float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * t; }
// The tolerance is absolute, not relative. Near 1000 neighbouring floats are about 0.00006 apart,
// so the default eps accepts only equal values there.
inline bool Approximately(float a, float b, float eps = 1e-5f) { return std::fabs(a - b) <= eps; }

// Rotates v by angle degrees counter-clockwise.
inline Vec2 Rotate(Vec2 v, float degrees) {
    // Degrees become radians for the standard functions; (1, 0) turned by 90 gives (0, 1) up to
    // rounding.
    float r = degrees * kDeg2Rad, c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

}  // namespace engine
