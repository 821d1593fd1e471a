/*
 * Turns a list of points into a triangle strip with joins and caps, then submits it in draw space.
 * BuildWorldTriangles drops repeated points, measures the length along the line, and walks the
 * segments while carrying the left and right edge points from one join to the next. Submit
 * rebuilds the triangles on each call and converts them in place, so nothing has to be invalidated
 * when a point or a setting changes.
 */
#include "engine/render/line_renderer.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/render/texture_cache.hpp"

namespace engine {

namespace {
// A quarter turn counter-clockwise, so with y up the result points to the left of the direction d.
Vec2 Perp(Vec2 d) { return {-d.y, d.x}; }
float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

struct Emitter {
    std::vector<DrawVertex>& out;
    void Tri(const DrawVertex& a, const DrawVertex& b, const DrawVertex& c) {
        out.push_back(a);
        out.push_back(b);
        out.push_back(c);
    }
    void Quad(const DrawVertex& a, const DrawVertex& b, const DrawVertex& c, const DrawVertex& d) {
        Tri(a, b, c);
        Tri(a, c, d);
    }
};

// Fan around `center` starting in direction `from` (unit) and turning by
// `sweep` radians (counter-clockwise when positive), radius r.
void Fan(Emitter& e, const DrawVertex& hub, Vec2 center, Vec2 from, float sweep, float r, int steps, Color color,
         float u) {
    float a0 = std::atan2(from.y, from.x);
    steps = std::max(1, steps);
    Vec2 prev = center + from * r;
    for (int k = 1; k <= steps; ++k) {
        float a = a0 + sweep * k / steps;
        Vec2 p = center + Vec2{std::cos(a), std::sin(a)} * r;
        e.Tri(hub, {prev, color, {u, 0}}, {p, color, {u, 1}});
        prev = p;
    }
}
}  // namespace

// Shrinking drops points from the end; growing keeps the existing ones. A negative count empties
// the line.
void LineRenderer::SetPositionCount(int n) { points_.resize(static_cast<size_t>(std::max(0, n))); }

void LineRenderer::SetPosition(int index, Vec3 p) {
    if (index >= 0 && index < positionCount()) points_[index] = p;
}

Vec3 LineRenderer::GetPosition(int index) const {
    return index >= 0 && index < positionCount() ? points_[index] : Vec3{};
}

void LineRenderer::SetPositions(std::span<const Vec3> points) { points_.assign(points.begin(), points.end()); }

void LineRenderer::BuildWorldTriangles(std::vector<DrawVertex>& out) const {
    out.clear();
    std::vector<Vec2> p;
    p.reserve(points_.size() + 1);
    Affine2D m = useWorldSpace ? Affine2D{} : transform().LocalToWorld();
    for (const Vec3& q : points_) {
        Vec2 w = m.Apply(q).xy();
        // Points that coincide with the one before are dropped, since a segment of no length has
        // no direction to build its edges from.
        if (p.empty() || (w - p.back()).SqrLength() > 1e-12f) p.push_back(w);
    }
    // Closing takes at least three remaining points, and a line that already ends on its first
    // point gets no second copy.
    if (loop && p.size() > 2 && (p.front() - p.back()).SqrLength() > 1e-12f) p.push_back(p.front());
    if (p.size() < 2) return;

    const size_t n = p.size();
    std::vector<float> along(n, 0.0f);
    // Width, colour and u follow distance, not point index: segments of length 1 and 3 put the
    // middle point at 0.25, so a width going from 1 to 0 is 0.75 there.
    for (size_t i = 1; i < n; ++i) along[i] = along[i - 1] + Vec2::Distance(p[i - 1], p[i]);
    const float total = along.back();
    auto halfWidth = [&](size_t i) {
        return 0.5f * widthMultiplier * Lerp(startWidth, endWidth, total > 0 ? along[i] / total : 0);
    };
    auto colorAt = [&](size_t i) {
        return Color::Lerp(startColor, endColor, total > 0 ? along[i] / total : 0) * material.color;
    };
    std::vector<Vec2> dir(n - 1);
    for (size_t i = 0; i + 1 < n; ++i) dir[i] = (p[i + 1] - p[i]).Normalized();

    Emitter e{out};
    // The left and right edge points where segment i leaves point i.
    Vec2 startL, startR;
    {
        float h = halfWidth(0);
        startL = p[0] + Perp(dir[0]) * h;
        startR = p[0] - Perp(dir[0]) * h;
        // Half a turn counter-clockwise from the left edge passes behind the first point and ends
        // on the right edge, which closes the start without overlapping the first segment.
        if (numCapVertices > 0)
            Fan(e, {p[0], colorAt(0), {0, 0.5f}}, p[0], Perp(dir[0]), kPi, h, numCapVertices * 2, colorAt(0), 0);
    }
    for (size_t i = 1; i < n; ++i) {
        const float h = halfWidth(i);
        const Color c = colorAt(i), c0 = colorAt(i - 1);
        const float u = total > 0 ? along[i] / total : 0, u0 = total > 0 ? along[i - 1] / total : 0;
        const Vec2 n0 = Perp(dir[i - 1]);
        Vec2 endL = p[i] + n0 * h, endR = p[i] - n0 * h;
        Vec2 nextL = endL, nextR = endR;
        bool round = false;
        if (i + 1 < n) {
            const Vec2 n1 = Perp(dir[i]);
            // The miter halves the angle between the two normals. Dividing h by the cosine of half
            // the turn keeps the strip's width: a 90 degree turn gives h / 0.707, about 1.41 h.
            // The floor of 0.25 limits the length to 4 h.
            Vec2 miter = (n0 + n1).Normalized();
            float cosHalf = Vec2::Dot(miter, n1);
            float len = h / std::max(cosHalf, 0.25f);  // bounded for near reversals
            bool sharp = Vec2::Dot(n0, n1) < 0.866f;   // turns of more than 30 degrees
            if (!sharp || numCornerVertices <= 0 || miter.SqrLength() < 0.5f) {
                // On a full reversal the normals cancel and leave no usable bisector, so the end
                // is cut square with the previous segment's normal.
                if (miter.SqrLength() < 0.5f) miter = n0, len = h;
                endL = nextL = p[i] + miter * len;
                endR = nextR = p[i] - miter * len;
            } else {
                round = true;
                bool leftTurn = Cross(dir[i - 1], dir[i]) > 0;
                // Both segments share the inner corner, while the outer side keeps two points, one
                // per segment, and the fan fills the wedge between them. Going right and then up
                // is a left turn: the inner corner is up and left of the point, and the outer
                // points lie below it and to its right.
                Vec2 inner = leftTurn ? p[i] + miter * len : p[i] - miter * len;
                if (leftTurn) {
                    endL = nextL = inner;
                    endR = p[i] - n0 * h;
                    nextR = p[i] - n1 * h;
                } else {
                    endR = nextR = inner;
                    endL = p[i] + n0 * h;
                    nextL = p[i] + n1 * h;
                }
                e.Quad({startL, c0, {u0, 0}}, {endL, c, {u, 0}}, {endR, c, {u, 1}}, {startR, c0, {u0, 1}});
                DrawVertex hub{inner, c, {u, leftTurn ? 0.0f : 1.0f}};
                Vec2 from = ((leftTurn ? endR : endL) - p[i]).Normalized();
                Vec2 to = ((leftTurn ? nextR : nextL) - p[i]).Normalized();
                // atan2 of cross and dot gives the signed turn, so the fan takes the short way
                // round: from (0, -1) to (1, 0) it is +90 degrees.
                Fan(e, hub, p[i], from, std::atan2(Cross(from, to), Vec2::Dot(from, to)), h, numCornerVertices, c, u);
            }
        }
        if (!round) e.Quad({startL, c0, {u0, 0}}, {endL, c, {u, 0}}, {endR, c, {u, 1}}, {startR, c0, {u0, 1}});
        // The next segment starts from these points. After a mitred join they equal this segment's
        // end, which leaves no seam.
        startL = nextL;
        startR = nextR;
    }
    if (numCapVertices > 0) {
        // Starting at the right edge, half a turn counter-clockwise passes ahead of the last
        // point, mirroring the start cap.
        Vec2 nl = Perp(dir[n - 2]);
        Fan(e, {p[n - 1], colorAt(n - 1), {1, 0.5f}}, p[n - 1], -nl, kPi, halfWidth(n - 1), numCapVertices * 2,
            colorAt(n - 1), 1);
    }
}

void LineRenderer::Submit(DrawList& list, const RenderContext& ctx) {
    BuildWorldTriangles(scratch_);
    if (scratch_.empty()) return;
    for (DrawVertex& v : scratch_) v.pos = ctx.worldToDraw.Apply(Vec3(v.pos)).xy();
    // Texture 0 is replaced by the white pixel, so the vertex colours come through unchanged.
    TextureId tex = material.texture ? material.texture : TextureCache::WhitePixel();
    list.AddTriangles(scratch_.data(), static_cast<uint32_t>(scratch_.size()), tex, DrawLayer(ctx), sortingOrder,
                      material.blend);
}

}  // namespace engine
