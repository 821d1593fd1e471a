/*
 * Builds shared sprites from resource paths or from existing textures. Load joins a texture from
 * TextureCache with the pivot, border and scale from SpriteManifest and keeps the result by path.
 * LoadTransient also notes the path, and ReleaseUnused later drops the noted sprites that only the
 * cache still holds, together with their textures.
 */
#include "engine/render/sprite.hpp"

#include <map>
#include <set>

#include "engine/render/sprite_manifest.hpp"
#include "engine/render/texture_cache.hpp"

namespace engine {

namespace {
std::map<std::string, SpritePtr, std::less<>>& Cache() {
    static std::map<std::string, SpritePtr, std::less<>> c;
    return c;
}
// Paths loaded through LoadTransient.
std::set<std::string, std::less<>>& TransientPaths() {
    static std::set<std::string, std::less<>> t;
    return t;
}
}  // namespace

// A texture that is gone or has no size gives the full range 0..1. Otherwise a rectangle at x =
// 32, 64 wide, in a texture of 128 gives u from 0.25 to 0.75.
void Sprite::UvBounds(float& u0, float& v0, float& u1, float& v1) const {
    const Texture* t = TextureCache::Get(texture);
    if (!t || t->width == 0 || t->height == 0) {
        u0 = v0 = 0;
        u1 = v1 = 1;
        return;
    }
    u0 = static_cast<float>(rect.x) / t->width;
    v0 = static_cast<float>(rect.y) / t->height;
    u1 = static_cast<float>(rect.x + rect.width) / t->width;
    v1 = static_cast<float>(rect.y + rect.height) / t->height;
}

SpritePtr Sprite::Load(std::string_view resourcePath) {
    auto& cache = Cache();
    // Placeholder sprites are cached as well, so a missing path is not tried again until
    // ClearCache.
    if (auto it = cache.find(resourcePath); it != cache.end()) return it->second;
    auto s = std::make_shared<Sprite>();
    s->name = std::string(resourcePath);
    TextureId tex = TextureCache::Load(resourcePath);  // logs the error once when missing
    if (tex == 0) {
        s->texture = TextureCache::Placeholder();
        s->rect = {0, 0, 64, 64};
        s->pixelsPerUnit = 64;  // one world unit: big enough to notice, small enough not to hide the scene
        s->missing = true;
    } else {
        const Texture* t = TextureCache::Get(tex);
        s->texture = tex;
        s->rect = {0, 0, t->width, t->height};
        if (auto e = SpriteManifest::Find(resourcePath)) {
            s->pivot = e->pivot;
            s->border = e->border;
            if (e->pixelsPerUnit) s->pixelsPerUnit = *e->pixelsPerUnit;
        }
    }
    SpritePtr out = s;
    cache.emplace(std::string(resourcePath), out);
    return out;
}

SpritePtr Sprite::Create(TextureId texture, RectInt rect, Vec2 pivot, float pixelsPerUnit, std::string name) {
    auto s = std::make_shared<Sprite>();
    const Texture* t = TextureCache::Get(texture);
    // An empty rectangle means the whole texture, or a single pixel when the id is unknown.
    if (rect.width <= 0 || rect.height <= 0) rect = {0, 0, t ? t->width : 1, t ? t->height : 1};
    s->name = name.empty() && t ? t->name : std::move(name);
    s->texture = texture;
    s->rect = rect;
    s->pivot = pivot;
    // size() divides by this value, so zero and negative scales give way to the default.
    s->pixelsPerUnit = pixelsPerUnit > 0 ? pixelsPerUnit : kDefaultPixelsPerUnit;
    return s;
}

SpritePtr Sprite::LoadTransient(std::string_view resourcePath) {
    SpritePtr s = Load(resourcePath);
    // The placeholder texture is shared by every missing sprite, so it must not be released on
    // behalf of one path.
    if (!s->missing) TransientPaths().emplace(resourcePath);
    return s;
}

size_t Sprite::ReleaseUnused() {
    auto& cache = Cache();
    size_t freed = 0;
    for (auto it = TransientPaths().begin(); it != TransientPaths().end();) {
        auto entry = cache.find(*it);
        // A count of 1 is the cache's own reference; more means someone still holds the sprite,
        // and its path stays noted.
        if (entry != cache.end() && entry->second.use_count() > 1) {
            ++it;
            continue;
        }
        if (entry != cache.end()) {
            // The texture id is read from the sprite, so this must come before the erase that
            // destroys it.
            TextureCache::Release(entry->second->texture);
            cache.erase(entry);
            ++freed;
        }
        it = TransientPaths().erase(it);
    }
    return freed;
}

// Sprites already handed out live on, and their textures stay in TextureCache. The manifest is
// read again at the next lookup.
void Sprite::ClearCache() {
    Cache().clear();
    TransientPaths().clear();
    SpriteManifest::Reset();
}

}  // namespace engine
