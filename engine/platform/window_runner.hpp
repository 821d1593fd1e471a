#pragma once
// The desktop loop: one portrait window, SDL events into Input (mouse and the
// first finger as the one pointer, keys), window focus into the Runtime
// (focus lost: SetFocused(false) then SetPaused(true); regained: the reverse
// order of undoing), the close button into Runtime::Quit. Real frame time,
// clamped, drives Runtime::Frame; without vsync the loop sleeps to the
// Runtime's targetFrameRate. F11 toggles full screen; F12 saves a screenshot into
// <data dir>/screenshots.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/render/screen.hpp"
#include "engine/render/window_backend.hpp"

union SDL_Event;

namespace engine {

class Runtime;
class RenderSystem;

struct WindowRunnerOptions {
    WindowOptions window;
    SafeAreaInsets safeArea;       // simulated notch, in pixels of the game's area
    float maxDeltaTime = 0.1f;     // longer frames (a drag of the window, a debugger) count as this
    int64_t maxFrames = 0;         // 0: until quit (tests and smoke runs set a limit)
    std::filesystem::path screenshotDir;  // empty: <AppPaths::DataDir()>/screenshots
};

class WindowRunner {
public:
    WindowRunner(Runtime& runtime, WindowRunnerOptions options);
    ~WindowRunner();
    WindowRunner(const WindowRunner&) = delete;
    WindowRunner& operator=(const WindowRunner&) = delete;

    // Opens the window; false with error() set when that fails.
    bool Open();
    // Runs until quit (or maxFrames). 0 on a normal end, 1 when the window could not be opened.
    int Run();
    // One SDL event, as the loop handles it (public so tests can push events).
    void HandleEvent(const SDL_Event& e);
    // F12's screenshot, saved from the next presented frame; returns the file.
    std::filesystem::path RequestScreenshot();

    const std::string& error() const { return error_; }
    WindowBackend* backend() { return backend_.get(); }
    RenderSystem* renderSystem() { return render_.get(); }
    int64_t framesRun() const { return framesRun_; }

private:
    Runtime& rt_;
    WindowRunnerOptions opt_;
    std::unique_ptr<WindowBackend> backend_;
    std::unique_ptr<RenderSystem> render_;
    int beginHook_ = 0;
    bool focused_ = true;
    bool fingerDown_ = false;
    int64_t fingerId_ = 0;
    int64_t framesRun_ = 0;
    int shotCount_ = 0;
    std::string error_;
};

}  // namespace engine
