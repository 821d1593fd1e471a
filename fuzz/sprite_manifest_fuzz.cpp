// The sprite manifest (sprites/manifest.json, written by the art baker)
// through SpriteManifest::Read. A list it accepts must hold only values a
// sprite can use: finite pivots and a positive, finite pixels-per-unit.
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "engine/render/sprite_manifest.hpp"
#include "fuzz/fuzz_support.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    auto entries = engine::SpriteManifest::Read(fuzz::Text(data, size), &error);
    if (!entries) {
        if (error.empty()) std::abort();  // a refusal always says why
        return 0;
    }
    for (const auto& [path, e] : *entries) {
        if (!std::isfinite(e.pivot.x) || !std::isfinite(e.pivot.y)) std::abort();
        if (e.pixelsPerUnit && !(std::isfinite(*e.pixelsPerUnit) && *e.pixelsPerUnit > 0)) std::abort();
    }
    return 0;
}
