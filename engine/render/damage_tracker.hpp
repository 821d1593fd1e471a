#pragma once
// Which parts of a frame differ from the frame before. The frame is cut into
// square tiles; each tile keeps a hash of everything that decides its pixels:
// the clear colour and, in drawing order, every command whose bounds touch it
// (texture and its version, blend, clip, vertices). A tile whose hash changed
// is dirty; dirty tiles are merged into a few rectangles. A frame whose list
// did not change at all yields no rectangle, so a window need not redraw or
// show it.
#include <SDL_rect.h>

#include <cstdint>
#include <vector>

#include "engine/render/draw_list.hpp"

namespace engine {

class DamageTracker {
public:
    static constexpr int kTile = 32;  // pixels
    // More rectangles than this, or more than this share of the frame dirty,
    // and the whole frame is reported: one full draw is then cheaper.
    static constexpr int kMaxRects = 24;
    static constexpr float kWholeShare = 0.6f;

    // The next Compute reports the whole frame (a new target, an exposed window).
    void Invalidate() { valid_ = false; }

    // Rectangles (pixels, top-left origin, inside width x height) that
    // differ from the last computed frame: none when nothing changed, one
    // covering the frame when everything may have (see whole()).
    const std::vector<SDL_Rect>& Compute(const DrawList& list, Color clear, int width, int height);
    bool whole() const { return whole_; }
    // Share of the frame's pixels the last Compute reported (0..1).
    float dirtyShare() const { return dirtyShare_; }

private:
    std::vector<uint64_t> tiles_, previous_;
    std::vector<uint8_t> dirty_;
    std::vector<SDL_Rect> rects_;
    std::vector<size_t> open_, nextOpen_;  // Compute's scratch, kept to spare allocations
    std::vector<const DrawCommand*> sorted_;
    int width_ = 0, height_ = 0, cols_ = 0, rows_ = 0;
    bool valid_ = false, whole_ = false;
    float dirtyShare_ = 0;
};

}  // namespace engine
