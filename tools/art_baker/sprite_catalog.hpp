#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tools/art_baker/painter.hpp"

// The list of every sprite the baker draws: resource path, pixel size,
// pivot, optional 9-slice border, and the routine that paints it.
namespace hexpop::art {

// 9-slice border in pixels from each edge; the middle stretches.
struct Insets {
    int left = 0, top = 0, right = 0, bottom = 0;
};

struct SpriteDef {
    std::string path;  // resource path without extension, e.g. "sprites/ball/ball_1"
    int width = 0;
    int height = 0;
    Vec2 pivot{0.5f, 0.5f};  // normalised, from the top-left corner, y down
    std::optional<Insets> border;
    nlohmann::json extra = nlohmann::json::object();  // family-specific metadata (map anchors…)
    std::function<void(Painter&)> draw;
};

class SpriteCatalog {
public:
    // Throws std::invalid_argument on a duplicate path or a non-positive size.
    SpriteDef& Add(std::string path, int width, int height, std::function<void(Painter&)> draw);
    const std::vector<SpriteDef>& Sprites() const { return sprites_; }
    std::vector<SpriteDef>& Sprites() { return sprites_; }

private:
    std::vector<SpriteDef> sprites_;
};

// Every family registers its sprites here.
void AddBallSprites(SpriteCatalog& catalog);
void AddSpecialSprites(SpriteCatalog& catalog);
void AddCatSprites(SpriteCatalog& catalog);
void AddShooterSprites(SpriteCatalog& catalog);
void AddEffectSprites(SpriteCatalog& catalog);
void AddHudSprites(SpriteCatalog& catalog);
void AddUiSprites(SpriteCatalog& catalog);
void AddMapSprites(SpriteCatalog& catalog);
void AddFlagSprites(SpriteCatalog& catalog);
void AddBackgroundSprites(SpriteCatalog& catalog);
void AddSymbolSprites(SpriteCatalog& catalog);
// The desktop icon, sprites/app/hexpop_<size>, at each size the icon theme gets.
inline constexpr std::array<int, 7> kAppIconSizes = {16, 32, 48, 64, 128, 256, 512};
void AddAppIconSprites(SpriteCatalog& catalog);

// The whole catalogue in a stable order.
SpriteCatalog BuildFullCatalog();

}  // namespace hexpop::art
