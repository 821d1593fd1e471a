/*
 * Keeps images as RGBA32 surfaces and hands them out under numeric ids. A new texture, whether
 * from a PNG file, raw pixels, another surface or a generated shape, goes through Add, which takes
 * over the surface and assigns the id. One map by path and one by generated key lead repeated
 * requests to the same id, and Release removes a freed id from both. A texture's `version` rises
 * when its picture is replaced, the shared `epoch` when textures are removed.
 */
#include "engine/render/texture_cache.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/resources/resources.hpp"

namespace engine {

namespace {
struct TextureCacheState {
    // Live textures only: a released one leaves no record behind, so a long
    // session that draws ever new text keeps a flat footprint. Nodes keep the
    // Texture pointers Get hands out valid until that texture is released.
    std::unordered_map<TextureId, Texture> textures;
    TextureId next = 1;  // 0 is "no texture"; ids are never handed out twice
    // Also holds failed loads, under id 0.
    std::map<std::string, TextureId, std::less<>> byPath;
    std::map<std::string, TextureId, std::less<>> generated;
    uint64_t epoch = 1;
    ~TextureCacheState() {  // at exit: the surfaces are plain SDL allocations
        for (auto& kv : textures) SDL_FreeSurface(kv.second.surface);
    }
};
TextureCacheState& Textures() {
    static TextureCacheState s;
    return s;
}

// Returns a new surface, or null on failure; the source still belongs to the caller. Blending is
// off so that copying from the result transfers its alpha unchanged instead of mixing it with the
// target.
SDL_Surface* ToRgba32(SDL_Surface* src) {
    if (!src) return nullptr;
    SDL_Surface* out = SDL_ConvertSurfaceFormat(src, SDL_PIXELFORMAT_RGBA32, 0);
    if (out) SDL_SetSurfaceBlendMode(out, SDL_BLENDMODE_NONE);
    return out;
}

// Why the file is no PNG the cache decodes, from its signature, header and
// chunk layout alone (before anything is allocated for its pixels); empty
// when it is one. Every chunk up to IEND must lie within the file: the
// decoder's reads past the end return stale bytes, and a length read from
// them had it checksum gigabytes.
std::string CheckPngFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    // PNG stores numbers with the highest byte first: 0, 0, 1, 0 is 256. The bytes are widened
    // before the shift because a byte of 128 or more moved up by 24 bits would not fit a signed
    // int.
    auto be32 = [](const unsigned char* p) {
        return uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | p[3];
    };
    // Covers the signature (8 bytes), the length and type of the first chunk (4 each), then the
    // width at byte 16 and the height at byte 20.
    unsigned char head[24] = {};
    in.read(reinterpret_cast<char*>(head), sizeof head);
    static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (in.gcount() < static_cast<std::streamsize>(sizeof head) || std::memcmp(head, kSignature, 8) != 0 ||
        std::memcmp(head + 12, "IHDR", 4) != 0)
        return "is not a PNG file (no PNG signature and header)";
    // Held in 64 bits so that the product below cannot wrap: 65536 x 65536 would be 0 in 32 bits
    // and pass the limit.
    const uint64_t width = be32(head + 16), height = be32(head + 20);
    if (width == 0 || height == 0)
        return "has no pixels (its header says " + std::to_string(width) + "x" + std::to_string(height) + ")";
    if (width * height > TextureCache::kMaxImagePixels)
        return "is " + std::to_string(width) + "x" + std::to_string(height) + " pixels; an image may have at most " +
               std::to_string(TextureCache::kMaxImagePixels);
    std::error_code ec;
    const uint64_t size = std::filesystem::file_size(file, ec);
    if (ec) return "cannot be read (" + ec.message() + ")";
    uint64_t at = 8;
    for (int chunk = 0;; ++chunk) {
        unsigned char lengthAndType[8] = {};
        in.clear();
        in.seekg(static_cast<std::streamoff>(at));
        in.read(reinterpret_cast<char*>(lengthAndType), sizeof lengthAndType);
        if (in.gcount() < static_cast<std::streamsize>(sizeof lengthAndType))
            return "is cut short: it ends after " + std::to_string(chunk) + " chunks, with no IEND chunk";
        // A chunk is its data plus 12 bytes for length, type and checksum, so a 13-byte header
        // chunk at 8 leads to 33. Each step moves forward by at least 12, which makes the loop
        // end.
        const uint64_t next = at + 12 + be32(lengthAndType);
        if (next > size) return "is cut short: its chunk " + std::to_string(chunk) + " runs past the end of the file";
        // Whatever follows the IEND chunk is not looked at.
        if (std::memcmp(lengthAndType + 4, "IEND", 4) == 0) return {};
        at = next;
    }
}

// Takes ownership of the surface, which must not be null.
TextureId Add(std::string name, SDL_Surface* rgba) {
    auto& s = Textures();
    Texture t;
    t.name = std::move(name);
    t.width = rgba->w;
    t.height = rgba->h;
    t.surface = rgba;
    const TextureId id = s.next++;
    s.textures.emplace(id, std::move(t));
    return id;
}

// Null for an unknown or released id, and for 0. The pointer must not be used after the texture is
// released.
Texture* Mutable(TextureId id) {
    auto& s = Textures();
    auto it = s.textures.find(id);
    return it == s.textures.end() ? nullptr : &it->second;
}

// A generated texture from a per-pixel alpha function of the distance to the
// centre in units of the radius (0 centre, 1 rim).
template <typename AlphaFn>
TextureId Radial(const std::string& key, int diameter, AlphaFn alpha) {
    auto& s = Textures();
    // A known key returns at once without looking at the other arguments, so the key must name
    // everything the picture depends on.
    if (auto it = s.generated.find(key); it != s.generated.end()) return it->second;
    // At least one pixel, and at most 4096 x 4096 x 4 bytes, which is 64 MiB.
    diameter = std::clamp(diameter, 1, 4096);
    std::vector<uint8_t> px(static_cast<size_t>(diameter) * diameter * 4);
    float r = diameter * 0.5f;
    for (int y = 0; y < diameter; ++y)
        for (int x = 0; x < diameter; ++x) {
            // Measures from pixel centres: with diameter 4 and r = 2 the first pixel has dx =
            // -1.5. The alpha function gets the distance and the radius both in pixels, and its
            // result is clamped to 0..1.
            float dx = x + 0.5f - r, dy = y + 0.5f - r;
            float a = Clamp01(alpha(std::sqrt(dx * dx + dy * dy), r));
            uint8_t* p = &px[(static_cast<size_t>(y) * diameter + x) * 4];
            // The shape lies in the alpha alone; white lets a tint set the colour.
            p[0] = p[1] = p[2] = 255;
            p[3] = static_cast<uint8_t>(std::lround(a * 255));
        }
    TextureId id = TextureCache::CreateRgba(key, diameter, diameter, px.data());
    s.generated[key] = id;
    return id;
}
}  // namespace

