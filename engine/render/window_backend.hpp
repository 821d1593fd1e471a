#pragma once
// A desktop window with an accelerated renderer (falling back to SDL's
// software one). The game's area keeps the 9:16 portrait shape: it is the
// largest such rectangle centred in the window, with black bars around it;
// Screen reports that area's size in output pixels. Vsync when the driver
// grants it; the runner caps the frame rate otherwise.
#include <filesystem>
#include <memory>
#include <string>

#include "engine/render/rect.hpp"
#include "engine/render/render_backend.hpp"

struct SDL_Window;
struct SDL_Renderer;

namespace engine {

class SdlDrawExecutor;

struct WindowOptions {
    std::string title = "hexpop";
    int width = 540, height = 960;  // window size in screen points
    bool resizable = true;
    bool fullScreen = false;
    bool vsync = true;
    float aspect = 9.0f / 16.0f;  // width / height of the game's area
};

class WindowBackend : public RenderBackend {
public:
    // Needs SDL's video subsystem. Null, with `error` set, when no window can be made.
    static std::unique_ptr<WindowBackend> Create(const WindowOptions& options, std::string* error = nullptr);
    ~WindowBackend() override;

    int width() const override { return static_cast<int>(area_.width); }
    int height() const override { return static_cast<int>(area_.height); }
    void Present(const DrawList& list, Color clear) override;

    // After a resize or a display change: recomputes the letterboxed area and
    // updates Screen. Cheap; the runner calls it on every size event.
    void UpdateLayout();
    // Window coordinates (points, top-left origin, as SDL's mouse events give)
    // to game screen pixels (origin at the bottom-left of the game's area).
    Vec2 WindowToScreen(float x, float y) const;
    // Normalised touch coordinates (0..1 over the window) to game screen pixels.
    Vec2 NormalizedToScreen(float nx, float ny) const;
    void ToggleFullScreen();
    bool fullScreen() const;
    bool vsync() const { return vsync_; }
    // Saves the game's area of the next presented frame (read back before the
    // buffers swap, since a presented back buffer is undefined).
    void RequestScreenshot(std::filesystem::path file) { pendingShot_ = std::move(file); }
    // Writes what the renderer holds now (call between drawing and presenting).
    bool SaveScreenshot(const std::filesystem::path& file);
    // The game's area in output pixels, top-left origin.
    Rect area() const { return area_; }
    SDL_Window* window() const { return window_; }
    SDL_Renderer* renderer() const { return renderer_; }
    const char* rendererName() const;

private:
    WindowBackend() = default;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SdlDrawExecutor> executor_;
    Rect area_;
    float aspect_ = 9.0f / 16.0f;
    bool vsync_ = false;
    std::filesystem::path pendingShot_;
};

}  // namespace engine
