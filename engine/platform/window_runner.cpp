/*
 * Runs the program in a window: turns SDL events into engine input, steps the runtime frame by
 * frame and paces the frames. Run checks the options, calls Open, then for each frame polls
 * events, settles on a dt, notes it in InputLog, runs the frame and waits for the next slot. The
 * hook added in Open feeds replayed or scripted input inside the frame, and the quit flags it sets
 * are acted on once that frame is over. In a replay, recorded input and frame lengths take the
 * place of the player's and the clock's.
 */
#include "engine/platform/window_runner.hpp"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <thread>

#include "engine/app/runtime.hpp"
#include "engine/core/log.hpp"
#include "engine/core/trace.hpp"
#include "engine/input/back_key.hpp"
#include "engine/input/input.hpp"
#include "engine/input/input_log.hpp"
#include "engine/platform/quit_signals.hpp"
#include "engine/render/render_system.hpp"
#include "engine/storage/app_paths.hpp"

namespace engine {

WindowRunner::WindowRunner(Runtime& runtime, WindowRunnerOptions options) : rt_(runtime), opt_(std::move(options)) {}

WindowRunner::~WindowRunner() {
    CloseController();
    // The hook's lambda holds `this`, so it must not outlive the runner; with no current runtime
    // there is nothing left to remove it from.
    if (Runtime::HasCurrent() && beginHook_) rt_.RemoveHook(beginHook_);
    // render_ was built on a raw pointer to the backend, so it goes first.
    render_.reset();
    backend_.reset();
}

bool WindowRunner::Open() {
    // Run calls Open as well, so a caller may open the window beforehand without getting a second
    // one or a second hook.
    if (backend_) return true;
    // One pointer: touches are handled as touches, and neither is mirrored as the other.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    backend_ = WindowBackend::Create(opt_.window, &error_);  // the caller reports the error
    if (!backend_) return false;
    Screen::SetSafeAreaInsets(opt_.safeArea);
    // Controllers already plugged in announce themselves as added.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
        Log::Warning(std::string("No game controllers: ") + SDL_GetError());
    render_ = std::make_unique<RenderSystem>(backend_.get());
    rt_.multiTouchEnabled = false;
    beginHook_ = rt_.AddHook(HookSlot::RunnerInput, [this](float, float) {
        // Recorded or scripted input goes in before BeginFrame, so that it belongs to this frame.
        // A replay wins: when both are set, the script is not fed.
        if (opt_.replay) InputLog::Feed(rt_.frameCount());
        else if (opt_.input && opt_.input->Feed(rt_.frameCount())) scriptQuit_ = true;
        Input::BeginFrame();
        if (BackKey::DispatchFrame() == BackKey::Press::Unclaimed) backQuit_ = true;
        // Requested at the start of the frame so that this frame's drawing can serve it; Run
        // checks the outcome through Shoot afterwards.
        if (rt_.frameCount() == opt_.screenshotFrame && backend_) backend_->RequestScreenshot(opt_.screenshotPath);
    });
    return true;
}

std::filesystem::path WindowRunner::RequestScreenshot() {
    std::filesystem::path dir = opt_.screenshotDir.empty() ? AppPaths::DataDir() / "screenshots" : opt_.screenshotDir;
    std::time_t now = std::time(nullptr);
    char stamp[32] = {};
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", std::localtime(&now));
    // The counter keeps shots taken within the same second apart: one ends in -1, the next in -2.
    std::filesystem::path file = dir / ("hexpop-" + std::string(stamp) + "-" + std::to_string(++shotCount_) + ".png");
    if (backend_) backend_->RequestScreenshot(file);
    Log::Info("Screenshot: " + file.string());
    return file;
}

// An empty path means nothing was saved, either because no saver was given (silent) or because it
// failed (logged with its reason).
std::filesystem::path WindowRunner::SaveReplay() {
    if (!opt_.saveReplay) return {};
    std::string why;
    std::filesystem::path file = opt_.saveReplay(&why);
    if (file.empty()) Log::Warning("The replay was not saved: " + why);
    else Log::Info("Replay: " + file.string());
    return file;
}

void WindowRunner::HandleEvent(const SDL_Event& e) {
    // A replay plays the recorded input: the player's own is not taken.
    if (opt_.replay) {
        // Window events, quitting and controllers coming or going are not in this list and are
        // still handled below.
        switch (e.type) {
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
            case SDL_MOUSEMOTION:
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP:
            case SDL_KEYUP:
            case SDL_CONTROLLERAXISMOTION:
            case SDL_CONTROLLERBUTTONDOWN:
            case SDL_CONTROLLERBUTTONUP: return;
            case SDL_KEYDOWN:
                // F11 and F12 act on the window rather than on the game, so they still work during
                // a replay; F9 is dropped with the other keys.
                if (e.key.keysym.sym != SDLK_F11 && e.key.keysym.sym != SDLK_F12) return;
                break;
            default: break;
        }
    }
    switch (e.type) {
        case SDL_QUIT: rt_.Quit(); break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_RESIZED:
                case SDL_WINDOWEVENT_DISPLAY_CHANGED:
                    if (backend_) backend_->UpdateLayout();
                    break;
                case SDL_WINDOWEVENT_EXPOSED:
                case SDL_WINDOWEVENT_RESTORED:
                    if (backend_) backend_->Invalidate();  // the window system lost what was shown
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    // focused_ lets each change through once, however often the event repeats.
                    // Gaining focus undoes the two steps in reverse order: unpaused first, then
                    // focused.
                    if (focused_) {
                        focused_ = false;
                        rt_.SetFocused(false);
                        rt_.SetPaused(true);
                    }
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    if (!focused_) {
                        focused_ = true;
                        rt_.SetPaused(false);
                        rt_.SetFocused(true);
                    }
                    break;
                default: break;
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
            // SDL marks mouse events made from touches with SDL_TOUCH_MOUSEID. Taking them would
            // press the pointer twice for one finger.
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT && backend_)
                Input::PointerDown(
                    backend_->WindowToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT && backend_)
                Input::PointerUp(
                    backend_->WindowToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which != SDL_TOUCH_MOUSEID && backend_)
                Input::PointerMove(
                    backend_->WindowToScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
            break;
        case SDL_FINGERDOWN:
            if (!fingerDown_ && backend_) {  // multi-touch off: the first finger is the pointer
                fingerDown_ = true;
                fingerId_ = e.tfinger.fingerId;
                Input::PointerDown(backend_->NormalizedToScreen(e.tfinger.x, e.tfinger.y));
            }
            break;
        case SDL_FINGERMOTION:
            if (fingerDown_ && e.tfinger.fingerId == fingerId_ && backend_)
                Input::PointerMove(backend_->NormalizedToScreen(e.tfinger.x, e.tfinger.y));
            break;
        case SDL_FINGERUP:
            // Only the finger that became the pointer can release it. A second finger still down
            // at that moment does not take over; the next SDL_FINGERDOWN does.
            if (fingerDown_ && e.tfinger.fingerId == fingerId_ && backend_) {
                fingerDown_ = false;
                Input::PointerUp(backend_->NormalizedToScreen(e.tfinger.x, e.tfinger.y));
            }
            break;
        case SDL_KEYDOWN:
            // A held key sends repeats; only the first press counts.
            if (e.key.repeat) break;
            if (e.key.keysym.sym == SDLK_F11 && backend_) {
                backend_->ToggleFullScreen();
            } else if (e.key.keysym.sym == SDLK_F12) {
                RequestScreenshot();
                // F12 keeps the run along with the picture, except when the run is itself a
                // replay.
                if (!opt_.replay) SaveReplay();
            } else if (e.key.keysym.sym == SDLK_F9) {
                SaveReplay();
            } else {
                Input::KeyDown(e.key.keysym.sym);
            }
            break;
        case SDL_KEYUP: Input::KeyUp(e.key.keysym.sym); break;
        // Here `which` is a device index, while the removal, axis and button events carry an
        // instance id, the kind of number controllerId_ holds.
        case SDL_CONTROLLERDEVICEADDED: OpenController(e.cdevice.which); break;
        case SDL_CONTROLLERDEVICEREMOVED:
            if (e.cdevice.which == controllerId_) CloseController();
            break;
        case SDL_CONTROLLERAXISMOTION:
            // SDL axis values run from -32768 to 32767. Each side is divided by its own limit so
            // that both ends land exactly on -1 and 1; -16384 gives -0.5.
            if (e.caxis.which == controllerId_)
                Input::ControllerAxis(e.caxis.axis,
                                      static_cast<float>(e.caxis.value) / (e.caxis.value < 0 ? 32768.0f : 32767.0f));
            break;
        case SDL_CONTROLLERBUTTONDOWN:
            if (e.cbutton.which == controllerId_) Input::ControllerButtonDown(e.cbutton.button);
            break;
        case SDL_CONTROLLERBUTTONUP:
            if (e.cbutton.which == controllerId_) Input::ControllerButtonUp(e.cbutton.button);
            break;
        default: break;
    }
}

void WindowRunner::OpenController(int deviceIndex) {
    // One controller at a time: others are ignored while one is open.
    if (controller_ || !SDL_IsGameController(deviceIndex)) return;
    controller_ = SDL_GameControllerOpen(deviceIndex);
    if (!controller_) return;
    controllerId_ = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller_));
    const char* name = SDL_GameControllerName(controller_);
    Log::Info(std::string("Game controller: ") + (name ? name : "unnamed"));
}

