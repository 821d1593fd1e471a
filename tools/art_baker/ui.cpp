/*
 * Draws the interface sprites from vector shapes and registers each under its path, with a pixel
 * size and a draw callback. AddUiSprites is the only entry point; the helpers above it paint one
 * sprite, or one family that differs by colour, glyph or state. Many offsets are fixed pixel
 * values, so a helper and the size it is registered with have to change together. Stretchable
 * sprites also get a border, and pointing ones a pivot, set on what Add returns; both depend on
 * the drawn geometry.
 */
#include <cmath>
#include <string>

#include <fmt/core.h>

#include "tools/art_baker/icons.hpp"
#include "tools/art_baker/look.hpp"
#include "tools/art_baker/sprite_catalog.hpp"
#include "tools/art_baker/style.hpp"
#include "tools/art_baker/text.hpp"

// Panels, buttons, menu icons and the pictures of the start dialog.
namespace hexpop::art {
namespace {

// Shared by the panel's fill and its outline pass, so both shades follow from one colour.
const Color kFrame = Color::Rgb(124, 72, 214);

void DrawPanel(Painter& p) {
    const Vec2 c = p.Center();
    // At 256 x 256 the half size is {120, 118}. Centred 2 px above the middle, the frame covers y
    // 8 to 244, which leaves 12 px below it for the shadow.
    const Vec2 half{p.Width() * 0.5f - 8, p.Height() * 0.5f - 10};
    const Shape outer = RoundRect(c - Vec2{0, 2}, half, 48);
    p.Shadow(outer, {0, 8}, 8, style::kShadow);
    p.Fill(outer, Linear(c - Vec2{0, half.y}, c + Vec2{0, half.y}, kFrame.Lighter(0.25f), kFrame.Darker(0.15f)));
    // The inner field sits lower than the frame: at 256 px it covers y 36 to 228, so the frame is
    // 28 px thick at the top, 16 at the bottom and 18 at the sides.
    const Shape inner = RoundRect(c + Vec2{0, 4}, half - Vec2{18, 22}, 32);
    p.Fill(inner, Linear(c - Vec2{0, half.y}, c + Vec2{0, half.y}, style::kCream, Color::Rgb(255, 232, 196)));
    ClipScope clip(p, inner);
    p.InnerRim(inner, 10, Color::Rgb(180, 120, 60, 0.35f));
    {
        ClipScope frame_clip(p, Subtract(outer, inner));
        p.Fill(RoundRect(c - Vec2{0, half.y - 8}, {half.x - 30, 5}, 5), Color{1, 1, 1, 0.35f});
    }
}

void DrawPanelFrameOnly(Painter& p) {
    // Same frame with an outline pass, drawn separately so the clip above ends first.
    const Vec2 c = p.Center();
    // These rectangles and radii repeat the ones in DrawPanel. Change both together, or the lines
    // no longer follow the edges of the fills.
    const Vec2 half{p.Width() * 0.5f - 8, p.Height() * 0.5f - 10};
    p.Stroke(RoundRect(c - Vec2{0, 2}, half, 48), style::Line(128), kFrame.Darker(0.6f));
    p.Stroke(RoundRect(c + Vec2{0, 4}, half - Vec2{18, 22}, 32), 3, kFrame.Darker(0.45f));
}

// Paints the two tails first and the band over them, so the band hides their inner ends. At 512 px
// wide the tails start 176 px from the centre and the band reaches 210, an overlap of 34 px.
void DrawRibbon(Painter& p, const Color& base) {
    const float w = static_cast<float>(p.Width()), h = static_cast<float>(p.Height());
    const Vec2 c = p.Center();
    // Multiplying each x offset by `side` mirrors one polygon for both ends. The third point lies
    // 22 px further in than its neighbours and cuts the notch of the tail.
    for (float side : {-1.0f, 1.0f}) {
        const float x = c.x + side * (w * 0.5f - 4);
        const Shape tail = Polygon({{c.x + side * (w * 0.5f - 80), c.y - h * 0.12f},
                                    {x, c.y - h * 0.12f},
                                    {x - side * 22, c.y + h * 0.12f},
                                    {x, c.y + h * 0.36f},
                                    {c.x + side * (w * 0.5f - 80), c.y + h * 0.36f}});
        p.Fill(tail, base.Darker(0.3f));
        p.Stroke(tail, style::Line(128), base.Darker(0.65f));
    }
    const Shape band = RoundRect(c - Vec2{0, h * 0.06f}, {w * 0.5f - 46, h * 0.32f}, 14);
    p.Shadow(band, {0, 5}, 5, style::kShadow);
    p.Fill(band, Linear(c - Vec2{0, h * 0.4f}, c + Vec2{0, h * 0.3f}, base.Lighter(0.3f), base.Darker(0.08f)));
    p.Fill(RoundRect(c - Vec2{0, h * 0.22f}, {w * 0.5f - 60, h * 0.08f}, 8), Color{1, 1, 1, 0.3f});
    p.Stroke(band, style::Line(128), base.Darker(0.65f));
}

void DrawButton(Painter& p, const Color& base) {
    const Vec2 c = p.Center();
    // The box is moved up 2 px and is 8 px short of the half height, so a 112 px sprite keeps 6 px
    // free above it and 10 below.
    DrawBevelBox(p, c - Vec2{0, 2}, {p.Width() * 0.5f - 6, p.Height() * 0.5f - 8}, 36, base, style::Line(128));
}

// The glyph is a plain function pointer, so a shape function from icons can be passed as it is.
// Everything scales with the width: 112 px gives a radius of 50 and a glyph size of 55, 64 px
// gives 26 and 28.6. The height is not used for the radius, so the sprite should be square.
void DrawIconButton(Painter& p, const Color& base, Shape (*glyph)(Vec2, float)) {
    const Vec2 c = p.Center();
    const float r = p.Width() * 0.5f - 6;
    DrawRoundButton(p, c, r, base);
    DrawGlyph(p, glyph(c - Vec2{0, r * 0.07f}, r * 1.1f), 3.0f);
}

// Both states share one geometry; only the colours and the side of the knob change, so swapping
// the sprites does not move the control.
void DrawToggle(Painter& p, bool on) {
    const Vec2 c = p.Center();
    const Shape track = RoundRect(c, {60, 28}, 28);
    const Color base = on ? Color::Rgb(70, 210, 90) : Color::Rgb(170, 160, 190);
    // Dark at the top and lighter below, the reverse of the raised shapes, so the track looks
    // sunken.
    p.Fill(track, Linear(c - Vec2{0, 28}, c + Vec2{0, 28}, base.Darker(0.2f), base.Lighter(0.1f)));
    {
        ClipScope clip(p, track);
        p.InnerRim(track, 8, Color{0, 0, 0, 0.25f});
    }
    p.Stroke(track, 3, base.Darker(0.6f));
    // The knob's radius is 24 and its centre lies 32 px from the middle, so it ends at 56, 4 px
    // short of the track's end at 60.
    const Vec2 k = c + Vec2{on ? 32.0f : -32.0f, -1};
    p.Shadow(Circle(k, 24), {0, 3}, 3, style::kShadow);
    p.Fill(Circle(k, 24), Radial(k - Vec2{6, 8}, 30, kWhite, Color::Rgb(220, 220, 232)));
    p.Stroke(Circle(k, 24), 3, base.Darker(0.6f));
}

void DrawHand(Painter& p) {
    // A white cartoon glove pointing up; the fingertip is the pivot.
    const Color glove = Color::Rgb(255, 255, 255);
    const Color ink = style::kInk;
    // Unlike the centred drawings, the hand uses absolute coordinates on a 128 x 128 canvas, and
    // its pivot in AddUiSprites is given in the same ones.
    const Shape finger = Capsule({54, 18}, {54, 64}, 13);
    const Shape palm = RoundRect({66, 86}, {30, 28}, 18);
    const Shape knuckles = Union({Circle({80, 62}, 12), Circle({94, 70}, 11), Circle({98, 86}, 10)});
    const Shape thumb = Capsule({40, 90}, {28, 74}, 11);
    // Merging the parts first makes shadow and stroke follow the outer silhouette; stroking them
    // one by one would draw lines across the palm.
    const Shape hand = Union({finger, palm, knuckles, thumb});
    p.Shadow(hand, {4, 6}, 4, style::kShadow);
    p.Fill(hand, Linear({40, 10}, {90, 120}, glove, Color::Rgb(226, 226, 240)));
    p.Fill(Capsule({70, 58}, {72, 70}, 1.5f), ink.WithAlpha(0.5f));
    p.Fill(Capsule({86, 68}, {88, 78}, 1.5f), ink.WithAlpha(0.5f));
    p.Stroke(hand, style::Line(128), ink);
    // Drawn last because it covers y 110 to 126 and must hide the palm's lower edge at 114.
    const Shape cuff = RoundRect({70, 118}, {28, 8}, 6);
    p.Fill(cuff, Color::Rgb(255, 90, 110));
    p.Stroke(cuff, 3, ink);
}

void DrawArrowDown(Painter& p) {
    const Vec2 c = p.Center();
    // Offset grows the polygon by 3 px all round, so the painted arrow is slightly larger than
    // these points.
    const Shape arrow = Offset(Polygon({c + Vec2{-16, -40}, c + Vec2{16, -40}, c + Vec2{16, 0}, c + Vec2{34, 0},
                                        c + Vec2{0, 40}, c + Vec2{-34, 0}, c + Vec2{-16, 0}}),
                               3);
    p.Shadow(arrow, {0, 4}, 3, style::kShadow);
    p.Fill(arrow, Linear(c - Vec2{0, 40}, c + Vec2{0, 40}, Color::Rgb(255, 246, 130), Color::Rgb(255, 160, 0)));
    p.Stroke(arrow, style::Line(96), Color::Rgb(160, 70, 0));
}

// The inactive bag keeps every shape and only turns grey and loses its glow, so the two sprites
// can replace each other in place.
void DrawLuckyBag(Painter& p, bool active) {
    const Vec2 c = p.Center() + Vec2{0, 8};
    const Color cloth = active ? Color::Rgb(236, 40, 60) : Color::Rgb(150, 140, 160);
    const Color ink = active ? Color::Rgb(110, 0, 20) : Color::Rgb(60, 54, 70);
    // The smooth union melts the tapering neck into the round belly instead of leaving a crease
    // between them.
    const Shape sack =
        SmoothUnion(Ellipse(c + Vec2{0, 14}, 46, 40),
                    Polygon({c + Vec2{-16, -30}, c + Vec2{16, -30}, c + Vec2{26, 0}, c + Vec2{-26, 0}}), 12);
    const Shape top = SmoothUnion(Ellipse(c + Vec2{-12, -40}, 14, 10), Ellipse(c + Vec2{12, -40}, 14, 10), 6);
    if (active) p.Glow(sack, 14, Color::Rgb(255, 230, 120, 0.6f));
    p.Shadow(sack, {0, 5}, 4, style::kShadow);
    p.Fill(top, cloth.Darker(0.1f));
    p.Stroke(top, style::Line(128), ink);
    p.Fill(sack, SpherePaint(c + Vec2{0, 10}, 50, cloth));
    {
        ClipScope clip(p, sack);
        p.Fill(Ellipse(c + Vec2{-18, -2}, 12, 20), Color{1, 1, 1, 0.25f});
    }
    p.Stroke(sack, style::Line(128), ink);
    // The rope covers y -33 to -23 around the centre and so hides the seam where the gathered top
    // meets the sack at -30.
    const Shape rope = RoundRect(c + Vec2{0, -28}, {22, 5}, 5);
    p.Fill(rope, active ? style::kGold : Color::Rgb(200, 196, 210));
    p.Stroke(rope, 2.5f, ink);
    TextStyle t;
    t.size = 40;
    t.fill = active ? Color::Rgb(255, 230, 90) : Color::Rgb(230, 230, 240);
    t.outline = 3;
    t.outline_color = ink;
    DrawText(p, "?", c + Vec2{0, 16}, t);
}

void DrawBonusLaser(Painter& p) {
    const Vec2 c = p.Center();
    // The beam ends 22 px below the centre while the ball drawn afterwards starts at 10, so the
    // ball covers its end and the beam seems to leave from it.
    const Shape beam = RoundRect(c + Vec2{0, -18}, {7, 40}, 7);
    p.Glow(beam, 14, Color::Rgb(120, 240, 255, 0.8f));
    p.Fill(beam, Color::Rgb(230, 255, 255));
    DrawGlossyBall(p, c + Vec2{0, 34}, 24, style::BallColors()[6]);
}

void DrawBonusThree(Painter& p) {
    const Vec2 c = p.Center();
    // The lower balls come first because the upper one overlaps them: their centres are about 40
    // px apart, less than the 44 px of two radii.
    DrawGlossyBall(p, c + Vec2{-30, 22}, 22, style::BallColors()[1]);
    DrawGlossyBall(p, c + Vec2{30, 22}, 22, style::BallColors()[3]);
    DrawGlossyBall(p, c + Vec2{0, -4}, 22, style::BallColors()[4]);
    TextStyle t;
    t.size = 40;
    t.outline = 3;
    t.outline_color = Color::Rgb(30, 90, 0);
    t.fill = Color::Rgb(140, 255, 90);
    DrawText(p, "+3", c + Vec2{0, -40}, t);
}

void DrawBonusExtra(Painter& p) {
    const Vec2 c = p.Center();
    // The gradient is centred 10 px above the middle of the disc, so its light spot sits high.
    p.Fill(Circle(c + Vec2{0, 10}, 46), Radial(c, 60, Color::Rgb(110, 70, 190), Color::Rgb(44, 22, 92)));
    p.Stroke(Circle(c + Vec2{0, 10}, 46), 5, style::kGold);
    DrawGlossyBall(p, c + Vec2{-20, 18}, 18, style::BallColors()[2]);
    DrawGlossyBall(p, c + Vec2{20, 18}, 18, style::BallColors()[5]);
    DrawGlossyBall(p, c + Vec2{0, -12}, 18, style::BallColors()[7]);
    const Shape plus = icons::Plus(c + Vec2{40, -40}, 34);
    // The grown plus in dark green goes under the bright one and shows as a 3 px edge.
    p.Fill(Offset(plus, 3), Color::Rgb(30, 90, 0));
    p.Fill(plus, Color::Rgb(140, 255, 90));
}

void DrawLogo(Painter& p) {
    // The offsets are meant for 512 x 256. The left ball reaches 248 px from the centre, 8 px
    // inside the edge, so there is little room to move it outwards.
    const Vec2 c = p.Center();
    DrawGlossyBall(p, c + Vec2{-222, -66}, 26, style::BallColors()[1]);
    DrawGlossyBall(p, c + Vec2{224, -58}, 22, style::BallColors()[3]);
    DrawGlossyBall(p, c + Vec2{214, 78}, 16, style::BallColors()[4]);
    DrawGlossyBall(p, c + Vec2{-212, 80}, 18, style::BallColors()[5]);
    TextStyle t;
    t.size = 100;
    t.outline = 10;
    t.outline_color = Color::Rgb(80, 20, 140);
    t.shadow = {0, 10};
    t.shadow_color = Color{0.15f, 0.0f, 0.3f, 0.5f};
    // The gradient passed here replaces the style's fill, which is why that is left unset. It runs
    // over picture coordinates, 50 px either side of the centre.
    DrawText(p, "hexpop", c + Vec2{0, 4}, t,
             Linear(c - Vec2{0, 50}, c + Vec2{0, 50}, Color::Rgb(255, 250, 170), Color::Rgb(255, 150, 20)));
}

}  // namespace

void AddUiSprites(SpriteCatalog& catalog) {
    // The border must enclose the corners, or stretching would distort them. The inner field's top
    // corners are the deepest: they start at y 36 and curve for 32 px, ending at 68, within the
    // 72.
    catalog
        .Add("sprites/ui/panel", 256, 256,
             [](Painter& p) {
                 DrawPanel(p);
                 DrawPanelFrameOnly(p);
             })
        .border = Insets{72, 72, 72, 72};
    // The side insets of 110 px enclose the tails, whose inner ends lie 80 px from the edge, so
    // only the plain middle of the band is stretched.
    catalog.Add("sprites/ui/panel_title", 512, 128, [](Painter& p) { DrawRibbon(p, Color::Rgb(255, 120, 60)); })
        .border = Insets{110, 30, 110, 40};
    const std::pair<const char*, Color> buttons[] = {
        {"green", Color::Rgb(80, 200, 70)},   {"blue", Color::Rgb(50, 150, 255)},
        {"red", Color::Rgb(240, 70, 70)},     {"yellow", Color::Rgb(255, 190, 30)},
        {"purple", Color::Rgb(150, 90, 230)}, {"grey", Color::Rgb(160, 156, 176)}};
    for (const auto& [name, base] : buttons) {
        // The colour is captured by value so the callback does not depend on the local array.
        catalog.Add(fmt::format("sprites/ui/button_{}", name), 256, 112, [base](Painter& p) { DrawButton(p, base); })
            .border = Insets{52, 44, 52, 52};
    }
    catalog.Add("sprites/ui/button_close", 96, 96,
                [](Painter& p) { DrawIconButton(p, Color::Rgb(240, 70, 70), icons::Cross); });
    catalog.Add("sprites/ui/icon_settings", 112, 112,
                [](Painter& p) { DrawIconButton(p, Color::Rgb(150, 90, 230), icons::Gear); });
    catalog.Add("sprites/ui/icon_home", 112, 112,
                [](Painter& p) { DrawIconButton(p, Color::Rgb(50, 150, 255), icons::Home); });
    catalog.Add("sprites/ui/icon_quit", 112, 112,
                [](Painter& p) { DrawIconButton(p, Color::Rgb(240, 70, 70), icons::Power); });
    catalog.Add("sprites/ui/icon_language", 112, 112,
                [](Painter& p) { DrawIconButton(p, Color::Rgb(40, 190, 200), icons::Globe); });
    catalog.Add("sprites/ui/icon_music", 112, 112,
                [](Painter& p) { DrawIconButton(p, Color::Rgb(255, 150, 40), icons::Note); });
    catalog.Add("sprites/ui/icon_sound", 112, 112,
                [](Painter& p) { DrawIconButton(p, Color::Rgb(255, 150, 40), icons::Speaker); });
    catalog.Add("sprites/ui/icon_vibration", 112, 112,
                [](Painter& p) { DrawIconButton(p, Color::Rgb(255, 150, 40), icons::Vibrate); });
    catalog.Add("sprites/ui/icon_symbols", 112, 112,
                [](Painter& p) { DrawIconButton(p, Color::Rgb(255, 150, 40), icons::Symbols); });
    catalog.Add("sprites/ui/icon_preview", 112, 112,
                [](Painter& p) { DrawIconButton(p, Color::Rgb(255, 150, 40), icons::Preview); });
    catalog.Add("sprites/ui/icon_ad", 112, 112,
                [](Painter& p) { DrawIconButton(p, Color::Rgb(80, 200, 70), icons::Play); });
    catalog.Add("sprites/ui/icon_plus", 64, 64,
                [](Painter& p) { DrawIconButton(p, Color::Rgb(80, 200, 70), icons::Plus); });
    catalog.Add("sprites/ui/icon_editor", 112, 112,
                [](Painter& p) { DrawIconButton(p, Color::Rgb(50, 150, 255), icons::Plus); });
    catalog.Add("sprites/ui/icon_back", 112, 112,
                [](Painter& p) { DrawIconButton(p, Color::Rgb(50, 150, 255), icons::BackArrow); });
    catalog.Add("sprites/ui/icon_check", 64, 64,
                [](Painter& p) { DrawIconButton(p, Color::Rgb(80, 200, 70), icons::Check); });
    catalog.Add("sprites/ui/icon_lock", 64, 64, [](Painter& p) { DrawGlyph(p, icons::Lock(p.Center(), 56), 3.0f); });
    // Full and empty hearts, like the two stars below, share centre and size, so changing state
    // causes no jump.
    catalog.Add("sprites/ui/heart_full", 96, 96, [](Painter& p) { DrawHeartIcon(p, p.Center(), 84, true); });
    catalog.Add("sprites/ui/heart_empty", 96, 96, [](Painter& p) { DrawHeartIcon(p, p.Center(), 84, false); });
    catalog.Add("sprites/ui/star_on", 128, 128, [](Painter& p) { DrawStarIcon(p, p.Center(), 58, true); });
    catalog.Add("sprites/ui/star_off", 128, 128, [](Painter& p) { DrawStarIcon(p, p.Center(), 58, false); });
    // Drawn around the control a game controller's d-pad has reached (9-slice).
    catalog
        .Add("sprites/ui/focus_ring", 96, 96,
             [](Painter& p) {
                 // The frame stays 10 px inside the sprite to leave room for the glow, and its
                 // corners end at 28 px, well within the 40 px border.
                 const Shape frame = RoundRect(p.Center(), {38, 38}, 18);
                 p.Glow(Outline(frame, 4), 8, Color::Rgb(255, 230, 90, 0.7f));
                 // The wider gold line goes down first; the narrower pale one on top leaves gold
                 // showing on both sides.
                 p.Fill(Outline(frame, 5), style::kGold);
                 p.Fill(Outline(frame, 2), Color::Rgb(255, 252, 230));
             })
        .border = Insets{40, 40, 40, 40};
    catalog.Add("sprites/ui/toggle_on", 128, 64, [](Painter& p) { DrawToggle(p, true); });
    catalog.Add("sprites/ui/toggle_off", 128, 64, [](Painter& p) { DrawToggle(p, false); });
    // A pivot is a fraction of the sprite size. This one is the point (54, 8) on the finger's
    // axis, 3 px below its rounded top at y 5.
    catalog.Add("sprites/ui/hand", 128, 128, DrawHand).pivot = {54.0f / 128.0f, 8.0f / 128.0f};
    // 0.92 of 96 px is about 88, where the polygon's tip lies before it is grown: 40 px below the
    // centre at 48.
    catalog.Add("sprites/ui/arrow_down", 96, 96, DrawArrowDown).pivot = {0.5f, 0.92f};
    // Insets of 22 at top and bottom leave only 4 of the 48 rows to stretch; the fill below leaves
    // 8.
    catalog.Add("sprites/ui/progress_bg", 256, 48, DrawTrough).border = Insets{24, 22, 24, 22};
    catalog
        .Add("sprites/ui/progress_fill", 256, 48,
             [](Painter& p) { DrawBarFill(p, Color::Rgb(140, 255, 100), Color::Rgb(40, 180, 40), true); })
        .border = Insets{22, 20, 22, 20};
    // The pill's round ends start 4 px in and curve for 36, so they end exactly at the 40 px side
    // insets and keep their form when the toast is widened.
    catalog
        .Add("sprites/ui/toast", 256, 80,
             [](Painter& p) {
                 const Vec2 c = p.Center();
                 const Shape pill = RoundRect(c, {124, 36}, 36);
                 p.Fill(pill, Color{0.1f, 0.05f, 0.2f, 0.8f});
                 p.Stroke(pill, 2.5f, Color{1, 1, 1, 0.5f});
             })
        .border = Insets{40, 38, 40, 38};
    catalog.Add("sprites/ui/white", 8, 8, [](Painter& p) { p.Fill(RectShape(0, 0, 8, 8), kWhite); }).border =
        Insets{2, 2, 2, 2};
    catalog.Add("sprites/ui/logo", 512, 256, DrawLogo);
    catalog.Add("sprites/ui/lucky_bag", 128, 128, [](Painter& p) { DrawLuckyBag(p, true); });
    catalog.Add("sprites/ui/lucky_bag_off", 128, 128, [](Painter& p) { DrawLuckyBag(p, false); });
    catalog.Add("sprites/ui/bonus_laser", 128, 128, DrawBonusLaser);
    catalog.Add("sprites/ui/bonus_three_balls", 128, 128, DrawBonusThree);
    catalog.Add("sprites/ui/bonus_extra_ball", 128, 128, DrawBonusExtra);
}

}  // namespace hexpop::art
