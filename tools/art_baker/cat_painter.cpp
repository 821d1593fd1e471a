/*
 * Draws the cat from vector shapes expressed in design units, which a small coordinate mapper
 * turns into canvas points and lengths. The entry point builds that mapper from a centre and a
 * scale, then runs the tail, body and face passes that the layer mask selects, in that order,
 * because later passes paint over earlier ones. A look value carries the colours and the pattern,
 * and the passes branch on the pattern to pick stripes, blaze or gloss.
 */
#include "tools/art_baker/cat_painter.hpp"

#include <cmath>

#include "tools/art_baker/look.hpp"
#include "tools/art_baker/style.hpp"

namespace hexpop::art {
namespace {

// Maps design units (128 px tile, origin at the tile centre) to the canvas.
struct Frame {
    // Canvas position of the design origin; with c at (64, 64) and s = 1, f(48, -12) gives (112,
    // 52).
    Vec2 c;
    // Scales points and plain lengths alike, so radii and positions grow together.
    float s;
    Vec2 operator()(float x, float y) const { return c + Vec2{x, y} * s; }
    float operator()(float v) const { return v * s; }
};

// Side is -1 or 1 and mirrors the ear in x. The triangle is built from its sharp corners and then
// grown by about 4 units, which rounds them: the tip at y = -56 reaches up to about -60. A larger
// shrink pulls the corners inwards.
Shape Ear(const Frame& f, float side, float shrink) {
    const float k = shrink;
    return Offset(Polygon({f(side * (48 - k), -12 + k * 0.3f), f(side * (41 - k * 0.5f), -56 + k * 1.6f),
                           f(side * (12 + k), -36 + k * 0.4f)}),
                  f(4.0f - k * 0.1f));
}

// The ears are merged with a blend of 8 units, so the outline flows from head to ear without a
// crease. DrawBody uses this one shape for fill, clip, rim and stroke, which keeps them aligned.
Shape HeadShape(const Frame& f) {
    const Shape head = Ellipse(f(0, 8), f(50), f(42));
    return SmoothUnion(SmoothUnion(head, Ear(f, -1, 0), f(8)), Ear(f, 1, 0), f(8));
}

Shape PawsShape(const Frame& f) {
    return Union(Ellipse(f(-20, 47), f(13), f(8.5f)), Ellipse(f(20, 47), f(13), f(8.5f)));
}

Shape TailShape(const Frame& f) { return Polyline({f(28, 38), f(45, 33), f(54, 19), f(54, 3), f(47, -8)}, f(7.0f)); }

// The outline width comes from the scaled tile size, 128 * f.s, so it follows the cat's scale.
void DrawTail(Painter& p, const Frame& f, const CatLook& look) {
    const Shape tail = TailShape(f);
    const float line = style::Line(128 * f.s);
    p.Fill(tail, look.pattern == CatPattern::kGlossy
                     ? Linear(f(40, 40), f(56, -8), look.fur.Darker(0.15f), look.fur.Lighter(0.25f))
                     : Solid(look.fur));
    {
        // The tip circle and stripes are larger than the tail and rely on this clip to be cut to
        // its edge. The block ends before the stroke, so the outline is not clipped.
        ClipScope clip(p, tail);
        p.Fill(Circle(f(47, -8), f(11)), look.fur_dark);
        if (look.pattern == CatPattern::kTabby) {
            p.Fill(Capsule(f(46, 26), f(58, 30), f(2.6f)), look.fur_dark);
            p.Fill(Capsule(f(48, 12), f(62, 12), f(2.6f)), look.fur_dark);
        }
    }
    p.Stroke(tail, line, look.line);
}

void DrawBody(Painter& p, const Frame& f, const CatLook& look) {
    const Shape head = HeadShape(f);
    const float line = style::Line(128 * f.s);
    if (look.pattern == CatPattern::kGlossy) {
        p.Fill(head, SpherePaint(f(0, 6), f(54), look.fur));
    } else {
        p.Fill(head, Linear(f(0, -50), f(0, 50), look.fur.Lighter(0.18f), look.fur.Darker(0.08f)));
    }
    {
        // Ears, markings, muzzle, gloss and rim are confined to the head; several, such as the
        // cheek stripes starting at x = 52, begin beyond its edge.
        ClipScope clip(p, head);
        // Inner ears.
        for (float side : {-1.0f, 1.0f}) {
            p.Fill(Offset(Polygon({f(side * 40, -22), f(side * 38, -46), f(side * 21, -34)}), f(2.5f)),
                   Color::Rgb(255, 160, 185));
        }
        if (look.pattern == CatPattern::kTabby) {
            // The outer forehead stripes sit lower and lean inwards: x = 11 runs from y = -28.25
            // to -17.8 and ends at x = 8.8, while the middle one runs from -31 to -20.
            for (float x : {-11.0f, 0.0f, 11.0f}) {
                p.Fill(Capsule(f(x, -31 + std::fabs(x) * 0.25f), f(x * 0.8f, -20 + std::fabs(x) * 0.2f), f(2.8f)),
                       look.fur_dark);
            }
            for (float side : {-1.0f, 1.0f}) {
                p.Fill(Capsule(f(side * 52, 2), f(side * 40, 5), f(2.6f)), look.fur_dark);
                p.Fill(Capsule(f(side * 52, 13), f(side * 42, 14), f(2.6f)), look.fur_dark);
            }
        }
        if (look.pattern == CatPattern::kTuxedo) {
            // White blaze from the nose up between the eyes.
            p.Fill(Union(Ellipse(f(0, 30), f(30), f(22)), Polygon({f(-9, 14), f(0, -14), f(9, 14)})), look.muzzle);
        }
        // Muzzle.
        p.Fill(Union(Ellipse(f(-10, 22), f(14.5f), f(10.5f)), Ellipse(f(10, 22), f(14.5f), f(10.5f))), look.muzzle);
        if (look.pattern == CatPattern::kGlossy) {
            DrawGloss(p, f(0, 6), f(54), 0.85f);
        } else {
            // The softer highlight is an ellipse turned about its own centre, so the rotation
            // tilts it without moving it.
            const Vec2 g = f(-22, -18);
            p.Fill(RotateAround(Ellipse(g, f(14), f(6)), g, -0.5f), Color{1, 1, 1, 0.35f});
        }
        p.InnerRim(head, f(8), look.fur.Darker(0.5f).WithAlpha(0.3f));
    }
    // Stroked after the fills so that the ink covers their edges. The paws follow, and therefore
    // overlap the head outline.
    p.Stroke(head, line, look.line);
    // Paws peeking over the bottom edge.
    const Shape paws = PawsShape(f);
    p.Fill(paws, look.muzzle);
    for (float side : {-1.0f, 1.0f}) {
        p.Fill(Capsule(f(side * 20 - 4, 43), f(side * 20 - 4, 48), f(1.1f)), look.line.WithAlpha(0.6f));
        p.Fill(Capsule(f(side * 20 + 4, 43), f(side * 20 + 4, 48), f(1.1f)), look.line.WithAlpha(0.6f));
    }
    p.Stroke(paws, line * 0.8f, look.line);
}

void DrawFace(Painter& p, const Frame& f, const CatLook& look) {
    const Color dark = Color::Rgb(40, 24, 48);
    for (float side : {-1.0f, 1.0f}) {
        const Vec2 e = f(side * 19, 4);
        const Shape eye = Ellipse(e, f(9.5f), f(11.5f));
        p.Fill(eye, dark);
        // An iris alpha of 0 skips this block and leaves a plain dark eye. Otherwise the iris and
        // pupil are clipped to the eye, since the iris is centred 3 units low and would spill past
        // the bottom.
        if (look.iris.a > 0.0f) {
            ClipScope clip(p, eye);
            p.Fill(Ellipse(e + f.s * Vec2{0, 3}, f(8.5f), f(8.5f)),
                   Radial(e + f.s * Vec2{0, 5}, f(9), look.iris.Lighter(0.3f), look.iris));
            p.Fill(Ellipse(e + f.s * Vec2{0, 2}, f(4.2f), f(7.5f)), dark);
        }
        // These offsets are not multiplied by side, so both eyes catch the light from the same
        // direction.
        p.Fill(Circle(e + f.s * Vec2{-3.2f, -4.5f}, f(3.8f)), kWhite);
        p.Fill(Circle(e + f.s * Vec2{3.5f, 3.5f}, f(1.8f)), kWhite);
        // Blush.
        p.Fill(Ellipse(f(side * 33, 19), f(7.5f), f(4.5f)), Color::Rgb(255, 110, 150, 0.5f));
        // Whiskers.
        p.Fill(Capsule(f(side * 30, 20), f(side * 50, 16), f(1.0f)), look.line.WithAlpha(0.55f));
        p.Fill(Capsule(f(side * 30, 24), f(side * 50, 26), f(1.0f)), look.line.WithAlpha(0.55f));
    }
    const Shape nose = Offset(Polygon({f(-4.5f, 13), f(4.5f, 13), f(0, 18)}), f(1.5f));
    p.Fill(nose, Color::Rgb(240, 90, 130));
    // The two arcs are centred 4.2 either side of the middle with radius 4.2, so their inner ends
    // meet under the nose as one mouth.
    p.Fill(Arc(f(-4.2f, 19), f(4.2f), f(2.0f), 0.1f, kPi - 0.1f), dark);
    p.Fill(Arc(f(4.2f, 19), f(4.2f), f(2.0f), 0.1f, kPi - 0.1f), dark);
}

}  // namespace

// Bits in layers are tested independently, but the back-to-front order is fixed whatever the mask.
void DrawCat(Painter& p, Vec2 center, float scale, const CatLook& look, unsigned layers) {
    const Frame f{center, scale};
    if (layers & kCatTail) DrawTail(p, f, look);
    if (layers & kCatBody) DrawBody(p, f, look);
    if (layers & kCatFace) DrawFace(p, f, look);
}

CatLook PlainCatLook() {
    return {
        Color::Rgb(255, 178, 80), Color::Rgb(222, 118, 30), Color::Rgb(255, 248, 236), Color{0, 0, 0, 0}, style::kInk,
        CatPattern::kTabby};
}

CatLook SecondCatLook() {
    return {Color::Rgb(92, 96, 128),  Color::Rgb(60, 62, 88), Color::Rgb(250, 250, 255),
            Color::Rgb(110, 220, 80), Color::Rgb(34, 30, 52), CatPattern::kTuxedo};
}

// The colour is used directly as an index into the palette and is not checked here, so it must be
// a valid entry. Darker tones derive from the base: Darker(0.3f) keeps 70% of a channel, turning
// 0.8 into 0.56.
CatLook ColouredCatLook(int colour) {
    const Color base = style::BallColors()[static_cast<size_t>(colour)];
    return {
        base, base.Darker(0.3f), Color::Rgb(255, 252, 246), Color{0, 0, 0, 0}, base.Darker(0.62f), CatPattern::kGlossy};
}

}  // namespace hexpop::art
