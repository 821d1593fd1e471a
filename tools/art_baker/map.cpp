/*
 * Adds the level map's artwork to a sprite catalogue: five road backgrounds and the buttons,
 * marker, pedestals, paws and effects placed on them. AddMapSprites registers a path, a size and a
 * drawing callback for each sprite; the painting happens when a callback is given a Painter.
 * RoadAt is the single source of the road's course: DrawMap samples it for the painted road, and
 * Anchors evaluates it at the stops for both the ground shadows and the manifest, so a change
 * there moves them together. Several routines use fixed coordinates that match the canvas sizes
 * and pivots given at registration.
 */
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include <fmt/core.h>

#include "tools/art_baker/cat_painter.hpp"
#include "tools/art_baker/icons.hpp"
#include "tools/art_baker/look.hpp"
#include "tools/art_baker/sprite_catalog.hpp"
#include "tools/art_baker/style.hpp"

// The level map: one tall picture per level with a winding road whose
// fifteen stops are published in the manifest ("anchors", pixels, sub-level
// 1 first), plus the buttons and decorations placed on it.
namespace hexpop::art {
namespace {

constexpr int kMapW = 540;
constexpr int kMapH = 1024;  // half of the 2048 reference height

// Colours and prop style of one background. road_edge also tints the centre dashes, and prop_dark
// serves only as the source of the ink used for prop outlines.
struct MapTheme {
    Color top, bottom;  // ground gradient
    Color road, road_edge;
    Color prop, prop_dark;  // trees, rocks...
    int prop_kind;          // 0 trees, 1 palms, 2 autumn trees, 3 pines with snow, 4 candy
};

// The index is part of the sprite path: entry i becomes map_{i + 1}, so reordering entries swaps
// the pictures.
const MapTheme kMaps[5] = {
    {Color::Rgb(150, 225, 110), Color::Rgb(100, 200, 90), Color::Rgb(255, 236, 180), Color::Rgb(200, 150, 90),
     Color::Rgb(60, 170, 70), Color::Rgb(30, 110, 40), 0},
    {Color::Rgb(90, 200, 230), Color::Rgb(255, 225, 160), Color::Rgb(255, 250, 225), Color::Rgb(220, 170, 100),
     Color::Rgb(60, 190, 90), Color::Rgb(150, 100, 40), 1},
    {Color::Rgb(255, 190, 110), Color::Rgb(220, 140, 70), Color::Rgb(255, 236, 200), Color::Rgb(170, 100, 50),
     Color::Rgb(240, 100, 40), Color::Rgb(150, 50, 20), 2},
    {Color::Rgb(220, 240, 255), Color::Rgb(170, 210, 245), Color::Rgb(255, 255, 255), Color::Rgb(120, 160, 210),
     Color::Rgb(40, 120, 100), Color::Rgb(20, 70, 60), 3},
    {Color::Rgb(255, 190, 230), Color::Rgb(200, 160, 255), Color::Rgb(255, 245, 250), Color::Rgb(230, 110, 170),
     Color::Rgb(255, 120, 170), Color::Rgb(170, 60, 140), 4},
};

// The fifteen stops climb the lower three fifths of the picture only: at the
// top of the map the header (with a notch above it, up to about 175 px of
// the picture) covers the picture's upper edge, and the frontier marker
// reaches 185 px above its stop, so a stop closer than 360 px to the top
// would be hidden there. The road snakes so that each stop
// sits clear of its neighbours (three stops to a bend).
constexpr float kFirstStopV = 80.0f / kMapH;         // 80 px above the lower edge
constexpr float kLastStopV = 1.0f - 380.0f / kMapH;  // 380 px below the upper edge
// Fourteen gaps separate fifteen stops: (1024 - 380 - 80) / 14 is about 40.3 px of height per
// stop.
constexpr float kStopStepV = (kLastStopV - kFirstStopV) / 14.0f;
constexpr float kRoadSwing = 110;  // px either side of the middle
// Advances the bend by a third of a turn per stop. The sine then cycles through 0, 0.87 and -0.87,
// which puts successive stops at x of about 270, 365 and 175.
constexpr float kStopPhaseRate = 2.0f * kPi / (3.0f * kStopStepV);

// Eases from 0 to 1 with zero slope at both ends, so whatever it fades starts and stops without a
// kink; 0.25 gives about 0.16. Input outside 0..1 is clamped.
float SmoothRamp(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

// The road's bend phase at height fraction v: steady among the stops, then
// slowing down above the last one so that it ends on a whole half-turn.
float RoadPhase(float v) {
    if (v <= kLastStopV) return kStopPhaseRate * (v - kFirstStopV);
    // Fourteen thirds of a turn, about 9.33 pi. The remaining stretch has to bring the phase to 12
    // pi, where the sine is zero.
    const float at_last = kStopPhaseRate * (kLastStopV - kFirstStopV);
    const float span = 1.0f - kLastStopV, end = 12.0f * kPi;
    // The rate changes linearly over the span, so its average, (kStopPhaseRate + final_rate) / 2,
    // times span must equal the phase still to cover. Solving that for the end rate gives this
    // line.
    const float final_rate = 2.0f * (end - at_last) / span - kStopPhaseRate;
    const float d = v - kLastStopV;
    // Integral of that linear rate. At d = 0 both value and slope equal those of the lower branch,
    // so the road has no corner at the last stop.
    return at_last + kStopPhaseRate * d - (kStopPhaseRate - final_rate) / (2.0f * span) * d * d;
}

// The road's centre at height fraction v (0 bottom, 1 top); it runs
// straight up through the middle at both ends so consecutive pictures join.
Vec2 RoadAt(float v) {
    // The first ramp reaches 1 exactly at the first stop and the second drops only in the top 8
    // percent, so the swing is at full strength at every stop. Outside 0..1 the fade is 0 and x
    // stays in the middle.
    const float fade = SmoothRamp(v / kFirstStopV) * SmoothRamp((1.0f - v) / 0.08f);
    const float x = kMapW * 0.5f + kRoadSwing * std::sin(RoadPhase(v)) * fade;
    return {x, kMapH * (1.0f - v)};
}

// Stops in sub-level order, from (270, 944) near the bottom up to about (175, 380). The order
// matters because the manifest list carries no other numbering.
std::vector<Vec2> Anchors() {
    std::vector<Vec2> a;
    for (int i = 0; i < 15; ++i) a.push_back(RoadAt(kFirstStopV + kStopStepV * static_cast<float>(i)));
    return a;
}

// Distance from `p` to the sampled road.
float DistanceToRoad(const std::vector<Vec2>& road, Vec2 p) {
    // Stays at this huge value when there are fewer than two points, which reads as "far from the
    // road".
    float best = 1e9f;
    for (size_t i = 0; i + 1 < road.size(); ++i) {
        const Vec2 a = road[i], ab = road[i + 1] - road[i];
        const float len2 = ab.x * ab.x + ab.y * ab.y;
        // Position of the nearest point along the segment, clamped to its ends below. Two equal
        // points would divide by zero, so they are measured as a single point.
        float t = len2 > 0 ? ((p.x - a.x) * ab.x + (p.y - a.y) * ab.y) / len2 : 0.0f;
        t = std::clamp(t, 0.0f, 1.0f);
        best = std::min(best, Length(p - (a + ab * t)));
    }
    return best;
}

// Small seeded generator whose unsigned state wraps at 32 bits. The low 8 bits are dropped because
// they vary least in such a generator, and the 24 that remain fit a float exactly, so Next gives
// values from 0 up to but not including 1.
struct Lcg {
    std::uint32_t s;
    float Next() {
        s = s * 1664525u + 1013904223u;
        return static_cast<float>(s >> 8) / static_cast<float>(1u << 24);
    }
};

// `at` is the foot of the prop on the ground; y grows downward, so the body is built with negative
// offsets. Height is roughly `size`, and every part scales with it except the 2 px outlines and
// the lollipop's twist.
void DrawProp(Painter& p, Vec2 at, float size, const MapTheme& t) {
    const Color ink = t.prop_dark.Darker(0.4f);
    switch (t.prop_kind) {
        case 1: {  // palm
            p.Fill(Polyline({at, at + Vec2{size * 0.1f, -size * 0.5f}, at + Vec2{size * 0.05f, -size}}, size * 0.06f),
                   Color::Rgb(170, 110, 50));
            const Vec2 top = at + Vec2{size * 0.05f, -size};
            for (int i = 0; i < 5; ++i) {
                // Five leaves fan over the upper side, from 189 to about 347 degrees with y
                // pointing down. Each is centred 0.28 of the size out and is 0.3 long either way,
                // so its inner end just overlaps the top of the trunk.
                const float a = kPi * (1.05f + 0.22f * static_cast<float>(i));
                const Shape leaf = Ellipse(top + Polar(size * 0.28f, a), size * 0.3f, size * 0.09f);
                p.Fill(RotateAround(leaf, top + Polar(size * 0.28f, a), a), t.prop);
            }
            break;
        }
        case 3: {  // snowy pine
            const Shape pine =
                Union(Triangle(at + Vec2{0, -size}, at + Vec2{-size * 0.35f, -size * 0.35f},
                               at + Vec2{size * 0.35f, -size * 0.35f}),
                      Triangle(at + Vec2{0, -size * 0.7f}, at + Vec2{-size * 0.45f, 0}, at + Vec2{size * 0.45f, 0}));
            p.Fill(RectShape(at.x - size * 0.06f, at.y - size * 0.1f, at.x + size * 0.06f, at.y + size * 0.1f),
                   Color::Rgb(120, 80, 50));
            p.Fill(pine, t.prop);
            // The circle reaches down to 0.7 of the height, and intersecting it with the pine
            // keeps the snow on the tip inside the outline.
            p.Fill(Intersect(pine, Circle(at + Vec2{0, -size * 1.05f}, size * 0.35f)), kWhite);
            p.Stroke(pine, 2, ink);
            break;
        }
        case 4: {  // lollipop
            p.Fill(Capsule(at, at + Vec2{0, -size * 0.6f}, size * 0.04f), kWhite);
            const Vec2 c = at + Vec2{0, -size * 0.8f};
            const Paint swirl = [c, t](Vec2 q) {
                // Adding the distance to the angle turns straight sectors into spirals, 0.15
                // radians more for each pixel outward. The factor 3 below gives three coloured and
                // three white arms; being whole, it also hides the jump of atan2 from pi to -pi.
                const float a = std::atan2(q.y - c.y, q.x - c.x) + Length(q - c) * 0.15f;
                return std::sin(a * 3.0f) > 0 ? t.prop : kWhite;
            };
            p.Fill(Circle(c, size * 0.28f), swirl);
            p.Stroke(Circle(c, size * 0.28f), 2, ink);
            break;
        }
        // Kinds 0 and 2 both land here and differ only in their theme colours.
        default: {  // round tree (green or autumn)
            p.Fill(RectShape(at.x - size * 0.07f, at.y - size * 0.4f, at.x + size * 0.07f, at.y),
                   Color::Rgb(130, 80, 40));
            const Shape crown = SmoothUnion(Circle(at + Vec2{-size * 0.18f, -size * 0.55f}, size * 0.26f),
                                            Circle(at + Vec2{size * 0.16f, -size * 0.62f}, size * 0.28f), size * 0.1f);
            p.Fill(crown, Radial(at + Vec2{-size * 0.2f, -size * 0.8f}, size * 0.6f, t.prop.Lighter(0.3f), t.prop));
            p.Stroke(crown, 2, ink);
            break;
        }
    }
}

// Paints strictly from back to front: ground, patches, road shadow, road, dashes, props, then the
// stop shadows. Later layers cover earlier ones, so the order is part of the look.
void DrawMap(Painter& p, const MapTheme& t, std::uint32_t seed) {
    const float w = kMapW, h = kMapH;
    p.Fill(RectShape(0, 0, w, h), Linear({0, 0}, {0, h}, t.top, t.bottom));
    // One random stream feeds the patches, the prop positions and then the prop sizes. Adding or
    // removing a Next call changes everything drawn from it afterwards.
    Lcg rng{seed};
    // Ground patches for texture.
    for (int i = 0; i < 26; ++i) {
        const Vec2 c{rng.Next() * w, rng.Next() * h};
        p.Fill(Ellipse(c, 30 + rng.Next() * 50, 14 + rng.Next() * 18), Color{1, 1, 1, 0.08f});
    }
    std::vector<Vec2> road;
    constexpr int kRoadSamples = 480;
    for (int i = 0; i <= kRoadSamples; ++i)
        road.push_back(RoadAt(static_cast<float>(i) / static_cast<float>(kRoadSamples) - 0.0001f));
    // Both ends are pulled 30 px outside the picture, so that the rounded caps of the road and of
    // its shifted shadow do not show at the edges where two pictures meet.
    road.front().y = h + 30;
    road.back().y = -30;
    p.Shadow(Polyline(road, 30), {0, 6}, 6, style::kShadow);
    // The radii are half widths: 32 under 26 leaves a 6 px border on each side of a 52 px road.
    p.Fill(Polyline(road, 32), t.road_edge);
    p.Fill(Polyline(road, 26), t.road);
    // Dashes down the middle, 12 px on and 12 off along the road.
    float along = 0;
    for (size_t i = 0; i + 1 < road.size(); ++i) {
        const float step = Length(road[i + 1] - road[i]);
        // The start of each short segment decides for the whole of it: along = 5 falls in stretch
        // 0 and is drawn, 15 in stretch 1 and is skipped, 30 in stretch 2 and is drawn.
        if (static_cast<int>(along / 12.0f) % 2 == 0)
            p.Fill(Capsule(road[i], road[i + 1], 2.5f), t.road_edge.Faded(0.45f));
        along += step;
    }
    // Props away from the road, back to front so lower ones overlap.
    std::vector<Vec2> props;
    // Stops at 16 props or after 60 tries, so the loop ends even if the road leaves too little
    // room.
    for (int i = 0; i < 60 && props.size() < 16; ++i) {
        const Vec2 c{20 + rng.Next() * (w - 40), 60 + rng.Next() * (h - 60)};
        // The second test checks a point 45 px above the foot, where the crown will be. Without it
        // a prop standing below a bend could hide the road.
        if (DistanceToRoad(road, c) < 70 || DistanceToRoad(road, c - Vec2{0, 45}) < 60) continue;
        props.push_back(c);
    }
    std::sort(props.begin(), props.end(), [](Vec2 a, Vec2 b) { return a.y < b.y; });
    for (const Vec2& c : props) DrawProp(p, c, 60 + 30 * rng.Next(), t);
    // Stops along the road.
    for (const Vec2& a : Anchors()) {
        p.Fill(Ellipse(a + Vec2{0, 10}, 40, 16), Color{0, 0, 0, 0.16f});
    }
}

// State 0 is locked, 1 unlocked and 2 current. The disc leaves 12 px to the canvas edge, which
// holds the 10 px glow of the current level.
void DrawLevelButton(Painter& p, int state) {
    const Vec2 c = p.Center();
    const float r = 52;
    const Color base = state == 0   ? Color::Rgb(150, 146, 170)
                       : state == 1 ? Color::Rgb(60, 170, 255)
                                    : Color::Rgb(255, 180, 30);
    if (state == 2) p.Glow(Circle(c, r), 10, Color::Rgb(255, 250, 170, 0.8f));
    DrawRoundButton(p, c, r, base);
    if (state == 0) DrawGlyph(p, icons::Lock(c - Vec2{0, 4}, 50), 3);
}

void DrawMarker(Painter& p) {
    // Map pin with the plain cat's face; pivot at the tip.
    const Vec2 c{64, 60};
    // The triangle's lowest corner is the tip at (64, 154). The pivot given in AddMapSprites
    // repeats that height, so the two must change together.
    const Shape pin = SmoothUnion(Circle(c, 50), Triangle(c + Vec2{-34, 34}, c + Vec2{34, 34}, {64, 154}), 10);
    p.Shadow(pin, {0, 4}, 4, style::kShadow);
    p.Fill(pin, Linear({0, 10}, {0, 154}, Color::Rgb(255, 110, 130), Color::Rgb(210, 30, 70)));
    p.Stroke(pin, style::Line(128), Color::Rgb(110, 0, 30));
    p.Fill(Circle(c, 40), kWhite);
    DrawCat(p, c + Vec2{0, 4}, 0.58f, PlainCatLook());
}

// The top face is centred at y = 40, the same height as the registered pivot, so things placed at
// the pivot stand on the middle of the face. The side is painted first and the top ellipse then
// hides its straight upper edge.
void DrawPedestal(Painter& p, const Color& base) {
    const float w = static_cast<float>(p.Width());
    const Vec2 c{w * 0.5f, 40};
    const Shape side = Union(RectShape(c.x - 84, c.y, c.x + 84, c.y + 30), Ellipse(c + Vec2{0, 30}, 84, 22));
    p.Shadow(side, {0, 6}, 5, style::kShadow);
    p.Fill(side, Linear({c.x - 84, 0}, {c.x + 84, 0}, base.Darker(0.1f), base.Darker(0.4f)));
    p.Stroke(side, 3, base.Darker(0.65f));
    const Shape top = Ellipse(c, 84, 24);
    p.Fill(top, Radial(c - Vec2{20, 8}, 90, base.Lighter(0.45f), base));
    p.Stroke(top, 3, base.Darker(0.65f));
    p.Fill(Outline(Ellipse(c, 60, 16), 3), Color{1, 1, 1, 0.5f});
}

// Toe circles are blended into the palm to form one body with a single outline; the pink pads
// follow the same layout, pulled slightly inward.
void DrawPaw(Painter& p, const Color& fur) {
    const Vec2 c = p.Center() + Vec2{0, 8};
    const Shape paw = SmoothUnion(Ellipse(c, 40, 34),
                                  Union({Circle(c + Vec2{-30, -34}, 14), Circle(c + Vec2{-10, -46}, 15),
                                         Circle(c + Vec2{12, -46}, 15), Circle(c + Vec2{32, -34}, 14)}),
                                  6);
    p.Shadow(paw, {0, 4}, 4, style::kShadow);
    p.Fill(paw, Linear(c - Vec2{0, 60}, c + Vec2{0, 34}, fur.Lighter(0.25f), fur));
    p.Stroke(paw, style::Line(128), fur.Darker(0.6f));
    const Color bean = Color::Rgb(255, 150, 180);
    p.Fill(Ellipse(c + Vec2{0, 8}, 20, 15), bean);
    for (Vec2 o : {Vec2{-28, -30}, Vec2{-10, -40}, Vec2{12, -40}, Vec2{30, -30}}) p.Fill(Ellipse(c + o, 7, 8), bean);
}

// Laid out in fixed coordinates for the 512 by 256 canvas. The wide rounded box at the end gives
// the puffs a common flat base.
void DrawCloud(Painter& p) {
    const Shape cloud =
        SmoothUnion(SmoothUnion(Union({Circle({130, 150}, 80), Circle({250, 110}, 100), Circle({370, 140}, 85)}),
                                Circle({200, 180}, 70), 30),
                    Union(Circle({310, 185}, 65), RoundRect({256, 200}, {220, 40}, 40)), 30);
    p.Shadow(cloud, {0, 10}, 10, Color{0.3f, 0.3f, 0.5f, 0.3f});
    p.Fill(cloud, Linear({0, 20}, {0, 240}, kWhite, Color::Rgb(215, 225, 245)));
    p.Stroke(cloud, style::Line(128), Color::Rgb(150, 160, 200));
}

void DrawMagicCircle(Painter& p) {
    const Vec2 c = p.Center();
    const Color glow = Color::Rgb(200, 140, 255);
    p.Glow(Ring(c, 110, 4), 12, glow.WithAlpha(0.6f));
    p.Fill(Ring(c, 110, 5), Color::Rgb(240, 220, 255));
    p.Fill(Ring(c, 92, 3), Color::Rgb(240, 220, 255, 0.8f));
    // Two squares, one turned by 45 degrees, form an eight-pointed star whose corners lie 88 px
    // from the centre.
    const Shape hexagram = Union(Outline(RegularPolygon(c, 4, 88), 4), Outline(RegularPolygon(c, 4, 88, kPi / 4), 4));
    p.Glow(hexagram, 8, glow.WithAlpha(0.5f));
    p.Fill(hexagram, Color::Rgb(250, 240, 255));
    // The dots sit at the same eight angles as the star's corners, and 101 is halfway between the
    // rings at 92 and 110.
    for (int i = 0; i < 8; ++i) p.Fill(Circle(c + Polar(101, static_cast<float>(i) * kPi / 4 - kPi / 2), 5), kWhite);
    p.Fill(Circle(c, 24), Radial(c, 24, kWhite, glow.WithAlpha(0.2f)));
}

}  // namespace

void AddMapSprites(SpriteCatalog& catalog) {
    for (int i = 0; i < 5; ++i) {
        // The index is captured by value because the callback is kept after this turn of the loop
        // has ended.
        SpriteDef& d = catalog.Add(fmt::format("sprites/map/map_{}", i + 1), kMapW, kMapH, [i](Painter& p) {
            DrawMap(p, kMaps[i], 777u + static_cast<std::uint32_t>(i) * 131u);
        });
        nlohmann::json anchors = nlohmann::json::array();
        // Rounded to whole pixels of the 540 by 1024 picture; the second stop becomes [365, 904].
        // display_size is twice that in both directions, so positions on the displayed map are
        // these times two.
        for (const Vec2& a : Anchors()) anchors.push_back({std::round(a.x), std::round(a.y)});
        d.extra["anchors"] = anchors;
        d.extra["display_size"] = {1080, 2048};
    }
    catalog.Add("sprites/map/level_locked", 128, 128, [](Painter& p) { DrawLevelButton(p, 0); });
    catalog.Add("sprites/map/level_unlocked", 128, 128, [](Painter& p) { DrawLevelButton(p, 1); });
    catalog.Add("sprites/map/level_current", 128, 128, [](Painter& p) { DrawLevelButton(p, 2); });
    catalog.Add("sprites/map/level_star_on", 40, 40, [](Painter& p) { DrawStarIcon(p, p.Center(), 18, true); });
    catalog.Add("sprites/map/level_star_off", 40, 40, [](Painter& p) { DrawStarIcon(p, p.Center(), 18, false); });
    // 154 is the y of the pin's tip in DrawMarker, so the marker is placed by its point and not by
    // its middle.
    catalog.Add("sprites/map/marker", 128, 160, DrawMarker).pivot = {0.5f, 154.0f / 160.0f};
    const Color tones[5] = {Color::Rgb(120, 200, 90), Color::Rgb(80, 180, 255), Color::Rgb(255, 150, 60),
                            Color::Rgb(180, 200, 240), Color::Rgb(255, 120, 190)};
    // Pedestal and paw of the same number share one tone. The initialised capture copies the
    // colour, since `tones` is gone when the callbacks run.
    for (int i = 0; i < 5; ++i) {
        catalog
            .Add(fmt::format("sprites/map/pedestal_{}", i + 1), 192, 96,
                 [c = tones[i]](Painter& p) { DrawPedestal(p, c); })
            .pivot = {0.5f, 40.0f / 96.0f};
        catalog.Add(fmt::format("sprites/map/hand_{}", i + 1), 128, 128, [c = tones[i]](Painter& p) { DrawPaw(p, c); });
    }
    catalog.Add("sprites/map/cloud", 512, 256, DrawCloud);
    catalog.Add("sprites/map/magic_circle", 256, 256, DrawMagicCircle);
    catalog.Add("sprites/map/magic_corner", 96, 96, [](Painter& p) {
        const Vec2 c = p.Center();
        p.Glow(Circle(c, 12), 30, Color::Rgb(210, 150, 255, 0.7f));
        DrawGem(p, c, 26, Color::Rgb(180, 110, 255));
    });
}

}  // namespace hexpop::art