// A file must pass CheckPngFile before the decoder sees it. Each failure logs its reason and
// leaves id at 0.
TextureId TextureCache::Load(std::string_view resourcePath) {
    auto& s = Textures();
    if (auto it = s.byPath.find(resourcePath); it != s.byPath.end()) return it->second;
    std::string key(resourcePath);
    TextureId id = 0;
    auto file = Resources::FindFile(resourcePath, {".png"});
    if (!file) {
        std::string roots;
        for (auto& r : Resources::Roots()) roots += (roots.empty() ? "" : ", ") + r.string();
        Log::Error("Image '" + key + "' not found: no " + key + ".png under the resource roots (" +
                   (roots.empty() ? "none set" : roots) + ")");
    } else if (std::string why = CheckPngFile(*file); !why.empty()) {
        Log::Error("Texture '" + key + "' refused: " + file->string() + " " + why);
    } else {
        // The 1 makes SDL_image close the stream, whether decoding works or not.
        SDL_Surface* raw = IMG_LoadTyped_RW(SDL_RWFromFile(file->string().c_str(), "rb"), 1, "PNG");
        SDL_Surface* rgba = ToRgba32(raw);
        if (raw) SDL_FreeSurface(raw);
        if (!rgba)
            Log::Error("Texture '" + key + "' could not be decoded from " + file->string() + ": " + IMG_GetError());
        else id = Add(key, rgba);
    }
    // Failures are stored too, so a bad path is searched for and logged once, until Clear.
    s.byPath.emplace(std::move(key), id);
    return id;
}

// Expects rows of width * 4 bytes without gaps, in the order red, green, blue, alpha. The pixels
// are copied, so the buffer stays with the caller.
TextureId TextureCache::CreateRgba(std::string name, int width, int height, const uint8_t* rgba) {
    if (width <= 0 || height <= 0 || !rgba) {
        Log::Error("Texture '" + name + "': empty pixel buffer");
        return 0;
    }
    SDL_Surface* surf = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surf) return 0;
    SDL_SetSurfaceBlendMode(surf, SDL_BLENDMODE_NONE);
    // Copies row by row because the surface's rows may be padded: pitch can exceed width * 4.
    for (int y = 0; y < height; ++y)
        std::memcpy(static_cast<uint8_t*>(surf->pixels) + static_cast<size_t>(y) * surf->pitch,
                    rgba + static_cast<size_t>(y) * width * 4, static_cast<size_t>(width) * 4);
    return Add(std::move(name), surf);
}

