#include <algorithm>

#include <fmt/core.h>

#include "tools/art_baker/cat_painter.hpp"
#include "tools/art_baker/look.hpp"
#include "tools/art_baker/sprite_catalog.hpp"
#include "tools/art_baker/style.hpp"

// The desktop icon: the plain cat peeking over a cluster of balls, on a round
// night-sky badge. Installed into the icon theme at the usual sizes, so every
// size is painted at its own resolution rather than scaled from one picture.
namespace hexpop::art {
namespace {

// Design units: a 512 px square, origin at its centre.
void DrawAppIcon(Painter& p) {
    const float s = static_cast<float>(p.Width()) / 512.0f;
    const Vec2 c = p.Center();
    const auto at = [&](float x, float y) { return c + Vec2{x, y} * s; };
    const bool small = p.Width() <= 32;  // too few pixels for the ball cluster to read
    const float line = std::max(1.0f, 10.0f * s);

    const Shape badge = Circle(c, 236.0f * s);
    p.Shadow(badge, Vec2{0, 8.0f * s}, 10.0f * s, style::kShadow);
    p.Fill(badge, Radial(at(-60, -90), 330.0f * s, Color::Rgb(104, 70, 196), Color::Rgb(36, 20, 78)));
    {
        ClipScope clip(p, badge);
        if (!small) {
            // Back row first, so the front balls overlap it.
            const auto& ball = style::BallColors();
            DrawGlossyBall(p, at(-150, -118), 74.0f * s, ball[3]);
            DrawGlossyBall(p, at(150, -118), 74.0f * s, ball[4]);
            DrawGlossyBall(p, at(0, -176), 74.0f * s, ball[1]);
            DrawGlossyBall(p, at(-196, 30), 70.0f * s, ball[2]);
            DrawGlossyBall(p, at(196, 30), 70.0f * s, ball[5]);
        }
        p.InnerRim(badge, 22.0f * s, Color{0.05f, 0.0f, 0.15f, 0.5f});
    }
    p.Stroke(badge, line, style::kInk);
    // The cat's tile design spans about 128 units; a small icon shows just a
    // bigger head.
    DrawCat(p, small ? at(0, 28) : at(0, 74), (small ? 3.8f : 2.95f) * s, PlainCatLook(), kCatBody | kCatFace);
}

}  // namespace

void AddAppIconSprites(SpriteCatalog& catalog) {
    for (int size : kAppIconSizes) {
        catalog.Add(fmt::format("sprites/app/hexpop_{}", size), size, size, DrawAppIcon);
    }
}

}  // namespace hexpop::art
