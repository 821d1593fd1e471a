/*
 * Collects triangles and the commands that refer to them, then hands out the commands in drawing
 * order. Each add goes through Begin, which records the current clip and the first vertex; the
 * caller then appends vertices and sets the count. Sorted returns pointers into commands, so they
 * hold only until that vector is changed.
 */
#include "engine/render/draw_list.hpp"

#include <algorithm>

namespace engine {

// The returned reference points into commands and is valid only until the next Begin. It must be
// called before the vertices are appended, because firstVertex is the array's size at this moment.
DrawCommand& DrawList::Begin(TextureId tex, int layer, int order, BlendMode blend) {
    DrawCommand c;
    c.layer = layer;
    c.order = order;
    c.sequence = static_cast<uint32_t>(commands.size());
    c.texture = tex;
    c.blend = blend;
    if (!clipStack_.empty()) {
        c.clip = true;
        // The rectangle is copied, so later pushes and pops do not affect commands already
        // recorded.
        std::copy(clipStack_.back().begin(), clipStack_.back().end(), c.clipRect);
    }
    c.firstVertex = static_cast<uint32_t>(vertices.size());
    commands.push_back(c);
    return commands.back();
}

void DrawList::AddQuad(const Vec2 corners[4], const Vec2 uvs[4], Color color, TextureId tex, int layer, int order,
                       BlendMode blend) {
    DrawCommand& c = Begin(tex, layer, order, blend);
    static constexpr int kIdx[6] = {0, 1, 2, 0, 2, 3};
    for (int i : kIdx) vertices.push_back({corners[i], color, uvs[i]});
    c.vertexCount = 6;
}

void DrawList::AddTriangles(const DrawVertex* verts, uint32_t count, TextureId tex, int layer, int order,
                            BlendMode blend) {
    if (count == 0) return;
    DrawCommand& c = Begin(tex, layer, order, blend);
    vertices.insert(vertices.end(), verts, verts + count);
    c.vertexCount = count;
}

void DrawList::PushClip(float x, float y, float w, float h) {
    if (!clipStack_.empty()) {  // intersect with the enclosing clip
        auto& o = clipStack_.back();
        float x1 = std::max(x, o[0]), y1 = std::max(y, o[1]);
        float x2 = std::min(x + w, o[0] + o[2]), y2 = std::min(y + h, o[1] + o[3]);
        x = x1;
        y = y1;
        // Clips that do not overlap become an empty rectangle instead of a negative one: x 0..10
        // with x 20..30 gives 10 - 20, held at 0. It is still pushed, so each PopClip matches its
        // PushClip.
        w = std::max(0.0f, x2 - x1);
        h = std::max(0.0f, y2 - y1);
    }
    clipStack_.push_back({x, y, w, h});
}

void DrawList::PopClip() {
    if (!clipStack_.empty()) clipStack_.pop_back();
}

std::vector<const DrawCommand*> DrawList::Sorted() const {
    std::vector<const DrawCommand*> out;
    Sorted(out);
    return out;
}

void DrawList::Sorted(std::vector<const DrawCommand*>& out) const {
    out.clear();
    out.reserve(commands.size());
    for (auto& c : commands) out.push_back(&c);
    // Sequences are unique: a total order, sorted without a buffer.
    std::sort(out.begin(), out.end(), [](const DrawCommand* a, const DrawCommand* b) {
        if (a->layer != b->layer) return a->layer < b->layer;
        if (a->order != b->order) return a->order < b->order;
        return a->sequence < b->sequence;
    });
}

}  // namespace engine