// Stores a converted copy; the caller keeps its own surface.
TextureId TextureCache::CreateFromSurface(std::string name, SDL_Surface* surface) {
    SDL_Surface* rgba = ToRgba32(surface);
    if (!rgba) {
        Log::Error("Texture '" + name + "': surface conversion failed: " + SDL_GetError());
        return 0;
    }
    return Add(std::move(name), rgba);
}

// Swaps the picture under an unchanged id; the size may change with it. The new surface is made
// before the old one is freed, so a failed conversion leaves the texture as it was.
bool TextureCache::UpdateFromSurface(TextureId id, SDL_Surface* surface) {
    Texture* t = Mutable(id);
    SDL_Surface* rgba = ToRgba32(surface);
    if (!t || !rgba) {
        if (rgba) SDL_FreeSurface(rgba);
        return false;
    }
    SDL_FreeSurface(t->surface);
    t->surface = rgba;
    t->width = rgba->w;
    t->height = rgba->h;
    ++t->version;
    return true;
}

void TextureCache::Release(TextureId id) {
    Texture* t = Mutable(id);
    if (!t) return;
    // The surface is freed while its record still exists, since t points into the record erased
    // next.
    SDL_FreeSurface(t->surface);
    auto& s = Textures();
    s.textures.erase(id);
    // The maps are keyed by name, so the id has to be searched for among the values. With its
    // entry gone, the next Load of that path decodes the file again.
    std::erase_if(s.byPath, [id](auto& kv) { return kv.second == id; });
    std::erase_if(s.generated, [id](auto& kv) { return kv.second == id; });
    ++s.epoch;
}

const Texture* TextureCache::Get(TextureId id) { return Mutable(id); }

Color TextureCache::ReadPixel(TextureId id, int x, int y) {
    const Texture* t = Get(id);
    if (!t || x < 0 || y < 0 || x >= t->width || y >= t->height) return Color::Clear();
    // RGBA32 fixes the byte order in memory on every platform, so p[0] is red and p[3] is alpha.
    const uint8_t* p =
        static_cast<const uint8_t*>(t->surface->pixels) + static_cast<size_t>(y) * t->surface->pitch + x * 4;
    return Color::FromBytes(p[0], p[1], p[2], p[3]);
}

TextureId TextureCache::WhitePixel() {
    return Radial("<white>", 1, [](float, float) { return 1.0f; });
}

TextureId TextureCache::SolidCircle(int diameter) {
    // With r = 8, a distance of 7.5 gives 1, 8 gives 0.5 and 8.5 gives 0.
    return Radial("<circle " + std::to_string(diameter) + ">", diameter,
                  [](float d, float r) { return r - d + 0.5f; });  // one-pixel anti-aliased rim
}

TextureId TextureCache::SoftGlow(int diameter) {
    return Radial("<glow " + std::to_string(diameter) + ">", diameter, [](float d, float r) {
        // Falls from 1 at the centre to 0 at the rim and stays 0 in the corners beyond it. Halfway
        // out t is 0.5 and the alpha 0.25 * 2 = 0.5.
        float t = Clamp01(1.0f - d / r);
        return t * t * (3 - 2 * t);  // smoothstep: bright core, no visible rim
    });
}

TextureId TextureCache::Placeholder() {
    auto& s = Textures();
    if (auto it = s.generated.find("<missing>"); it != s.generated.end()) return it->second;
    constexpr int n = 64;
    std::vector<uint8_t> px(n * n * 4);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            // Squares of 16 pixels make a 4 x 4 board: pixel (20, 5) lies in column 1, row 0, an
            // odd sum, and is black.
            bool magenta = ((x / 16) + (y / 16)) % 2 == 0;
            uint8_t* p = &px[(y * n + x) * 4];
            p[0] = magenta ? 255 : 0;
            p[1] = 0;
            p[2] = magenta ? 255 : 0;
            p[3] = 255;
        }
    TextureId id = CreateRgba("<missing>", n, n, px.data());
    s.generated["<missing>"] = id;
    return id;
}

uint64_t TextureCache::epoch() { return Textures().epoch; }

size_t TextureCache::liveCount() { return Textures().textures.size(); }

// Makes every id given out so far unknown to Get, and Texture pointers obtained earlier must not
// be used any more. Failed paths are forgotten too, so they are tried again.
void TextureCache::Clear() {
    auto& s = Textures();
    for (auto& kv : s.textures) SDL_FreeSurface(kv.second.surface);
    s.textures.clear();  // `next` stays, so old ids never come back
    s.byPath.clear();
    s.generated.clear();
    ++s.epoch;
}

}  // namespace engine
