#pragma once

#include "tools/art_baker/shape.hpp"

// The colour-blind symbols: one silhouette per ball colour, told apart by
// shape alone, simple enough to read at a dozen pixels. Centred on c and
// about `s` px across.
//   1 red heart, 2 orange triangle, 3 blue dot, 4 green square,
//   5 magenta star, 6 cyan diamond, 7 violet plus
namespace hexpop::art::symbols {

Shape Of(int colour, Vec2 c, float s);

}  // namespace hexpop::art::symbols
