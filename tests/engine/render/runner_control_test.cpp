// How runs end: the back key, a quit line, a signal, options that cannot be
// met. Errors are returned for the caller to print once, never logged as well.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <csignal>
#include <filesystem>

#include "engine/app/runtime.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/input/back_key.hpp"
#include "engine/input/input.hpp"
#include "engine/platform/headless_runner.hpp"
#include "engine/platform/quit_signals.hpp"
#include "engine/platform/window_runner.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/screen.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/render/texture_cache.hpp"

using namespace engine;

namespace {
// Drives the headless and the window runner over a scene of one camera and one disc, and checks
// how each run ends by its return value, frame count, error text and quit flag. A Runtime is built
// before AddCamera, which creates its objects in it, and a scope closes the first Runtime before a
// second is made. Input, BackKey, QuitSignals and the Screen size outlive a Runtime, so tests
// reset or restore the ones they disturb. An ErrorLines at the top of a test listens to the log
// until the test returns.
std::filesystem::path OutDir() {
    std::filesystem::path d = std::filesystem::path(HEXPOP_BINARY_DIR) / "test_out" / "runner";
    std::filesystem::create_directories(d);
    return d;
}

// Counts error lines, which the runners must leave to their caller.
struct ErrorLines {
    int count = 0;
    int token;
    // The listener captures this, so the object must stay at one address until the destructor has
    // removed it.
    ErrorLines() {
        Log::SetEcho(false);
        // The comparison adds 1 for an Error line and 0 for other types.
        token =
            Log::AddListener([this](std::string_view, std::string_view, LogType t) { count += t == LogType::Error; });
    }
    ~ErrorLines() {
        Log::RemoveListener(token);
        Log::SetEcho(true);
    }
};

// Raises a signal at the start of frame `at`, as a shell's kill would between frames.
struct RaiseAt : Behaviour {
    int64_t at = 0;
    int sig = SIGTERM;
    void Update() override {
        // raise returns only after the handler has run, so the request is already pending while
        // the rest of this frame plays. The equality test keeps it to a single raise; without an
        // installed handler the default action would kill the test process.
        if (Time::frameCount() == at) std::raise(sig);
    }
};

void AddCamera() {
    auto* cam = GameObject::Create("cam");
    cam->tag = "MainCamera";
    // Set back along z so that the disc, left at the origin, lies in front of the camera. Nothing
    // moves either of them, which the presented-frame count of the window test depends on.
    cam->transform().SetPosition({0, 0, -10});
    cam->AddComponent<Camera>()->orthographicSize = 9.6f;
    GameObject::Create("disc")->AddComponent<SpriteRenderer>(Sprite::Create(TextureCache::SolidCircle(100)));
}
}  // namespace

TEST(BackKey, NewestHandlerFirstAndAnUnclaimedPressEndsTheRun) {
    ErrorLines errors;
    Input::Reset();
    BackKey::Reset();
    std::vector<std::string> calls;
    // Returning false passes the press on, so this handler is reached only when no newer one has
    // claimed it.
    int older = BackKey::Push([&] {
        calls.push_back("older");
        return false;
    });
    int newer = BackKey::Push([&] {
        calls.push_back("newer");
        return true;  // a panel closing itself
    });
    HeadlessOptions o;
    // Well beyond both presses, so a run ended by either of them shows in the frame count.
    o.frames = 40;
    o.input = InputScript::Parse("{\"frame\": 3, \"key\": \"Escape\"}\n{\"frame\": 9, \"key\": \"Escape\"}");
    {
        Runtime rt;
        AddCamera();
        HeadlessRunner runner(rt, o);
        EXPECT_EQ(runner.Run(), 0);
        EXPECT_EQ(runner.framesRun(), 40);  // both presses claimed
        EXPECT_EQ(calls, (std::vector<std::string>{"newer", "newer"}));
    }
    // With the claiming handler gone, the press at frame 3 reaches only the older one, which
    // declines it. The run then ends, so the press at frame 9 is never played and one call is
    // recorded.
    BackKey::Remove(newer);
    calls.clear();
    Runtime rt2;
    AddCamera();
    HeadlessRunner runner(rt2, o);
    EXPECT_EQ(runner.Run(), 0);
    EXPECT_EQ(runner.framesRun(), 3);  // unclaimed: the run ends after the frame of the press
    EXPECT_TRUE(rt2.quitRequested());
    EXPECT_EQ(calls, (std::vector<std::string>{"older"}));
    BackKey::Remove(older);
    EXPECT_EQ(BackKey::handlerCount(), 0u);
    EXPECT_EQ(errors.count, 0);
}

