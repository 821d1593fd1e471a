/*
 * Draws a DrawList through an SdlDrawExecutor into a surface in memory, from which SavePng and
 * ReadPixel take their pixels directly. The executor depends on the renderer and the renderer on
 * the surface, so they are built from the surface up and taken down in reverse. Without a renderer
 * both present methods return at once.
 */
#include "engine/render/software_backend.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>

#include "engine/core/log.hpp"
#include "engine/render/sdl_draw_executor.hpp"

namespace engine {

SoftwareBackend::SoftwareBackend(int width, int height) : width_(std::max(1, width)), height_(std::max(1, height)) {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_RGB888);
    if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (!renderer_) Log::Error(std::string("Software renderer could not be created: ") + SDL_GetError());
    // Built even when the renderer is null, so executor() has an object to refer to.
    executor_ = std::make_unique<SdlDrawExecutor>(renderer_, SDL_PIXELFORMAT_RGB888, surface_);
}

SoftwareBackend::~SoftwareBackend() {
    executor_.reset();  // its textures belong to the renderer
    // The renderer draws into surface_, so it goes first.
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

void SoftwareBackend::Present(const DrawList& list, Color clear) {
    if (!renderer_) return;
    executor_->Execute(list, clear);
    // SDL may queue draw calls; presenting carries them out on the surface.
    SDL_RenderPresent(renderer_);
    executor_->EndFrame();
}

void SoftwareBackend::PresentRegions(const DrawList& list, Color clear, const std::vector<SDL_Rect>& regions) {
    if (!renderer_) return;
    bool whole = regions.empty();
    for (const SDL_Rect& r : regions) {
        if (whole) break;
        // One region the executor turns down ends the loop, and the whole frame is drawn instead,
        // over the regions already done.
        whole = !executor_->ExecuteRegion(list, clear, r);
    }
    if (whole) executor_->Execute(list, clear);
    SDL_RenderPresent(renderer_);
    executor_->EndFrame();
}

bool SoftwareBackend::SavePng(const std::filesystem::path& file, std::string* error) const {
    std::string why;
    if (!surface_) {
        why = "there is no frame to save";
    } else {
        std::error_code ec;
        // An error here is not reported by itself: without the folder, IMG_SavePNG fails below and
        // gives the reason.
        if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
        if (IMG_SavePNG(surface_, file.string().c_str()) != 0) why = IMG_GetError();
    }
    if (why.empty()) return true;
    why = "screenshot " + file.string() + " could not be written: " + why;
    if (error) *error = why;
    else Log::Error(why);
    return false;
}

Color SoftwareBackend::ReadPixel(int x, int y) const {
    if (!surface_ || x < 0 || y < 0 || x >= width_ || y >= height_) return Color::Clear();
    // Rows are pitch bytes apart, which may be more than width * 4, so the row is found in bytes
    // before x is counted in pixels.
    const auto* row = static_cast<const uint8_t*>(surface_->pixels) + static_cast<size_t>(y) * surface_->pitch;
    Uint32 px = reinterpret_cast<const Uint32*>(row)[x];
    Uint8 r, g, b;
    SDL_GetRGB(px, surface_->format, &r, &g, &b);
    return Color::FromBytes(r, g, b);
}

}  // namespace engine
