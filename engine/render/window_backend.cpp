#include "engine/render/window_backend.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "engine/core/log.hpp"
#include "engine/render/screen.hpp"
#include "engine/render/sdl_draw_executor.hpp"

namespace engine {

std::unique_ptr<WindowBackend> WindowBackend::Create(const WindowOptions& o, std::string* error) {
    auto fail = [&](const std::string& what) -> std::unique_ptr<WindowBackend> {
        if (error) *error = what + ": " + SDL_GetError();
        return nullptr;
    };
    if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return fail("video subsystem");
    std::unique_ptr<WindowBackend> b(new WindowBackend());
    b->aspect_ = o.aspect > 0 ? o.aspect : 9.0f / 16.0f;
    Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI;
    if (o.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (o.fullScreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    b->window_ = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  std::max(1, o.width), std::max(1, o.height), flags);
    if (!b->window_) return fail("window");
    SDL_SetWindowMinimumSize(b->window_, 90, 160);
    Uint32 rflags = SDL_RENDERER_ACCELERATED | (o.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    b->renderer_ = SDL_CreateRenderer(b->window_, -1, rflags);
    if (!b->renderer_) b->renderer_ = SDL_CreateRenderer(b->window_, -1, SDL_RENDERER_SOFTWARE);
    if (!b->renderer_) {
        SDL_DestroyWindow(b->window_);
        b->window_ = nullptr;
        return fail("renderer");
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(b->renderer_, &info);
    b->vsync_ = o.vsync && (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    b->executor_ = std::make_unique<SdlDrawExecutor>(b->renderer_);
    b->UpdateLayout();
    Screen::SetFullScreenFlag(o.fullScreen);
    Log::Info(std::string("Window renderer: ") + info.name + (b->vsync_ ? ", vsync" : ", no vsync"));
    return b;
}

WindowBackend::~WindowBackend() {
    executor_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
}

const char* WindowBackend::rendererName() const {
    static SDL_RendererInfo info;
    if (!renderer_ || SDL_GetRendererInfo(renderer_, &info) != 0) return "none";
    return info.name;
}

void WindowBackend::UpdateLayout() {
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(renderer_, &ow, &oh);
    ow = std::max(1, ow);
    oh = std::max(1, oh);
    float w = static_cast<float>(ow), h = std::floor(w / aspect_);
    if (h > oh) {
        h = static_cast<float>(oh);
        w = std::floor(h * aspect_);
    }
    area_ = {std::floor((ow - w) * 0.5f), std::floor((oh - h) * 0.5f), std::max(1.0f, w), std::max(1.0f, h)};
    Screen::SetResolution(static_cast<int>(area_.width), static_cast<int>(area_.height));
}

namespace {
Vec2 WindowToScreenImpl(SDL_Window* window, SDL_Renderer* renderer, const Rect& area, float x, float y) {
    int ww = 1, wh = 1, ow = 1, oh = 1;
    SDL_GetWindowSize(window, &ww, &wh);
    SDL_GetRendererOutputSize(renderer, &ow, &oh);
    float px = x * ow / std::max(1, ww), py = y * oh / std::max(1, wh);  // points to output pixels (high-DPI)
    return {px - area.x, area.height - (py - area.y)};
}
}  // namespace

Vec2 WindowBackend::WindowToScreen(float x, float y) const { return WindowToScreenImpl(window_, renderer_, area_, x, y); }

Vec2 WindowBackend::NormalizedToScreen(float nx, float ny) const {
    int ww = 1, wh = 1;
    SDL_GetWindowSize(window_, &ww, &wh);
    return WindowToScreen(nx * ww, ny * wh);
}

void WindowBackend::Present(const DrawList& list, Color clear) {
    SDL_RenderSetViewport(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);  // the bars
    SDL_Rect vp{static_cast<int>(area_.x), static_cast<int>(area_.y), static_cast<int>(area_.width),
                static_cast<int>(area_.height)};
    SDL_RenderSetViewport(renderer_, &vp);
    executor_->Execute(list, clear);
    if (!pendingShot_.empty()) {  // read back before presenting: the back buffer is undefined after
        SaveScreenshot(pendingShot_);
        pendingShot_.clear();
    }
    SDL_RenderPresent(renderer_);
}

void WindowBackend::ToggleFullScreen() {
    bool on = !fullScreen();
    SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    Screen::SetFullScreenFlag(on);
    UpdateLayout();
}

bool WindowBackend::fullScreen() const {
    return (SDL_GetWindowFlags(window_) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP)) != 0;
}

bool WindowBackend::SaveScreenshot(const std::filesystem::path& file) {
    SDL_Rect vp{static_cast<int>(area_.x), static_cast<int>(area_.y), static_cast<int>(area_.width),
                static_cast<int>(area_.height)};
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, vp.w, vp.h, 32, SDL_PIXELFORMAT_RGB888);
    if (!s) return false;
    SDL_RenderSetViewport(renderer_, nullptr);
    bool ok = SDL_RenderReadPixels(renderer_, &vp, SDL_PIXELFORMAT_RGB888, s->pixels, s->pitch) == 0;
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    ok = ok && IMG_SavePNG(s, file.string().c_str()) == 0;
    if (!ok) Log::Error("Screenshot " + file.string() + " could not be written: " + SDL_GetError());
    SDL_FreeSurface(s);
    return ok;
}

}  // namespace engine
