#pragma once
// Every texture of the process, by TextureId. Pixels live on the CPU side as
// SDL surfaces in RGBA32 (bytes R, G, B, A, straight alpha), so textures exist
// without a window or renderer; each backend uploads them lazily to its own
// renderer and re-uploads when a texture's version changes. Ids are never
// reused, so a stale id reads as "no texture" instead of another picture.
// Main thread only.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/render/draw_list.hpp"

struct SDL_Surface;

namespace engine {

struct Texture {
    std::string name;  // resource path, or a generated name such as "<circle 64>"
    int width = 0, height = 0;
    SDL_Surface* surface = nullptr;  // RGBA32, owned by the cache
    uint32_t version = 1;            // bumped by UpdatePixels
};

class TextureCache {
public:
    // The most pixels an image file may decode to. The largest picture the
    // game draws is a full-screen background (540x1024 in the shipped art);
    // even a portrait window filling a 4K screen shows 1215x2160 pixels.
    // 4096x4096 (64 MB as RGBA, twice that while converting) leaves art six
    // times that and keeps a hostile header (16384x16384 would be 2 GB)
    // from costing more.
    static constexpr uint64_t kMaxImagePixels = 4096 * 4096;

    // The PNG at `resourcePath` (found through Resources with ".png"), loaded
    // once and cached by path. 0, with one error line naming the path, when
    // no file is found, it is no PNG, its header claims more than
    // kMaxImagePixels, or it does not decode; later calls return 0 silently.
    static TextureId Load(std::string_view resourcePath);

    // Textures made in code. `rgba` holds width * height * 4 bytes, rows top to bottom.
    static TextureId CreateRgba(std::string name, int width, int height, const uint8_t* rgba);
    // Copies (and converts) an SDL surface, e.g. a rendered text run. 0 on failure.
    static TextureId CreateFromSurface(std::string name, SDL_Surface* surface);
    // Replaces the pixels of a texture (size may change); backends re-upload.
    static bool UpdateFromSurface(TextureId id, SDL_Surface* surface);
    // Frees a texture made in code; its id reads as missing afterwards.
    static void Release(TextureId id);

    static const Texture* Get(TextureId id);
    // Straight RGBA of one pixel (top-left origin); transparent black outside.
    static Color ReadPixel(TextureId id, int x, int y);

    // Shared generated textures, made on first use.
    static TextureId WhitePixel();               // 1x1 white: solid-colour geometry
    static TextureId SolidCircle(int diameter);  // white disc with a one-pixel soft rim
    static TextureId SoftGlow(int diameter);     // white, alpha falling off smoothly to the rim
    static TextureId Placeholder();              // 64x64 magenta and black checker: missing art

    // Changes whenever Clear runs or a texture is released: backends compare it
    // to drop what they uploaded.
    static uint64_t epoch();
    static size_t liveCount();
    // Frees every texture (tests; shutdown). Ids handed out before stay invalid.
    static void Clear();
};

}  // namespace engine
