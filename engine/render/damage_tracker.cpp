/*
 * Finds which parts of a frame need redrawing by comparing one hash per tile with the hash that
 * tile had in the previous call. Compute starts each tile from the clear colour, folds in the
 * commands that may touch it in drawing order, swaps the result into previous_, and merges the
 * tiles that differ into rectangles. The hashes carry over between calls, so calls must follow the
 * order of the frames. The returned vector is a member that the next call overwrites.
 */
#include "engine/render/damage_tracker.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/render/texture_cache.hpp"

namespace engine {

namespace {
constexpr uint64_t kSeed = 0x9E3779B97F4A7C15ull;

// The result depends on the order of the calls, so two overlapping commands that swap places
// change the hash of the tiles they share.
uint64_t Mix(uint64_t h, uint64_t v) {
    h ^= v + kSeed + (h << 6) + (h >> 2);
    h *= 0xff51afd7ed558ccdull;
    return h ^ (h >> 33);
}
uint64_t MixBytes(uint64_t h, const void* data, size_t bytes) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (; bytes >= 8; bytes -= 8, p += 8) {
        uint64_t w;
        std::memcpy(&w, p, 8);
        h = Mix(h, w);
    }
    // Zero to seven bytes remain here. Mixing in their count keeps a short tail apart from a
    // longer one that ends in zero bytes.
    uint64_t tail = 0;
    std::memcpy(&tail, p, bytes);
    return Mix(h, tail ^ (bytes << 56));
}
uint8_t DamageColorByte(float v) { return static_cast<uint8_t>(std::lround(Clamp01(v) * 255.0f)); }
// Hashes what the command draws, not where it sits in the list: firstVertex, layer and order are
// left out, so vertices that merely shift in the buffer dirty nothing. The texture's version is
// included so that new content under the same id counts as a change.
uint64_t CommandHash(const DrawList& list, const DrawCommand& c) {
    const Texture* t = TextureCache::Get(c.texture);
    uint64_t h = Mix(kSeed, (uint64_t{c.texture} << 32) | (t ? t->version : 0));
    h = Mix(h, (uint64_t{static_cast<uint8_t>(c.blend)} << 8) | (c.clip ? 1u : 0u));
    if (c.clip) h = MixBytes(h, c.clipRect, sizeof c.clipRect);
    h = Mix(h, c.vertexCount);
    const DrawVertex* v = &list.vertices[c.firstVertex];
    for (uint32_t i = 0; i < c.vertexCount; ++i) {
        // Colours as the bytes the renderer is given: a fade too slow to change
        // a byte between two frames changes no pixel either.
        const uint32_t rgba = (uint32_t{DamageColorByte(v[i].color.r)} << 24) |
                              (uint32_t{DamageColorByte(v[i].color.g)} << 16) |
                              (uint32_t{DamageColorByte(v[i].color.b)} << 8) | DamageColorByte(v[i].color.a);
        float geometry[4] = {v[i].pos.x, v[i].pos.y, v[i].uv.x, v[i].uv.y};
        uint64_t a, b;
        std::memcpy(&a, geometry, 8);
        std::memcpy(&b, geometry + 2, 8);
        h = Mix(Mix(Mix(h, a), b), rgba);
    }
    return h;
}
}  // namespace

