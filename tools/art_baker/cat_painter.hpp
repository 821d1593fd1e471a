#pragma once

#include "tools/art_baker/painter.hpp"

// The cat character: one design drawn in three separable layers (tail behind,
// body, face) so the fly-away cat can animate them apart. Designed on a
// 128 px tile; `scale` resizes it about `center`.
namespace hexpop::art {

enum class CatPattern { kTabby, kTuxedo, kGlossy };

struct CatLook {
    Color fur;
    Color fur_dark;  // stripes, tail tip
    Color muzzle;    // muzzle and paw tips
    Color iris;      // alpha 0 for plain dark eyes
    Color line;      // outline ink
    CatPattern pattern = CatPattern::kTabby;
};

enum CatLayer : unsigned {
    kCatTail = 1u,
    kCatBody = 2u,
    kCatFace = 4u,
    kCatAll = 7u,
};

void DrawCat(Painter& p, Vec2 center, float scale, const CatLook& look, unsigned layers = kCatAll);

// The plain cat (tile 12), the second cat (tile 13) and the coloured cat of colour 1..7.
CatLook PlainCatLook();
CatLook SecondCatLook();
CatLook ColouredCatLook(int colour);

}  // namespace hexpop::art
