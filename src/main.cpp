// hexpop: the program. Windowed by default; --headless runs the same game at a
// fixed step of 1/60 s with no window and no audio device, deterministic for a
// given seed and script.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <optional>

#include "engine/app/runtime.hpp"
#include "engine/audio/audio_device.hpp"
#include "engine/core/trace.hpp"
#include "engine/platform/headless_runner.hpp"
#include "engine/platform/window_runner.hpp"
#include "src/framework/app_bootstrap.hpp"
#include "src/play/stage_command.hpp"

int main(int argc, char** argv) {
    CLI::App cli{"hexpop - a bubble-shooter puzzle game"};
    bool headless = false;
    int frames = 600;
    AppOptions opt;
    std::string script, trace, screenshot;
    int64_t screenshotFrame = 0;
    int notch = 0;
    bool noRender = false;
    std::string stage, dumpBoard;
    cli.add_flag("--headless", headless, "Run without a window or audio device at a fixed 1/60 s step");
    cli.add_option("--seed", opt.seed, "Seed of the game's random source (default 1)");
    cli.add_option("--frames", frames, "Headless: number of frames to run (default 600; 0 = until quit)");
    cli.add_option("--assets", opt.assetsOverride, "Directory searched for assets before the shipped ones");
    cli.add_option("--data-dir", opt.dataDir, "Where settings and progress are stored (default $XDG_DATA_HOME/hexpop)");
    cli.add_option("--scene", opt.firstScene, "Scene to start in (default 0.start)");
    cli.add_option("--script", script, "Headless: scripted pointer input and waits (JSON lines)");
    cli.add_option("--trace", trace, "Write a JSON-lines trace of bus events, scene loads and more");
    cli.add_option("--screenshot", screenshot, "Headless: write a PNG of the last frame (or --screenshot-frame)");
    cli.add_option("--screenshot-frame", screenshotFrame, "Headless: the frame to take the screenshot at");
    cli.add_flag("--no-render", noRender, "Headless: draw nothing (effects do not run; no screenshots)");
    cli.add_option("--notch", notch, "Simulate a notched phone: a safe-area inset of this many pixels at the top");
    cli.add_option("--stage", stage, "Start straight in the level scene on stage L-S (e.g. 1-1)");
    cli.add_option("--dump-board", dumpBoard, "Write the level's board as one JSON object at the end of the run");
    CLI11_PARSE(cli, argc, argv);

    std::optional<TrueLevel> stageToPlay;
    if (!stage.empty()) {
        std::string why;
        stageToPlay = StageCommand::Parse(stage, why);
        if (!stageToPlay) {
            std::fprintf(stderr, "error: %s\n", why.c_str());
            return 2;
        }
    }

    if (!trace.empty() && !engine::Trace::Open(trace)) {
        std::fprintf(stderr, "error: cannot write the trace file %s\n", trace.c_str());
        return 2;
    }
    int rc = 0;
    {
        engine::Runtime rt;
        AppBootstrap::Install(opt);
        if (stageToPlay) {
            std::string why;
            if (!StageCommand::Check(*stageToPlay, why)) {
                std::fprintf(stderr, "error: %s\n", why.c_str());
                return 2;
            }
            StageCommand::Launch(*stageToPlay);
        }
        engine::SafeAreaInsets safe;
        safe.top = notch;
        if (headless) {
            engine::HeadlessOptions h;
            h.frames = frames;
            h.safeArea = safe;
            h.inputScript = script;
            h.render = !noRender;
            if (!screenshot.empty()) {
                h.screenshotPath = screenshot;
                if (screenshotFrame > 0) h.screenshotFrame = screenshotFrame;
                else h.screenshotAtEnd = true;
            }
            engine::HeadlessRunner runner(rt, h);
            rc = runner.Run();
            if (rc != 0) std::fprintf(stderr, "error: %s\n", runner.error().c_str());
        } else {
            engine::AudioDevice::Open();
            engine::WindowRunnerOptions w;
            w.safeArea = safe;
            engine::WindowRunner runner(rt, w);
            if (!runner.Open()) {
                std::fprintf(stderr, "error: %s\n", runner.error().c_str());
                rc = 1;
            } else {
                rc = runner.Run();
            }
        }
        if (!dumpBoard.empty()) {
            std::string why;
            if (!StageCommand::DumpBoard(dumpBoard, why)) {
                std::fprintf(stderr, "error: %s\n", why.c_str());
                if (rc == 0) rc = 1;
            }
        }
        rt.Quit();
    }
    engine::AudioDevice::Close();
    engine::Trace::Close();
    return rc;
}
