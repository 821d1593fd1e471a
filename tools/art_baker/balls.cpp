/*
 * Registers the seven coloured ball tiles and a white one, all painted by DrawGlossyBall at the
 * same radius in the tile's centre.
 */
#include <fmt/core.h>

#include "tools/art_baker/look.hpp"
#include "tools/art_baker/sprite_catalog.hpp"
#include "tools/art_baker/style.hpp"

namespace hexpop::art {

void AddBallSprites(SpriteCatalog& catalog) {
    for (int id = 1; id <= 7; ++id) {
        // The id indexes the palette directly, so entry 0 is not used here. The colour is captured
        // by value because painting happens later.
        const Color base = style::BallColors()[static_cast<size_t>(id)];
        catalog.Add(fmt::format("sprites/ball/ball_{}", id), style::kTile, style::kTile,
                    [base](Painter& p) { DrawGlossyBall(p, p.Center(), style::kBallRadius, base); });
    }
    // Neutral white ball for tinting (falling-ball pools, trails of special balls).
    catalog.Add("sprites/ball/ball_white", style::kTile, style::kTile,
                [](Painter& p) { DrawGlossyBall(p, p.Center(), style::kBallRadius, Color::Rgb(235, 235, 240)); });
}

}  // namespace hexpop::art
