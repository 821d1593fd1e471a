#include "engine/platform/headless_runner.hpp"

#include <SDL.h>

#include "engine/app/runtime.hpp"
#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/core/trace.hpp"
#include "engine/input/back_key.hpp"
#include "engine/input/input.hpp"
#include "engine/input/input_log.hpp"
#include "engine/platform/quit_signals.hpp"
#include "engine/render/render_system.hpp"
#include "engine/render/software_backend.hpp"

namespace engine {

HeadlessRunner::HeadlessRunner(Runtime& runtime, HeadlessOptions options) : rt_(runtime), opt_(std::move(options)) {
    // No display and no sound card: if anything opens audio, it gets the silent driver.
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    SDL_Init(0);
    Screen::SetResolution(opt_.width, opt_.height);
    Screen::SetSafeAreaInsets(opt_.safeArea);
    Screen::SetFullScreenFlag(false);
    backend_ = std::make_unique<SoftwareBackend>(Screen::width(), Screen::height());
    if (opt_.render) {
        render_ = std::make_unique<RenderSystem>(backend_.get());
        render_->SetPresentEnabled(opt_.renderEveryFrame);
    }
    rt_.multiTouchEnabled = false;
    beginHook_ = rt_.AddHook(HookSlot::RunnerInput, [this](float, float) {
        int64_t frame = rt_.frameCount();
        if (opt_.replay) {
            const FrameRecord f = InputLog::FrameAt(frame);
            if (f.width > 0 && (f.width != Screen::width() || f.height != Screen::height()))
                Screen::SetResolution(f.width, f.height);
            InputLog::Feed(frame);
        } else if (opt_.input && opt_.input->Feed(frame)) {
            scriptQuit_ = true;
        }
        Input::BeginFrame();
        if (BackKey::DispatchFrame() == BackKey::Press::Unclaimed) backQuit_ = true;
        if (render_) render_->SetPresentEnabled(opt_.renderEveryFrame || frame == opt_.screenshotFrame);
    });
}

HeadlessRunner::~HeadlessRunner() {
    if (Runtime::HasCurrent()) rt_.RemoveHook(beginHook_);
}

bool HeadlessRunner::Shoot(const std::filesystem::path& file) {
    std::string why;
    if (!backend_->SavePng(file, &why)) {
        if (error_.empty()) error_ = why;
        return false;
    }
    Trace::Write("screenshot", {{"file", file.string()}});
    Log::Info("Screenshot written: " + file.string());
    return true;
}

int HeadlessRunner::Run() {
    // Errors are returned, not logged: the caller reports them once.
    if (opt_.frames < 0) {
        error_ = "the number of frames must be 0 (until quit) or more, not " + std::to_string(opt_.frames);
        return 1;
    }
    if (opt_.screenshotFrame < 0 || (opt_.frames > 0 && opt_.screenshotFrame > opt_.frames)) {
        error_ = "the screenshot frame " + std::to_string(opt_.screenshotFrame) +
                 " is not among the frames run (1 to " + std::to_string(opt_.frames) + ")";
        return 1;
    }
    if (!opt_.render && (opt_.screenshotFrame > 0 || opt_.screenshotAtEnd)) {
        error_ = "a screenshot needs rendering, which is off";
        return 1;
    }
    if (!opt_.inputScript.empty() && !opt_.input) {
        opt_.input = InputScript::Load(opt_.inputScript, &error_);
        if (!opt_.input) return 1;
    }
    if (!backend_->ok()) {
        error_ = "the software renderer could not be created";
        return 1;
    }
    QuitSignals::Install();
    if (opt_.seed) Random::Seed(*opt_.seed);
    bool ok = true;
    while ((opt_.frames == 0 || framesRun_ < opt_.frames) && !rt_.quitRequested()) {
        const int64_t next = rt_.frameCount() + 1;
        double dt = 1.0 / 60.0;
        if (opt_.replay) {
            const FrameRecord f = InputLog::FrameAt(next);
            if (f.dt > 0) dt = f.dt;
        }
        if (int sig = QuitSignals::pending()) {
            signal_ = sig;
            error_ = std::string("stopped by ") + QuitSignals::Name(sig) + " after " + std::to_string(framesRun_) +
                     " frames";
            rt_.Quit();
            return 1;
        }
        if (opt_.betweenFrames) {
            std::string why;
            if (!opt_.betweenFrames(why)) {
                error_ = why;
                rt_.Quit();
                return 1;
            }
            if (rt_.quitRequested()) break;  // the run ended between frames: no frame after the quit
        }
        // Noted only for a frame that runs, so that a recording holds as many frames as its run.
        InputLog::NoteFrame(next, dt, Screen::width(), Screen::height());
        rt_.Frame(dt);
        ++framesRun_;
        if (rt_.frameCount() == opt_.screenshotFrame) ok = Shoot(opt_.screenshotPath) && ok;
        if (scriptQuit_ || backQuit_) rt_.Quit();
    }
    if (opt_.screenshotFrame > 0 && rt_.frameCount() < opt_.screenshotFrame) {
        error_ = "the run ended at frame " + std::to_string(rt_.frameCount()) + ", before the screenshot frame " +
                 std::to_string(opt_.screenshotFrame);
        ok = false;
    }
    if (opt_.screenshotAtEnd) {
        // The state the last frame left, drawn now (its own render ran before the end-of-frame work).
        render_->RenderNow();
        ok = Shoot(opt_.screenshotPath) && ok;
    }
    if (render_) render_->SetPresentEnabled(opt_.renderEveryFrame);
    // An action line still waiting (a click whose button never showed) is
    // worth a line on stderr: the run did not do what the script asked.
    if (opt_.replay) InputLog::Feed(rt_.frameCount() + 1);  // what the recorded run reported after its frames
    else if (opt_.input) opt_.input->ReportUnserved(rt_.frameCount());
    return ok ? 0 : 1;
}

}  // namespace engine
