// hexpop: the program. Windowed by default; --headless runs the same game at a
// fixed step of 1/60 s with no window and no audio device, deterministic for a
// given seed and script.
//
// Exit status: 0 a normal end (the close button, Esc unclaimed, a quit line,
// the frames run, SIGINT or SIGTERM in a window); 1 the run failed (no display,
// an unreadable script, a screenshot not written, the data directory in use by
// another hexpop, no font); 2 a bad command line;
// 3 the run went well but progress or settings could not be saved;
// 128 + the signal when SIGINT or SIGTERM stopped a headless run.
//
// --record FILE writes the run's replay (seed, options, the stores it started
// from, every input by frame) when it ends; a window also keeps recording for
// F9 and F12, which save the replay so far, marked to show from the last
// level's start. --replay FILE plays one again, headless or in a window, on a
// copy of the stores it started from.
#include <SDL.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <optional>

#include "engine/app/runtime.hpp"
#include "engine/audio/audio_device.hpp"
#include "engine/core/trace.hpp"
#include "engine/input/input_log.hpp"
#include "engine/platform/headless_runner.hpp"
#include "engine/platform/replay_file.hpp"
#include "engine/platform/window_runner.hpp"
#include "engine/storage/data_dir_lock.hpp"
#include "engine/storage/store_file.hpp"
#include "engine/ui/font_library.hpp"
#include "src/app/app_bootstrap.hpp"
#include "engine/core/game_object.hpp"
#include "engine/scene/scene.hpp"
#include "engine/storage/app_paths.hpp"
#include "src/bot/bot_player.hpp"
#include "src/framework/net/web_request_component.hpp"
#include "src/framework/platform_interface.hpp"
#include "src/meta/intro_cards.hpp"
#include "src/app/run_replay.hpp"
#include "src/play/level_scene.hpp"
#include "src/play/stage_command.hpp"
#include "src/reliability/monkey_command.hpp"
#include "src/reliability/soak_command.hpp"