void WindowRunner::CloseController() {
    // Makes a second call harmless, as when the destructor runs after the controller was already
    // removed.
    if (!controller_) return;
    // Nothing stays held or pushed once the controller is gone.
    for (int b = 0; b < SDL_CONTROLLER_BUTTON_MAX; ++b) Input::ControllerButtonUp(b);
    for (int a = 0; a < SDL_CONTROLLER_AXIS_MAX; ++a) Input::ControllerAxis(a, 0);
    SDL_GameControllerClose(controller_);
    controller_ = nullptr;
    // No SDL instance id is -1, so events from any controller stop matching.
    controllerId_ = -1;
}

// Takes no picture itself: it reports on one requested earlier, so the frame must have been drawn
// before the call. An error already in error_ is kept, so the first problem is the one reported.
bool WindowRunner::Shoot(const std::filesystem::path& file) {
    if (!backend_->screenshotError().empty()) {
        if (error_.empty()) error_ = backend_->screenshotError();
        return false;
    }
    Trace::Write("screenshot", {{"file", file.string()}});
    Log::Info("Screenshot written: " + file.string());
    return true;
}

// Returns 0 when the run and its screenshots succeeded, otherwise 1 with the reason in error_.
int WindowRunner::Run() {
    if (opt_.maxFrames < 0) {
        error_ = "the number of frames must be 0 (until quit) or more, not " + std::to_string(opt_.maxFrames);
        return 1;
    }
    // With maxFrames 300, screenshot frame 301 is refused here. With maxFrames 0 the length is not
    // known yet, so the check after the loop catches a run that ends too early.
    if (opt_.screenshotFrame < 0 || (opt_.maxFrames > 0 && opt_.screenshotFrame > opt_.maxFrames)) {
        error_ = "the screenshot frame " + std::to_string(opt_.screenshotFrame) +
                 " is not among the frames run (1 to " + std::to_string(opt_.maxFrames) + ")";
        return 1;
    }
    // An input script already supplied wins over the path. Loading comes before Open, so a bad
    // script fails without a window appearing.
    if (!opt_.inputScript.empty() && !opt_.input) {
        opt_.input = InputScript::Load(opt_.inputScript, &error_);
        if (!opt_.input) return 1;
    }
    if (!Open()) return 1;
    QuitSignals::Install();
    using Clock = std::chrono::steady_clock;
    bool ok = true;
    auto last = Clock::now();
    auto slot = last;  // when the next frame is due
    while (!rt_.quitRequested() && (opt_.maxFrames <= 0 || framesRun_ < opt_.maxFrames)) {
        const auto frameStart = Clock::now();
        SDL_Event e;
        while (SDL_PollEvent(&e)) HandleEvent(e);
        // A signal becomes an ordinary quit, so the loop is left normally and the closing steps
        // after it still run.
        if (int sig = QuitSignals::pending()) {
            Log::Info(std::string("Quitting on ") + QuitSignals::Name(sig));
            rt_.Quit();
        }
        if (rt_.quitRequested()) break;
        // Measured from frame start to frame start, so it includes the previous frame's pacing
        // sleep.
        double dt = std::chrono::duration<double>(frameStart - last).count();
        last = frameStart;
        // Bounds the step after a stall: with maxDeltaTime at 0.1, a two-second freeze advances
        // the game by 0.1 s.
        dt = std::clamp(dt, 0.0, static_cast<double>(opt_.maxDeltaTime));
        int fps = rt_.targetFrameRate;                         // read each frame: the game may change it
        if (framesRun_ == 0) dt = 1.0 / (fps > 0 ? fps : 60);  // the first frame has no predecessor
        const int64_t next = rt_.frameCount() + 1;
        // With fastForwardTo at 960, frames up to 959 run unshown and unpaced, and 960 is the
        // first one shown.
        const bool skipping = opt_.replay && next < opt_.fastForwardTo;
        if (opt_.replay) {
            const FrameRecord f = InputLog::FrameAt(next);
            // The recorded length replaces the measured one, clamp included, because the game must
            // get the same steps to repeat the run.
            if (f.dt > 0) dt = f.dt;
            // A size of 0 gives nothing to compare. The warning comes once per run, not every
            // frame.
            if (f.width > 0 && (f.width != Screen::width() || f.height != Screen::height()) && !warnedScreen_) {
                warnedScreen_ = true;
                Log::Warning("The replay's screen is " + std::to_string(f.width) + "x" + std::to_string(f.height) +
                             ", this window's " + std::to_string(Screen::width()) + "x" +
                             std::to_string(Screen::height()) + ": the replay may part from the recording");
            }
            // Paced by the recording rather than by targetFrameRate: a dt of 0.0333 gives 30
            // frames per second. 0 turns pacing off below.
            fps = skipping ? 0 : static_cast<int>(std::lround(1.0 / dt));
            render_->SetPresentEnabled(!skipping);
        }
        // Notes the same dt that Frame is given, after the clamp and any replayed value; a
        // different number here would make a later replay part from this run.
        InputLog::NoteFrame(next, dt, Screen::width(), Screen::height());
        rt_.Frame(dt);
        ++framesRun_;
        if (backend_->lastPresented()) ++framesPresented_;
        // Shoot stands before `&& ok` so that it runs even after an earlier failure, which the
        // result still keeps.
        if (rt_.frameCount() == opt_.screenshotFrame) ok = Shoot(opt_.screenshotPath) && ok;
        // The hook set these flags during the frame; quitting here lets that frame finish first.
        if (scriptQuit_ || backQuit_) rt_.Quit();
        if (framesRun_ > kSettleFrames)
            frameWork_.Add(std::chrono::duration<double, std::milli>(Clock::now() - frameStart).count());
        // Pacing: each frame has its slot on a fixed 1/fps schedule. A frame
        // that vsync held for most of a period was paced by the display; one
        // that fell a period behind starts the schedule afresh.
        const auto now = Clock::now();
        if (fps <= 0) {
            // Keeps the schedule at the present, so that pacing, once it resumes, does not start
            // from an old slot.
            slot = now;
            continue;
        }
        const auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps));
        slot += period;
        // At 60 fps the period is about 16.7 ms. A presented vsync frame that took 12 ms is not
        // slept on again. One ending 20 ms past its slot restarts the schedule instead of rushing
        // the following frames. One only 5 ms late keeps its slot and does not sleep, so the next
        // frame makes up the time.
        if ((backend_->vsync() && backend_->lastPresented() && now - frameStart >= period / 2) || now - slot > period)
            slot = now;
        else if (slot > now) std::this_thread::sleep_until(slot);
    }
    // Reached when the run was quit before the requested frame; an earlier error keeps its place
    // in error_.
    if (opt_.screenshotFrame > 0 && rt_.frameCount() < opt_.screenshotFrame) {
        if (error_.empty())
            error_ = "the run ended at frame " + std::to_string(rt_.frameCount()) + ", before the screenshot frame " +
                     std::to_string(opt_.screenshotFrame);
        ok = false;
    }
    if (opt_.screenshotAtEnd && !opt_.screenshotPath.empty()) {
        // The state the last frame left, drawn now (its own render ran before the end-of-frame work).
        backend_->RequestScreenshot(opt_.screenshotPath);
        render_->RenderNow();
        ok = Shoot(opt_.screenshotPath) && ok;
    }
    // Work per frame in ms (input, update, drawing and presenting; not the
    // pacing sleep), over the frames after the first scene had settled.
    Trace::Write("window", {{"frames", framesRun_},
                            {"presented", framesPresented_},
                            {"renderer", backend_->rendererName()},
                            {"work_ms_median", frameWork_.Quantile(0.5)},
                            {"work_ms_p99", frameWork_.Quantile(0.99)},
                            {"work_ms_max", frameWork_.max()}});
    return ok ? 0 : 1;
}

}  // namespace engine
