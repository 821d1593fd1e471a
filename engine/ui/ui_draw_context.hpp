#pragma once
// What a graphic needs to turn its local geometry into draw commands: the
// local-to-screen map of its object, the accumulated group alpha and the
// target draw list. Local space is the graphic's rectangle space (canvas
// units, y up); the draw list wants screen pixels with y down.
#include "engine/core/transform.hpp"
#include "engine/render/draw_list.hpp"

namespace engine::ui {

struct UiDrawContext {
    DrawList* list = nullptr;
    Affine2D localToWorld;  // world = screen pixels, y up
    float screenHeight = 0;
    float alpha = 1;  // product of the enclosing canvas groups' alphas
    int layer = 1000;
    int order = 0;
    float pixelScale = 1;  // screen pixels per canvas unit (the canvas scale factor)

    Vec2 ToScreen(Vec2 local) const {
        Vec3 w = localToWorld.Apply(Vec3(local));
        return {w.x, screenHeight - w.y};
    }
    Color Apply(Color c) const { return {c.r, c.g, c.b, c.a * alpha}; }

    // Quad from local corners bottom-left, top-left, top-right, bottom-right
    // with their texture coordinates (v down, as textures are stored).
    void AddQuad(const Vec2 local[4], const Vec2 uv[4], Color color, TextureId texture) const {
        // DrawList::AddQuad wants clockwise from top-left on screen.
        const Vec2 corners[4] = {ToScreen(local[1]), ToScreen(local[2]), ToScreen(local[3]), ToScreen(local[0])};
        const Vec2 uvs[4] = {uv[1], uv[2], uv[3], uv[0]};
        list->AddQuad(corners, uvs, Apply(color), texture, layer, order);
    }
    // Axis-aligned local rectangle with a texture sub-rectangle (u0,v0 top-left).
    void AddRect(float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1, Color color,
                 TextureId texture) const {
        const Vec2 local[4] = {{x0, y0}, {x0, y1}, {x1, y1}, {x1, y0}};
        const Vec2 uv[4] = {{u0, v1}, {u0, v0}, {u1, v0}, {u1, v1}};
        AddQuad(local, uv, color, texture);
    }
};

}  // namespace engine::ui
