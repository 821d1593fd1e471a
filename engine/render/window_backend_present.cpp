// WindowBackend: drawing a frame and showing it, in either way, and screenshots.
#include <SDL.h>
#include <SDL_image.h>

#include "engine/core/log.hpp"
#include "engine/render/sdl_draw_executor.hpp"
#include "engine/render/software_backend.hpp"
#include "engine/render/window_backend.hpp"

namespace engine {

void WindowBackend::Present(const DrawList& list, Color clear) {
    // Reset first, so an early return on either path reads as nothing shown.
    lastPresented_ = false;
    lastShare_ = 0;
    if (frame_) PresentSoftware(list, clear);
    else PresentGpu(list, clear);
}

void WindowBackend::PresentGpu(const DrawList& list, Color clear) {
    const auto& changed = damage_.Compute(list, clear, width(), height());
    // A pending screenshot forces a frame even when nothing changed, because the back buffer has
    // to be drawn before it can be read.
    if (changed.empty() && !needsFullUpdate_ && pendingShot_.empty()) return;
    SDL_RenderSetViewport(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);  // the bars
    SDL_Rect vp{static_cast<int>(area_.x), static_cast<int>(area_.y), static_cast<int>(area_.width),
                static_cast<int>(area_.height)};
    // Makes the area's top-left corner the origin for the draw list's coordinates.
    SDL_RenderSetViewport(renderer_, &vp);
    // Draws the whole list even for a small change, since the back buffer's old content cannot be
    // relied on after a present; hence the share of 1 below.
    executor_->Execute(list, clear);
    if (!pendingShot_.empty()) {  // read back before presenting: the back buffer is undefined after
        if (SaveGpuScreenshot(pendingShot_)) shotError_.clear();
        // Cleared on failure too, so a bad path is not retried each frame; the reason stays in
        // shotError_.
        pendingShot_.clear();
    }
    SDL_RenderPresent(renderer_);
    executor_->EndFrame();
    needsFullUpdate_ = false;
    lastPresented_ = true;
    lastShare_ = 1;
}

void WindowBackend::PresentSoftware(const DrawList& list, Color clear) {
    // Null after a failed update in an earlier frame.
    if (!windowSurface_) windowSurface_ = SDL_GetWindowSurface(window_);
    const auto& changed = damage_.Compute(list, clear, width(), height());
    static const std::vector<SDL_Rect> kWhole;  // no regions: the whole frame
    // frame_ keeps its pixels between frames, so an unchanged list needs no drawing, even when the
    // window must be shown again.
    if (!changed.empty()) frame_->PresentRegions(list, clear, damage_.whole() ? kWhole : changed);
    // Reads frame_ and not the window, so it works even when nothing is shown this time.
    if (!pendingShot_.empty()) {
        std::string why;
        if (frame_->SavePng(pendingShot_, &why)) shotError_.clear();
        else shotError_ = why;
        pendingShot_.clear();
    }
    if (!windowSurface_ || (changed.empty() && !needsFullUpdate_)) return;
    SDL_Surface* src = frame_->surface();
    SDL_SetSurfaceBlendMode(src, SDL_BLENDMODE_NONE);
    const int ox = static_cast<int>(area_.x), oy = static_cast<int>(area_.y);
    updateRects_.clear();
    if (needsFullUpdate_ || damage_.whole()) {
        // The fill also wipes the game's area, so the blit of the full frame has to follow it.
        SDL_FillRect(windowSurface_, nullptr, SDL_MapRGB(windowSurface_->format, 0, 0, 0));  // the bars
        SDL_Rect to{ox, oy, src->w, src->h};
        SDL_BlitSurface(src, nullptr, windowSurface_, &to);
        if (needsFullUpdate_) updateRects_.push_back({0, 0, windowSurface_->w, windowSurface_->h});
        else updateRects_.push_back({ox, oy, src->w, src->h});
        lastShare_ = 1;
    } else {
        for (const SDL_Rect& r : changed) {
            // Changed rectangles are relative to the game's area: with the area at x = 275, one at
            // x = 10 lands at 285.
            SDL_Rect to{r.x + ox, r.y + oy, r.w, r.h};
            SDL_BlitSurface(src, &r, windowSurface_, &to);
            // Built from r again because SDL_BlitSurface may write the clipped rectangle back into
            // `to`.
            updateRects_.push_back({r.x + ox, r.y + oy, r.w, r.h});
        }
        lastShare_ = damage_.dirtyShare();
    }
    if (SDL_UpdateWindowSurfaceRects(window_, updateRects_.data(), static_cast<int>(updateRects_.size())) != 0) {
        // The surface went stale (a resize on its way): show it whole next time.
        windowSurface_ = nullptr;
        // lastPresented_ stays false, and the next Present fetches a new surface.
        Invalidate();
        return;
    }
    needsFullUpdate_ = false;
    lastPresented_ = true;
}

bool WindowBackend::SaveGpuScreenshot(const std::filesystem::path& file) {
    SDL_Rect vp{static_cast<int>(area_.x), static_cast<int>(area_.y), static_cast<int>(area_.width),
                static_cast<int>(area_.height)};
    // A format without alpha, so the saved picture is opaque.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, vp.w, vp.h, 32, SDL_PIXELFORMAT_RGB888);
    if (!s) {
        shotError_ = "screenshot " + file.string() + " could not be written: " + SDL_GetError();
        return false;
    }
    // With the viewport back on the whole output, vp is read in output pixels. PresentGpu calls
    // this before presenting and sets the viewport anew each frame.
    SDL_RenderSetViewport(renderer_, nullptr);
    bool ok = SDL_RenderReadPixels(renderer_, &vp, SDL_PIXELFORMAT_RGB888, s->pixels, s->pitch) == 0;
    std::error_code ec;
    // An error here is not checked, since a missing directory makes the save below fail.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    ok = ok && IMG_SavePNG(s, file.string().c_str()) == 0;
    if (!ok) shotError_ = "screenshot " + file.string() + " could not be written: " + SDL_GetError();
    SDL_FreeSurface(s);
    return ok;
}

}  // namespace engine
