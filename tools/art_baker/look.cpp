/*
 * Holds the shared look of the sprites: shaded balls, stars, hearts, gems, boxes, buttons and
 * bars. The raised pieces are layered back to front, mostly as shadow, body, clipped highlights
 * and outline, with the colours of each layer derived from a base colour or chosen by state.
 * Highlights are painted while a ClipScope is alive, and inner braces end that scope where the
 * outline must not be clipped. SpherePaint supplies the per-pixel colour that DrawGlossyBall fills
 * with, before DrawGloss adds the reflections.
 */
#include "tools/art_baker/look.hpp"

#include <algorithm>
#include <cmath>

#include "tools/art_baker/style.hpp"

namespace hexpop::art {
namespace {

struct Light3 {
    float x, y, z;
};

// Direction towards the light: left, up and out of the screen. It must have unit length so that
// its dot product with a unit normal never exceeds 1.
Light3 SphereLight() {
    const float x = -0.45f, y = -0.62f, z = 0.64f;
    const float l = std::sqrt(x * x + y * y + z * z);
    return {x / l, y / l, z / l};
}

}  // namespace

// strength multiplies every alpha, the strongest being 0.95, so values above about 1.05 would push
// that one past 1. The clip at 0.94 r keeps the reflections off the ball's rim.
void DrawGloss(Painter& p, Vec2 c, float r, float strength) {
    ClipScope clip(p, Circle(c, r * 0.94f));
    // Broad band across the top, fading downward.
    const Shape band = RotateAround(Ellipse(c + Vec2{-0.14f * r, -0.44f * r}, 0.62f * r, 0.36f * r), c, -0.38f);
    p.Fill(band, Linear(c + Vec2{0, -0.85f * r}, c + Vec2{0, -0.05f * r}, Color{1, 1, 1, 0.78f * strength},
                        Color{1, 1, 1, 0.0f}));
    // Hot specular dot with a small halo.
    const Vec2 spot = c + Vec2{-0.42f * r, -0.40f * r};
    p.Glow(RotateAround(Ellipse(spot, 0.12f * r, 0.08f * r), spot, -0.7f), 0.14f * r, Color{1, 1, 1, 0.5f * strength});
    p.Fill(RotateAround(Ellipse(spot, 0.12f * r, 0.08f * r), spot, -0.7f), Color{1, 1, 1, 0.95f * strength});
    // Faint secondary reflection at the lower right.
    const Shape low = Arc(c, r * 0.74f, r * 0.07f, 0.25f, 1.15f);
    p.Fill(low, Color{1, 1, 1, 0.2f * strength});
}

// Returns a function that computes the colour for one point q. r must not be zero, because each
// point is divided by it.
Paint SpherePaint(Vec2 c, float r, const Color& base) {
    const Light3 L = SphereLight();
    const Color rim = base.Darker(0.55f);
    const Color bounce = base.Lighter(0.45f);
    const Vec2 bounce_dir = Normalize({0.35f, 0.9f});
    // Captures by value because the paint outlives this call; references to the locals or to base
    // could dangle by the time it runs.
    const Paint shade = [=](Vec2 q) {
        const Vec2 d = (q - c) / r;
        // Points past the edge have a squared distance above 1. The cap keeps the square root
        // below from turning into NaN there.
        const float rr = std::min(1.0f, Dot(d, d));
        // Height of the unit sphere above this point, which makes (d.x, d.y, z) the surface
        // normal.
        const float z = std::sqrt(1.0f - rr);
        const float diff = std::max(0.0f, d.x * L.x + d.y * L.y + z * L.z);
        // Brightness runs from 0.62 in full shade to 1.12 facing the light. At the centre diff is
        // about 0.64, giving 0.94.
        Color col = base.Shaded(0.62f + 0.5f * diff);
        const float edge = std::sqrt(rr);
        // The fifth power holds the dark rim to the edge: its weight is about 0.02 at half the
        // radius and 0.55 at the full radius.
        col = MixColor(col, rim, 0.55f * std::pow(edge, 5.0f));
        // Light bounced up from below right. The two smoothsteps form a window that opens from
        // 0.55, peaks at 0.92 and closes at the edge, so it stays inside the dark rim. Without the
        // max, points on the opposite side would get a negative weight.
        const float b = std::pow(std::max(0.0f, Dot(d, bounce_dir)), 3.0f) * Smoothstep(0.55f, 0.92f, edge) *
                        (1.0f - Smoothstep(0.92f, 1.0f, edge));
        col = MixColor(col, bounce, 0.5f * b);
        return col;
    };
    return shade;
}

void DrawGlossyBall(Painter& p, Vec2 c, float r, const Color& base, bool outline) {
    const Color rim = base.Darker(0.55f);
    p.Fill(Circle(c, r), SpherePaint(c, r, base));
    DrawGloss(p, c, r);
    // The radius is reduced by half of the 2.5 px width, so a line centred on it ends at r.
    if (outline) p.Stroke(Circle(c, r - 1.25f), 2.5f, rim.WithAlpha(0.85f));
}

void DrawStarIcon(Painter& p, Vec2 c, float r, bool lit) {
    const float round = r * 0.08f;
    // Shrinking first and growing back rounds the tips without changing the size. With r = 25,
    // round is 2: a star of radius 23 is grown by 2 and fits the same 25.
    const Shape star = Offset(Star(c, 5, r - round, (r - round) * 0.5f), round);
    const float line = style::Line(r * 2.0f);
    const Color top = lit ? Color::Rgb(255, 244, 120) : Color::Rgb(214, 214, 226);
    const Color bottom = lit ? Color::Rgb(255, 166, 0) : Color::Rgb(140, 140, 160);
    const Color ink = lit ? Color::Rgb(176, 84, 0) : Color::Rgb(84, 84, 104);
    p.Shadow(star, {0, line * 0.8f}, 2.0f, style::kShadow);
    p.Fill(star, Linear(c - Vec2{0, r}, c + Vec2{0, r * 0.8f}, top, bottom));
    {
        // Bevel: the upper-left facets catch the light.
        ClipScope clip(p, star);
        const Shape inner = Offset(Star(c + Vec2{0, r * 0.04f}, 5, r * 0.55f, r * 0.28f), r * 0.04f);
        p.Fill(inner, Color{1, 1, 1, lit ? 0.28f : 0.22f});
        const Shape gloss = RotateAround(Ellipse(c + Vec2{-0.28f * r, -0.32f * r}, 0.22f * r, 0.12f * r),
                                         c + Vec2{-0.28f * r, -0.32f * r}, -0.6f);
        p.Fill(gloss, Color{1, 1, 1, 0.8f});
    }
    p.Stroke(star, line, ink);
}

// full switches more than the colours: an empty heart gets no shadow and no highlights, only a
// wider dark inner rim that makes it look hollow. The outline is shared and comes after both clips
// have ended.
void DrawHeartIcon(Painter& p, Vec2 c, float width, bool full) {
    const Shape heart = Heart(c, width);
    const float line = style::Line(width);
    if (full) {
        p.Shadow(heart, {0, line * 0.8f}, 2.0f, style::kShadow);
        p.Fill(heart, Linear(c - Vec2{0, width * 0.5f}, c + Vec2{0, width * 0.5f}, Color::Rgb(255, 110, 130),
                             Color::Rgb(220, 20, 60)));
        ClipScope clip(p, heart);
        p.InnerRim(heart, width * 0.12f, Color::Rgb(150, 0, 40, 0.5f));
        const Vec2 g = c + Vec2{-0.22f * width, -0.2f * width};
        p.Fill(RotateAround(Ellipse(g, 0.14f * width, 0.08f * width), g, -0.7f), Color{1, 1, 1, 0.85f});
        p.Fill(Circle(c + Vec2{-0.06f * width, -0.27f * width}, 0.035f * width), Color{1, 1, 1, 0.8f});
    } else {
        p.Fill(heart, Linear(c - Vec2{0, width * 0.5f}, c + Vec2{0, width * 0.5f}, Color::Rgb(120, 104, 140),
                             Color::Rgb(84, 70, 104)));
        ClipScope clip(p, heart);
        p.InnerRim(heart, width * 0.16f, Color::Rgb(40, 28, 56, 0.55f));
    }
    p.Stroke(heart, line, full ? Color::Rgb(120, 0, 30) : Color::Rgb(44, 32, 60));
}

void DrawBevelBox(Painter& p, Vec2 c, Vec2 half, float radius, const Color& base, float line) {
    const Shape box = RoundRect(c, half, radius);
    // The thickness of the visible lower edge follows the height within limits: a half height of
    // 10 gives 3, 30 gives 5.4 and 80 gives 10.
    const float lip = std::max(3.0f, std::min(half.y * 0.18f, 10.0f));
    p.Shadow(box, {0, lip * 0.6f}, lip * 0.6f, style::kShadow);
    p.Fill(box, base.Darker(0.32f));
    // Moving the face up by half a lip and shrinking it by the same amount keeps its top level
    // with the box, while a strip one lip high of the dark body shows below.
    const Shape face = RoundRect(c - Vec2{0, lip * 0.5f}, half - Vec2{0, lip * 0.5f}, radius);
    p.Fill(face, Linear(c - Vec2{0, half.y}, c + Vec2{0, half.y}, base.Lighter(0.3f), base.Darker(0.05f)));
    {
        ClipScope clip(p, face);
        // Its half width is half.x - 1.5 * line, so the box has to be wider than three line
        // widths.
        const Shape shine = RoundRect(c - Vec2{0, half.y * 0.5f + lip * 0.25f},
                                      Vec2{half.x - line * 1.5f, half.y * 0.42f}, radius * 0.7f);
        p.Fill(shine, Linear(c - Vec2{0, half.y}, c, Color{1, 1, 1, 0.45f}, Color{1, 1, 1, 0.08f}));
    }
    p.Stroke(box, line, base.Darker(0.62f));
}

void DrawGem(Painter& p, Vec2 c, float r, const Color& base) {
    const Vec2 tl = c + Vec2{-0.42f * r, -0.62f * r}, tr = c + Vec2{0.42f * r, -0.62f * r};
    const Vec2 ml = c + Vec2{-0.9f * r, -0.18f * r}, mr = c + Vec2{0.9f * r, -0.18f * r};
    const Vec2 bot = c + Vec2{0, 0.86f * r};
    const Shape gem = Offset(Polygon({tl, tr, mr, bot, ml}), r * 0.03f);
    const float line = style::Line(r * 2.0f);
    p.Shadow(gem, {0, line}, 3.0f, style::kShadow);
    // This coat also shows in the 0.03 r margin that Offset adds around the facets, which are
    // built on the unexpanded corners.
    p.Fill(gem, base);
    // Inner corners on the same height as ml and mr. The six polygons below share these points and
    // tile the outline without gaps, so a moved corner has to be used by all of its neighbours.
    const Vec2 il = c + Vec2{-0.3f * r, -0.18f * r}, ir = c + Vec2{0.3f * r, -0.18f * r};
    // Facets: crown light, table brightest, pavilion darker toward the right.
    p.Fill(Polygon({tl, tr, ir, il}), base.Lighter(0.55f));
    p.Fill(Polygon({ml, tl, il}), base.Lighter(0.3f));
    p.Fill(Polygon({tr, mr, ir}), base.Lighter(0.1f));
    p.Fill(Polygon({ml, il, bot}), base.Lighter(0.12f));
    p.Fill(Polygon({il, ir, bot}), base);
    p.Fill(Polygon({ir, mr, bot}), base.Darker(0.28f));
    const Color facet_line = base.Lighter(0.7f).WithAlpha(0.55f);
    // Lists the inner edges only, as the final stroke draws the outer ones. The first element
    // spells out std::pair so that the type can be deduced for the bare braces after it.
    for (auto [a, b] : {std::pair{il, ir}, {ml, il}, {ir, mr}, {il, bot}, {ir, bot}, {tl, il}, {tr, ir}}) {
        p.Fill(Capsule(a, b, 0.6f), facet_line);
    }
    const Vec2 g = c + Vec2{-0.2f * r, -0.45f * r};
    p.Fill(RotateAround(Ellipse(g, 0.16f * r, 0.06f * r), g, -0.3f), Color{1, 1, 1, 0.9f});
    p.Stroke(gem, line, base.Darker(0.6f));
}

void DrawRoundButton(Painter& p, Vec2 c, float r, const Color& base) {
    const float line = style::Line(r * 2.0f);
    const float lip = r * 0.1f;
    p.Shadow(Circle(c, r), {0, lip}, lip, style::kShadow);
    p.Fill(Circle(c, r - 1), base.Darker(0.35f));
    const Vec2 top = c - Vec2{0, lip * 0.6f};
    // The raised, smaller circle touches the body at the top, and at the bottom leaves a dark
    // crescent of 0.12 r, about 7 px for r = 58.
    const Shape face = Circle(top, r - lip * 0.6f - 1);
    p.Fill(face, Radial(top - Vec2{r * 0.3f, r * 0.4f}, r * 1.5f, base.Lighter(0.4f), base.Darker(0.05f)));
    {
        ClipScope clip(p, face);
        p.Fill(Ellipse(top - Vec2{0, r * 0.45f}, r * 0.7f, r * 0.38f), Color{1, 1, 1, 0.3f});
    }
    p.Stroke(Circle(c, r - 1), line, base.Darker(0.65f));
}

void DrawGlyph(Painter& p, const Shape& s, float line) {
    p.Shadow(s, {0, line * 0.7f}, 1.0f, Color{0, 0, 0, 0.25f});
    // The outline is a grown copy under the white shape, so it adds line / 2 outside and takes
    // nothing from the glyph itself.
    p.Fill(Offset(s, line * 0.5f), style::kInk.WithAlpha(0.85f));
    // The gradient follows the shape's own bounds, so a glyph of any height or position gets the
    // full range from white to grey.
    p.Fill(s, Linear({0, s.bounds.y0}, {0, s.bounds.y1}, kWhite, Color::Rgb(230, 232, 245)));
}

void DrawTrough(Painter& p) {
    const Vec2 c = p.Center();
    // Rounding by half.y turns the box into a pill, which suits canvases at least as wide as they
    // are high.
    const Vec2 half{p.Width() * 0.5f - 3, p.Height() * 0.5f - 3};
    const Shape box = RoundRect(c, half, half.y);
    p.Fill(box, Linear(c - Vec2{0, half.y}, c + Vec2{0, half.y}, Color::Rgb(30, 16, 60, 0.9f),
                       Color::Rgb(70, 48, 120, 0.9f)));
    ClipScope clip(p, box);
    p.InnerRim(box, 6, Color{0, 0, 0, 0.35f});
    p.Stroke(box, 3, Color::Rgb(255, 255, 255, 0.85f));
}

void DrawBarFill(Painter& p, const Color& top, const Color& bottom, bool stripes) {
    const Vec2 c = p.Center();
    // The inset is 6 px against 3 px in DrawTrough, so on equal canvases laid over each other the
    // fill keeps 3 px away from the trough's edge.
    const Vec2 half{p.Width() * 0.5f - 6, p.Height() * 0.5f - 6};
    const Shape box = RoundRect(c, half, half.y);
    p.Fill(box, Linear(c - Vec2{0, half.y}, c + Vec2{0, half.y}, top, bottom));
    ClipScope clip(p, box);
    if (stripes) {
        // Stripes are 10 px wide, repeat every 24 px and lean 16 px to the left on their way down.
        // Starting and ending 40 px outside the canvas keeps both ends covered despite the lean;
        // the clip removes the excess.
        for (float x = -40; x < p.Width() + 40; x += 24) {
            p.Fill(Polygon({{x, 0},
                            {x + 10, 0},
                            {x - 6, static_cast<float>(p.Height())},
                            {x - 16, static_cast<float>(p.Height())}}),
                   Color{1, 1, 1, 0.16f});
        }
    }
    p.Fill(RoundRect(c - Vec2{0, half.y * 0.45f}, {half.x - 4, half.y * 0.3f}, half.y * 0.3f), Color{1, 1, 1, 0.45f});
}

// The unit outline spans -0.5 to 0.5 vertically and -0.3 to 0.3 horizontally, so the bolt is h
// high and 0.6 h wide. The points go around the outline in order, and swapping two would make its
// edges cross.
Shape BoltShape(Vec2 c, float h) {
    const std::vector<Vec2> unit = {{0.10f, -0.5f},  {-0.30f, 0.06f}, {-0.03f, 0.06f}, {-0.16f, 0.5f},
                                    {0.30f, -0.10f}, {0.03f, -0.10f}, {0.26f, -0.5f}};
    std::vector<Vec2> pts;
    for (const Vec2& u : unit) pts.push_back(c + u * h);
    return Polygon(std::move(pts));
}

}  // namespace hexpop::art