TEST(HeadlessRunner, RefusesWhatItCannotDoAndSaysWhyWithoutLogging) {
    ErrorLines errors;
    struct Case {
        int frames;
        int64_t screenshotFrame;
        const char* script;
        const char* why;
    };
    // The second case asks for frame 50 of a 10-frame run. The third has no frame limit, so only
    // the script's quit at frame 4 shows that frame 10 will not come. The fourth uses a key the
    // script does not know, and the error must carry its line.
    const Case cases[] = {
        {-5, 0, "", "must be 0 (until quit) or more"},
        {10, 50, "", "not among the frames run"},
        {0, 10, "{\"frame\": 4, \"quit\": true}", "ended at frame 4, before the screenshot frame 10"},
        {5, 0, "{\"frame\": 1, \"jump\": 1}", "line 1"},
    };
    for (const Case& c : cases) {
        Runtime rt;
        AddCamera();
        HeadlessOptions o;
        o.frames = c.frames;
        o.screenshotFrame = c.screenshotFrame;
        // Set in all cases, so a missing path cannot be the reason for a refusal.
        o.screenshotPath = OutDir() / "never.png";
        std::filesystem::path script = OutDir() / "case.jsonl";
        if (*c.script) {
            FILE* f = std::fopen(script.string().c_str(), "w");
            std::fputs(c.script, f);
            std::fclose(f);
            // Given as a file rather than parsed here, so the runner itself has to read it and
            // return the parse error.
            o.inputScript = script;
        }
        HeadlessRunner runner(rt, o);
        EXPECT_EQ(runner.Run(), 1) << c.why;
        EXPECT_NE(runner.error().find(c.why), std::string::npos) << runner.error();
    }
    EXPECT_EQ(errors.count, 0);
}

TEST(QuitSignals, SigtermStopsAHeadlessRunAndEndsAWindowRunCleanly) {
    ErrorLines errors;
    {
        Runtime rt;
        AddCamera();
        auto* r = GameObject::Create("raiser")->AddComponent<RaiseAt>();
        r->at = 5;
        HeadlessOptions o;
        o.frames = 0;  // until quit: only the signal ends it
        HeadlessRunner runner(rt, o);
        // A signal makes a headless run return 1 with the reason in error(), whereas the window
        // run below returns 0 for the same kind of stop.
        EXPECT_EQ(runner.Run(), 1);
        EXPECT_EQ(runner.stopSignal(), SIGTERM);
        // Raised during frame 5, and that frame is still finished and counted.
        EXPECT_EQ(runner.framesRun(), 5);
        EXPECT_NE(runner.error().find("SIGTERM"), std::string::npos);
        EXPECT_TRUE(rt.quitRequested());
    }
    // The signal already taken must be forgotten, or the window run would start with a stop
    // pending.
    QuitSignals::Reset();  // and its grace timer
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << SDL_GetError();
    Input::Reset();
    Runtime rt;
    AddCamera();
    auto* r = GameObject::Create("raiser")->AddComponent<RaiseAt>();
    r->at = 4;
    r->sig = SIGINT;
    WindowRunnerOptions o;
    o.window.resizable = false;
    WindowRunner runner(rt, o);
    // Opened separately from Run so that a machine without a usable window skips the test instead
    // of failing it.
    if (!runner.Open()) GTEST_SKIP() << runner.error();
    EXPECT_EQ(runner.Run(), 0);  // a quit like the close button
    EXPECT_EQ(runner.framesRun(), 4);
    EXPECT_TRUE(rt.quitRequested());
    QuitSignals::Reset();
    Screen::SetResolution(540, 960);
}

// The window does what the headless runner does with frames, scripts and
// screenshots, and an unchanged picture is not shown again.
TEST(WindowRunner, RunsAScriptAndSavesTheLastFrame) {
    ErrorLines errors;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << SDL_GetError();
    Input::Reset();
    {
        Runtime rt;
        AddCamera();
        WindowRunnerOptions o;
        o.window.resizable = false;
        // Only an upper bound: no back handler is pushed here, so the Escape at frame 6 ends the
        // run first.
        o.maxFrames = 30;
        o.screenshotAtEnd = true;
        o.screenshotPath = OutDir() / "window_end.png";
        o.input = InputScript::Parse("{\"frame\": 6, \"key\": \"Escape\"}");
        // Removes the picture of an earlier test run, so the load below can succeed only on a file
        // this run wrote.
        std::filesystem::remove(o.screenshotPath);
        WindowRunner runner(rt, o);
        ASSERT_EQ(runner.Run(), 0) << runner.error();
        EXPECT_EQ(runner.framesRun(), 6);
        EXPECT_EQ(runner.framesPresented(), 1);  // the disc stood still after the first frame
        SDL_Surface* png = IMG_Load(o.screenshotPath.string().c_str());
        ASSERT_NE(png, nullptr);
        EXPECT_EQ(png->w, Screen::width());
        SDL_FreeSurface(png);
    }
    Runtime rt2;
    WindowRunnerOptions late;
    late.maxFrames = 5;
    // Frame 9 of a 5-frame run is refused with the same words the headless runner uses.
    late.screenshotFrame = 9;
    late.screenshotPath = OutDir() / "never.png";
    WindowRunner bad(rt2, late);
    EXPECT_EQ(bad.Run(), 1);
    EXPECT_NE(bad.error().find("not among the frames run"), std::string::npos) << bad.error();
    EXPECT_EQ(errors.count, 0);
    // The Screen size is shared by the whole process, so it is put back for the tests that follow.
    Screen::SetResolution(540, 960);
}
