#pragma once
// Per-sprite metadata written by the art baker next to its PNGs
// ("sprites/manifest.json": path, pivot from the top-left y down, 9-slice
// border, optional pixels_per_unit). Read once, on first use; a missing
// manifest is not an error (defaults apply), a corrupt one logs an error and
// is not used at all (defaults apply to every sprite).
#include <functional>
#include <map>
#include <optional>
#include <string>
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
    using Entries = std::map<std::string, Entry, std::less<>>;

    // The entries of a manifest's text by resource path; nullopt, with
    // `error` naming the first wrong value, when the text is not a sprite
    // list, an entry has no path, or a number has the wrong type or lies out
    // of its range (pivot: finite floats; border: integers that fit an int;
    // pixels_per_unit: a positive finite float).
    static std::optional<Entries> Read(std::string_view text, std::string* error = nullptr);
    static std::optional<Entry> Find(std::string_view resourcePath);
    static void Reset();
};

}  // namespace engine