const std::vector<SDL_Rect>& DamageTracker::Compute(const DrawList& list, Color clear, int width, int height) {
    rects_.clear();
    whole_ = false;
    dirtyShare_ = 0;
    width = std::max(1, width);
    height = std::max(1, height);
    // A new size changes the tile grid, so the old hashes no longer match by index and must not be
    // compared.
    if (width != width_ || height != height_) {
        width_ = width;
        height_ = height;
        // Rounds up so that a partial tile is covered: a width of 100 gives (100 + 31) / 32 = 4
        // columns, the last only 4 pixels wide.
        cols_ = (width + kTile - 1) / kTile;
        rows_ = (height + kTile - 1) / kTile;
        valid_ = false;
    }
    const uint64_t base = MixBytes(kSeed, &clear, sizeof clear);
    tiles_.assign(static_cast<size_t>(cols_) * rows_, base);
    list.Sorted(sorted_);
    for (const DrawCommand* c : sorted_) {
        if (c->vertexCount == 0) continue;
        const DrawVertex* v = &list.vertices[c->firstVertex];
        float x0 = v[0].pos.x, y0 = v[0].pos.y, x1 = x0, y1 = y0;
        for (uint32_t i = 1; i < c->vertexCount; ++i) {
            x0 = std::min(x0, v[i].pos.x);
            y0 = std::min(y0, v[i].pos.y);
            x1 = std::max(x1, v[i].pos.x);
            y1 = std::max(y1, v[i].pos.y);
        }
        // Two pixels of margin: SDL truncates positions and may touch a pixel beside a flipped copy.
        int tx0 = static_cast<int>(std::floor((x0 - 2) / kTile)), ty0 = static_cast<int>(std::floor((y0 - 2) / kTile));
        // floor matters left of and above the frame: a right edge at x = -10 gives -8 / 32,
        // floored to -1, and the command is skipped, where truncation would give column 0.
        int tx1 = static_cast<int>(std::floor((x1 + 2) / kTile)), ty1 = static_cast<int>(std::floor((y1 + 2) / kTile));
        tx0 = std::max(tx0, 0);
        ty0 = std::max(ty0, 0);
        tx1 = std::min(tx1, cols_ - 1);
        ty1 = std::min(ty1, rows_ - 1);
        if (tx0 > tx1 || ty0 > ty1) continue;  // off the frame
        const uint64_t h = CommandHash(list, *c);
        for (int ty = ty0; ty <= ty1; ++ty)
            for (int tx = tx0; tx <= tx1; ++tx) {
                // A moved shape dirties both places: its old tiles lose this hash and its new ones
                // gain it.
                uint64_t& t = tiles_[static_cast<size_t>(ty) * cols_ + tx];
                t = Mix(t, h);
            }
    }
    const bool wasValid = valid_;
    valid_ = true;
    tiles_.swap(previous_);  // previous_ now holds this frame
    if (!wasValid) {
        whole_ = true;
        dirtyShare_ = 1;
        rects_.push_back({0, 0, width_, height_});
        return rects_;
    }
    dirty_.assign(previous_.size(), 0);
    size_t dirtyTiles = 0;
    for (size_t i = 0; i < previous_.size(); ++i)
        if (previous_[i] != tiles_[i]) {
            dirty_[i] = 1;
            ++dirtyTiles;
        }
    if (dirtyTiles == 0) return rects_;
    // Runs of dirty tiles per row; a run directly below one of the same columns extends it.
    std::vector<size_t>& open = open_;  // indices into rects_ of rectangles that reach the previous row
    std::vector<size_t>& nextOpen = nextOpen_;
    open.clear();
    for (int ty = 0; ty < rows_; ++ty) {
        nextOpen.clear();
        for (int tx = 0; tx < cols_;) {
            if (!dirty_[static_cast<size_t>(ty) * cols_ + tx]) {
                ++tx;
                continue;
            }
            int end = tx;
            while (end < cols_ && dirty_[static_cast<size_t>(ty) * cols_ + end]) ++end;
            SDL_Rect r{tx * kTile, ty * kTile, (end - tx) * kTile, kTile};
            // Only a run with the same x and width extends a rectangle. Columns 2 to 4 dirty in
            // rows 1 and 2 give {64, 32, 96, 64}; a wider run in row 2 starts its own.
            auto above = std::find_if(open.begin(), open.end(),
                                      [&](size_t k) { return rects_[k].x == r.x && rects_[k].w == r.w; });
            if (above != open.end()) {
                rects_[*above].h += kTile;
                nextOpen.push_back(*above);
            } else {
                rects_.push_back(r);
                nextOpen.push_back(rects_.size() - 1);
            }
            tx = end;
        }
        // Rectangles not extended in this row drop out, so none can stretch across a clean row.
        open.swap(nextOpen);
    }
    int64_t area = 0;
    for (SDL_Rect& r : rects_) {  // the last column and row of tiles may stick out of the frame
        // Trimming comes before the area is summed, so the share counts real pixels: at width 100
        // a tile at x = 96 shrinks to 4.
        r.w = std::min(r.w, width_ - r.x);
        r.h = std::min(r.h, height_ - r.y);
        area += static_cast<int64_t>(r.w) * r.h;
    }
    dirtyShare_ = static_cast<float>(area) / (static_cast<float>(width_) * height_);
    if (static_cast<int>(rects_.size()) > kMaxRects || dirtyShare_ > kWholeShare) {
        rects_.assign(1, {0, 0, width_, height_});
        whole_ = true;
        dirtyShare_ = 1;
    }
    return rects_;
}

}  // namespace engine
