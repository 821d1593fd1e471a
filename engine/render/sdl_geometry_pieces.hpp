#pragma once
// How SDL's software renderer splits one geometry call (triangles, no
// indices) before drawing it: two consecutive triangles that share exactly
// two corners (vertices equal in position, colour and texture coordinates
// count as one) and make an upright rectangle of one colour become one piece
// drawn as a copy of the texture between the texture coordinates of its
// top-left and bottom-right corners; every other triangle is filled alone.
// Knowing the pieces lets a caller draw the rectangles itself and leave only
// the rest to SDL, with the same pixels.
#include <SDL_render.h>

#include <vector>

namespace engine {

struct SdlGeometryPiece {
    bool rect = false;     // a rectangle with corners k[0] (top-left) and k[1] (bottom-right); else the triangle k
    int k[3] = {0, 0, 0};  // vertex indices
};

// The pieces of `count` vertices (a multiple of three) in drawing order.
void SplitSdlGeometry(const SDL_Vertex* v, int count, bool textured, std::vector<SdlGeometryPiece>& out);

// The source rectangle SDL copies for a rectangle piece from a `texW` x `texH`
// texture (negative sides: mirrored), as it computes it.
SDL_Rect SdlGeometrySource(const SDL_Vertex& a, const SDL_Vertex& b, int texW, int texH);

}  // namespace engine
