#include "engine/render/window_backend.hpp"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "engine/core/log.hpp"
#include "engine/render/screen.hpp"
#include "engine/render/sdl_draw_executor.hpp"
#include "engine/render/software_backend.hpp"
#include "engine/render/window_fit.hpp"

namespace engine {

namespace {
std::string Lower(std::string s) {
    // The cast matters: tolower is undefined for negative values, which a plain char above 127 can
    // have.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Whether SDL_VIDEODRIVER (or its hint) names `driver` among its choices.
bool DriverRequested(const char* driver) {
    const char* want = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    if (!want || !*want) return false;
    // Compares whole entries of the comma-separated list without regard to case: "x11,dummy" names
    // dummy, but not "dum".
    std::string list = Lower(want), name = Lower(driver);
    size_t pos = 0;
    while (pos <= list.size()) {
        size_t end = list.find(',', pos);
        // The last entry has no comma after it; pos then becomes size + 1 and ends the loop.
        if (end == std::string::npos) end = list.size();
        if (list.compare(pos, end - pos, name) == 0) return true;
        pos = end + 1;
    }
    return false;
}

std::string NoDisplay(const std::string& detail) {
    return "no display to open a window on (" + detail +
           "); run with --headless, or start the game under xvfb-run for a virtual display";
}

// Whether the machine has a device a GPU driver could use. Without one OpenGL
// can only be a software rasteriser, and probing it would leave that
// rasteriser's thread pool behind for nothing.
bool HasGpuDevice() {
    std::error_code ec;
    // With ec a missing /dev/dri gives an empty range instead of an exception.
    for (const auto& e : std::filesystem::directory_iterator("/dev/dri", ec)) {
        const std::string name = e.path().filename().string();
        // rfind at position 0 is a prefix test: "card0" and "renderD128" count, "by-path" does
        // not.
        if (name.rfind("card", 0) == 0 || name.rfind("renderD", 0) == 0) return true;
    }
    return std::filesystem::exists("/dev/nvidia0", ec);
}

// The OpenGL renderer string of a throwaway hidden window; empty when OpenGL
// cannot be had at all.
std::string ProbeOpenGl() {
    SDL_Window* w = SDL_CreateWindow("hexpop-probe", 0, 0, 16, 16, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!w) return {};
    std::string name;
    // Creating the context also makes it current, which glGetString needs. The string belongs to
    // the driver, so it is copied into name before the context is deleted.
    if (SDL_GLContext ctx = SDL_GL_CreateContext(w)) {
        using GetString = const unsigned char* (*)(unsigned);
        constexpr unsigned kGlRenderer = 0x1F01;
        if (auto get = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString")))
            if (const unsigned char* s = get(kGlRenderer)) name = reinterpret_cast<const char*>(s);
        SDL_GL_DeleteContext(ctx);
    }
    SDL_DestroyWindow(w);
    return name;
}
}  // namespace

bool WindowBackend::IsSoftwareRasterizer(const std::string& glRenderer) {
    // Renderer strings carry extra details, so a lower-cased substring is enough. An empty string
    // matches nothing, which is why Create checks for that case first.
    const std::string r = Lower(glRenderer);
    for (const char* cpu : {"llvmpipe", "softpipe", "swrast", "software rasterizer", "lavapipe", "swiftshader",
                            "microsoft basic render", "apple software renderer"})
        if (r.find(cpu) != std::string::npos) return true;
    return false;
}

std::unique_ptr<WindowBackend> WindowBackend::Create(const WindowOptions& o, std::string* error) {
    auto fail = [&](const std::string& what) -> std::unique_ptr<WindowBackend> {
        if (error) *error = what;
        return nullptr;
    };
    auto set = [](const char* v) { return v && *v; };
    // Without either variable SDL would try every driver, print the window
    // systems' complaints and settle on one that shows nothing.
    if (!SDL_WasInit(SDL_INIT_VIDEO) && !set(std::getenv("DISPLAY")) && !set(std::getenv("WAYLAND_DISPLAY")) &&
        !set(SDL_GetHint(SDL_HINT_VIDEODRIVER)))
        return fail(NoDisplay("DISPLAY and WAYLAND_DISPLAY are not set"));
    if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return fail(NoDisplay(std::string("SDL found no video driver: ") + SDL_GetError()));
    const char* driver = SDL_GetCurrentVideoDriver();
    const bool invisible = driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
    if (invisible && !DriverRequested(driver))
        return fail(NoDisplay(std::string("DISPLAY and WAYLAND_DISPLAY lead nowhere; SDL fell back to its '") + driver +
                              "' driver, which shows nothing"));

    std::unique_ptr<WindowBackend> b(new WindowBackend());
    b->aspect_ = o.aspect > 0 ? o.aspect : 9.0f / 16.0f;
    WindowRenderer way = o.renderer;
    if (way == WindowRenderer::Auto) {
        if (invisible) {
            way = WindowRenderer::Software;
            b->why_ = std::string("the '") + driver + "' video driver has no GPU";
        } else if (const char* asked = SDL_GetHint(SDL_HINT_RENDER_DRIVER); asked && *asked) {
            way = WindowRenderer::Gpu;
            b->why_ = std::string("SDL_RENDER_DRIVER=") + asked;
        } else if (!HasGpuDevice()) {
            way = WindowRenderer::Software;
            b->why_ = "no GPU device in /dev/dri";
        } else {
            std::string gl = ProbeOpenGl();
            if (gl.empty()) {
                way = WindowRenderer::Software;
                b->why_ = "no OpenGL";
            } else if (IsSoftwareRasterizer(gl)) {
                way = WindowRenderer::Software;
                b->why_ = "OpenGL is " + gl + ", which runs on the CPU";
            } else {
                way = WindowRenderer::Gpu;
                b->why_ = "OpenGL on " + gl;
            }
        }
    } else {
        b->why_ = "as asked";
    }

    Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI;
    if (o.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (o.fullScreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    // A window taller or wider than the display would put part of the picture
    // off the screen: the first one is made to fit, in the game's shape.
    WindowSize size{std::max(1, o.width), std::max(1, o.height)};
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0) {
        const WindowSize fitted = FitWindowSize(size, {usable.w, usable.h});
        if (!(fitted == size))
            Log::Info("Window " + std::to_string(size.width) + "x" + std::to_string(size.height) +
                      " does not fit the display's " + std::to_string(usable.w) + "x" + std::to_string(usable.h) +
                      ": opened at " + std::to_string(fitted.width) + "x" + std::to_string(fitted.height));
        size = fitted;
    }
    b->window_ = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width,
                                  size.height, flags);
    if (!b->window_) return fail(std::string("could not open the window: ") + SDL_GetError());
    // Where F11 returns to when the window opened full screen.
    b->windowed_ = size;
    b->windowedX_ = b->windowedY_ = SDL_WINDOWPOS_CENTERED;
    SDL_SetWindowMinimumSize(b->window_, 90, 160);
    std::string why;
    bool opened = way == WindowRenderer::Gpu ? b->OpenGpu(o, &why) : b->OpenSoftware(&why);
    if (!opened && way == WindowRenderer::Gpu && o.renderer == WindowRenderer::Auto) {
        b->why_ = "the accelerated renderer failed: " + why;
        opened = b->OpenSoftware(&why);
    }
    if (!opened) return fail("could not draw into the window: " + why);
    b->UpdateLayout();
    Screen::SetFullScreenFlag(o.fullScreen);
    Log::Info("Window renderer: " + b->rendererName() + (b->vsync_ ? ", vsync" : ", paced to 60 Hz") + " (" + b->why_ +
              ")");
    return b;
}

bool WindowBackend::OpenGpu(const WindowOptions& o, std::string* why) {
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | (o.vsync ? SDL_RENDERER_PRESENTVSYNC : 0));
    if (!renderer_) {
        *why = SDL_GetError();
        return false;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer_, &info);
    // Taken from what the renderer reports, since a driver may ignore the request.
    vsync_ = o.vsync && (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    executor_ = std::make_unique<SdlDrawExecutor>(renderer_);
    return true;
}

bool WindowBackend::OpenSoftware(std::string* why) {
    if (renderer_) {  // a failed accelerated attempt
        executor_.reset();
        SDL_DestroyRenderer(renderer_);
        renderer_ = nullptr;
    }
    // Without this SDL backs the window surface with an OpenGL texture where it
    // can, which under a software OpenGL costs more than the drawing itself.
    // The window system's own shared-memory image is the cheap way.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // The hint has to be set before this call, which is when SDL chooses the backing.
    windowSurface_ = SDL_GetWindowSurface(window_);
    if (!windowSurface_) {
        *why = SDL_GetError();
        return false;
    }
    vsync_ = false;
    frame_ = std::make_unique<SoftwareBackend>(1, 1);  // sized by UpdateLayout
    return true;
}

WindowBackend::~WindowBackend() {
    // The executor was built on renderer_, so it goes first. windowSurface_ is not freed here
    // because SDL owns it together with the window.
    executor_.reset();
    frame_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
}

std::string WindowBackend::rendererName() const {
    if (frame_) return "software, window surface";
    SDL_RendererInfo info{};
    if (!renderer_ || SDL_GetRendererInfo(renderer_, &info) != 0) return "none";
    return info.name;
}

void WindowBackend::OutputSize(int& w, int& h) const {
    // The 1 stays if an SDL call fails, and the clamp at the end covers a size of 0, so callers
    // always get at least 1 x 1.
    w = h = 1;
    if (renderer_) SDL_GetRendererOutputSize(renderer_, &w, &h);
    else if (windowSurface_) w = windowSurface_->w, h = windowSurface_->h;  // what is drawn into, whatever the scale
    else SDL_GetWindowSizeInPixels(window_, &w, &h);
    w = std::max(1, w);
    h = std::max(1, h);
}

void WindowBackend::UpdateLayout() {
    if (frame_) windowSurface_ = SDL_GetWindowSurface(window_);  // SDL makes a new one after a resize
    int ow = 0, oh = 0;
    OutputSize(ow, oh);
    float w = static_cast<float>(ow), h = std::floor(w / aspect_);
    if (h > oh) {
        h = static_cast<float>(oh);
        w = std::floor(h * aspect_);
    }
    Rect area{std::floor((ow - w) * 0.5f), std::floor((oh - h) * 0.5f), std::max(1.0f, w), std::max(1.0f, h)};
    if (frame_) {
        if (!frame_->ok() || frame_->width() != static_cast<int>(area.width) ||
            frame_->height() != static_cast<int>(area.height))
            frame_ = std::make_unique<SoftwareBackend>(static_cast<int>(area.width), static_cast<int>(area.height));
    }
    if (area.x != area_.x || area.y != area_.y || area.width != area_.width || area.height != area_.height)
        Invalidate();
    area_ = area;
    Screen::SetResolution(static_cast<int>(area_.width), static_cast<int>(area_.height));
}

void WindowBackend::Invalidate() {
    // The flag makes the window be shown again, bars included; the tracker is reset so that the
    // game's area is redrawn as well.
    needsFullUpdate_ = true;
    damage_.Invalidate();
}

namespace {
Vec2 WindowToScreenImpl(SDL_Window* window, int ow, int oh, const Rect& area, float x, float y) {
    int ww = 1, wh = 1;
    SDL_GetWindowSize(window, &ww, &wh);
    // With a window of 540 x 960 points, an output of 1080 x 1920 and an area filling it, the
    // point (270, 240) becomes pixel (540, 480) and, with y turned upwards, (540, 1440). Points on
    // the bars give results outside the area and are not clamped.
    float px = x * ow / std::max(1, ww), py = y * oh / std::max(1, wh);  // points to output pixels (high-DPI)
    return {px - area.x, area.height - (py - area.y)};
}
}  // namespace

Vec2 WindowBackend::WindowToScreen(float x, float y) const {
    int ow = 1, oh = 1;
    OutputSize(ow, oh);
    return WindowToScreenImpl(window_, ow, oh, area_, x, y);
}

Vec2 WindowBackend::NormalizedToScreen(float nx, float ny) const {
    int ww = 1, wh = 1;
    // Scales to window points, not output pixels, because WindowToScreen does the high-DPI step
    // itself.
    SDL_GetWindowSize(window_, &ww, &wh);
    return WindowToScreen(nx * ww, ny * wh);
}

void WindowBackend::ToggleFullScreen() {
    const bool on = !fullScreen();
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver && std::strcmp(driver, "x11") == 0) {
        // On X the window covers the display itself, borderless: a full-screen
        // request is carried out by the window manager, and without one (a bare
        // X server) SDL would lay the game out for the display in a window that
        // never grew, and never give the window its size back.
        if (on) {
            SDL_GetWindowPosition(window_, &windowedX_, &windowedY_);
            SDL_GetWindowSize(window_, &windowed_.width, &windowed_.height);
            SDL_Rect bounds{};
            const int display = std::max(0, SDL_GetWindowDisplayIndex(window_));
            if (SDL_GetDisplayBounds(display, &bounds) != 0) return;
            SDL_SetWindowBordered(window_, SDL_FALSE);
            SDL_SetWindowPosition(window_, bounds.x, bounds.y);
            SDL_SetWindowSize(window_, bounds.w, bounds.h);
        } else {
            SDL_SetWindowFullscreen(window_, 0);  // opened full screen: SDL's own, left first
            SDL_SetWindowBordered(window_, SDL_TRUE);
            SDL_SetWindowSize(window_, windowed_.width, windowed_.height);
            SDL_SetWindowPosition(window_, windowedX_, windowedY_);
        }
        coversDisplay_ = on;
    } else {
        SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    }
    Screen::SetFullScreenFlag(on);
    UpdateLayout();
}

bool WindowBackend::fullScreen() const {
    return coversDisplay_ ||
           (SDL_GetWindowFlags(window_) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP)) != 0;
}

}  // namespace engine
