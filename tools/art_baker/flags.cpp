/*
 * Draws the country icons, splitting the work between a shared frame and one body function per
 * flag. The frame routine lays down the shadow, clips to the rounded rectangle, calls the body,
 * and then adds gloss, rim and outline. Bodies therefore paint square shapes freely past the
 * border, in back-to-front order. They place things through a field helper that maps fractions of
 * the flag to sprite coordinates.
 */
#include <cmath>
#include <functional>

#include <fmt/core.h>

#include "tools/art_baker/sprite_catalog.hpp"
#include "tools/art_baker/style.hpp"

// Simplified flags for the language chooser, one representative country per
// language, all 3:2 with the same rounded frame and gloss.
namespace hexpop::art {
namespace {

// The flag field inside the 128×96 sprite.
struct Field {
    // These margins leave a field 120 wide and 80 high, centred on (64, 48), the same centre
    // DrawFlag uses for its frame.
    float x0 = 4, y0 = 8, x1 = 124, y1 = 88;
    float W() const { return x1 - x0; }
    float H() const { return y1 - y0; }
    // u and v run from 0 at the left and top to 1 at the right and bottom; values are not clamped.
    Vec2 At(float u, float v) const { return {x0 + u * W(), y0 + v * H()}; }
    // Horizontal band i of n (from the top), optionally weighted.
    Shape HBand(float v0, float v1) const { return RectShape(x0 - 2, y0 + v0 * H(), x1 + 2, y0 + v1 * H()); }
    // Reaches 2 units past top and bottom, as HBand does at the sides, so those edges fall outside
    // the frame's clip.
    Shape VBand(float u0, float u1) const { return RectShape(x0 + u0 * W(), y0 - 2, x0 + u1 * W(), y1 + 2); }
    // Lengths use the height in both directions, so circles stay round on the 3:2 field; S(0.3f)
    // is 24.
    float S(float frac_of_height) const { return frac_of_height * H(); }
};

using FlagBody = std::function<void(Painter&, const Field&)>;

// Splits the height equally by the number of colours, top first: three give bands of 26.7 units,
// two give 40.
void Horizontal(Painter& p, const Field& f, std::initializer_list<Color> colors) {
    const float n = static_cast<float>(colors.size());
    float i = 0;
    for (const Color& c : colors) {
        p.Fill(f.HBand(i / n, (i + 1) / n), c);
        i += 1;
    }
}

void Vertical(Painter& p, const Field& f, std::initializer_list<Color> colors) {
    const float n = static_cast<float>(colors.size());
    float i = 0;
    for (const Color& c : colors) {
        p.Fill(f.VBand(i / n, (i + 1) / n), c);
        i += 1;
    }
}

// An inner radius of 0.382 of the outer one is the proportion of a regular five-pointed star,
// whose edges line up from point to point.
Shape Star5(Vec2 c, float r, float rot = 0) { return Star(c, 5, r, r * 0.382f, rot); }

Shape Crescent(Vec2 c, float r, Vec2 cut_offset, float cut_r) {
    return Subtract(Circle(c, r), Circle(c + cut_offset, cut_r));
}

// Layers run from blue field to diagonals to upright cross, with red laid inside white, so the
// cross hides the diagonals where they meet.
void Uk(Painter& p, const Field& f) {
    p.Fill(f.HBand(0, 1), Color::Hex("#012169"));
    const Vec2 a = f.At(0, 0), b = f.At(1, 1), c = f.At(0, 1), d = f.At(1, 0);
    p.Fill(Union(Capsule(a, b, f.S(0.1f)), Capsule(c, d, f.S(0.1f))), kWhite);
    p.Fill(Union(Capsule(a, b, f.S(0.035f)), Capsule(c, d, f.S(0.035f))), Color::Hex("#C8102E"));
    // H / W converts a fraction of the height to one of the width, giving both bars equal
    // thickness: 80 / 3 = 26.7 across, and 2 * 120 * (2/3) / 6 = 26.7 down. The red cross below is
    // 16 in both directions.
    p.Fill(Union(f.HBand(1.0f / 3, 2.0f / 3), f.VBand(0.5f - f.H() / f.W() / 6, 0.5f + f.H() / f.W() / 6)), kWhite);
    p.Fill(Union(f.HBand(0.4f, 0.6f), f.VBand(0.5f - f.H() / f.W() / 10, 0.5f + f.H() / f.W() / 10)),
           Color::Hex("#C8102E"));
}

void India(Painter& p, const Field& f) {
    Horizontal(p, f, {Color::Hex("#FF9933"), kWhite, Color::Hex("#138808")});
    const Vec2 c = f.At(0.5f, 0.5f);
    const Color navy = Color::Hex("#000080");
    p.Fill(Ring(c, f.S(0.13f), f.S(0.025f)), navy);
    // Twelve spokes, 30 degrees apart, run from the hub to the middle of the ring's line, so no
    // gap shows at the rim.
    for (int i = 0; i < 12; ++i) {
        p.Fill(Capsule(c, c + Polar(f.S(0.13f), static_cast<float>(i) * kPi / 6), 0.6f), navy);
    }
    p.Fill(Circle(c, f.S(0.03f)), navy);
}

void Philippines(Painter& p, const Field& f) {
    Horizontal(p, f, {Color::Hex("#0038A8"), Color::Hex("#CE1126")});
    // The triangle covers the left part of both bands, its tip about 52 units in; sun and stars
    // must be painted after it.
    const Shape tri = Polygon({f.At(0, 0), f.At(0.433f, 0.5f), f.At(0, 1)});
    p.Fill(tri, kWhite);
    const Color gold = Color::Hex("#FCD116");
    const Vec2 sun = f.At(0.15f, 0.5f);
    p.Fill(Offset(Star(sun, 8, f.S(0.16f), f.S(0.08f)), 0.5f), gold);
    p.Fill(Circle(sun, f.S(0.07f)), gold);
    for (Vec2 s : {f.At(0.05f, 0.1f), f.At(0.05f, 0.9f), f.At(0.37f, 0.5f)}) p.Fill(Star5(s, f.S(0.05f)), gold);
}

void Pakistan(Painter& p, const Field& f) {
    p.Fill(f.VBand(0, 0.25f), kWhite);
    p.Fill(f.VBand(0.25f, 1), Color::Hex("#01411C"));
    const Vec2 c = f.At(0.62f, 0.5f);
    // The cutting circle is shifted 7.2 right and 6.4 up, about 9.6 in total. Towards the lower
    // left it reaches 20.8 - 9.6 = 11.2 of the 24 radius, leaving the thick part; on the opposite
    // side it passes the edge, which opens the crescent.
    p.Fill(Crescent(c, f.S(0.3f), Vec2{f.S(0.09f), -f.S(0.08f)}, f.S(0.26f)), kWhite);
    p.Fill(Star5(c + Vec2{f.S(0.14f), -f.S(0.12f)}, f.S(0.1f), 0.5f), kWhite);
}

void Uae(Painter& p, const Field& f) {
    Horizontal(p, f, {Color::Hex("#00732F"), kWhite, Color::Hex("#000000")});
    // Painted over the finished bands, covering their left quarter.
    p.Fill(f.VBand(0, 0.25f), Color::Hex("#FF0000"));
}

void France(Painter& p, const Field& f) { Vertical(p, f, {Color::Hex("#0055A4"), kWhite, Color::Hex("#EF4135")}); }

void Indonesia(Painter& p, const Field& f) { Horizontal(p, f, {Color::Hex("#CE1126"), kWhite}); }

void Nigeria(Painter& p, const Field& f) { Vertical(p, f, {Color::Hex("#008751"), kWhite, Color::Hex("#008751")}); }

void Kenya(Painter& p, const Field& f) {
    Horizontal(p, f, {Color::Hex("#000000"), Color::Hex("#BB0000"), Color::Hex("#006600")});
    // The white strips straddle the borders between the equal thirds, at 0.33 and 0.67, and so
    // must follow the bands.
    p.Fill(f.HBand(0.3f, 0.36f), kWhite);
    p.Fill(f.HBand(0.64f, 0.7f), kWhite);
    const Vec2 c = f.At(0.5f, 0.5f);
    const Shape spears = Union(Capsule(c + Vec2{-f.S(0.2f), -f.S(0.42f)}, c + Vec2{f.S(0.2f), f.S(0.42f)}, 1.3f),
                               Capsule(c + Vec2{f.S(0.2f), -f.S(0.42f)}, c + Vec2{-f.S(0.2f), f.S(0.42f)}, 1.3f));
    p.Fill(spears, kWhite);
    const Shape shield = Ellipse(c, f.S(0.15f), f.S(0.4f));
    p.Fill(shield, Color::Hex("#BB0000"));
    {
        // Clipping to the shield lets plain rectangles form its black sides. They start 5.6 units
        // from the centre line, leaving a red strip between them.
        ClipScope clip(p, shield);
        p.Fill(Union(RectShape(c.x - f.S(0.2f), c.y - f.S(0.5f), c.x - f.S(0.07f), c.y + f.S(0.5f)),
                     RectShape(c.x + f.S(0.07f), c.y - f.S(0.5f), c.x + f.S(0.2f), c.y + f.S(0.5f))),
               kBlack);
        p.Fill(Ellipse(c, f.S(0.025f), f.S(0.07f)), kWhite);
    }
}

void Bangladesh(Painter& p, const Field& f) {
    p.Fill(f.HBand(0, 1), Color::Hex("#006A4E"));
    p.Fill(Circle(f.At(0.45f, 0.5f), f.S(0.3f)), Color::Hex("#F42A41"));
}

void Kurdistan(Painter& p, const Field& f) {
    Horizontal(p, f, {Color::Hex("#ED2024"), kWhite, Color::Hex("#278E43")});
    const Vec2 c = f.At(0.5f, 0.5f);
    p.Fill(Star(c, 21, f.S(0.24f), f.S(0.14f)), Color::Hex("#FEBD11"));
    p.Fill(Circle(c, f.S(0.13f)), Color::Hex("#FEBD11"));
}

void Venezuela(Painter& p, const Field& f) {
    Horizontal(p, f, {Color::Hex("#FFCC00"), Color::Hex("#00247D"), Color::Hex("#CF142B")});
    const Vec2 c = f.At(0.5f, 0.68f);
    for (int i = 0; i < 8; ++i) {
        // Dividing by 7 puts the first and last of the eight stars on the ends of the arc, 1.18 pi
        // and 1.82 pi, which lie symmetrically about 1.5 pi.
        const float a = kPi * (1.18f + 0.64f * static_cast<float>(i) / 7.0f);
        p.Fill(Star5(c + Polar(f.S(0.3f), a), f.S(0.045f)), kWhite);
    }
}

void Tanzania(Painter& p, const Field& f) {
    p.Fill(f.HBand(0, 1), Color::Hex("#00A3DD"));
    // Covers the half above the diagonal; the blue underneath remains as the other half.
    p.Fill(Polygon({f.At(0, 0), f.At(1, 0), f.At(0, 1)}), Color::Hex("#1EB53A"));
    const Vec2 a = f.At(0, 1), b = f.At(1, 0);
    // The ends are pushed past the corners so that the capsule's round caps lie outside the frame.
    // The black stripe is narrower, 11.2 against 16, which leaves 4.8 units of yellow on either
    // side.
    p.Fill(Capsule(a + Vec2{-8, 6}, b + Vec2{8, -6}, f.S(0.2f)), Color::Hex("#FCD116"));
    p.Fill(Capsule(a + Vec2{-8, 6}, b + Vec2{8, -6}, f.S(0.14f)), kBlack);
}

void China(Painter& p, const Field& f) {
    p.Fill(f.HBand(0, 1), Color::Hex("#DE2910"));
    const Color gold = Color::Hex("#FFDE00");
    p.Fill(Star5(f.At(1.0f / 6, 0.25f), f.S(0.15f)), gold);
    const Vec2 small[] = {f.At(1.0f / 3, 0.1f), f.At(0.4f, 0.2f), f.At(0.4f, 0.35f), f.At(1.0f / 3, 0.45f)};
    for (const Vec2& s : small) {
        // d points from the small star to the large one. Adding a quarter turn converts that
        // direction into a rotation for a star that points up by default, so one tip faces the
        // large star.
        const Vec2 d = f.At(1.0f / 6, 0.25f) - s;
        p.Fill(Star5(s, f.S(0.05f), std::atan2(d.y, d.x) + kPi / 2), gold);
    }
}

void Vietnam(Painter& p, const Field& f) {
    p.Fill(f.HBand(0, 1), Color::Hex("#DA251D"));
    // The centre sits slightly below the middle because a star with a point on top reaches farther
    // up than down: 24 against about 19.4 units.
    p.Fill(Star5(f.At(0.5f, 0.52f), f.S(0.3f)), Color::Hex("#FFFF00"));
}

void Thailand(Painter& p, const Field& f) {
    p.Fill(f.HBand(0, 1), Color::Hex("#A51931"));
    // Nested bands replace five separate ones: what stays visible is red 1/6, white 1/6, blue 1/3,
    // white 1/6, red 1/6.
    p.Fill(f.HBand(1.0f / 6, 5.0f / 6), Color::Hex("#F4F5F8"));
    p.Fill(f.HBand(2.0f / 6, 4.0f / 6), Color::Hex("#2D2A4A"));
}

void DrawFlag(Painter& p, const FlagBody& body) {
    const Field f;
    const Shape frame = RoundRect({64, 48}, {f.W() * 0.5f, f.H() * 0.5f}, 9);
    // Drawn before the clip is set, since the shadow has to show outside the frame.
    p.Shadow(frame, {0, 3}, 3, style::kShadow);
    {
        ClipScope clip(p, frame);
        body(p, f);
        // The gloss covers the top 45% of the field, 36 units, and comes after the body so that it
        // lies over the flag's colours.
        p.Fill(RectShape(f.x0, f.y0, f.x1, f.y0 + f.H() * 0.45f),
               Linear({0, f.y0}, {0, f.y0 + f.H() * 0.45f}, Color{1, 1, 1, 0.35f}, Color{1, 1, 1, 0.05f}));
        p.InnerRim(frame, 6, Color{0, 0, 0, 0.18f});
    }
    // Outside the clip block, so the outline keeps its full width on both sides of the frame's
    // edge.
    p.Stroke(frame, 3, Color::Rgb(40, 30, 60, 0.85f));
}

}  // namespace

void AddFlagSprites(SpriteCatalog& catalog) {
    // Order = language id + 1 (English, Hindi, Tagalog, Urdu, Arabic, French,
    // Indonesian, Nigerian, Swahili, Bengali, Kurdish, Venezuelan, Tanzanian,
    // Chinese (Simplified), Vietnamese, Thai).
    const FlagBody bodies[] = {Uk,    India,      Philippines, Pakistan,  Uae,      France, Indonesia, Nigeria,
                               Kenya, Bangladesh, Kurdistan,   Venezuela, Tanzania, China,  Vietnam,   Thailand};
    // Runs parallel to bodies: entry i of both arrays describes icon i + 1. Inserting or moving a
    // flag means changing both arrays at the same position, and the loop bound of 16 must match
    // their length.
    const char* countries[] = {"united_kingdom", "india",     "philippines", "pakistan", "united_arab_emirates",
                               "france",         "indonesia", "nigeria",     "kenya",    "bangladesh",
                               "kurdistan",      "venezuela", "tanzania",    "china",    "vietnam",
                               "thailand"};
    for (int i = 0; i < 16; ++i) {
        catalog
            .Add(fmt::format("sprite/UI/Setting/ui_Country_icon_{}", i + 1), 128, 96,
                 [body = bodies[i]](Painter& p) { DrawFlag(p, body); })
            .extra["country"] = countries[i];
    }
}

}  // namespace hexpop::art
