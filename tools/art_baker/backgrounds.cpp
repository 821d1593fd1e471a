/*
 * Registers five level backdrops and a loading backdrop, each painted by DrawBackground from a
 * Theme and a seed. A picture is built back to front: gradient, honeycomb, optional stars, bokeh
 * discs, two hill layers, vignette; the loading one then adds rays on top. The registered
 * callbacks run later, when the baker draws the catalogue, so they carry just an index or build
 * their own Theme. Random placement comes from an Lcg local to each call, so a picture depends on
 * its own seed and not on which thread paints it or when.
 */
#include <cmath>
#include <cstdint>

#include <fmt/core.h>

#include "tools/art_baker/sprite_catalog.hpp"
#include "tools/art_baker/style.hpp"

// Level backgrounds at half the 1080×1920 reference (the renderer scales
// them up; they hold only soft gradients, so nothing is lost).
namespace hexpop::art {
namespace {

constexpr int kW = 540;
constexpr int kH = 960;

struct Theme {
    Color top, mid, bottom;
    Color bokeh;
    Color hills;
    bool stars;
};

// Small deterministic generator so every bake is byte-identical.
struct Lcg {
    std::uint32_t s;
    float Next() {
        s = s * 1664525u + 1013904223u;
        // Drops the low 8 bits, the least random ones in this kind of generator. The remaining 24
        // fit a float exactly, so the result runs from 0 up to but not including 1.
        return static_cast<float>(s >> 8) / static_cast<float>(1u << 24);
    }
};

// Distance to the nearest edge of a pointy-top hexagon grid of cell radius r.
float HexEdgeDistance(Vec2 p, float r) {
    // Cell width and row spacing: r = 34 gives about 58.9 and 51. Odd rows are shifted by half a
    // cell, so the pattern repeats every two rows.
    const float w = std::sqrt(3.0f) * r;
    const Vec2 s{w, 1.5f * r};
    auto hex_dist = [r](Vec2 q) {
        q = Abs(q);
        // Negative inside a hexagon with a flat top edge, zero on its border.
        return std::max(q.x * 0.866025f + q.y * 0.5f, q.y) - r * 0.866025f;
    };
    // The cell centres form two rectangular lattices, and a and b are the offsets from p to the
    // nearest centre in each. Adding 1000 periods keeps the fmod operand positive for slightly
    // negative p, since fmod takes the sign of its first argument.
    const Vec2 a{std::fmod(p.x + 1000 * s.x, s.x) - s.x * 0.5f, std::fmod(p.y + 1000 * 2 * s.y, 2 * s.y) - s.y};
    const Vec2 b{std::fmod(p.x + 1000 * s.x + s.x * 0.5f, s.x) - s.x * 0.5f,
                 std::fmod(p.y + 1000 * 2 * s.y + s.y, 2 * s.y) - s.y};
    const Vec2 q = Dot(a, a) < Dot(b, b) ? a : b;
    // The 30 degree turn matches the flat-topped hex_dist to the pointy-top grid. The negation
    // makes the distance positive inside a cell, about 29.4 at the centre for r = 34.
    return -hex_dist(Rotate(q, kPi / 6.0f));
}

void DrawBackground(Painter& p, const Theme& t, std::uint32_t seed) {
    const float w = static_cast<float>(p.Width()), h = static_cast<float>(p.Height());
    p.Fill(RectShape(0, 0, w, h), Linear({0, 0}, {0, h}, {{0, t.top}, {0.55f, t.mid}, {1, t.bottom}}));
    // Faint honeycomb: the board's own geometry echoed in the backdrop.
    const Paint comb = [h](Vec2 q) {
        const float d = HexEdgeDistance(q, 34.0f);
        const float line = 1.0f - Smoothstep(0.6f, 1.8f, d);
        // Opacity grows downwards, from 0.028 at the top edge to 0.07 at the bottom.
        return Color{1, 1, 1, line * 0.07f * (0.4f + 0.6f * q.y / h)};
    };
    p.Fill(RectShape(0, 0, w, h), comb);
    Lcg rng{seed};
    // Stars take 210 numbers from the generator before the bokeh starts, so switching them on or
    // adding a draw here moves the discs below as well.
    if (t.stars) {
        for (int i = 0; i < 70; ++i) {
            // Braces fix left-to-right evaluation, so x takes the first number and y the second
            // with any compiler.
            const Vec2 c{rng.Next() * w, rng.Next() * h * 0.7f};
            const float r = 0.8f + rng.Next() * 1.8f;
            p.Glow(Circle(c, r), r * 3, Color{1, 1, 1, 0.35f});
            p.Fill(Circle(c, r), Color{1, 1, 1, 0.9f});
        }
    }
    for (int i = 0; i < 14; ++i) {
        const Vec2 c{rng.Next() * w, rng.Next() * h};
        const float r = 20 + rng.Next() * 60;
        p.Fill(Circle(c, r), Radial(c, r, t.bokeh.Faded(0.10f + 0.1f * rng.Next()), t.bokeh.Faded(0.0f)));
        p.Stroke(Circle(c, r * 0.7f), 1.5f, t.bokeh.Faded(0.06f));
    }
    // Rolling hills at the bottom behind the launcher.
    const Shape far_hill =
        Union({Circle({w * 0.15f, h * 1.02f}, w * 0.45f), Circle({w * 0.75f, h * 1.08f}, w * 0.55f)});
    p.Fill(far_hill, Linear({0, h * 0.78f}, {0, h}, t.hills.Lighter(0.25f).Faded(0.8f), t.hills.Faded(0.8f)));
    // The hill circles have their centres below the picture, so just their caps show. The larger
    // one here is centred at y = 1296 with radius 378 and peaks at y = 918 of 960.
    const Shape near_hill = Union(Circle({w * 0.5f, h * 1.35f}, w * 0.7f), Circle({w * 1.05f, h * 1.05f}, w * 0.3f));
    p.Fill(near_hill, Linear({0, h * 0.82f}, {0, h}, t.hills, t.hills.Darker(0.25f)));
    // Soft vignette keeps the edges calm behind the side walls.
    const Vec2 c{w * 0.5f, h * 0.45f};
    p.Fill(RectShape(0, 0, w, h),
           Radial(c, h * 0.75f, {{0.55f, Color{0, 0, 0, 0}}, {1.0f, Color{0.05f, 0, 0.12f, 0.35f}}}, 1.4f));
}

const Theme kThemes[5] = {
    {Color::Rgb(92, 170, 255), Color::Rgb(150, 200, 255), Color::Rgb(200, 180, 255), Color::Rgb(255, 255, 255),
     Color::Rgb(110, 200, 120), false},
    {Color::Rgb(255, 140, 160), Color::Rgb(255, 190, 150), Color::Rgb(255, 220, 160), Color::Rgb(255, 250, 220),
     Color::Rgb(230, 120, 110), false},
    {Color::Rgb(20, 140, 170), Color::Rgb(40, 190, 200), Color::Rgb(120, 230, 210), Color::Rgb(220, 255, 255),
     Color::Rgb(30, 120, 140), false},
    {Color::Rgb(30, 20, 80), Color::Rgb(70, 50, 140), Color::Rgb(140, 90, 190), Color::Rgb(200, 180, 255),
     Color::Rgb(60, 40, 110), true},
    {Color::Rgb(120, 210, 170), Color::Rgb(170, 235, 180), Color::Rgb(230, 250, 190), Color::Rgb(255, 255, 230),
     Color::Rgb(90, 180, 90), false},
};

}  // namespace

void AddBackgroundSprites(SpriteCatalog& catalog) {
    for (int i = 0; i < 5; ++i) {
        // Themes count from 0 and file names from 1. The seeds are 1234, 2211, 3188 and so on,
        // giving each level its own layout.
        catalog
            .Add(fmt::format("sprites/bg/level_bg_{}", i + 1), kW, kH,
                 [i](Painter& p) { DrawBackground(p, kThemes[i], 1234u + static_cast<std::uint32_t>(i) * 977u); })
            .extra["display_size"] = {1080, 1920};
    }
    catalog
        .Add("sprites/bg/loading_bg", kW, kH,
             [](Painter& p) {
                 const Theme t{Color::Rgb(120, 60, 220),  Color::Rgb(170, 90, 240), Color::Rgb(255, 140, 200),
                               Color::Rgb(255, 230, 255), Color::Rgb(120, 60, 200), true};
                 DrawBackground(p, t, 42u);
                 const Vec2 c{kW * 0.5f, kH * 0.38f};
                 for (int k = 0; k < 16; ++k) {
                     const float a = static_cast<float>(k) * kPi / 8.0f;
                     // Sixteen rays, 22.5 degrees apart and about 10 degrees wide. The gradient
                     // reaches zero at 600, inside the polygon's length of 700, so the straight
                     // outer edge stays invisible.
                     p.Fill(Polygon({c, c + Polar(700, a - 0.09f), c + Polar(700, a + 0.09f)}),
                            Radial(c, 600, Color{1, 1, 1, 0.16f}, Color{1, 1, 1, 0}));
                 }
             })
        .extra["display_size"] = {1080, 1920};
}

}  // namespace hexpop::art