namespace {

constexpr int kRunFailed = 1, kBadUsage = 2, kSaveFailed = 3;

// Returns its code, so a caller can print and leave main in one statement or store the result in
// rc.
int Fail(int code, const std::string& message) {
    std::fprintf(stderr, "error: %s\n", message.c_str());
    return code;
}

struct CommandLine {
    bool headless = false, noRender = false, drawEveryFrame = false;
    int frames = 0;  // headless default 600, a window's 0 (until quit)
    AppOptions app;
    std::string script, trace, screenshot, renderer = "auto";
    std::string stage, dumpBoard;
    int64_t screenshotFrame = 0;
    int notch = 0;
    std::string size;  // WIDTHxHEIGHT
    std::string adAnswer = "success";
    bool adViews = false;
    int width = 540, height = 960;
    std::string record, replay;  // replay files
    bool bot = false;
    double botSkill = 1;
    int botOffers = 0;
    std::string botReport;
    double monkey = 0;  // game seconds of random input; 0: none
    int soak = 0;       // stages in a row; 0: none
    std::string soakReport;
    bool introCards = false;   // --intro-cards; after the options are read: whether the run shows them
    std::string audioCapture;  // raw float stereo mix of a headless run
};

double Dbfs(double linear) { return linear > 1e-10 ? 20.0 * std::log10(linear) : -200.0; }

// One line on stderr for --audio-capture. The quietest half second is taken
// from two seconds after the first one in which anything is heard to a
// second before the last one: the capture starts with the device, before the
// first scene has loaded (seconds on a slow or busy build) and its music
// faded in, and on a busy build it runs on while the game fades its sound
// out to quit.
void PrintCaptureLevels(const engine::AudioDevice::MixStats& s) {
    constexpr double kHeardDbfs = -90;    // above digital silence
    constexpr size_t kFadeInWindows = 4;  // half seconds
    constexpr size_t kFadeOutWindows = 2;
    const auto heard = [&](size_t i) { return Dbfs(s.windowRms[i]) >= kHeardDbfs; };
    size_t first = 0, end = s.windowRms.size();
    while (first < end && !heard(first)) ++first;
    while (end > first && !heard(end - 1)) --end;
    float quietest = 0, loudest = 0;
    bool any = false;
    for (size_t i = first + kFadeInWindows; i + kFadeOutWindows < end; ++i) {
        quietest = any ? std::min(quietest, s.windowRms[i]) : s.windowRms[i];
        loudest = std::max(loudest, s.windowRms[i]);
        any = true;
    }
    std::fprintf(stderr,
                 "audio capture: %.1f s, peak %.2f dBFS, rms %.2f dBFS, %lld samples at full scale, "
                 "half-second rms from %.2f to %.2f dBFS\n",
                 s.seconds, Dbfs(s.peak), Dbfs(s.rms), static_cast<long long>(s.fullScale), Dbfs(quietest),
                 Dbfs(loudest));
}

// Reads --size into c.width and c.height; false when it is not WIDTHxHEIGHT.
bool ReadSize(CommandLine& c) {
    // No --size keeps the default 540 by 960.
    if (c.size.empty()) return true;
    char x = 0, rest = 0;
    int w = 0, h = 0;
    // Exactly three conversions must succeed. "540x960" gives 3; "540x" stops at 2; "540x960p"
    // reaches 4 because the last %c catches the trailing letter, so it is refused too.
    if (std::sscanf(c.size.c_str(), "%d%c%d%c", &w, &x, &h, &rest) != 3 || (x != 'x' && x != 'X') || w < 90 || h < 90 ||
        w > 8192 || h > 8192)
        return false;
    // Stored only once everything has passed, so a refused size leaves the old width and height.
    c.width = w;
    c.height = h;
    return true;
}

// The first problem with the options, or empty.
std::string Check(const CLI::App& cli, const CommandLine& c) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (c.frames < 0)
        return "--frames must be 0 (run until quit) or a number of frames, not " + std::to_string(c.frames);
    if (cli.count("--screenshot-frame")) {
        if (c.screenshotFrame < 1)
            return "--screenshot-frame must be 1 or more, not " + std::to_string(c.screenshotFrame);
        if (c.screenshot.empty()) return "--screenshot-frame needs --screenshot FILE to say where the picture goes";
        if (c.frames > 0 && c.screenshotFrame > c.frames)
            return "--screenshot-frame " + std::to_string(c.screenshotFrame) +
                   " comes after the last frame (--frames " + std::to_string(c.frames) + ")";
    }
    if (!c.app.assetsOverride.empty() && !fs::is_directory(c.app.assetsOverride, ec))
        return "--assets " + c.app.assetsOverride.string() +
               (fs::exists(c.app.assetsOverride, ec) ? " is not a directory" : ": no such directory");
    if (!c.app.dataDir.empty() && fs::exists(c.app.dataDir, ec) && !fs::is_directory(c.app.dataDir, ec))
        return "--data-dir " + c.app.dataDir.string() + " is not a directory";
    if (c.notch < 0) return "--notch must be 0 or more pixels, not " + std::to_string(c.notch);
    if (CommandLine probe = c; !ReadSize(probe))
        return "--size wants WIDTHxHEIGHT in pixels, 90 to 8192 each (540x960 is 9:16, 540x1260 is 9:21), not '" +
               c.size + "'";
    if (c.adAnswer != "success" && c.adAnswer != "failed" && c.adAnswer != "not-ready")
        return "--ad-answer must be success, failed or not-ready, not '" + c.adAnswer + "'";
    if (c.renderer != "auto" && c.renderer != "gpu" && c.renderer != "software")
        return "--renderer must be auto, gpu or software, not '" + c.renderer + "'";
    if (c.headless && cli.count("--renderer"))
        return "--renderer is for the window; --headless always draws in software";
    if (c.noRender && !c.headless) return "--no-render is for --headless runs; a window always draws";
    if (c.noRender && !c.screenshot.empty()) return "--no-render draws nothing, so --screenshot has no picture to take";
    if (c.drawEveryFrame && !c.headless) return "--draw-every-frame is for --headless runs; a window always draws";
    if (c.drawEveryFrame && c.noRender) return "--draw-every-frame and --no-render contradict each other";
    if (!c.replay.empty()) {
        if (!c.record.empty()) return "--replay plays a recorded run; it cannot be recorded again with --record";
        // What starts the run is the replay's.
        for (const char* own : {"--script", "--seed", "--stage", "--scene", "--assets", "--data-dir", "--notch",
                                "--size", "--ad-answer", "--frames", "--intro-cards"})
            if (cli.count(own)) return std::string("--replay brings its own ") + (own + 2) + "; leave " + own + " out";
    }
    if (c.bot && c.stage.empty()) return "--bot plays a stage: give it one with --stage L-S";
    if (!c.bot && (cli.count("--bot-skill") || cli.count("--bot-offers") || cli.count("--bot-report")))
        return "--bot-skill, --bot-offers and --bot-report are for --bot";
    if (!(c.botSkill >= 0 && c.botSkill <= 1))
        return "--bot-skill must be from 0 (casual) to 1 (its best), not " + std::to_string(c.botSkill);
    if (c.botOffers < 0) return "--bot-offers must be 0 or more, not " + std::to_string(c.botOffers);
    if (cli.count("--soak")) {
        if (!c.headless) return "--soak is for --headless runs";
        if (c.soak < 1) return "--soak must be a number of stages, 1 or more, not " + std::to_string(c.soak);
        if (cli.count("--frames") || cli.count("--monkey") || !c.script.empty() || !c.replay.empty())
            return "--soak plays by itself until its last stage; leave --frames, --monkey, --script and --replay out";
    } else if (cli.count("--soak-report")) {
        return "--soak-report is for --soak";
    }
    if (cli.count("--audio-capture") && !c.headless) return "--audio-capture is for --headless runs";
    if (cli.count("--monkey")) {
        if (!c.headless) return "--monkey is for --headless runs";
        if (!(c.monkey > 0 && c.monkey <= 1e6))
            return "--monkey must be a number of seconds above 0, not " + std::to_string(c.monkey);
        if (cli.count("--frames")) return "--monkey sets the length of the run; leave --frames out";
        if (!c.script.empty()) return "--monkey gives the input; leave --script out";
        if (!c.replay.empty()) return "--monkey gives the input; leave --replay out";
    }
    return {};
}

