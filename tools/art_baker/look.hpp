#pragma once

#include "tools/art_baker/painter.hpp"

// Painting routines shared by several sprite families, so that balls,
// special balls, icons and panels agree on shading and outline.
namespace hexpop::art {

// Glossy ball of `base` colour: sphere shading lit from the upper left, a
// soft darker rim, a bright bounce light at the bottom, a gloss band and a
// specular dot. `outline` draws the thin dark edge.
void DrawGlossyBall(Painter& p, Vec2 c, float r, const Color& base, bool outline = true);
// The shading of DrawGlossyBall as a paint, for other round bodies (cat heads).
Paint SpherePaint(Vec2 c, float r, const Color& base);
// Just the gloss band and specular dot of a ball of radius r at c.
void DrawGloss(Painter& p, Vec2 c, float r, float strength = 1.0f);
// Five-point star with an outline, bevel and gloss; `lit` false gives the grey empty star.
void DrawStarIcon(Painter& p, Vec2 c, float r, bool lit);
void DrawHeartIcon(Painter& p, Vec2 c, float width, bool full);
// Rounded box with a top-lit vertical gradient, a darker bottom lip and an outline.
void DrawBevelBox(Painter& p, Vec2 c, Vec2 half, float radius, const Color& base, float line);
// Faceted gem (for the gem tile and goal icons).
void DrawGem(Painter& p, Vec2 c, float r, const Color& base);
// Round push button: bevelled disc of `base` with outline and gloss; icons go on top.
void DrawRoundButton(Painter& p, Vec2 c, float r, const Color& base);
// Icon glyph style: white with a dark outline and a soft drop, used on buttons.
void DrawGlyph(Painter& p, const Shape& s, float line);
// Slider trough filling the whole canvas (9-slice friendly) and its fill bar.
void DrawTrough(Painter& p);
void DrawBarFill(Painter& p, const Color& top, const Color& bottom, bool stripes);
// A lightning bolt polygon centred on c, about h tall.
Shape BoltShape(Vec2 c, float h);

}  // namespace hexpop::art
