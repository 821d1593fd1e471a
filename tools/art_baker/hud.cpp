/*
 * Registers the sprites of the in-level display and draws those that need their own artwork.
 * AddHudSprites hands the catalog a path, a canvas size and a drawing callback for each sprite,
 * then sets a border on the stretchable ones. The callbacks take their measurements from the
 * painter's canvas or from constants matched to the registered size, so size, artwork and border
 * have to change together. Within a drawing, later calls paint over earlier ones, which makes the
 * order of calls part of the picture.
 */
#include <cmath>
#include <vector>

#include "tools/art_baker/cat_painter.hpp"
#include "tools/art_baker/look.hpp"
#include "tools/art_baker/sprite_catalog.hpp"
#include "tools/art_baker/style.hpp"

// In-level heads-up display pieces. Bars and plates are 9-sliced: their
// manifest border gives the corners that must not stretch.
namespace hexpop::art {
namespace {

void DrawHeader(Painter& p, bool tintable) {
    const float w = static_cast<float>(p.Width()), h = static_cast<float>(p.Height());
    // The box starts above the canvas so that only its lower corners show. At 256 x 176 its centre
    // is y = 48 and its half height 124, so it runs from -76 to 172, leaving 4 px at the bottom
    // for the shadow.
    const Shape bar = RoundRect({w * 0.5f, h * 0.5f - 40}, {w * 0.5f - 4, h * 0.5f + 36}, 44);
    const Color base = tintable ? Color::Rgb(240, 240, 248) : Color::Rgb(120, 70, 200);
    p.Shadow(bar, {0, 6}, 6, style::kShadow);
    p.Fill(bar, Linear({0, 0}, {0, h}, base.Lighter(0.2f), base.Darker(0.12f)));
    // The shadow has to come before this clip because it falls outside the bar. The dark foot
    // strip, the shine and the stroke come after it and are cut to the bar's rounded corners.
    ClipScope clip(p, bar);
    p.Fill(RectShape(0, h - 18, w, h), base.Darker(0.22f));
    // Braced colours take channels from 0 to 1, while Color::Rgb takes 0 to 255; alpha is 0 to 1
    // in both.
    p.Fill(RoundRect({w * 0.5f, 24}, {w * 0.5f - 20, 14}, 14), Color{1, 1, 1, 0.25f});
    p.Stroke(bar, style::Line(128), base.Darker(0.55f));
}

// The offsets keep the three balls just apart. On a 96 px canvas r is 19.2; the lower centres are
// 40.3 px apart and the upper one is about 39.2 px from each, against a diameter of 38.4. The
// palette must hold at least five colours, as index 4 is read.
void DrawGoalBalls(Painter& p) {
    const Vec2 c = p.Center();
    const float r = p.Width() * 0.2f;
    DrawGlossyBall(p, c + Vec2{-r * 1.05f, r * 0.75f}, r, style::BallColors()[3]);
    DrawGlossyBall(p, c + Vec2{r * 1.05f, r * 0.75f}, r, style::BallColors()[4]);
    DrawGlossyBall(p, c + Vec2{0, -r * 1.0f}, r, style::BallColors()[1]);
}

// A cat behind the bars of a silver cage: the goal of freeing caged cats.
// The board's cage tile at icon size, its bars thicker so they read small.
void DrawGoalCagedCat(Painter& p) {
    const Vec2 c = p.Center();
    const float r = p.Width() * 0.5f - 3;
    // Scale from board size to icon size, so the cat and its offset shrink by the same factor as
    // the cage.
    const float k = r / style::kBallRadius;
    const Color metal_hi = Color::Rgb(236, 240, 250), metal_lo = Color::Rgb(120, 128, 150);
    const Color ink = Color::Rgb(48, 52, 72);
    const Shape frame = Circle(c, r - 1);
    p.Fill(frame, Color::Rgb(70, 60, 110, 0.55f));
    DrawCat(p, c + Vec2{0, 3 * k}, 0.8f * k, PlainCatLook());
    std::vector<Shape> bars;
    for (float x : {-0.5f, 0.0f, 0.5f}) bars.push_back(RoundRect(c + Vec2{x * r, 0}, {3.2f, r}, 3.2f));
    // Each bar is a full 2r tall, so the outer two would stick out of the round cage. Joining them
    // first and cutting once with the frame gives one silhouette for the shadow, fill and outline.
    const Shape all_bars = Intersect(Union(bars), frame);
    p.Shadow(all_bars, {1.5f, 1.5f}, 1.5f, style::kShadow);
    p.Fill(all_bars, Linear(c - Vec2{3, 0}, c + Vec2{3, 0}, metal_hi, metal_lo));
    p.Stroke(all_bars, 1.8f, ink);
    // Painted after the bars so that the rim covers their cut ends.
    const Shape rim = Ring(c, r - 4, 7);
    p.Fill(rim, Linear(c - Vec2{0, r}, c + Vec2{0, r}, metal_hi, metal_lo));
    p.Stroke(rim, 2, ink);
    p.Fill(Arc(c, r - 4, 2.5f, kPi * 1.05f, kPi * 1.45f), Color{1, 1, 1, 0.8f});
}

void DrawSwap(Painter& p) {
    const Vec2 c = p.Center();
    const float r = p.Width() * 0.5f - 6;
    DrawRoundButton(p, c, r, Color::Rgb(60, 170, 255));
    // DrawRoundButton raises its face by 0.06 r (0.6 of a lip of 0.1 r). The glyph moves up by the
    // same amount to sit centred on the face, about 3.5 px for r = 58. DrawChargeButton does the
    // same with its bolt.
    const Vec2 ic = c - Vec2{0, r * 0.06f};
    const float ar = r * 0.46f;
    // The second arc and the second triangle are the first pair turned by half a circle: the
    // angles differ by pi and the corner offsets change sign. Edit both halves together to keep
    // the symmetry. A single union lets DrawGlyph outline the whole symbol without inner seams.
    const Shape arrows =
        Union({Arc(ic, ar, r * 0.16f, kPi * 1.1f, kPi * 1.85f), Arc(ic, ar, r * 0.16f, kPi * 0.1f, kPi * 0.85f),
               Triangle(ic + Polar(ar, kPi * 1.95f) + Vec2{0, -r * 0.2f},
                        ic + Polar(ar, kPi * 1.95f) + Vec2{r * 0.22f, r * 0.12f},
                        ic + Polar(ar, kPi * 1.95f) + Vec2{-r * 0.22f, r * 0.12f}),
               Triangle(ic + Polar(ar, kPi * 0.95f) + Vec2{0, r * 0.2f},
                        ic + Polar(ar, kPi * 0.95f) + Vec2{r * 0.22f, -r * 0.12f},
                        ic + Polar(ar, kPi * 0.95f) + Vec2{-r * 0.22f, -r * 0.12f})});
    DrawGlyph(p, arrows, 3);
}

void DrawChargeButton(Painter& p) {
    const Vec2 c = p.Center();
    const float r = p.Width() * 0.5f - 8;
    DrawRoundButton(p, c, r, Color::Rgb(150, 60, 230));
    const Shape bolt = BoltShape(c - Vec2{0, r * 0.06f}, r * 1.15f);
    // The glow goes under the bolt, so only the part spreading past its edge stays visible.
    p.Glow(bolt, 8, Color::Rgb(255, 240, 140, 0.6f));
    p.Fill(bolt,
           Linear(c - Vec2{0, r * 0.6f}, c + Vec2{0, r * 0.6f}, Color::Rgb(255, 252, 200), Color::Rgb(255, 190, 0)));
    p.Stroke(bolt, 3, Color::Rgb(150, 70, 0));
}

void DrawRays(Painter& p, const Color& tint) {
    const Vec2 c = p.Center();
    const float r = p.Width() * 0.5f;
    // Twelve wedges sit 30 degrees apart. Each spans 0.24 of the 0.52 radians between neighbours,
    // so slightly more than half of the circle stays open.
    for (int i = 0; i < 12; ++i) {
        const float a = static_cast<float>(i) * kPi / 6.0f;
        const Shape ray = Polygon({c, c + Polar(r, a - 0.12f), c + Polar(r, a + 0.12f)});
        // Alpha reaches zero at radius r, half the canvas width, so the rays fade out before the
        // sprite's edge could cut them.
        p.Fill(ray, Radial(c, r, tint.WithAlpha(0.7f), tint.WithAlpha(0.0f)));
    }
    p.Fill(Circle(c, r), Radial(c, r * 0.7f, tint.WithAlpha(0.9f), tint.WithAlpha(0.0f)));
}

}  // namespace

// The lambdas capture nothing, so they hold no reference to this call's locals. Add returns
// something whose border can be assigned; sprites without that assignment keep the default border.
void AddHudSprites(SpriteCatalog& catalog) {
    catalog.Add("sprites/hud/header", 256, 176, [](Painter& p) { DrawHeader(p, false); }).border =
        Insets{64, 20, 64, 60};
    // Near-white copy of the header for tinting with the banner colours.
    catalog.Add("sprites/hud/banner", 256, 176, [](Painter& p) { DrawHeader(p, true); }).border =
        Insets{64, 20, 64, 60};
    catalog
        .Add("sprites/hud/score_plate", 160, 64,
             [](Painter& p) {
                 const Vec2 c = p.Center();
                 // The side inset of 32 below follows from this shape: a 160 px canvas leaves 80 -
                 // 76 = 4 px of margin, plus the corner radius of 28. The balls-left plate works
                 // likewise, with 4 + 26 = 30.
                 const Shape pill = RoundRect(c, {76, 28}, 28);
                 p.Fill(pill, Linear(c - Vec2{0, 28}, c + Vec2{0, 28}, Color::Rgb(40, 20, 80, 0.85f),
                                     Color::Rgb(70, 40, 120, 0.85f)));
                 p.Stroke(pill, 3, Color{1, 1, 1, 0.7f});
             })
        .border = Insets{32, 30, 32, 30};
    // DrawTrough insets its box by 3 px and rounds it by half its height, so the ends take 3 + 17
    // = 20 px here and 3 + 21 = 24 px for the 48 px high charge bar. These are the side insets
    // used.
    catalog.Add("sprites/hud/star_bar_bg", 200, 40, DrawTrough).border = Insets{20, 18, 20, 18};
    catalog
        .Add("sprites/hud/star_bar_fill", 200, 40,
             [](Painter& p) { DrawBarFill(p, Color::Rgb(255, 240, 110), Color::Rgb(255, 150, 0), false); })
        .border = Insets{18, 16, 18, 16};
    catalog.Add("sprites/hud/star_marker_on", 56, 56, [](Painter& p) { DrawStarIcon(p, p.Center(), 25, true); });
    catalog.Add("sprites/hud/star_marker_off", 56, 56, [](Painter& p) { DrawStarIcon(p, p.Center(), 25, false); });
    catalog.Add("sprites/hud/charge_bg", 240, 48, DrawTrough).border = Insets{24, 22, 24, 22};
    catalog
        .Add("sprites/hud/charge_fill", 240, 48,
             [](Painter& p) { DrawBarFill(p, Color::Rgb(255, 130, 240), Color::Rgb(150, 40, 230), true); })
        .border = Insets{22, 20, 22, 20};
    catalog.Add("sprites/hud/charge_button", 160, 160, DrawChargeButton);
    catalog.Add("sprites/hud/charge_glow", 256, 256, [](Painter& p) { DrawRays(p, Color::Rgb(255, 255, 255)); });
    catalog.Add("sprites/hud/charge_glow_yellow", 256, 256, [](Painter& p) { DrawRays(p, Color::Rgb(255, 220, 60)); });
    catalog.Add("sprites/hud/charge_flash_red", 128, 128, [](Painter& p) {
        const Vec2 c = p.Center();
        p.Fill(Circle(c, 64), Radial(c, 64, Color::Rgb(255, 60, 60, 0.9f), Color::Rgb(255, 0, 0, 0)));
    });
    catalog.Add("sprites/hud/swap_button", 128, 128, DrawSwap);
    catalog.Add("sprites/hud/goal_cat", 96, 96, [](Painter& p) { DrawCat(p, p.Center(), 0.72f, PlainCatLook()); });
    catalog.Add("sprites/hud/goal_ball", 96, 96, DrawGoalBalls);
    catalog.Add("sprites/hud/goal_caged_cat", 96, 96, DrawGoalCagedCat);
    catalog.Add("sprites/hud/goal_gem", 96, 96,
                [](Painter& p) { DrawGem(p, p.Center(), 40, Color::Rgb(40, 190, 255)); });
    catalog
        .Add("sprites/hud/balls_left_plate", 128, 64,
             [](Painter& p) {
                 const Vec2 c = p.Center();
                 const Shape pill = RoundRect(c, {60, 26}, 26);
                 p.Fill(pill, Color::Rgb(255, 250, 240));
                 p.Stroke(pill, 3, Color::Rgb(120, 70, 200));
             })
        .border = Insets{30, 28, 30, 28};
}

}  // namespace hexpop::art
