/*
 * Builds each menu glyph as one silhouette by joining, cutting, growing and rotating primitive
 * shapes. All measurements are fractions of s around c, so a glyph scales without further tuning.
 * Parts that belong together overlap slightly, since a gap would show as a seam once the
 * silhouette is outlined, and holes are cut after the parts are joined so that no part can fill
 * them again.
 */
#include "tools/art_baker/icons.hpp"

#include <cmath>

#include "tools/art_baker/symbols.hpp"

namespace hexpop::art::icons {

Shape Gear(Vec2 c, float s) {
    std::vector<Shape> teeth;
    for (int i = 0; i < 8; ++i) {
        const float a = static_cast<float>(i) * kPi / 4.0f;
        // The tooth is built at the top and then swung around c in steps of 45 degrees. It reaches
        // from 0.3 s to 0.5 s, overlapping the 0.34 s disc by 0.04 s and making the gear exactly s
        // across.
        teeth.push_back(RotateAround(RoundRect(c + Vec2{0, -s * 0.4f}, {s * 0.1f, s * 0.1f}, s * 0.03f), c, a));
    }
    teeth.push_back(Circle(c, s * 0.34f));
    return Subtract(Union(teeth), Circle(c, s * 0.14f));
}

Shape Home(Vec2 c, float s) {
    const Shape roof =
        Offset(Triangle(c + Vec2{0, -s * 0.42f}, c + Vec2{-s * 0.44f, -s * 0.02f}, c + Vec2{s * 0.44f, -s * 0.02f}),
               s * 0.04f);
    const Shape house = RoundRect(c + Vec2{0, s * 0.2f}, {s * 0.3f, s * 0.24f}, s * 0.04f);
    // The door ends at 0.45 s, just below the wall's lower edge at 0.44 s, so the cut is open at
    // the bottom and leaves no sliver under it.
    const Shape door = RoundRect(c + Vec2{0, s * 0.3f}, {s * 0.08f, s * 0.15f}, s * 0.04f);
    return Subtract(Union(roof, house), door);
}

Shape Power(Vec2 c, float s) {
    // The arc runs clockwise from upper right through the bottom to upper left. It covers 1.64 pi,
    // leaving a gap of 0.36 pi (about 65 degrees) centred on the top, where the upright stroke
    // passes through.
    return Union(Arc(c + Vec2{0, s * 0.04f}, s * 0.32f, s * 0.13f, -kPi * 0.32f, kPi * 1.32f),
                 Capsule(c + Vec2{0, -s * 0.42f}, c + Vec2{0, -s * 0.02f}, s * 0.07f));
}

Shape Globe(Vec2 c, float s) {
    const float r = s * 0.4f;
    const float w = s * 0.06f;
    // The narrow ellipse is the meridian. Halfway to the poles the disc is only 0.87 r wide to
    // each side, so the two parallels, drawn out to r, need the intersection to stop at the rim.
    return Union({Ring(c, r, w * 1.4f), Intersect(Outline(Ellipse(c, r * 0.45f, r), w), Circle(c, r)),
                  Capsule(c - Vec2{r, 0}, c + Vec2{r, 0}, w * 0.5f),
                  Intersect(Capsule(c + Vec2{-r, -r * 0.5f}, c + Vec2{r, -r * 0.5f}, w * 0.5f), Circle(c, r)),
                  Intersect(Capsule(c + Vec2{-r, r * 0.5f}, c + Vec2{r, r * 0.5f}, w * 0.5f), Circle(c, r)),
                  Capsule(c - Vec2{0, r}, c + Vec2{0, r}, w * 0.5f)});
}

Shape Note(Vec2 c, float s) {
    const Vec2 h1 = c + Vec2{-s * 0.22f, s * 0.28f}, h2 = c + Vec2{s * 0.26f, s * 0.2f};
    // Each head turns around its own centre, anticlockwise on screen, which lifts its right end.
    // The stems start right of those centres and end inside the slanted beam, so moving a head
    // means checking its stem.
    return Union({RotateAround(Ellipse(h1, s * 0.15f, s * 0.11f), h1, -0.4f),
                  RotateAround(Ellipse(h2, s * 0.15f, s * 0.11f), h2, -0.4f),
                  Capsule(h1 + Vec2{s * 0.12f, 0}, c + Vec2{-s * 0.1f, -s * 0.34f}, s * 0.045f),
                  Capsule(h2 + Vec2{s * 0.12f, 0}, c + Vec2{s * 0.38f, -s * 0.42f}, s * 0.045f),
                  Polygon({c + Vec2{-s * 0.14f, -s * 0.38f}, c + Vec2{s * 0.42f, -s * 0.46f},
                           c + Vec2{s * 0.42f, -s * 0.3f}, c + Vec2{-s * 0.14f, -s * 0.22f}})});
}

Shape Speaker(Vec2 c, float s) {
    const Shape body = Offset(
        Polygon({c + Vec2{-s * 0.38f, -s * 0.12f}, c + Vec2{-s * 0.2f, -s * 0.12f}, c + Vec2{s * 0.04f, -s * 0.36f},
                 c + Vec2{s * 0.04f, s * 0.36f}, c + Vec2{-s * 0.2f, s * 0.12f}, c + Vec2{-s * 0.38f, s * 0.12f}}),
        s * 0.03f);
    // Both waves share the cone's mouth as their centre and open 0.8 radians above and below the
    // +x axis, which keeps them concentric and facing right.
    return Union({body, Arc(c + Vec2{s * 0.04f, 0}, s * 0.18f, s * 0.07f, -0.8f, 0.8f),
                  Arc(c + Vec2{s * 0.04f, 0}, s * 0.34f, s * 0.07f, -0.8f, 0.8f)});
}

Shape Vibrate(Vec2 c, float s) {
    // The screen is shifted up by 0.02 s, leaving 0.08 s of case above it and 0.12 s below.
    const Shape phone = Subtract(RoundRect(c, {s * 0.18f, s * 0.32f}, s * 0.06f),
                                 RoundRect(c - Vec2{0, s * 0.02f}, {s * 0.11f, s * 0.22f}, s * 0.02f));
    const float w = s * 0.035f;
    // A side of -1 or 1 mirrors the zigzag around c. Its nearest points lie at 0.3 s, clear of the
    // phone's edge at 0.18 s.
    auto zig = [&](float side) {
        return Polyline(
            {c + Vec2{side * s * 0.3f, -s * 0.22f}, c + Vec2{side * s * 0.38f, -s * 0.11f},
             c + Vec2{side * s * 0.3f, 0}, c + Vec2{side * s * 0.38f, s * 0.11f}, c + Vec2{side * s * 0.3f, s * 0.22f}},
            w);
    };
    return Union({phone, zig(-1), zig(1)});
}

Shape Play(Vec2 c, float s) {
    // The corners average to about 0.03 s left of c although the outline reaches further right, so
    // the triangle's weight stays close to the centre.
    return Offset(Triangle(c + Vec2{-s * 0.2f, -s * 0.3f}, c + Vec2{s * 0.32f, 0}, c + Vec2{-s * 0.2f, s * 0.3f}),
                  s * 0.05f);
}

Shape Plus(Vec2 c, float s) {
    return Union(RoundRect(c, {s * 0.36f, s * 0.11f}, s * 0.05f), RoundRect(c, {s * 0.11f, s * 0.36f}, s * 0.05f));
}

Shape Cross(Vec2 c, float s) { return RotateAround(Plus(c, s), c, kPi / 4.0f); }

Shape Check(Vec2 c, float s) {
    return Polyline({c + Vec2{-s * 0.32f, 0}, c + Vec2{-s * 0.1f, s * 0.24f}, c + Vec2{s * 0.34f, -s * 0.26f}},
                    s * 0.1f);
}

Shape Lock(Vec2 c, float s) {
    // From pi to 2 pi is the upper half circle. It ends at 0.2 s on either side, exactly where the
    // legs start; they run down past the body's top at -0.06 s.
    const Shape shackle = Arc(c + Vec2{0, -s * 0.1f}, s * 0.2f, s * 0.1f, kPi, 2 * kPi);
    const Shape legs = Union(Capsule(c + Vec2{-s * 0.2f, -s * 0.1f}, c + Vec2{-s * 0.2f, s * 0.05f}, s * 0.05f),
                             Capsule(c + Vec2{s * 0.2f, -s * 0.1f}, c + Vec2{s * 0.2f, s * 0.05f}, s * 0.05f));
    const Shape body = RoundRect(c + Vec2{0, s * 0.18f}, {s * 0.32f, s * 0.24f}, s * 0.06f);
    return Subtract(Union({shackle, legs, body}),
                    Union(Circle(c + Vec2{0, s * 0.14f}, s * 0.07f),
                          RoundRect(c + Vec2{0, s * 0.24f}, {s * 0.03f, s * 0.08f}, s * 0.02f)));
}

Shape BackArrow(Vec2 c, float s) {
    return Union(
        Offset(Triangle(c + Vec2{-s * 0.4f, 0}, c + Vec2{-s * 0.05f, -s * 0.32f}, c + Vec2{-s * 0.05f, s * 0.32f}),
               s * 0.04f),
        RoundRect(c + Vec2{s * 0.12f, 0}, {s * 0.24f, s * 0.12f}, s * 0.05f));
}

Shape Symbols(Vec2 c, float s) {
    // Centres are 0.4 s apart and each symbol is given size 0.36 s. Raising k above 2 * d would
    // make that size exceed the spacing.
    const float d = s * 0.2f, k = s * 0.36f;
    return Union({symbols::Of(2, c + Vec2{-d, -d}, k), symbols::Of(3, c + Vec2{d, -d}, k),
                  symbols::Of(4, c + Vec2{-d, d}, k), symbols::Of(5, c + Vec2{d, d}, k)});
}

Shape Preview(Vec2 c, float s) {
    std::vector<Shape> parts;
    for (int i = 0; i < 3; ++i) {
        // t takes 0, 1/3 and 2/3, placing dots at 0.36 s, 0.22 s and 0.08 s down-left of c. A
        // fourth at t = 1 would fall inside the ring.
        const float t = static_cast<float>(i) / 3.0f;
        parts.push_back(Circle(c + Vec2{-s * 0.36f + t * s * 0.42f, s * 0.36f - t * s * 0.42f}, s * 0.055f));
    }
    parts.push_back(Ring(c + Vec2{s * 0.16f, -s * 0.16f}, s * 0.2f, s * 0.08f));
    return Union(parts);
}

}  // namespace hexpop::art::icons
