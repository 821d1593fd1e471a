/*
 * Walks through the triangles while holding back at most one of them. Each new triangle either
 * completes a rectangle with the held one, which leaves nothing held, or sends the held one out
 * alone and takes its place. SdlGeometrySource then turns the two corners of a rectangle piece
 * into the texture area to copy.
 */
#include "engine/render/sdl_geometry_pieces.hpp"

#include <cstring>

namespace engine {

namespace {
// Texture coordinates count only for a textured call, so untextured vertices may differ in them
// and still match.
bool SameGeometryVertex(const SDL_Vertex& p, const SDL_Vertex& q, bool textured) {
    if (p.position.x != q.position.x || p.position.y != q.position.y) return false;
    if (textured && (p.tex_coord.x != q.tex_coord.x || p.tex_coord.y != q.tex_coord.y)) return false;
    return std::memcmp(&p.color, &q.color, sizeof p.color) == 0;
}
bool SameGeometryColor(const SDL_Color& p, const SDL_Color& q) { return std::memcmp(&p, &q, sizeof p) == 0; }
}  // namespace

void SplitSdlGeometry(const SDL_Vertex* v, int count, bool textured, std::vector<SdlGeometryPiece>& out) {
    out.clear();
    // prev[0] == -1 means that no triangle is held.
    int prev[3] = {-1, -1, -1};
    // A vertex equal to one of the previous triangle's is taken as that one.
    auto same = [&](int k) {
        if (prev[0] == -1) return k;
        for (int p : prev)
            if (SameGeometryVertex(v[p], v[k], textured)) return p;
        return k;
    };
    for (int i = 0; i + 2 < count; i += 3) {
        const int k0 = same(i), k1 = same(i + 1), k2 = same(i + 2);
        if (prev[0] == -1) {
            prev[0] = k0, prev[1] = k1, prev[2] = k2;
            continue;
        }
        int shared = 0;
        // same() has already replaced equal vertices by the held indices, so comparing indices is
        // enough. With vertex 3 equal to 0 and 4 equal to 2, the triangles 0,1,2 and 3,4,5 give k
        // = 0,2,5 and shared = 2.
        for (int p : prev) shared += p == k0 || p == k1 || p == k2;
        bool rect = shared == 2;
        int a = -1, b = -1;
        if (rect) {
            const float x0 = v[k0].position.x, y0 = v[k0].position.y, x1 = v[k1].position.x, y1 = v[k1].position.y,
                        x2 = v[k2].position.x, y2 = v[k2].position.y;
            // Looks for the corner with the smallest x and y (a) and the one with the largest (b).
            // For (0,0), (4,0), (4,3) these are the first and the third. For (0,4), (4,0), (4,4)
            // no corner is smallest in both, and the corner test below turns the pair down.
            if (x0 <= x1 && y0 <= y1) a = x0 <= x2 && y0 <= y2 ? k0 : k2;
            else a = x1 <= x2 && y1 <= y2 ? k1 : k2;
            if (x0 >= x1 && y0 >= y1) b = x0 >= x2 && y0 >= y2 ? k0 : k2;
            else b = x1 >= x2 && y1 >= y2 ? k1 : k2;
            const int c = k0 != a && k0 != b ? k0 : k1 != a && k1 != b ? k1 : k2;
            const int c2 = prev[0] != a && prev[0] != b ? prev[0] : prev[1] != a && prev[1] != b ? prev[1] : prev[2];
            const float ax = v[a].position.x, ay = v[a].position.y, bx = v[b].position.x, by = v[b].position.y;
            // The remaining corner of each triangle must share one coordinate with a and the other
            // with b.
            for (int corner : {c, c2}) {
                const float cx = v[corner].position.x, cy = v[corner].position.y;
                if (!((ax == cx && by == cy) || (ay == cy && bx == cx))) rect = false;
            }
            if (rect)
                rect = SameGeometryColor(v[a].color, v[b].color) && SameGeometryColor(v[a].color, v[c].color) &&
                       SameGeometryColor(v[a].color, v[c2].color);
        }
        if (rect) {
            out.push_back({true, {a, b, 0}});
            // Both triangles are used up, so the next one cannot pair with either.
            prev[0] = -1;
        } else {
            out.push_back({false, {prev[0], prev[1], prev[2]}});
            prev[0] = k0, prev[1] = k1, prev[2] = k2;
        }
    }
    // The last triangle is still held when no partner followed it.
    if (prev[0] != -1) out.push_back({false, {prev[0], prev[1], prev[2]}});
}

SDL_Rect SdlGeometrySource(const SDL_Vertex& a, const SDL_Vertex& b, int texW, int texH) {
    SDL_Rect s;
    s.x = static_cast<int>(a.tex_coord.x * static_cast<float>(texW));
    s.y = static_cast<int>(a.tex_coord.y * static_cast<float>(texH));
    // The width is measured from the already truncated s.x: u from 0.25 to 0.75 on 10 pixels gives
    // x = 2 and w = int(7.5 - 2) = 5.
    s.w = static_cast<int>(b.tex_coord.x * static_cast<float>(texW) - static_cast<float>(s.x));
    s.h = static_cast<int>(b.tex_coord.y * static_cast<float>(texH) - static_cast<float>(s.y));
    return s;
}

}  // namespace engine