// Joins the names with ", " for the unknown scene message, taking them from AppBootstrap so the
// text follows its list.
std::string SceneList() {
    std::string out;
    for (const std::string& s : AppBootstrap::SceneNames()) out += (out.empty() ? "" : ", ") + s;
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App cli{"hexpop - a bubble-shooter puzzle game"};
    CommandLine c;
    cli.add_flag("--headless", c.headless, "Run without a window or audio device at a fixed 1/60 s step");
    cli.add_option("--seed", c.app.seed, "Seed of the game's random source (default 1)");
    cli.add_option("--frames", c.frames, "Frames to run (headless default 600, a window's until quit; 0 = until quit)");
    cli.add_option("--assets", c.app.assetsOverride, "Directory searched for assets before the shipped ones");
    cli.add_option("--data-dir", c.app.dataDir,
                   "Where settings and progress are stored (default $XDG_DATA_HOME/hexpop)");
    cli.add_option("--scene", c.app.firstScene,
                   "Scene to start in (default 0.start; also: 1.main, 2.level, showcase, replay, editor)");
    cli.add_option("--script", c.script, "Scripted pointer and key input by frame number (JSON lines)");
    cli.add_option("--trace", c.trace, "Write a JSON-lines trace of bus events, scene loads and more");
    cli.add_option("--screenshot", c.screenshot, "Write a PNG of the last frame (or of --screenshot-frame)");
    cli.add_option("--screenshot-frame", c.screenshotFrame, "The frame to take the screenshot at (needs --screenshot)");
    cli.add_option("--notch", c.notch, "Simulate a notched phone: a safe-area inset of this many pixels at the top");
    cli.add_option("--size", c.size, "Screen size in pixels, WIDTHxHEIGHT (default 540x960; 540x1260 is 9:21)");
    cli.add_option("--ad-answer", c.adAnswer,
                   "What the simulated platform answers to rewarded and interstitial adverts: "
                   "success (default), failed or not-ready");
    cli.add_flag("--ad-views", c.adViews,
                 "Show the simulated platform's placeholder advert views (banners, interstitials, a plain video "
                 "view); headless runs always do");
    cli.add_flag("--no-render", c.noRender, "Headless: draw nothing (effects do not run; no screenshots)");
    cli.add_flag("--draw-every-frame", c.drawEveryFrame,
                 "Headless: rasterise every frame, not only the one a screenshot takes (to measure drawing)");
    cli.add_option("--stage", c.stage, "Start straight in the level scene on stage L-S (e.g. 1-1)");
    cli.add_option("--dump-board", c.dumpBoard, "Write the level's board as one JSON object at the end of the run");
    cli.add_flag("--bot", c.bot, "Let the bot play the --stage, then quit (frames: until the stage is decided)");
    cli.add_option("--bot-skill", c.botSkill, "The bot's skill, 0 (casual) to 1 (its best; default)");
    cli.add_option("--bot-offers", c.botOffers, "Out-of-balls offers the bot takes before it declines one (default 0)");
    cli.add_option("--bot-report", c.botReport, "Where the bot writes its report (JSON; default standard output)");
    cli.add_option("--monkey", c.monkey,
                   "Headless: random taps, drags, Esc and focus changes for this many game seconds, "
                   "with a watchdog that fails a stuck run");
    cli.add_option("--soak", c.soak,
                   "Headless: the bot plays this many stages in a row through the map, measuring "
                   "memory and frame time");
    cli.add_option("--soak-report", c.soakReport, "Where --soak writes one JSON line per stage");
    cli.add_flag("--intro-cards", c.introCards,
                 "Show the intro cards of new elements in a run started with --stage, --bot, --soak or --monkey "
                 "(other runs always do)");
    cli.add_option("--audio-capture", c.audioCapture,
                   "Headless: mix the run's sound into this file (raw 32-bit float stereo, 44.1 kHz) and "
                   "print its levels at the end");
    cli.add_option("--renderer", c.renderer,
                   "Window drawing: auto (the GPU when it is real hardware), gpu or software (default auto)");
    cli.add_option("--record", c.record,
                   "Write the run's replay (seed, starting stores, every input by frame) to FILE at its end");
    cli.add_option("--replay", c.replay, "Play a recorded run again (headless or in a window) on a copy of its stores");
    cli.set_version_flag("--version", std::string("hexpop ") + HEXPOP_VERSION, "Print the version and exit");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::Success& e) {
        return cli.exit(e);  // --help, --version
    } catch (const CLI::ParseError& e) {
        return Fail(kBadUsage, std::string(e.what()) + " (hexpop --help lists the options)");
    }
    // The bot, the soak and the monkey end their runs themselves.
    if (!cli.count("--frames")) c.frames = c.headless && !c.bot && !c.soak && !(c.monkey > 0) ? 600 : 0;
    if (std::string bad = Check(cli, c); !bad.empty()) return Fail(kBadUsage, bad);
    ReadSize(c);
    // A replay: its header starts the same run, on a copy of its stores.
    std::optional<engine::ReplayFile> replay;
    std::filesystem::path replayStores;
    if (!c.replay.empty()) {
        std::string why;
        replay = engine::ReplayFile::Load(c.replay, &why);
        ReplayStart start;
        nlohmann::json stores;
        if (!replay) return Fail(kRunFailed, why);
        if (!RunReplay::ReadHeader(replay->header, start, stores, &why)) return Fail(kRunFailed, c.replay + ": " + why);
        if (!RunReplay::CheckAnswers(replay->answers, &why)) return Fail(kRunFailed, c.replay + ": " + why);
        // Another version of the game may play the same input differently: said, not refused.
        const nlohmann::json game = replay->header.contains("game") ? replay->header.at("game") : nlohmann::json();
        if (!game.is_string() || game.get<std::string>() != HEXPOP_VERSION)
            std::fprintf(stderr, "warning: %s was recorded by hexpop %s, this is %s: it may play differently\n",
                         c.replay.c_str(), game.dump().c_str(), HEXPOP_VERSION);
        std::optional<std::filesystem::path> dir = RunReplay::WriteStores(stores, &why);
        if (!dir) return Fail(kRunFailed, why);
        replayStores = *dir;
        c.app.seed = start.seed;
        c.app.firstScene = start.scene;
        c.app.assetsOverride = start.assets;
        c.app.dataDir = replayStores;
        c.stage = start.stage;
        c.width = start.width;
        c.height = start.height;
        c.notch = start.notch;
        c.adAnswer = start.adAnswer;
        c.adViews = start.adViews;
        c.introCards = start.introCards;
        c.frames = static_cast<int>(replay->frames);
    } else {
        // The headless play interface's runs keep the traces they had before the cards: none unless asked for.
        c.introCards = c.introCards || (c.stage.empty() && !c.bot && c.soak == 0 && !(c.monkey > 0));
    }
    IntroCards::enabled = c.introCards;
    // One process per data directory, taken before any store is read. When no
    // lock can be taken at all (a directory that cannot be made), the run goes
    // on: its saves say what is wrong with the directory.
    const std::filesystem::path dataDir = c.app.dataDir.empty() ? engine::AppPaths::DefaultDataDir() : c.app.dataDir;
    engine::DataDirLock dataDirLock = engine::DataDirLock::Take(dataDir);
    if (dataDirLock.state() == engine::DataDirLock::State::InUse) {
        const std::string line = "hexpop: " + dataDirLock.error();
        std::fprintf(stderr, "%s\n", line.c_str());
        // Started from a desktop menu nobody reads stderr; without a display this fails and the line stays.
        if (!c.headless) {
            std::string sentence = dataDirLock.error();
            sentence[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(sentence[0])));
            SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "hexpop", (sentence + ".").c_str(), nullptr);
        }
        return kRunFailed;
    }
    if (dataDirLock.state() == engine::DataDirLock::State::Failed)
        std::fprintf(stderr, "warning: %s; another hexpop on the same directory would not be noticed\n",
                     dataDirLock.error().c_str());
    PlatformInterface::simulatedAnswer = c.adAnswer == "failed"      ? CallBackStatus::CALL_FALIED
                                         : c.adAnswer == "not-ready" ? CallBackStatus::CALL_LOADFALIED
                                                                     : CallBackStatus::CALL_SUCCESS;
    // Headless runs play as they always have: the bot, the soak and the
    // monkey close the placeholders themselves, and their traces stay comparable.
    if (c.headless && !replay) c.adViews = true;
    PlatformInterface::views =
        c.adViews ? PlatformInterface::Views::Placeholders : PlatformInterface::Views::PlayerChosen;
    std::optional<TrueLevel> stageToPlay;
    if (!c.stage.empty()) {
        std::string why;
        stageToPlay = StageCommand::Parse(c.stage, why);
        if (!stageToPlay) return Fail(kBadUsage, why);
    }
    if (std::string why; !c.app.assetsOverride.empty() && !StageCommand::CheckAssets(c.app.assetsOverride, why))
        return Fail(kBadUsage, why);
    // Without a face every label and button would be blank.
    if (!engine::ui::FontLibrary::HasAnyFace()) {
        const char* why =
            "no font can be opened: fontconfig finds no installed font with Latin letters, so no text could be "
            "drawn (Debian: install fonts-noto-core or fonts-dejavu-core)";
        // Started from a desktop menu nobody reads stderr; without a display this fails and the line stays.
        if (!c.headless)
            SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "hexpop", (std::string("N") + (why + 1) + ".").c_str(),
                                     nullptr);
        return Fail(kRunFailed, why);
    }

    // Recording (asked for, or a window's for F9) or playing starts before
    // anything runs, so the clocks the start-up reads are the log's too.
    ReplayStart start{c.app.seed, c.app.firstScene, c.stage,   c.app.assetsOverride, c.width, c.height,
                      c.notch,    c.adAnswer,       c.adViews, c.introCards};
    nlohmann::json header;
    if (replay) {
        replay->Play();
    } else if (!c.record.empty() || !c.headless) {
        header = RunReplay::Header(start, RunReplay::SnapshotStores(dataDir));
        engine::InputLog::StartRecording();
    }
    RunReplay::RouteClocks(engine::InputLog::mode() != engine::InputLog::Mode::Off);
    // However fast its frames go, a headless run hears the network at the same frames.
    WebRequestComponent::awaitAnswers = c.headless;

    // Our own SIGINT and SIGTERM handlers (engine::QuitSignals) quit cleanly in both runners.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (!c.trace.empty() && !engine::Trace::Open(c.trace))
        return Fail(kBadUsage, "cannot write the trace file " + c.trace);
    int rc = 0;
    {
        engine::Runtime rt;
        if (!AppBootstrap::Install(c.app)) {
            engine::Trace::Close();
            return Fail(kBadUsage, "unknown scene '" + c.app.firstScene + "'; the scenes are " + SceneList());
        }
        if (stageToPlay) {
            std::string why;
            if (!StageCommand::Check(*stageToPlay, why)) {
                engine::Trace::Close();
                return Fail(kBadUsage, why);
            }
            StageCommand::Launch(*stageToPlay);
        }
        // The frame after the last load of the level scene: where F9's replay starts showing.
        int64_t levelStart = 0;
        rt.AddSceneLoadedListener([&rt, &levelStart](engine::Scene& scene) {
            if (scene.name() == LevelScene::kName) levelStart = rt.frameCount() + 1;
        });
        if (c.bot) {  // before the runner, whose input hook must come after the bot's
            BotPlayer::Options b;
            b.skill = c.botSkill;
            b.offers = c.botOffers;
            b.report = c.botReport;
            b.seed = c.app.seed;
            BotPlayer::Install(b);
        }
        engine::SafeAreaInsets safe;
        safe.top = c.notch;
        if (c.headless) {
            engine::HeadlessOptions h;
            h.frames = c.frames;
            h.width = c.width;
            h.height = c.height;
            h.safeArea = safe;
            h.inputScript = c.script;
            h.render = !c.noRender;
            h.renderEveryFrame = c.drawEveryFrame;
            h.replay = replay.has_value();
            if (!c.screenshot.empty()) {
                h.screenshotPath = c.screenshot;
                if (c.screenshotFrame > 0) h.screenshotFrame = c.screenshotFrame;
                else h.screenshotAtEnd = true;
            }
            if (c.monkey > 0) MonkeyCommand::Install({.seconds = c.monkey, .seed = c.app.seed}, h);
            if (c.soak > 0) SoakCommand::Install({.stages = c.soak, .report = c.soakReport, .seed = c.app.seed}, h);
            engine::HeadlessRunner runner(rt, h);
            if (!c.audioCapture.empty() && !engine::AudioDevice::OpenCapture(c.audioCapture)) {
                engine::Trace::Close();
                return Fail(kRunFailed, "--audio-capture: cannot open SDL's disk audio driver on " + c.audioCapture);
            }
            if (runner.Run() != 0) {
                rc = Fail(runner.stopSignal() ? 128 + runner.stopSignal() : kRunFailed, runner.error());
            }
            if (engine::AudioDevice::capturing()) PrintCaptureLevels(engine::AudioDevice::Stats());
            if (c.monkey > 0) std::fprintf(stderr, "%s\n", MonkeyCommand::Summary().c_str());
            if (c.soak > 0) {
                std::fprintf(stderr, "%s\n", SoakCommand::Summary().c_str());
                if (rc == 0 && !SoakCommand::Complete())
                    rc = Fail(kRunFailed, "--soak: the run ended before its last stage");
            }
        } else {
            engine::WindowRunnerOptions w;
            w.safeArea = safe;
            w.window.width = c.width;
            w.window.height = c.height;
            w.window.aspect = static_cast<float>(c.width) / static_cast<float>(c.height);
            w.window.renderer = c.renderer == "gpu"        ? engine::WindowRenderer::Gpu
                                : c.renderer == "software" ? engine::WindowRenderer::Software
                                                           : engine::WindowRenderer::Auto;
            w.maxFrames = c.frames;
            if (!c.script.empty()) {  // read before the window opens, so a bad script opens none
                std::string why;
                w.input = engine::InputScript::Load(c.script, &why);
                if (!w.input) {
                    engine::Trace::Close();
                    return Fail(kRunFailed, why);
                }
            }
            if (!c.screenshot.empty()) {
                w.screenshotPath = c.screenshot;
                if (c.screenshotFrame > 0) w.screenshotFrame = c.screenshotFrame;
                else w.screenshotAtEnd = true;
            }
            if (replay) {
                w.replay = true;
                w.fastForwardTo = replay->startAt;
                w.window.resizable = false;  // the recorded screen, so the recorded input lands where it did
            }
            w.saveReplay = [&header, &levelStart](std::string* why) -> std::filesystem::path {
                if (!engine::InputLog::recording()) {
                    if (why) *why = "nothing is being recorded (a replay is playing)";
                    return {};
                }
                engine::ReplayFile r = engine::ReplayFile::FromLog(header);
                r.startAt = levelStart;
                const std::filesystem::path file = RunReplay::NewReplayPath(engine::AppPaths::DataDir());
                return r.Save(file, why) ? file : std::filesystem::path();
            };
            engine::WindowRunner runner(rt, w);
            // The window first: without a display there is nothing to play on.
            if (!runner.Open()) {
                rc = Fail(kRunFailed, runner.error());
            } else {
                engine::AudioDevice::Open();
                if (runner.Run() != 0) rc = Fail(kRunFailed, runner.error());
            }
        }
        if (!c.record.empty()) {
            std::string why;
            engine::ReplayFile r = engine::ReplayFile::FromLog(header);
            r.startAt = levelStart;
            if (!r.Save(c.record, &why)) {
                std::fprintf(stderr, "error: the replay %s could not be written: %s\n", c.record.c_str(), why.c_str());
                if (rc == 0) rc = kRunFailed;
            }
        }
        if (!c.dumpBoard.empty()) {
            std::string why;
            if (!StageCommand::DumpBoard(c.dumpBoard, why)) {
                std::fprintf(stderr, "error: %s\n", why.c_str());
                if (rc == 0) rc = kRunFailed;
            }
        }
        if (c.bot && BotPlayer::Instance) {
            BotPlayer::Instance->Conclude();
            if (!BotPlayer::Instance->reportError().empty() && rc == 0)
                rc = Fail(kRunFailed, BotPlayer::Instance->reportError());
            if (!BotPlayer::Instance->finished() && rc == 0)
                rc = Fail(kRunFailed, "--bot: the run ended before the stage was decided");
        }
        rt.Quit();
    }
    engine::AudioDevice::Close();
    engine::Trace::Close();
    engine::InputLog::Stop();
    RunReplay::RouteClocks(false);
    if (!replayStores.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(replayStores, ec);
    }
    // The failed save said why when it happened; the status says it too.
    if (rc == 0 && engine::StoreFile::AnySaveFailed()) rc = kSaveFailed;
    return rc;
}
