#pragma once
// The desktop loop: one portrait window, SDL events into Input (mouse and the
// first finger as the one pointer, keys, the first game controller connected:
// its buttons and axes, released when it goes away), window focus into the Runtime
// (focus lost: SetFocused(false) then SetPaused(true); regained: the reverse
// order of undoing), the close button, SIGINT and SIGTERM into Runtime::Quit.
// Esc is the back key (BackKey): a press nobody claims quits after its frame.
// Real frame time, clamped, drives Runtime::Frame. Frames are paced to the
// Runtime's targetFrameRate (read every frame; 0 or less: unpaced) on a fixed
// schedule, a sleep until each frame's slot, except that a frame which vsync
// already held for most of a period starts at once. F11 toggles full screen; F12 saves a screenshot into
// <data dir>/screenshots.
//
// Like the headless runner it can run a number of frames, feed an input
// script by frame number, and save a screenshot of a chosen or the last frame
// (smoke tests, measurements); frames then take real time.
//
// Replays: while InputLog records, each frame's length and the screen are
// noted before it runs, and F9 (and F12, beside its screenshot) hands the
// program the moment to save what was recorded (saveReplay). With `replay`
// the run InputLog holds is played instead of the player's input (mouse,
// touch, keys and controller are ignored; the close button, F11 and F12
// work): each frame gets its recorded length and is paced by it, and the
// frames before `fastForwardTo` run unpaced and unshown.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/platform/frame_time_histogram.hpp"
#include "engine/platform/input_script.hpp"
#include "engine/render/screen.hpp"
#include "engine/render/window_backend.hpp"

union SDL_Event;
struct _SDL_GameController;

namespace engine {

class Runtime;
class RenderSystem;

struct WindowRunnerOptions {
    WindowOptions window;
    SafeAreaInsets safeArea;              // simulated notch, in pixels of the game's area
    float maxDeltaTime = 0.1f;            // longer frames (a drag of the window, a debugger) count as this
    int64_t maxFrames = 0;                // 0: until quit
    std::filesystem::path screenshotDir;  // F12's; empty: <AppPaths::DataDir()>/screenshots
    std::filesystem::path inputScript;    // JSON lines (see InputScript); empty: none
    std::optional<InputScript> input;     // or a script already parsed
    int64_t screenshotFrame = 0;          // 0: none
    bool screenshotAtEnd = false;         // of the last frame
    std::filesystem::path screenshotPath;
    // Plays the run InputLog holds (ReplayFile::Play first); frames before
    // fastForwardTo run at once, without being shown.
    bool replay = false;
    int64_t fastForwardTo = 0;
    // F9 and F12: saves the recorded run; the file written, or empty with `error` set.
    std::function<std::filesystem::path(std::string* error)> saveReplay;
};

class WindowRunner {
public:
    WindowRunner(Runtime& runtime, WindowRunnerOptions options);
    ~WindowRunner();
    WindowRunner(const WindowRunner&) = delete;
    WindowRunner& operator=(const WindowRunner&) = delete;

    // Opens the window; false with error() set when that fails (no display among others).
    bool Open();
    // Runs until quit (or maxFrames). 0 on a normal end (SIGINT and SIGTERM
    // included); 1 with error() set when the window could not be opened, the
    // script could not be read or a requested screenshot was not written.
    int Run();
    // One SDL event, as the loop handles it (public so tests can push events).
    void HandleEvent(const SDL_Event& e);
    // F12's screenshot, saved from the next presented frame; returns the file.
    std::filesystem::path RequestScreenshot();
    // F9's: the recorded run saved through saveReplay; the file, or empty.
    std::filesystem::path SaveReplay();

    const std::string& error() const { return error_; }
    WindowBackend* backend() { return backend_.get(); }
    RenderSystem* renderSystem() { return render_.get(); }
    int64_t framesRun() const { return framesRun_; }
    int64_t framesPresented() const { return framesPresented_; }

private:
    bool Shoot(const std::filesystem::path& file);
    void OpenController(int deviceIndex);
    void CloseController();

    Runtime& rt_;
    WindowRunnerOptions opt_;
    std::unique_ptr<WindowBackend> backend_;
    std::unique_ptr<RenderSystem> render_;
    int beginHook_ = 0;
    bool focused_ = true;
    bool fingerDown_ = false;
    bool scriptQuit_ = false, backQuit_ = false;
    bool warnedScreen_ = false;
    int64_t fingerId_ = 0;
    _SDL_GameController* controller_ = nullptr;
    int32_t controllerId_ = -1;  // its joystick instance id
    int64_t framesRun_ = 0, framesPresented_ = 0;
    // Frames after the first kSettleFrames (the first scene's loading), for
    // the run's summary line in the trace.
    static constexpr int64_t kSettleFrames = 120;
    FrameTimeHistogram frameWork_;
    int shotCount_ = 0;
    std::string error_;
};

}  // namespace engine
