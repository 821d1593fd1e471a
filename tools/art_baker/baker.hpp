#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "tools/art_baker/sprite_catalog.hpp"

// Paints every sprite of a catalogue on a pool of threads, writes the PNGs
// under the output root and the manifest last, so a manifest on disk always
// describes a complete bake.
namespace hexpop::art {

struct BakeOptions {
    std::filesystem::path out_root;  // files go to out_root / (path + ".png")
    int threads = 0;                 // 0: hardware concurrency
    bool keep_thumbnails = false;    // keep small copies for a contact sheet
    int thumbnail_size = 192;
    bool write_manifest = true;  // off for partial bakes
};

struct BakedSprite {
    const SpriteDef* def = nullptr;
    Canvas thumbnail;  // empty unless requested
};

class Baker {
public:
    explicit Baker(BakeOptions options) : options_(std::move(options)) {}

    // Throws std::runtime_error naming the sprite that failed; the manifest is
    // then not written (and a stale one removed).
    std::vector<BakedSprite> Bake(const SpriteCatalog& catalog);

    static constexpr const char* kManifestPath = "sprites/manifest.json";

private:
    void WriteManifest(const SpriteCatalog& catalog) const;

    BakeOptions options_;
};

}  // namespace hexpop::art
