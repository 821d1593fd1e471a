/*
 * Paints the launcher wheel, its two surrounding rings, the flight glow, the aiming beam and dots,
 * the target marker and the laser texture. AddShooterSprites only registers callbacks with the
 * catalog; painting happens when a callback is later run with a Painter. Each routine works from
 * the canvas size or fixed pixel positions and builds its picture in layers, so the order of the
 * paint calls decides what covers what.
 */
#include <cmath>

#include <fmt/core.h>

#include "tools/art_baker/look.hpp"
#include "tools/art_baker/sprite_catalog.hpp"
#include "tools/art_baker/style.hpp"

namespace hexpop::art {
namespace {

void DrawWheel(Painter& p) {
    const Vec2 c = p.Center();
    const float r = p.Width() * 0.5f - 6;
    p.Shadow(Circle(c, r), {0, 5}, 6, style::kShadow);
    p.Fill(Circle(c, r), Linear(c - Vec2{0, r}, c + Vec2{0, r}, Color::Rgb(255, 224, 120), Color::Rgb(214, 130, 20)));
    p.Fill(Circle(c, r - 12),
           Radial(c + Vec2{0, -r * 0.3f}, r * 1.1f, Color::Rgb(110, 70, 190), Color::Rgb(44, 22, 92)));
    p.Fill(Ring(c, r - 34, 3), Color{1, 1, 1, 0.16f});
    for (int i = 0; i < 12; ++i) {
        // Twelve studs, 30° apart, at r - 6: the middle of the 12 px gold band left visible by the
        // inner disc of radius r - 12.
        const Vec2 d = c + Polar(r - 6, static_cast<float>(i) * kPi / 6.0f);
        p.Fill(Circle(d, 3), Color::Rgb(255, 250, 220));
    }
    p.Fill(Arc(c, r - 6, 4, kPi * 1.1f, kPi * 1.45f), Color{1, 1, 1, 0.6f});
    p.Stroke(Circle(c, r), style::Line(128), Color::Rgb(120, 60, 0));
    p.Stroke(Circle(c, r - 12), 3, Color::Rgb(120, 60, 0));
}

void DrawRing(Painter& p, bool laser) {
    const Vec2 c = p.Center();
    const float r = p.Width() * 0.5f - 18;
    if (laser) {
        // Doubling the angle runs the spectrum twice round the ring. The jump of atan2 from 180°
        // to -180° becomes 360° to -360°, the same hue, so no seam shows as long as Hsv wraps.
        const Paint hue = [c](Vec2 q) {
            return Color::Hsv(std::atan2(q.y - c.y, q.x - c.x) * 180.0f / kPi * 2.0f, 0.55f, 1.0f);
        };
        p.Glow(Ring(c, r, 6), 16, Color::Rgb(120, 240, 255, 0.7f));
        p.Fill(Ring(c, r, 8), hue);
        p.Fill(Ring(c, r, 3), kWhite);
        for (int i = 0; i < 4; ++i) {
            const float a = -kPi / 2 + static_cast<float>(i) * kPi / 2;
            // With a 320 px canvas r is 142, so the outward tips reach 156 of the 160 px
            // half-width; the 18 px margin in r makes this room.
            const Vec2 tip = c + Polar(r + 14, a);
            const Shape chev = Polygon({tip, c + Polar(r + 2, a - 0.12f), c + Polar(r + 2, a + 0.12f)});
            p.Fill(chev, kWhite);
        }
    } else {
        p.Fill(Ring(c, r, 6), Color{1, 1, 1, 0.85f});
        p.Stroke(Ring(c, r, 6), 2, Color::Rgb(90, 50, 150, 0.8f));
        for (int i = 0; i < 24; ++i) {
            const float a = static_cast<float>(i) * kPi / 12.0f;
            p.Fill(Circle(c + Polar(r + 10, a), i % 2 == 0 ? 3.5f : 2.0f), Color{1, 1, 1, 0.8f});
        }
    }
}

}  // namespace

void AddShooterSprites(SpriteCatalog& catalog) {
    catalog.Add("sprites/shooter/wheel", 256, 256, DrawWheel);
    catalog.Add("sprites/shooter/ring_1", 320, 320, [](Painter& p) { DrawRing(p, false); });
    catalog.Add("sprites/shooter/ring_2", 320, 320, [](Painter& p) { DrawRing(p, true); });
    // White glow given to the ball in flight and, scaled, to the launcher; tinted by ball colour.
    catalog.Add("sprite/UI/img_sheguang", 256, 256, [](Painter& p) {
        const Vec2 c = p.Center();
        p.Fill(
            Circle(c, 127),
            Radial(c, 127, {{0.0f, Color{1, 1, 1, 0.95f}}, {0.35f, Color{1, 1, 1, 0.55f}}, {1.0f, Color{1, 1, 1, 0}}}));
    });
    // Beam toward the aim point; pivot at the base, pointing up.
    catalog
        .Add("sprites/shooter/aim_light", 128, 384,
             [](Painter& p) {
                 // Must stay in step with the pivot below: 0.99 of 384 px is about y = 380, so the
                 // beam turns around its base.
                 const Vec2 base{64, 380};
                 const Shape cone = Polygon({base + Vec2{-22, 0}, base + Vec2{22, 0}, {112, 8}, {16, 8}});
                 const Paint fade = [](Vec2 q) {
                     const float along = Clamp01((380.0f - q.y) / 372.0f);
                     // The divisor is the cone's half-width at this height, 22 px at the base and
                     // 48 at the top, matching the polygon. Halfway up (y = 194) it is 35, so 17.5
                     // px off axis gives across = 0.5 and alpha 0.5^1.5 * 0.5 * 0.9, about 0.16.
                     // The clamp keeps pow from seeing a negative base, which would give NaN.
                     const float across = 1.0f - std::fabs(q.x - 64.0f) / (22.0f + 26.0f * along);
                     return Color{1, 1, 1, std::pow(Clamp01(across), 1.5f) * (1.0f - along) * 0.9f};
                 };
                 p.Fill(cone, fade);
             })
        .pivot = {0.5f, 0.99f};
    for (int id = 0; id <= 7; ++id) {
        const Color base = style::BallColors()[static_cast<size_t>(id)];
        // The colour is captured by value because the callback outlives this loop iteration.
        catalog.Add(fmt::format("sprites/shooter/dot_{}", id), 32, 32, [base](Painter& p) {
            const Vec2 c = p.Center();
            p.Glow(Circle(c, 8), 7, base.WithAlpha(0.45f));
            p.Fill(Circle(c, 9), Radial(c + Vec2{-3, -3}, 12, base.Lighter(0.75f), base));
            p.Stroke(Circle(c, 9), 1.5f, base.Darker(0.45f).WithAlpha(0.8f));
            p.Fill(Circle(c + Vec2{-3, -3}, 2.5f), Color{1, 1, 1, 0.9f});
        });
    }
    // Marker over each board cell a special shot would hit.
    catalog.Add("sprites/shooter/prepare_marker", 96, 96, [](Painter& p) {
        const Vec2 c = p.Center();
        p.Glow(Ring(c, 36, 4), 8, Color::Rgb(255, 240, 120, 0.6f));
        p.Fill(Ring(c, 36, 5), Color::Rgb(255, 250, 200));
        p.Fill(Circle(c, 33), Color{1, 1, 1, 0.18f});
        for (int i = 0; i < 4; ++i) {
            // The quarter-pi start puts the four ticks on the diagonals; each runs from 24 to 44
            // px and so crosses the ring at 36.
            const float a = static_cast<float>(i) * kPi / 2 + kPi / 4;
            p.Fill(Capsule(c + Polar(24, a), c + Polar(44, a), 3), Color::Rgb(255, 120, 60));
        }
    });
    // Line texture of the laser guide line: u along the line (tiles), v across.
    catalog.Add("sprites/shooter/laser", 64, 32, [](Painter& p) {
        const Paint across = [](Vec2 q) {
            // Colour depends on y alone, so copies laid end to end along the line join without a
            // seam. d is 0 on the middle row and 1 at the edges; the white core is gone by d =
            // 0.25, 4 px out. At y = 24, d = 0.5 leaves only the glow, with alpha 0.25 * 0.8 =
            // 0.2.
            const float d = std::fabs(q.y - 16.0f) / 16.0f;
            const float core = 1.0f - Smoothstep(0.0f, 0.25f, d);
            const float glow = std::pow(1.0f - d, 2.0f);
            return MixColor(Color{0.6f, 0.95f, 1.0f, glow * 0.8f}, Color{1, 1, 1, 1}, core);
        };
        p.Fill(RectShape(0, 0, 64, 32), across);
    });
}

}  // namespace hexpop::art
