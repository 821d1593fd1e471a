#include "engine/platform/headless_runner.hpp"

#include <SDL.h>

#include "engine/app/runtime.hpp"
#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/core/trace.hpp"
#include "engine/input/input.hpp"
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
        if (opt_.input && opt_.input->Feed(frame)) scriptQuit_ = true;
        Input::BeginFrame();
        if (render_) render_->SetPresentEnabled(opt_.renderEveryFrame || frame == opt_.screenshotFrame);
    });
}

HeadlessRunner::~HeadlessRunner() {
    if (Runtime::HasCurrent()) rt_.RemoveHook(beginHook_);
}

bool HeadlessRunner::Shoot(const std::filesystem::path& file) {
    if (!backend_->ok() || !backend_->SavePng(file)) {
        error_ = "screenshot " + file.string() + " could not be written";
        return false;
    }
    Trace::Write("screenshot", {{"file", file.string()}});
    Log::Info("Screenshot written: " + file.string());
    return true;
}

int HeadlessRunner::Run() {
    if (!opt_.inputScript.empty() && !opt_.input) {
        std::string why;
        opt_.input = InputScript::Load(opt_.inputScript, &why);
        if (!opt_.input) {
            error_ = why;
            Log::Error(why);
            return 1;
        }
    }
    if (!opt_.render && (opt_.screenshotFrame > 0 || opt_.screenshotAtEnd)) {
        error_ = "a screenshot needs rendering, which is off";
        return 1;
    }
    if (opt_.seed) Random::Seed(*opt_.seed);
    bool ok = true;
    const double dt = 1.0 / 60.0;
    while ((opt_.frames <= 0 || framesRun_ < opt_.frames) && !rt_.quitRequested()) {
        rt_.Frame(dt);
        ++framesRun_;
        if (rt_.frameCount() == opt_.screenshotFrame) ok = Shoot(opt_.screenshotPath) && ok;
        if (scriptQuit_) rt_.Quit();
    }
    if (opt_.screenshotAtEnd) {
        // The state the last frame left, drawn now (its own render ran before the end-of-frame work).
        render_->RenderNow();
        ok = Shoot(opt_.screenshotPath) && ok;
    }
    if (render_) render_->SetPresentEnabled(opt_.renderEveryFrame);
    return ok ? 0 : 1;
}

}  // namespace engine
