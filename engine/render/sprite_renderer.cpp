/*
 * Turns a sprite and its object's transform into one textured quad for the draw list. The corner
 * query and the draw path start from the same pivot-relative corners and differ in the matrix:
 * local to world for the query, world to draw space on top of that for the quad.
 */
#include "engine/render/sprite_renderer.hpp"

#include <algorithm>
#include <utility>

#include "engine/core/game_object.hpp"

namespace engine {

namespace {
// The pivot is a fraction of the size: a 2 x 4 sprite with pivot (0.5, 0.5) spans -1..1 by -2..2.
void LocalCorners(const Sprite& s, Vec2 out[4]) {
    Vec2 size = s.size();
    float x0 = -s.pivot.x * size.x, y0 = -s.pivot.y * size.y;
    out[0] = {x0, y0};
    out[1] = {x0 + size.x, y0};
    out[2] = {x0 + size.x, y0 + size.y};
    out[3] = {x0, y0 + size.y};
}
}  // namespace

bool SpriteRenderer::WorldCorners(Vec2 out[4]) const {
    if (!sprite) return false;
    LocalCorners(*sprite, out);
    Affine2D m = transform().LocalToWorld();
    for (int i = 0; i < 4; ++i) out[i] = m.Apply(Vec3(out[i])).xy();
    return true;
}

void SpriteRenderer::Submit(DrawList& list, const RenderContext& ctx) {
    if (!sprite || color.a <= 0) return;
    Vec2 local[4];
    LocalCorners(*sprite, local);
    Affine2D m = ctx.worldToDraw * transform().LocalToWorld();
    // DrawList quads go clockwise from the top-left on screen: world top-left,
    // top-right, bottom-right, bottom-left (a mirrored transform mirrors them too).
    Vec2 c[4];
    // Local corners start at the bottom-left, so reading them backwards matches the uv order
    // below.
    const int order[4] = {3, 2, 1, 0};
    float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
    for (int i = 0; i < 4; ++i) {
        c[i] = m.Apply(Vec3(local[order[i]])).xy();
        minX = std::min(minX, c[i].x);
        maxX = std::max(maxX, c[i].x);
        minY = std::min(minY, c[i].y);
        maxY = std::max(maxY, c[i].y);
    }
    // Tests the bounding box, so a rotated quad may pass while showing nothing.
    if (maxX < 0 || maxY < 0 || minX > ctx.width || minY > ctx.height) return;  // off screen
    float u0, v0, u1, v1;
    sprite->UvBounds(u0, v0, u1, v1);
    // Flips touch texture coordinates alone; WorldCorners is unaffected.
    if (flipX) std::swap(u0, u1);
    if (flipY) std::swap(v0, v1);
    const Vec2 uv[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
    list.AddQuad(c, uv, color, sprite->texture, DrawLayer(ctx), sortingOrder, blend);
}

}  // namespace engine
