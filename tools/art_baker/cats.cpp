/*
 * Registers the cat tiles with the catalog as painter callbacks that all end in DrawCat and differ
 * in look and layer mask. The two fixed cats get one sprite apiece, while a coloured cat gets a
 * complete tile plus body, face and tail sprites.
 */
#include <fmt/core.h>

#include "tools/art_baker/cat_painter.hpp"
#include "tools/art_baker/sprite_catalog.hpp"
#include "tools/art_baker/style.hpp"

namespace hexpop::art {

void AddCatSprites(SpriteCatalog& catalog) {
    constexpr int T = style::kTile;
    catalog.Add("sprites/tile/tile_12", T, T, [](Painter& p) { DrawCat(p, p.Center(), 1.0f, PlainCatLook()); });
    catalog.Add("sprites/tile/tile_13", T, T, [](Painter& p) { DrawCat(p, p.Center(), 1.0f, SecondCatLook()); });
    for (int colour = 1; colour <= 7; ++colour) {
        // Colours 1 to 7 become ids 21 to 27. The lambdas capture colour by value, so a painter
        // keeps its own number after the loop moves on.
        const int id = colour + 20;
        catalog.Add(fmt::format("sprites/tile/tile_{}", id), T, T,
                    [colour](Painter& p) { DrawCat(p, p.Center(), 1.0f, ColouredCatLook(colour)); });
        // Separate layers for the fly-away cat: same frame, so they stack exactly.
        catalog.Add(fmt::format("sprites/cat/cat_{}_body", id), T, T,
                    [colour](Painter& p) { DrawCat(p, p.Center(), 1.0f, ColouredCatLook(colour), kCatBody); });
        catalog.Add(fmt::format("sprites/cat/cat_{}_eye", id), T, T,
                    [colour](Painter& p) { DrawCat(p, p.Center(), 1.0f, ColouredCatLook(colour), kCatFace); });
        catalog.Add(fmt::format("sprites/cat/cat_{}_tail", id), T, T,
                    [colour](Painter& p) { DrawCat(p, p.Center(), 1.0f, ColouredCatLook(colour), kCatTail); });
    }
}

}  // namespace hexpop::art
