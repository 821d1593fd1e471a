#pragma once
// Per-sprite metadata written by the art baker next to its PNGs
// ("sprites/manifest.json": path, pivot from the top-left y down, 9-slice
// border, optional pixels_per_unit). Read once, on first use; a missing
// manifest is not an error (defaults apply), a corrupt one logs an error.
#include <optional>
#include <string_view>

#include "engine/render/sprite.hpp"

namespace engine {

class SpriteManifest {
public:
    struct Entry {
        Vec2 pivot{0.5f, 0.5f};  // converted to bottom-left, y up
        SpriteBorder border;
        std::optional<float> pixelsPerUnit;
    };
    static std::optional<Entry> Find(std::string_view resourcePath);
    static void Reset();
};

}  // namespace engine
