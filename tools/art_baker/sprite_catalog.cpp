/*
 * Collects sprite definitions in call order and rejects bad sizes and repeated paths before
 * storing anything, so a failed Add leaves the catalog unchanged; BuildFullCatalog runs every
 * family's registration in a fixed sequence.
 */
#include "tools/art_baker/sprite_catalog.hpp"

#include <stdexcept>
#include <unordered_set>
#include <utility>

namespace hexpop::art {

SpriteDef& SpriteCatalog::Add(std::string path, int width, int height, std::function<void(Painter&)> draw) {
    if (width <= 0 || height <= 0) throw std::invalid_argument("sprite " + path + " has a non-positive size");
    for (const SpriteDef& s : sprites_) {
        if (s.path == path) throw std::invalid_argument("sprite path registered twice: " + path);
    }
    SpriteDef def;
    def.path = std::move(path);
    def.width = width;
    def.height = height;
    def.draw = std::move(draw);
    sprites_.push_back(std::move(def));
    // Refers into the vector, so a later Add may invalidate it; set pivot, border or extra
    // straight away.
    return sprites_.back();
}

SpriteCatalog BuildFullCatalog() {
    SpriteCatalog c;
    AddBallSprites(c);
    AddSpecialSprites(c);
    AddCatSprites(c);
    AddShooterSprites(c);
    AddEffectSprites(c);
    AddHudSprites(c);
    AddUiSprites(c);
    AddMapSprites(c);
    AddFlagSprites(c);
    AddBackgroundSprites(c);
    AddSymbolSprites(c);
    AddAppIconSprites(c);
    return c;
}

}  // namespace hexpop::art
