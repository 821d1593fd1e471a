/*
 * Registers the effect sprites with the catalog, using named draw functions for the larger or
 * shared designs and short lambdas for the rest. A painter builds shapes and lays them down back
 * to front: glow or shadow first, then fills, then highlights or an outline. Some painters scale
 * with the sprite, while others use fixed pixel positions and depend on the size they are
 * registered with. Colours reach the shared functions through by-value captures.
 */
#include <cmath>

#include <fmt/core.h>

#include "tools/art_baker/look.hpp"
#include "tools/art_baker/sprite_catalog.hpp"
#include "tools/art_baker/style.hpp"
#include "tools/art_baker/text.hpp"

// Particle textures and effect sprites. Most are white so the effect tints
// them per use; the few with fixed colours say so in their name.
namespace hexpop::art {
namespace {

// Layers a soft halo, a four-pointed flare and a solid core. The flare is two crossed diamonds
// whose half-width is 12% of their reach: at 64 px, r is 32 and the arms are 3.84 to either side
// at the centre.
void DrawSpark(Painter& p) {
    const Vec2 c = p.Center();
    const float r = p.Width() * 0.5f;
    // The halo's gradient reaches zero alpha at 0.6 r, inside the circle, so the circle's own edge
    // does not show.
    p.Fill(Circle(c, r), Radial(c, r * 0.6f, Color{1, 1, 1, 0.7f}, Color{1, 1, 1, 0}));
    const Shape flare =
        Union(Polygon({c + Vec2{0, -r}, c + Vec2{r * 0.12f, 0}, c + Vec2{0, r}, c + Vec2{-r * 0.12f, 0}}),
              Polygon({c + Vec2{-r, 0}, c + Vec2{0, r * 0.12f}, c + Vec2{r, 0}, c + Vec2{0, -r * 0.12f}}));
    p.Fill(flare, Radial(c, r, Color{1, 1, 1, 1}, Color{1, 1, 1, 0.1f}));
    p.Fill(Circle(c, r * 0.14f), kWhite);
}

// Four circles blend into one lumpy puff. Their offsets and radii are in pixels and suit the 128
// px sprite.
void DrawSmoke(Painter& p) {
    const Vec2 c = p.Center();
    const Shape puff = SmoothUnion(SmoothUnion(Circle(c + Vec2{-18, 8}, 30), Circle(c + Vec2{16, 6}, 32), 14),
                                   SmoothUnion(Circle(c + Vec2{0, -16}, 30), Circle(c + Vec2{2, 22}, 26), 14), 14);
    // With a zero offset and a white colour, the shadow call serves as the blurred body of the
    // smoke.
    p.Shadow(puff, {0, 0}, 10, Color{1, 1, 1, 0.9f});
    // The clip matches the grown puff filled below, which is widened by the same 10 units as the
    // blur so that the grey shading reaches into the soft edge.
    ClipScope clip(p, Offset(puff, 10));
    p.Fill(Offset(puff, 10),
           Linear(c - Vec2{0, 50}, c + Vec2{0, 50}, Color{1, 1, 1, 0}, Color{0.55f, 0.55f, 0.62f, 0.35f}));
}

// Positions are designed for 48 px and scaled by s; the outline width of 1.5 is not scaled. The
// function serves the neutral shard, the coloured ones and the stone chip.
void DrawShard(Painter& p, const Color& base) {
    const Vec2 c = p.Center();
    const float s = p.Width() / 48.0f;
    const Shape shard = Offset(Polygon({c + Vec2{-14, -16} * s, c + Vec2{16, -10} * s, c + Vec2{6, 18} * s}), 2 * s);
    p.Fill(shard, Linear(c - Vec2{10, 14} * s, c + Vec2{8, 16} * s, base.Lighter(0.55f), base.Darker(0.2f)));
    p.Fill(Capsule(c + Vec2{-9, -11} * s, c + Vec2{8, -7} * s, 1.6f * s), Color{1, 1, 1, 0.85f});
    p.Stroke(shard, 1.5f, base.Darker(0.55f));
}

// Coordinates are absolute and expect a 128 by 256 sprite. String and knot come first so that the
// body overlaps them: the body's lowest point, 86 + 66 = 152, is exactly where the knot's tip
// starts.
void DrawBalloon(Painter& p, const Color& base) {
    const Vec2 c{64, 86};
    p.Fill(Polyline({{64, 160}, {58, 190}, {70, 220}, {62, 252}}, 1.5f), Color::Rgb(240, 240, 250));
    const Shape knot = Triangle({64, 152}, {56, 164}, {72, 164});
    p.Fill(Offset(knot, 1), base.Darker(0.2f));
    const Shape body = Ellipse(c, 54, 66);
    p.Fill(body, SpherePaint(c, 66, base));
    DrawGloss(p, c + Vec2{0, -4}, 58, 0.9f);
    p.Stroke(body, style::Line(128), base.Darker(0.6f));
}

// Needs a 256 px sprite, where radius 127 stays just inside the edge. The fireball ends at alpha
// 0, so no rim is visible, and the burst fades out the same way towards its points.
void DrawExplosion(Painter& p) {
    const Vec2 c = p.Center();
    p.Fill(Circle(c, 127), Radial(c, 127,
                                  {{0, Color::Rgb(255, 255, 230)},
                                   {0.3f, Color::Rgb(255, 220, 80, 0.9f)},
                                   {0.65f, Color::Rgb(255, 120, 20, 0.5f)},
                                   {1.0f, Color::Rgb(255, 60, 0, 0)}}));
    const Shape burst = Offset(Star(c, 12, 110, 60, 0.1f), 3);
    p.Fill(burst, Radial(c, 110, Color::Rgb(255, 255, 240, 0.95f), Color::Rgb(255, 180, 40, 0.0f)));
    p.Fill(Circle(c, 30), Color::Rgb(255, 255, 250));
}

// Paints tails, then band, then lettering. Heights derive from the sprite height, while the side
// margins are fixed pixels, so wider sprites simply get a longer band.
void DrawCheer(Painter& p, const std::string& word, const Color& base) {
    const float w = static_cast<float>(p.Width()), h = static_cast<float>(p.Height());
    const Vec2 c = p.Center();
    // Ribbon: a bent band with folded tails.
    const float bh = h * 0.42f;
    for (float side : {-1.0f, 1.0f}) {
        const float x = c.x + side * (w * 0.5f - 6);
        // The inner end is tucked 30 px under the band: at width 512 the band ends 196 from the
        // centre and the tail starts at 166. The notch is cut 26 px inwards at 0.25 bh, midway
        // between the edges at -0.3 and 0.8.
        const Shape tail = Polygon({{c.x + side * (w * 0.5f - 90), c.y - bh * 0.3f},
                                    {x, c.y - bh * 0.3f},
                                    {x - side * 26, c.y + bh * 0.25f},
                                    {x, c.y + bh * 0.8f},
                                    {c.x + side * (w * 0.5f - 90), c.y + bh * 0.8f}});
        p.Fill(tail, base.Darker(0.3f));
        p.Stroke(tail, style::Line(128), base.Darker(0.65f));
    }
    // The size is given as half extents, so at 512 by 160 the band runs from x = 60 to x = 452.
    const Shape band = RoundRect(c, {w * 0.5f - 60, bh * 0.62f}, 16);
    p.Shadow(band, {0, 5}, 5, style::kShadow);
    p.Fill(band, Linear(c - Vec2{0, bh}, c + Vec2{0, bh}, base.Lighter(0.35f), base.Darker(0.1f)));
    p.Fill(RoundRect(c - Vec2{0, bh * 0.25f}, {w * 0.5f - 72, bh * 0.18f}, 10), Color{1, 1, 1, 0.25f});
    p.Stroke(band, style::Line(128), base.Darker(0.65f));
    TextStyle t;
    // Text size follows the height only: 54.4 at 160 and 68 at 200. A longer word needs a wider
    // sprite.
    t.size = h * 0.34f;
    t.outline = h * 0.04f;
    t.outline_color = base.Darker(0.7f);
    t.shadow = {0, h * 0.03f};
    DrawText(p, word, c, t,
             Linear(c - Vec2{0, h * 0.2f}, c + Vec2{0, h * 0.2f}, Color::Rgb(255, 255, 230), Color::Rgb(255, 210, 60)));
}

}  // namespace

// Sprite paths are the keys under which these are registered. Add returns a reference to the new
// entry, which is how some entries get a pivot other than the default.
void AddEffectSprites(SpriteCatalog& catalog) {
    catalog.Add("sprites/fx/spark", 64, 64, DrawSpark);
    catalog.Add("sprites/fx/glow", 128, 128, [](Painter& p) {
        const Vec2 c = p.Center();
        p.Fill(Circle(c, 64),
               Radial(c, 64, {{0, Color{1, 1, 1, 1}}, {0.25f, Color{1, 1, 1, 0.6f}}, {1, Color{1, 1, 1, 0}}}));
    });
    catalog.Add("sprites/fx/star", 64, 64, [](Painter& p) {
        const Vec2 c = p.Center();
        // The glow goes down first so that the solid star stays crisp on top of it.
        p.Glow(Offset(Star(c, 5, 24, 11), 3), 6, Color{1, 1, 1, 0.5f});
        p.Fill(Offset(Star(c, 5, 24, 11), 3), kWhite);
    });
    catalog.Add("sprites/fx/star_gold", 64, 64, [](Painter& p) { DrawStarIcon(p, p.Center(), 28, true); });
    catalog.Add("sprites/fx/ring", 128, 128, [](Painter& p) {
        const Vec2 c = p.Center();
        p.Glow(Ring(c, 54, 3), 8, Color{1, 1, 1, 0.6f});
        p.Fill(Ring(c, 54, 4), kWhite);
    });
    catalog.Add("sprites/fx/smoke", 128, 128, DrawSmoke);
    catalog.Add("sprites/fx/confetti_rect", 32, 32, [](Painter& p) {
        p.Fill(RoundRect(p.Center(), {12, 6}, 1.5f), kWhite);
    });
    catalog.Add("sprites/fx/confetti_circle", 32, 32, [](Painter& p) { p.Fill(Circle(p.Center(), 9), kWhite); });
    catalog.Add("sprites/fx/confetti_triangle", 32, 32,
                [](Painter& p) { p.Fill(Offset(RegularPolygon(p.Center(), 3, 11), 1.5f), kWhite); });
    catalog.Add("sprites/fx/confetti_curl", 32, 32, [](Painter& p) {
        p.Fill(Polyline({{4, 20}, {10, 10}, {16, 20}, {22, 10}, {28, 20}}, 2.6f), kWhite);
    });
    catalog.Add("sprites/fx/firework_streak", 32, 128, [](Painter& p) {
        const Shape streak = Capsule({16, 10}, {16, 118}, 5);
        p.Glow(streak, 8, Color{1, 1, 1, 0.3f});
        // The alpha runs from 1 at the top to 0 at the bottom, leaving a bright head that the
        // small circle reinforces.
        p.Fill(streak, Linear({16, 10}, {16, 118}, Color{1, 1, 1, 1}, Color{1, 1, 1, 0}));
        p.Fill(Circle({16, 12}, 6), kWhite);
    });
    catalog
        .Add("sprites/fx/trail", 64, 128,
             [](Painter& p) {
                 // The triangle narrows downwards while its gradient fades to nothing, so the tail
                 // thins in both width and opacity.
                 const Shape tail = Polygon({{10, 8}, {54, 8}, {32, 124}});
                 p.Fill(Offset(tail, 6), Linear({32, 0}, {32, 128}, Color{1, 1, 1, 0.85f}, Color{1, 1, 1, 0}));
             })
        .pivot = {0.5f, 0.06f};
    catalog.Add("sprites/fx/shard", 48, 48, [](Painter& p) { DrawShard(p, Color::Rgb(235, 235, 240)); });
    for (int id = 1; id <= 7; ++id) {
        // The loop number indexes the palette directly, so shard_3 uses the same entry as the cat
        // of colour 3. The colour is copied into the lambda.
        const Color base = style::BallColors()[static_cast<size_t>(id)];
        catalog.Add(fmt::format("sprites/fx/shard_{}", id), 48, 48, [base](Painter& p) { DrawShard(p, base); });
    }
    catalog.Add("sprites/fx/stone_chip", 48, 48, [](Painter& p) { DrawShard(p, Color::Rgb(150, 146, 166)); });
    catalog.Add("sprites/fx/bubble_pop", 128, 128, [](Painter& p) {
        const Vec2 c = p.Center();
        for (int i = 0; i < 6; ++i) {
            // Pieces start every 60 degrees, about 1.05 radians. An arc covers 0.6 of that, and
            // the droplet at 0.8 sits near the middle of the remaining gap, slightly farther out.
            const float a = static_cast<float>(i) * kPi / 3.0f;
            p.Fill(Arc(c, 50, 5, a, a + 0.6f), Color::Rgb(200, 235, 255, 0.9f));
            p.Fill(Circle(c + Polar(58, a + 0.8f), 4), Color{1, 1, 1, 0.85f});
        }
    });
    catalog.Add("sprites/fx/bolt", 64, 256, [](Painter& p) {
        const Shape bolt = Polyline({{34, 2}, {22, 60}, {42, 96}, {20, 150}, {40, 190}, {28, 254}}, 4);
        p.Glow(bolt, 14, Color::Rgb(140, 200, 255, 0.7f));
        p.Fill(bolt, Color::Rgb(230, 246, 255));
        // The same points with a thinner stroke give the bolt a white core; both lists must change
        // together.
        p.Fill(Polyline({{34, 2}, {22, 60}, {42, 96}, {20, 150}, {40, 190}, {28, 254}}, 1.5f), kWhite);
    });
    catalog.Add("sprites/fx/explosion", 256, 256, DrawExplosion);
    catalog.Add("sprites/fx/rainbow_sparkle", 64, 64, [](Painter& p) {
        const Vec2 c = p.Center();
        const Paint hue = [c](Vec2 q) {
            // atan2 yields -180 to 180 degrees, and Hsv wraps the negative half, so the hue runs
            // once around the centre without a seam.
            return Color::Hsv(std::atan2(q.y - c.y, q.x - c.x) * 180.0f / kPi, 0.7f, 1.0f);
        };
        p.Fill(Offset(Star(c, 4, 28, 7), 1), hue);
        p.Fill(Offset(Star(c, 4, 14, 4), 1), kWhite);
    });
    const Color balloons[] = {Color::Rgb(255, 60, 80), Color::Rgb(255, 200, 40), Color::Rgb(60, 150, 255)};
    for (int i = 0; i < 3; ++i) {
        // The colour is copied in the capture because the balloons array is local to this
        // function.
        catalog
            .Add(fmt::format("sprites/fx/balloon_{}", i + 1), 128, 256,
                 [c = balloons[i]](Painter& p) { DrawBalloon(p, c); })
            .pivot = {0.5f, 1.0f};
    }
    catalog.Add("sprites/fx/cheer_small", 512, 160,
                [](Painter& p) { DrawCheer(p, "Great!", Color::Rgb(60, 170, 255)); });
    catalog.Add("sprites/fx/cheer_big", 640, 200,
                [](Painter& p) { DrawCheer(p, "Excellent!", Color::Rgb(255, 80, 140)); });
}

}  // namespace hexpop::art
