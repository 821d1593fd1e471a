#pragma once

#include "tools/art_baker/shape.hpp"

// Glyph silhouettes for buttons and menus, centred on c and about `s` px
// across. Painted white-on-ink by DrawGlyph.
namespace hexpop::art::icons {

Shape Gear(Vec2 c, float s);
Shape Home(Vec2 c, float s);
Shape Power(Vec2 c, float s);
Shape Globe(Vec2 c, float s);
Shape Note(Vec2 c, float s);
Shape Speaker(Vec2 c, float s);
Shape Vibrate(Vec2 c, float s);
Shape Play(Vec2 c, float s);
Shape Plus(Vec2 c, float s);
Shape Cross(Vec2 c, float s);
Shape Check(Vec2 c, float s);
Shape Lock(Vec2 c, float s);
Shape BackArrow(Vec2 c, float s);
// Four of the colour-blind symbols in a square: the symbols switch.
Shape Symbols(Vec2 c, float s);
// A dotted aim line ending on a ghost ball: the landing preview switch.
Shape Preview(Vec2 c, float s);

}  // namespace hexpop::art::icons
