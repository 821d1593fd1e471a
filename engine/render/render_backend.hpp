#pragma once
// Where a frame's DrawList ends up: an off-screen surface or a window.
#include "engine/render/draw_list.hpp"

namespace engine {

class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    // Pixels of the game's drawing area (the letterboxed part of a window).
    virtual int width() const = 0;
    virtual int height() const = 0;
    // Clears the drawing area to `clear`, draws the list sorted, and shows it.
    virtual void Present(const DrawList& list, Color clear) = 0;
};

}  // namespace engine
