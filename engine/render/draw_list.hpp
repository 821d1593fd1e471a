#pragma once
// What the world and the UI ask to be drawn in one frame, independent of the
// backend. Producers (sprite renderers, line renderers, particle systems, the
// UI canvas) append commands in screen pixels (origin top-left, y down — the
// backend's space; cameras and canvases convert from their own); the backend
// sorts by (layer, order, sequence) and executes. Textures are referred to by
// TextureId, owned by the TextureCache of the render module.
#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/math.hpp"

namespace engine {

using TextureId = uint32_t;  // 0: no texture (solid colour)

struct DrawVertex {
    Vec2 pos;     // screen pixels
    Color color;  // multiplied with the texture
    Vec2 uv;      // 0..1 in the texture
};

enum class BlendMode : uint8_t { Alpha, Additive };

struct DrawCommand {
    int layer = 0;          // coarse bucket: world sorting layer, then the UI above it (UI uses 1000+)
    int order = 0;          // sorting order within the layer
    uint32_t sequence = 0;  // submission order, assigned by DrawList; ties keep it
    TextureId texture = 0;
    BlendMode blend = BlendMode::Alpha;
    bool clip = false;                          // scissor to clipRect (scroll views, masks)
    float clipRect[4] = {0, 0, 0, 0};           // x, y, w, h in screen pixels
    uint32_t firstVertex = 0, vertexCount = 0;  // triangles into DrawList::vertices
};

class DrawList {
public:
    void Clear() {
        vertices.clear();
        commands.clear();
    }
    // Appends a textured quad given by its four corners (clockwise from top-left).
    void AddQuad(const Vec2 corners[4], const Vec2 uvs[4], Color color, TextureId tex, int layer, int order,
                 BlendMode blend = BlendMode::Alpha);
    // Appends triangles (vertex count a multiple of 3).
    void AddTriangles(const DrawVertex* verts, uint32_t count, TextureId tex, int layer, int order,
                      BlendMode blend = BlendMode::Alpha);
    // Clip rectangle for the following commands (until PopClip).
    void PushClip(float x, float y, float w, float h);
    void PopClip();
    // Sorted view for the backend.
    std::vector<const DrawCommand*> Sorted() const;
    // The same into `out`, whose storage is reused (no allocation once it has grown).
    void Sorted(std::vector<const DrawCommand*>& out) const;

    std::vector<DrawVertex> vertices;
    std::vector<DrawCommand> commands;

private:
    DrawCommand& Begin(TextureId tex, int layer, int order, BlendMode blend);
    std::vector<std::array<float, 4>> clipStack_;
};

}  // namespace engine
