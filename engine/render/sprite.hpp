#pragma once
// A sprite: a region of a texture, a pivot and a scale from pixels to world
// units. Sprites are shared, immutable values (SpritePtr); a null SpritePtr is
// "no sprite" and draws nothing.
//
// Pixels per unit: 100 unless the art manifest says otherwise ("pixels_per_unit"
// on the sprite or at the top of sprites/manifest.json). A 128 px ball is then
// 1.28 world units across at scale 1.
// Pivot: normalised in the sprite's rectangle from its bottom-left corner, y up
// (0.5, 0.5 is the centre), the world's convention. The art manifest stores
// pivots from the top-left, y down; loading converts.
#include <memory>
#include <string>
#include <string_view>

#include "engine/render/draw_list.hpp"
#include "engine/render/rect.hpp"

namespace engine {

struct SpriteBorder {  // 9-slice insets in pixels (UI images); zero when none
    int left = 0, bottom = 0, right = 0, top = 0;
    bool any() const { return left || bottom || right || top; }
};

class Sprite {
public:
    inline static constexpr float kDefaultPixelsPerUnit = 100.0f;

    std::string name;
    TextureId texture = 0;
    RectInt rect;  // pixels of the texture, top-left origin
    Vec2 pivot{0.5f, 0.5f};
    float pixelsPerUnit = kDefaultPixelsPerUnit;
    SpriteBorder border;
    bool missing = false;  // the placeholder drawn for art that could not be loaded

    // World size at scale 1.
    Vec2 size() const { return {rect.width / pixelsPerUnit, rect.height / pixelsPerUnit}; }
    // Texture coordinates of the rectangle's corners (0..1, v down).
    void UvBounds(float& u0, float& v0, float& u1, float& v1) const;

    // The sprite at a resource path ("sprites/ball/ball_1"), cached by path.
    // Missing or undecodable art logs one error naming the path and returns the
    // magenta placeholder (sized 1 unit, `missing` set), never null.
    static std::shared_ptr<const Sprite> Load(std::string_view resourcePath);
    // A sprite over a whole texture, or a region of it (rect width 0: the whole texture).
    static std::shared_ptr<const Sprite> Create(TextureId texture, RectInt rect = {}, Vec2 pivot = {0.5f, 0.5f},
                                                float pixelsPerUnit = kDefaultPixelsPerUnit, std::string name = {});
    // Like Load, for big pictures only one scene shows (a level's background):
    // cached while anyone holds the sprite; ReleaseUnused frees the texture of
    // those nobody holds any more, so the next LoadTransient decodes it again.
    static std::shared_ptr<const Sprite> LoadTransient(std::string_view resourcePath);
    // Frees the textures of transient sprites held only by the cache; returns
    // how many were freed. Safe at any time between frames (a scene change).
    static size_t ReleaseUnused();
    // Forgets the path cache (tests; after changing resource roots).
    static void ClearCache();
};

using SpritePtr = std::shared_ptr<const Sprite>;

}  // namespace engine
