/*
 * Paints the special pieces of the board, such as bombs, stone, caged cats and the evil ball, and
 * registers them as square tiles. Each routine stacks layers from back to front: parts that stick
 * out behind the body, the body fill, details, then outlines and highlights. Details that would
 * spill over an edge are painted inside a braced ClipScope, whose end restores unclipped drawing
 * for the outline that follows. Routines taking extra arguments are wrapped in lambdas, so one
 * routine can serve several sprites.
 */
#include <cmath>

#include "tools/art_baker/cat_painter.hpp"
#include "tools/art_baker/look.hpp"
#include "tools/art_baker/sprite_catalog.hpp"
#include "tools/art_baker/style.hpp"
#include "tools/art_baker/text.hpp"

namespace hexpop::art {
namespace {

// Leaves a 4 px margin on each side of a 128 px tile.
constexpr float R = style::kBallRadius;

void DrawBubble(Painter& p) {
    const Vec2 c = p.Center();
    const Shape body = Circle(c, R);
    // Nearly clear body with an iridescent rim: reads as glass over any background.
    p.Fill(body, Radial(c, R,
                        {{0.0f, Color{0.85f, 0.95f, 1.0f, 0.12f}},
                         {0.7f, Color{0.8f, 0.9f, 1.0f, 0.2f}},
                         {1.0f, Color{0.75f, 0.9f, 1.0f, 0.55f}}}));
    {
        // The clip lasts until the closing brace; the gloss and outline after it must not be cut
        // by the body shape.
        ClipScope clip(p, body);
        const Paint hue = [c](Vec2 q) {
            const float a = std::atan2(q.y - c.y, q.x - c.x);
            // Hue runs from 20 to 380 around the rim, and those two ends are the same colour, so
            // the atan2 jump at the left side stays invisible.
            return Color::Hsv(a * 180.0f / kPi + 200.0f, 0.55f, 1.0f, 0.75f);
        };
        p.Fill(Ring(c, R - 5.0f, 7.0f), hue, 0.75f);
        p.InnerRim(body, 18.0f, Color{1, 1, 1, 0.35f});
    }
    DrawGloss(p, c, R, 1.0f);
    p.Stroke(Circle(c, R - 1.0f), 2.5f, Color::Rgb(120, 190, 255, 0.9f));
}

// Shared by both bombs. `c` and `r` place the body, and `fuse_len` scales how far the cord runs up
// and to the right of it. The caller has to leave room there for the spark, whose star reaches 12
// px beyond the cord's end.
void DrawBombBody(Painter& p, Vec2 c, float r, const Color& base, float fuse_len) {
    const float line = style::Line(128);
    // Fuse cap and cord, drawn first so the body overlaps them.
    const Vec2 cap = c + Vec2{r * 0.5f, -r * 0.78f};
    // The cord starts inside the body: the cap lies about 0.93 r from the centre, so the body fill
    // hides the root.
    const Shape cord = Polyline(
        {cap, cap + Vec2{fuse_len * 0.4f, -fuse_len * 0.5f}, cap + Vec2{fuse_len * 0.9f, -fuse_len * 0.55f}}, 3.2f);
    p.Fill(cord, Color::Rgb(196, 150, 100));
    p.Stroke(cord, 2.0f, Color::Rgb(90, 60, 30));
    p.Fill(Circle(c, r), SpherePaint(c, r, base));
    DrawGloss(p, c, r, 0.9f);
    p.Stroke(Circle(c, r - 1.0f), line, base.Darker(0.7f).Saturated(0.6f));
    // Painted after the body to hide the joint with the cord. The 0.55 rad tilt is close to the
    // cap's own lean from vertical, atan(0.5 / 0.78), about 0.57, so the collar sits square on the
    // sphere.
    const Shape collar = RotateAround(RoundRect(cap, {11, 8}, 3), cap, 0.55f);
    p.Fill(collar, Linear(cap - Vec2{0, 8}, cap + Vec2{0, 8}, Color::Rgb(200, 200, 215), Color::Rgb(110, 110, 130)));
    p.Stroke(collar, 2.5f, style::kInk);
    // Spark at the fuse end.
    const Vec2 tip = cap + Vec2{fuse_len * 0.9f, -fuse_len * 0.55f};
    p.Glow(Circle(tip, 4), 14, Color::Rgb(255, 200, 60, 0.8f));
    p.Fill(Star(tip, 8, 12, 4.5f), Color::Rgb(255, 236, 120));
    p.Fill(Circle(tip, 3.5f), kWhite);
}

void DrawSmallBomb(Painter& p) {
    // Shifted left and down to fit the fuse. The body centre is (60, 72), the cap adds 24 and the
    // cord 27 to x, so the spark sits at x = 111 and its star ends at 123 of 128.
    const Vec2 c = p.Center() + Vec2{-4, 8};
    DrawBombBody(p, c, 48, Color::Rgb(64, 62, 92), 30);
}

void DrawBigBomb(Painter& p) {
    // A larger body with a shorter fuse: the spark lands at x = 110.4, y = 15.1, so its star still
    // ends about 3 px below the top edge.
    const Vec2 c = p.Center() + Vec2{-3, 6};
    DrawBombBody(p, c, 52, Color::Rgb(224, 40, 48), 26);
    // Yellow star badge: the bigger blast.
    const Shape badge = Star(c + Vec2{4, 10}, 5, 22, 10);
    p.Fill(Offset(badge, 2), Color::Rgb(255, 220, 60));
    p.Stroke(Offset(badge, 2), 3, Color::Rgb(150, 40, 0));
}

void DrawStone(Painter& p) {
    const Vec2 c = p.Center();
    std::vector<Vec2> pts;
    // Ten fixed, uneven radii, one for each 36° step of the loop below, give an irregular outline
    // that is the same on every bake. The array length and the loop bound must agree.
    const float radii[] = {56, 52, 58, 50, 57, 53, 55, 49, 56, 51};
    for (int i = 0; i < 10; ++i)
        pts.push_back(c + Polar(radii[i], static_cast<float>(i) * 2.0f * kPi / 10.0f + 0.2f) + Vec2{0, 2});
    // Growing the polygon by 3 px rounds its sharp corners; everything below uses this grown
    // shape, not the raw points.
    const Shape rock = Offset(Polygon(pts), 3);
    p.Shadow(rock, {0, 3}, 3, style::kShadow);
    p.Fill(rock, Linear(c + Vec2{-40, -50}, c + Vec2{40, 55}, Color::Rgb(196, 192, 206), Color::Rgb(104, 100, 120)));
    {
        // The light and dark facets run out to the rock's edge, so they are clipped to follow its
        // uneven outline.
        ClipScope clip(p, rock);
        p.Fill(Polygon({c + Vec2{-46, -20}, c + Vec2{-20, -48}, c + Vec2{14, -40}, c + Vec2{-6, -10}}),
               Color{1, 1, 1, 0.22f});
        p.Fill(Polygon({c + Vec2{10, 10}, c + Vec2{52, 0}, c + Vec2{50, 40}, c + Vec2{20, 56}}), Color{0, 0, 0, 0.14f});
        const Color crack = Color::Rgb(70, 64, 86);
        p.Fill(Polyline({c + Vec2{-8, -10}, c + Vec2{4, 4}, c + Vec2{0, 18}, c + Vec2{14, 30}}, 1.6f), crack);
        // Starts at (4, 4), the second point of the main crack, so it reads as a branch.
        p.Fill(Polyline({c + Vec2{4, 4}, c + Vec2{22, 0}}, 1.4f), crack);
        p.Fill(Polyline({c + Vec2{-36, 22}, c + Vec2{-24, 30}}, 1.4f), crack);
        p.Fill(Circle(c + Vec2{-26, -26}, 5), Color{1, 1, 1, 0.35f});
        p.InnerRim(rock, 10, Color{0.2f, 0.18f, 0.26f, 0.35f});
    }
    p.Stroke(rock, style::Line(128), Color::Rgb(62, 56, 78));
}

void DrawLightningBall(Painter& p) {
    const Vec2 c = p.Center();
    DrawGlossyBall(p, c, R, Color::Rgb(40, 60, 170));
    const Shape bolt = BoltShape(c + Vec2{2, 4}, 86);
    p.Glow(bolt, 14, Color::Rgb(255, 240, 120, 0.7f));
    p.Fill(bolt, Linear(c - Vec2{0, 40}, c + Vec2{0, 40}, Color::Rgb(255, 252, 200), Color::Rgb(255, 196, 0)));
    p.Stroke(bolt, 3, Color::Rgb(170, 90, 0));
    // Laid over the bolt, so the symbol looks as if it were under the ball's shiny surface.
    DrawGloss(p, c, R, 0.5f);
}

void DrawQuestion(Painter& p) {
    const Vec2 c = p.Center();
    DrawGlossyBall(p, c, R, Color::Rgb(200, 196, 230));
    TextStyle t;
    t.size = 84;
    t.fill = Color::Rgb(120, 60, 200);
    t.outline = 4;
    t.outline_color = kWhite;
    t.shadow = {0, 4};
    DrawText(p, "?", c + Vec2{0, 2}, t,
             Linear(c - Vec2{0, 40}, c + Vec2{0, 40}, Color::Rgb(170, 100, 255), Color::Rgb(96, 40, 170)));
    // Over the text for the same reason as on the lightning ball: the mark seems to sit inside the
    // glass.
    DrawGloss(p, c, R, 0.45f);
}

void DrawRainbow(Painter& p) {
    const Vec2 c = p.Center();
    const Shape body = Circle(c, R);
    const Paint spectrum = [c](Vec2 q) {
        // Scaled so that the rim has length 1, which lets the same vector serve the swirl and the
        // sphere shading.
        const Vec2 d = (q - c) / R;
        const float a = std::atan2(d.y, d.x) * 180.0f / kPi;
        // Turns the hue by a further 140° between centre and rim, which bends the colour spokes
        // into a spiral.
        const float swirl = Length(d) * 140.0f;
        // Height of a unit sphere above this pixel. Edge pixels may lie slightly outside the
        // circle, where 1 - Dot is negative; the max keeps the square root from returning NaN.
        const float z = std::sqrt(std::max(0.0f, 1.0f - Dot(d, d)));
        // Diffuse light from the upper left with a floor of 0.72. The centre has d = 0 and z = 1,
        // giving 0.72 + 0.35 * 0.64, about 0.94; the lower right rim faces away and stays at 0.72.
        // Values above 1 are capped below.
        const float light = 0.72f + 0.35f * std::max(0.0f, -0.45f * d.x - 0.62f * d.y + 0.64f * z);
        return Color::Hsv(a + swirl, 0.75f, std::min(1.0f, light));
    };
    p.Fill(body, spectrum);
    {
        ClipScope clip(p, body);
        p.InnerRim(body, 14, Color{0.25f, 0.05f, 0.35f, 0.45f});
        // Covers the centre, where all hues meet in one point.
        p.Fill(Star(c, 4, 20, 6), Color{1, 1, 1, 0.9f});
        p.Glow(Circle(c, 4), 20, Color{1, 1, 1, 0.6f});
    }
    DrawGloss(p, c, R);
    p.Stroke(Circle(c, R - 1.25f), 2.5f, Color::Rgb(90, 30, 120, 0.85f));
}

// Built from the tail up: fins, shaft, then tip, each hiding its joint with the part before. The
// fins' inner corners, 6 to 8 px off axis, vanish under the shaft's 9 px half-width, and the tip's
// base at -26 overlaps the shaft's top at -28.
void DrawDart(Painter& p) {
    const Vec2 c = p.Center();
    const float line = style::Line(96);
    // Points up: the flight code turns the sprite along its velocity.
    const Shape fins = Union(Polygon({c + Vec2{-6, 22}, c + Vec2{-30, 54}, c + Vec2{-8, 48}}),
                             Polygon({c + Vec2{6, 22}, c + Vec2{30, 54}, c + Vec2{8, 48}}));
    p.Shadow(fins, {2, 3}, 3, style::kShadow);
    p.Fill(Offset(fins, 1),
           Linear(c + Vec2{0, 20}, c + Vec2{0, 54}, Color::Rgb(60, 220, 140), Color::Rgb(20, 150, 90)));
    p.Stroke(Offset(fins, 1), line, style::kInk);
    const Shape shaft = RoundRect(c + Vec2{0, 12}, {9, 40}, 8);
    p.Shadow(shaft, {2, 3}, 3, style::kShadow);
    p.Fill(shaft, Linear(c - Vec2{9, 0}, c + Vec2{9, 0}, Color::Rgb(255, 110, 100), Color::Rgb(200, 20, 40)));
    {
        // The bands are 10 px to each side, wider than the shaft, and rely on the clip to end
        // exactly at its edge.
        ClipScope clip(p, shaft);
        p.Fill(RectShape(c.x - 10, c.y + 6, c.x + 10, c.y + 16), kWhite);
        p.Fill(RectShape(c.x - 10, c.y + 28, c.x + 10, c.y + 36), kWhite);
        p.Fill(RectShape(c.x - 5, c.y - 28, c.x - 1, c.y + 50), Color{1, 1, 1, 0.45f});
    }
    p.Stroke(shaft, line, style::kInk);
    const Shape tip = Polygon({c + Vec2{0, -60}, c + Vec2{10, -26}, c + Vec2{-10, -26}});
    p.Fill(Offset(tip, 1),
           Linear(c + Vec2{-10, 0}, c + Vec2{10, 0}, Color::Rgb(240, 240, 250), Color::Rgb(130, 130, 150)));
    p.Stroke(Offset(tip, 1), line, style::kInk);
}

// Chooses the eyes and mouth in DrawEvil; kDead also turns the purple head grey.
enum class EvilFace { kNormal, kEating, kDead };

// Horns, head and outline are common to the three faces, so the silhouette stays the same when one
// sprite replaces another. Only the colours and the switch at the end differ.
void DrawEvil(Painter& p, EvilFace face) {
    // Moved down 4 px for the horns: their points are at -62, grown by 3, which puts the top about
    // 61 px above the tile centre, within the 64 available.
    const Vec2 c = p.Center() + Vec2{0, 4};
    const float r = 54;
    const Color base = face == EvilFace::kDead ? Color::Rgb(120, 110, 130) : Color::Rgb(110, 30, 150);
    const Color ink = Color::Rgb(40, 8, 56);
    // Horns behind the head.
    for (float side : {-1.0f, 1.0f}) {
        const Shape horn =
            Offset(Polygon({c + Vec2{side * 22, -44}, c + Vec2{side * 50, -62}, c + Vec2{side * 44, -30}}), 3);
        p.Fill(horn, Linear(c + Vec2{0, -62}, c + Vec2{0, -30}, Color::Rgb(255, 236, 200), Color::Rgb(220, 160, 110)));
        p.Stroke(horn, 3, ink);
    }
    p.Fill(Circle(c, r), SpherePaint(c, r, base));
    DrawGloss(p, c, r, 0.8f);
    p.Stroke(Circle(c, r - 1.25f), style::Line(128), ink);
    const Color eye_white = face == EvilFace::kDead ? Color::Rgb(230, 230, 235) : Color::Rgb(255, 240, 110);
    switch (face) {
        case EvilFace::kNormal: {
            for (float side : {-1.0f, 1.0f}) {
                // The polygon's upper edge climbs from -14 near the nose to -24 outside and trims
                // the ellipse to a scowl; the brow below repeats that slant.
                const Shape eye = Intersect(Ellipse(c + Vec2{side * 20, -8}, 13, 11),
                                            Polygon({c + Vec2{side * 4, -14}, c + Vec2{side * 36, -24},
                                                     c + Vec2{side * 36, 8}, c + Vec2{side * 4, 8}}));
                p.Fill(eye, eye_white);
                // The pupil sits at 16 while the eye's centre is at 20, giving a slightly
                // cross-eyed stare. It goes before the outline so the lid line stays on top.
                p.Fill(Circle(c + Vec2{side * 16, -4}, 4.5f), ink);
                p.Stroke(eye, 2.5f, ink);
                p.Fill(Capsule(c + Vec2{side * 6, -18}, c + Vec2{side * 34, -28}, 3.5f), ink);
            }
            // Grin with two fangs.
            const Shape mouth =
                Intersect(Ellipse(c + Vec2{0, 14}, 28, 22), RectShape(c.x - 40, c.y + 16, c.x + 40, c.y + 60));
            p.Fill(mouth, Color::Rgb(70, 10, 50));
            p.Fill(Polygon({c + Vec2{-16, 16}, c + Vec2{-8, 16}, c + Vec2{-12, 27}}), kWhite);
            p.Fill(Polygon({c + Vec2{8, 16}, c + Vec2{16, 16}, c + Vec2{12, 27}}), kWhite);
            p.Stroke(mouth, 2.5f, ink);
            break;
        }
        case EvilFace::kEating: {
            for (float side : {-1.0f, 1.0f}) {
                // Squeezed-shut eyes: chevrons.
                p.Fill(Polyline({c + Vec2{side * 30, -24}, c + Vec2{side * 16, -16}, c + Vec2{side * 30, -8}}, 3.2f),
                       ink);
            }
            const Shape mouth = Ellipse(c + Vec2{0, 18}, 30, 26);
            p.Fill(mouth, Radial(c + Vec2{0, 22}, 30, Color::Rgb(30, 0, 20), Color::Rgb(110, 20, 60)));
            {
                // Teeth start at -9, just above the mouth's highest point at -8, and the tongue
                // reaches 54, past the lower lip at 44. The clip trims both to the curve, and the
                // outline afterwards covers the cut.
                ClipScope clip(p, mouth);
                p.Fill(Ellipse(c + Vec2{0, 42}, 20, 12), Color::Rgb(255, 100, 130));
                for (float x : {-18.0f, -6.0f, 6.0f, 18.0f})
                    p.Fill(Polygon({c + Vec2{x - 5, -9}, c + Vec2{x + 5, -9}, c + Vec2{x, 2}}), kWhite);
            }
            p.Stroke(mouth, 3, ink);
            break;
        }
        case EvilFace::kDead: {
            for (float side : {-1.0f, 1.0f}) {
                // Centre of one crossed-out eye; the two capsules are its diagonals.
                const Vec2 e = c + Vec2{side * 20, -10};
                p.Fill(Capsule(e + Vec2{-8, -8}, e + Vec2{8, 8}, 3), ink);
                p.Fill(Capsule(e + Vec2{-8, 8}, e + Vec2{8, -8}, 3), ink);
            }
            p.Fill(Polyline({c + Vec2{-20, 22}, c + Vec2{-10, 16}, c + Vec2{0, 22}, c + Vec2{10, 16}, c + Vec2{20, 22}},
                            2.5f),
                   ink);
            const Shape tongue = RoundRect(c + Vec2{8, 30}, {7, 9}, 7);
            p.Fill(tongue, Color::Rgb(255, 120, 150));
            p.Stroke(tongue, 2, ink);
            break;
        }
    }
}

// Paints the cat first and then the cage over it. `golden` selects the other cat look and the gold
// metal colours, and puts a padlock at the bottom instead of a hook at the top.
void DrawCage(Painter& p, bool golden) {
    const Vec2 c = p.Center();
    DrawCat(p, c + Vec2{0, 4}, 0.78f, golden ? SecondCatLook() : PlainCatLook());
    const Color metal_hi = golden ? Color::Rgb(255, 236, 140) : Color::Rgb(236, 240, 250);
    const Color metal_lo = golden ? Color::Rgb(190, 120, 20) : Color::Rgb(120, 128, 150);
    const Color ink = golden ? Color::Rgb(110, 60, 0) : Color::Rgb(48, 52, 72);
    const Shape frame = Circle(c, R - 2);
    // Bars: vertical, clipped to the round cage.
    std::vector<Shape> bars;
    // Bars are 62 px to each side of the middle, longer than the 58 px frame radius, so the
    // intersection cuts them to the circle: the outer pair at x = 33 ends near 48.
    for (float x : {-33.0f, -11.0f, 11.0f, 33.0f}) bars.push_back(RoundRect(c + Vec2{x, 0}, {3.5f, 62}, 3.5f));
    // Merged into one shape so that shadow, fill and outline are each painted once for all bars.
    const Shape all_bars = Intersect(Union(bars), frame);
    p.Shadow(all_bars, {2, 2}, 2, style::kShadow);
    p.Fill(all_bars, Linear(c - Vec2{4, 0}, c + Vec2{4, 0}, metal_hi, metal_lo));
    p.Stroke(all_bars, 2, ink);
    // Painted after the bars, so the ring lies on top where they meet it.
    const Shape rim = Ring(c, R - 4, 9);
    p.Fill(rim, Linear(c - Vec2{0, R}, c + Vec2{0, R}, metal_hi, metal_lo));
    p.Stroke(rim, 2.5f, ink);
    p.Fill(Arc(c, R - 4, 3, kPi * 1.05f, kPi * 1.45f), Color{1, 1, 1, 0.8f});
    if (golden) {
        // Padlock at the bottom.
        const Vec2 l = c + Vec2{0, 40};
        // Angles run clockwise from +x, so pi to 2 pi is the upper half. Its ends at y = -6 are
        // just below the lock body's top at -7 and are hidden when the body is painted.
        const Shape shackle = Arc(l + Vec2{0, -6}, 8, 4, kPi, 2 * kPi);
        p.Fill(shackle, Color::Rgb(150, 150, 170));
        p.Stroke(shackle, 1.5f, ink);
        const Shape body = RoundRect(l + Vec2{0, 4}, {13, 11}, 3);
        p.Fill(body, Linear(l - Vec2{0, 7}, l + Vec2{0, 15}, Color::Rgb(255, 220, 90), Color::Rgb(210, 130, 20)));
        p.Stroke(body, 2.5f, ink);
        p.Fill(Circle(l + Vec2{0, 3}, 3), ink);
    } else {
        const Vec2 l = c + Vec2{0, -(R - 4)};
        const Shape hook = Ring(l + Vec2{0, -1}, 5, 3.5f);
        p.Fill(hook, metal_lo);
    }
}

}  // namespace

void AddSpecialSprites(SpriteCatalog& catalog) {
    // Tiles share one size so that the routines' fixed offsets, measured from the centre, keep
    // their margins.
    constexpr int T = style::kTile;
    catalog.Add("sprites/tile/tile_8", T, T, DrawBubble);
    catalog.Add("sprites/tile/tile_9", T, T, DrawSmallBomb);
    catalog.Add("sprites/tile/tile_10", T, T, DrawStone);
    catalog.Add("sprites/tile/tile_11", T, T, DrawLightningBall);
    catalog.Add("sprites/tile/tile_14", T, T, [](Painter& p) { DrawEvil(p, EvilFace::kNormal); });
    catalog.Add("sprites/tile/tile_15", T, T, DrawQuestion);
    catalog.Add("sprites/tile/tile_16", T, T, DrawBigBomb);
    catalog.Add("sprites/tile/tile_17", T, T, [](Painter& p) { DrawCage(p, false); });
    catalog.Add("sprites/tile/tile_18", T, T, [](Painter& p) { DrawCage(p, true); });
    catalog.Add("sprites/tile/tile_19", T, T, [](Painter& p) { DrawGem(p, p.Center(), 54, Color::Rgb(40, 190, 255)); });
    catalog.Add("sprites/tile/tile_30", T, T, DrawRainbow);
    catalog.Add("sprites/tile/tile_31", T, T, DrawDart);
    // The evil ball's three faces (the tile shows the normal one).
    catalog.Add("sprites/evil/evil_normal", T, T, [](Painter& p) { DrawEvil(p, EvilFace::kNormal); });
    // The eating and dead faces exist only under these paths; no tile uses them.
    catalog.Add("sprites/evil/evil_eat", T, T, [](Painter& p) { DrawEvil(p, EvilFace::kEating); });
    catalog.Add("sprites/evil/evil_dead", T, T, [](Painter& p) { DrawEvil(p, EvilFace::kDead); });
}

}  // namespace hexpop::art
