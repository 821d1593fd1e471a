#pragma once
// Runs the game with no window and no audio device: exactly 1/60 s per frame,
// for a number of frames or until something asks to quit, with scripted
// pointer input and optional screenshots from the software backend.
//
// Frame n (Runtime::frameCount, from 1): the begin-frame hook feeds the
// script's events due at n (or a replay's recorded ones) into Input, calls Input::BeginFrame and offers a
// back-key press to BackKey (unclaimed, it ends the run after frame n); the frame
// runs; its render phase builds the DrawList and, on a screenshot frame,
// rasterises it and writes the PNG.
//
// While InputLog records, each frame's length and the screen are noted
// before it runs (a headless frame is always 1/60 s; a replay's frames take
// the lengths they were recorded with).
//
// With `render` off there is no render system: nothing is drawn, and the
// particle systems, which the render system steps, do not run, as in a run
// with no renderer. Everything else runs the same frames, so a game trace
// must not change.
//
// A script action line still pending after the last frame (see InputScript)
// is reported with Log::Error (stderr) and a "script_unserved" trace line;
// the run's result is not changed by it.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/platform/input_script.hpp"
#include "engine/render/screen.hpp"

namespace engine {

class Runtime;
class RenderSystem;
class SoftwareBackend;

struct HeadlessOptions {
    int frames = 600;  // 0: until quit (Runtime::Quit, a "quit" script line, the back key)
    int width = 540, height = 960;
    SafeAreaInsets safeArea;       // simulated notch / home bar, pixels
    int64_t screenshotFrame = 0;   // 0: none
    bool screenshotAtEnd = false;  // after the last frame
    std::filesystem::path screenshotPath = "screenshot.png";
    std::filesystem::path inputScript;  // JSON lines (see InputScript); empty: none
    std::optional<InputScript> input;   // or a script already parsed
    bool renderEveryFrame = false;      // rasterise frames that are not saved (to measure)
    bool render = true;                 // false: no render system (and no screenshots)
    std::optional<uint64_t> seed;       // seeds engine::Random (and VisualRandom) before the first frame
    // Plays the run InputLog holds (ReplayFile::Play first): its input and
    // commands, each frame's recorded length and screen, instead of a script.
    bool replay = false;
    // Called before every frame, once the previous one has ended: generated
    // input (engine::Monkey) is fed here, run-wide checks (engine::Watchdog)
    // look at the frame just run. Returning false ends the run before the
    // next frame: Run() answers 1 with what was put in `why` as the error.
    std::function<bool(std::string& why)> betweenFrames;
};

class HeadlessRunner {
public:
    HeadlessRunner(Runtime& runtime, HeadlessOptions options);
    ~HeadlessRunner();
    HeadlessRunner(const HeadlessRunner&) = delete;
    HeadlessRunner& operator=(const HeadlessRunner&) = delete;

    // 0 when every frame ran (or a quit line, the back key or Runtime::Quit
    // ended the run) and every screenshot was written; 1 with error() set
    // otherwise: bad options, an unreadable script, a screenshot frame never
    // reached, a picture not written, SIGINT or SIGTERM (see stopSignal()).
    int Run();
    int64_t framesRun() const { return framesRun_; }
    int stopSignal() const { return signal_; }  // the signal that stopped the run, or 0
    const std::string& error() const { return error_; }
    RenderSystem* renderSystem() { return render_.get(); }  // null with render off
    SoftwareBackend& backend() { return *backend_; }

private:
    bool Shoot(const std::filesystem::path& file);

    Runtime& rt_;
    HeadlessOptions opt_;
    std::unique_ptr<SoftwareBackend> backend_;
    std::unique_ptr<RenderSystem> render_;
    int beginHook_ = 0;
    bool scriptQuit_ = false, backQuit_ = false;
    int signal_ = 0;
    int64_t framesRun_ = 0;
    std::string error_;
};

}  // namespace engine
