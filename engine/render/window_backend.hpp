#pragma once
// A desktop window. The game's area keeps the 9:16 portrait shape: it is the
// largest such rectangle centred in the window, with black bars around it;
// Screen reports that area's size in output pixels. The window opens at the
// size asked for, or smaller in its shape where the display has less room.
//
// Two ways to draw (WindowRenderer):
// - Gpu: SDL's accelerated renderer, vsync when the driver grants it.
// - Software: the frame is drawn on the CPU by SDL's software renderer into a
//   frame of the game's area (the headless runner's backend, so the pixels are
//   the same), only where the DamageTracker finds a change, and only those
//   rectangles are copied into the window surface and sent to the display.
// Auto takes Gpu only when OpenGL runs on real hardware: a software OpenGL
// (Mesa's llvmpipe and kin, as under xvfb or in a VM) costs several times
// more than drawing on the CPU directly. A frame whose draw list did not change
// is not shown again at all (lastPresented() tells), in either way.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/damage_tracker.hpp"
#include "engine/render/rect.hpp"
#include "engine/render/render_backend.hpp"
#include "engine/render/window_fit.hpp"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;

namespace engine {

class SdlDrawExecutor;
class SoftwareBackend;

enum class WindowRenderer { Auto, Gpu, Software };

struct WindowOptions {
    std::string title = "hexpop";
    int width = 540, height = 960;  // window size in screen points
    bool resizable = true;
    bool fullScreen = false;
    bool vsync = true;
    float aspect = 9.0f / 16.0f;  // width / height of the game's area
    WindowRenderer renderer = WindowRenderer::Auto;
};

class WindowBackend : public RenderBackend {
public:
    // Needs SDL's video subsystem, and a display: SDL's offscreen and dummy
    // drivers show nothing and are refused unless SDL_VIDEODRIVER names them
    // (tests do). Null, with `error` set, when no window can be made.
    static std::unique_ptr<WindowBackend> Create(const WindowOptions& options, std::string* error = nullptr);
    ~WindowBackend() override;

    int width() const override { return static_cast<int>(area_.width); }
    int height() const override { return static_cast<int>(area_.height); }
    // Draws what changed since the last frame and shows it; shows nothing when
    // nothing changed (unless a screenshot is pending or the window needs a
    // full redraw).
    void Present(const DrawList& list, Color clear) override;
    // Whether the last Present put a new picture on the screen.
    bool lastPresented() const { return lastPresented_; }
    // Share of the game's area redrawn by the last Present (0 when nothing was shown).
    float lastRedrawnShare() const { return lastShare_; }
    // The next Present draws and shows everything (the window was exposed).
    void Invalidate();

    // After a resize or a display change: recomputes the letterboxed area and
    // updates Screen. Cheap when nothing changed; the runner calls it on every size event.
    void UpdateLayout();
    // Window coordinates (points, top-left origin, as SDL's mouse events give)
    // to game screen pixels (origin at the bottom-left of the game's area).
    Vec2 WindowToScreen(float x, float y) const;
    // Normalised touch coordinates (0..1 over the window) to game screen pixels.
    Vec2 NormalizedToScreen(float nx, float ny) const;
    // Full screen and back; the game's area follows the window's new size.
    void ToggleFullScreen();
    bool fullScreen() const;
    bool vsync() const { return vsync_; }
    bool software() const { return frame_ != nullptr; }
    // Saves the game's area of the next presented frame (in the Gpu way read
    // back before the buffers swap, since a presented back buffer is undefined).
    void RequestScreenshot(std::filesystem::path file) { pendingShot_ = std::move(file); }
    bool screenshotPending() const { return !pendingShot_.empty(); }
    // Why the last requested screenshot could not be written; empty when it was.
    const std::string& screenshotError() const { return shotError_; }
    // The game's area in output pixels, top-left origin.
    Rect area() const { return area_; }
    SDL_Window* window() const { return window_; }
    SDL_Renderer* renderer() const { return renderer_; }  // null in the Software way
    std::string rendererName() const;

    // Whether an OpenGL renderer string names a rasteriser that runs on the
    // CPU (llvmpipe, softpipe, swrast, ...).
    static bool IsSoftwareRasterizer(const std::string& glRenderer);

private:
    WindowBackend() = default;
    bool OpenGpu(const WindowOptions& o, std::string* why);
    bool OpenSoftware(std::string* why);
    void PresentGpu(const DrawList& list, Color clear);
    void PresentSoftware(const DrawList& list, Color clear);
    bool SaveGpuScreenshot(const std::filesystem::path& file);
    void OutputSize(int& w, int& h) const;

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;           // Gpu
    std::unique_ptr<SdlDrawExecutor> executor_;  // Gpu
    std::unique_ptr<SoftwareBackend> frame_;     // Software: the game's area, drawn on the CPU
    SDL_Surface* windowSurface_ = nullptr;       // Software: owned by SDL, renewed after a resize
    DamageTracker damage_;
    std::vector<SDL_Rect> updateRects_;
    Rect area_;
    WindowSize windowed_;  // the window's size and place out of full screen, in points
    int windowedX_ = 0, windowedY_ = 0;
    bool coversDisplay_ = false;  // full screen as a borderless window over the display (X)
    float aspect_ = 9.0f / 16.0f;
    bool vsync_ = false;
    bool needsFullUpdate_ = true;  // bars and all: after opening, a resize, an expose
    bool lastPresented_ = false;
    float lastShare_ = 0;
    std::string why_;  // why this way of drawing was chosen (logged once)
    std::filesystem::path pendingShot_;
    std::string shotError_;
};

}  // namespace engine
