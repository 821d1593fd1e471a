/*
 * Runs the engine's input, frame loop and drawing without a player, then checks what came out:
 * recorded calls, pixels read back and saved PNG files. Script text becomes events, which are fed
 * to Input frame by frame, and the game objects see them once the frame begins. The same scene of
 * one camera and one circle serves the headless, window and draw-list tests. Input, Screen, Log
 * and the list of render contributors are shared through static calls, so tests that change them
 * put them back before they end. A Runtime is created before the objects, runners and render
 * systems that work with it.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/app/runtime.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/input/input.hpp"
#include "engine/platform/headless_runner.hpp"
#include "engine/platform/input_script.hpp"
#include "engine/platform/window_runner.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/render/render_system.hpp"
#include "engine/render/software_backend.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/render/texture_cache.hpp"

using namespace engine;

namespace {
std::filesystem::path OutDir() {
    std::filesystem::path d = std::filesystem::path(HEXPOP_BINARY_DIR) / "test_out" / "render";
    // An existing directory is no error here, so each test can call this without caring which one
    // ran first.
    std::filesystem::create_directories(d);
    return d;
}

// Records what the game sees of the pointer, frame by frame.
struct PointerProbe : Behaviour {
    // One entry per button change, such as "down@3:270,100": the kind, the frame count, then x and
    // y.
    std::vector<std::string> seen;
    // The press is tested before the release, so if both fall in one frame they are recorded in
    // that order.
    void Update() override {
        if (Input::GetMouseButtonDown(0)) seen.push_back(Describe("down"));
        if (Input::GetMouseButtonUp(0)) seen.push_back(Describe("up"));
    }
    std::string Describe(const char* what) const {
        // Coordinates are cut to whole numbers, so scripts checked through this probe should use
        // integers.
        Vec2 p = Input::mousePosition();
        return std::string(what) + "@" + std::to_string(Time::frameCount()) + ":" + std::to_string(int(p.x)) + "," +
               std::to_string(int(p.y));
    }
};

// Needs a live Runtime. The object called "square" shows a solid circle at the default position,
// and it is the only thing drawn: the contributor test counts on exactly one world command.
void AddCameraAndSquare() {
    auto* cam = GameObject::Create("cam");
    cam->tag = "MainCamera";
    cam->transform().SetPosition({0, 0, -10});
    cam->AddComponent<Camera>()->orthographicSize = 9.6f;
    auto* sq = GameObject::Create("square");
    sq->AddComponent<SpriteRenderer>(Sprite::Create(TextureCache::SolidCircle(100)));
}
}  // namespace

TEST(InputScript, ParsesEveryKindAndRejectsBadLinesWithTheirNumber) {
    std::string error;
    // The input mixes a comment, a blank line, a CRLF ending, a last line without a newline, and a
    // frame 2 line placed after the frame 3 line.
    auto s = InputScript::Parse(
        "# aim and shoot\n"
        "{\"frame\": 3, \"down\": [10, 20]}\n"
        "\n"
        "{\"frame\": 2, \"key\": \"Escape\"}\n"
        "{\"frame\": 4, \"move\": [30.5, 40]}\r\n"
        "{\"frame\": 6, \"tap\": [1, 2]}\n"
        "{\"frame\": 9, \"quit\": true}",
        &error);
    ASSERT_TRUE(s) << error;
    std::vector<InputScript::Kind> kinds;
    for (auto& e : s->events()) kinds.push_back(e.kind);
    using K = InputScript::Kind;
    // Five lines give seven events in frame order, because key and tap each become a press and a
    // release. The Escape press of frame 2 comes first, and its release falls between the press of
    // frame 3 and the move of frame 4.
    EXPECT_EQ(kinds, (std::vector<K>{K::KeyDown, K::Down, K::KeyUp, K::Move, K::Down, K::Up, K::Quit}));
    EXPECT_EQ(s->events()[0].key, SDLK_ESCAPE);
    EXPECT_EQ(s->events()[3].position, (Vec2{30.5f, 40}));

    // Each row pairs a script with a piece of the error it must give. Lines count from 1 and blank
    // ones count too. The large numbers would turn into plausible values if narrowed: 4294967328
    // is 2^32 + 32, which an int32 would hold as 32, the space key, and 18446744073709551615 would
    // become -1 as a signed 64-bit frame.
    const std::pair<const char*, const char*> bad[] = {
        {"{\"frame\": 1, \"down\": [1]}", "line 1"},
        {"\n{\"frame\": 0, \"up\": [1, 2]}", "line 2"},
        {"{\"frame\": 1, \"key\": \"NoSuchKey\"}", "unknown key"},
        {"{\"frame\": 1, \"jump\": true}", "expected one of"},
        {"{\"frame\": 1, \"down\": [1, 2]", "not a JSON object"},
        {"{\"frame\": 1, \"down\": [[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[["
         "[[[[[[[[[[[[[[[[[[[[[[[[[1]]]]]]]]]]]]]]]]]]]]]]]]]"
         "]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]}",
         "not a JSON object"},  // 66 levels deep
        // Numbers a float, an int32 or the frame count cannot hold: errors on their line, not wrapped values.
        {"\n\n{\"frame\": 1, \"down\": [1e300, 2]}", "line 3: \"down\" must be [x, y]"},
        {"{\"frame\": 2, \"tap\": [-3.5e38, 0]}", "line 1"},
        {"{\"frame\": 1, \"key\": 4294967328}", "unknown key 4294967328"},
        {"{\"frame\": 1, \"key\": -1}", "unknown key -1"},
        {"{\"frame\": 9223372036854775807, \"tap\": [1, 2]}", "\"frame\" must be an integer from 1"},
        {"{\"frame\": 18446744073709551615, \"up\": [1, 2]}", "\"frame\" must be an integer from 1"},
    };
    for (auto [text, why] : bad) {
        // Cleared for each row, so a message left by the row before cannot satisfy the search.
        error.clear();
        EXPECT_FALSE(InputScript::Parse(text, &error)) << text;
        EXPECT_NE(error.find(why), std::string::npos) << error;
    }
    EXPECT_FALSE(InputScript::Load("/nonexistent/script.jsonl", &error));
    EXPECT_NE(error.find("/nonexistent/script.jsonl"), std::string::npos);
}

TEST(InputScript, ControllerLinesFeedButtonsAndAxesOnTheirFrames) {
    std::string error;
    auto s = InputScript::Parse(
        "{\"frame\": 2, \"button\": \"a\"}\n"
        "{\"frame\": 3, \"axis\": [\"leftx\", -0.5]}\n"
        "{\"frame\": 3, \"buttondown\": \"dpup\"}\n"
        "{\"frame\": 5, \"buttonup\": \"dpup\"}",
        &error);
    ASSERT_TRUE(s) << error;
    Input::Reset();
    Runtime rt;
    // Feed hands over the lines of one frame and BeginFrame then makes them visible, so each step
    // needs both calls in this order. Frame 1 has no lines, hence no button yet.
    s->Feed(1);
    Input::BeginFrame();
    EXPECT_FALSE(Input::GetButton(SDL_CONTROLLER_BUTTON_A));
    s->Feed(2);
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetButtonDown(SDL_CONTROLLER_BUTTON_A));
    s->Feed(3);
    Input::BeginFrame();
    EXPECT_FALSE(Input::GetButton(SDL_CONTROLLER_BUTTON_A)) << "a button line lasts one frame";
    // -0.5 has an exact float form, so plain equality works.
    EXPECT_EQ(Input::GetAxis(SDL_CONTROLLER_AXIS_LEFTX), -0.5f);
    EXPECT_TRUE(Input::GetButton(SDL_CONTROLLER_BUTTON_DPAD_UP));
    // Frame 4 is passed over because the script has nothing on it.
    s->Feed(5);
    Input::BeginFrame();
    EXPECT_FALSE(Input::GetButton(SDL_CONTROLLER_BUTTON_DPAD_UP));
    EXPECT_EQ(Input::GetAxis(SDL_CONTROLLER_AXIS_LEFTX), -0.5f) << "an axis stays where it was put";

    // In turn: an unknown button, a value outside the axis range, an unknown axis, and a number
    // where a pair is needed.
    for (const char* bad : {"{\"frame\": 1, \"button\": \"turbo\"}", "{\"frame\": 1, \"axis\": [\"leftx\", 2]}",
                            "{\"frame\": 1, \"axis\": [\"wheel\", 0.5]}", "{\"frame\": 1, \"axis\": 0.5}"}) {
        error.clear();
        EXPECT_FALSE(InputScript::Parse(bad, &error)) << bad;
        EXPECT_NE(error.find("line 1"), std::string::npos) << error;
    }
    // The axis is still at -0.5 here and would otherwise carry over into later tests in the same
    // process.
    Input::Reset();
}

TEST(HeadlessRunner, FeedsScriptedInputOnItsFrameAndWritesScreenshots) {
    Log::SetEcho(false);
    Input::Reset();
    Runtime rt;
    AddCameraAndSquare();
    auto* probe = GameObject::Create("probe")->AddComponent<PointerProbe>();
    HeadlessOptions o;
    o.frames = 30;
    o.screenshotFrame = 5;
    o.screenshotPath = OutDir() / "headless_frame5.png";
    o.input = InputScript::Parse(
        "{\"frame\": 3, \"down\": [270, 100]}\n{\"frame\": 7, \"up\": [280, 90]}\n"
        "{\"frame\": 12, \"quit\": true}");
    // An image from an earlier run would make the load below succeed even if this run wrote
    // nothing.
    std::filesystem::remove(o.screenshotPath);
    HeadlessRunner runner(rt, o);
    EXPECT_EQ(runner.Run(), 0) << runner.error();
    EXPECT_EQ(runner.framesRun(), 12);  // the quit line ends the run after its frame
    EXPECT_EQ(probe->seen, (std::vector<std::string>{"down@3:270,100", "up@7:280,90"}));
    // The step is a fixed 1/60 second, whatever time the frames really take.
    EXPECT_EQ(rt.unscaledDeltaTime(), 1.0f / 60);

    SDL_Surface* png = IMG_Load(o.screenshotPath.string().c_str());
    ASSERT_NE(png, nullptr) << o.screenshotPath;
    EXPECT_EQ(png->w, 540);
    EXPECT_EQ(png->h, 960);
    SDL_FreeSurface(png);
    // The frame-5 image shows the circle at the centre.
    EXPECT_GT(runner.backend().ReadPixel(270, 480).r, 0.9f);
    Log::SetEcho(true);
}

TEST(HeadlessRunner, ScreenshotAtTheEndAtAChosenSizeAndBadScriptFails) {
    Log::SetEcho(false);
    Runtime rt;
    AddCameraAndSquare();
    HeadlessOptions o;
    o.frames = 3;
    o.width = 270;
    o.height = 480;
    o.screenshotAtEnd = true;
    o.screenshotPath = OutDir() / "headless_end_small.png";
    {
        // The block destroys this runner before a second one is built on the same Runtime.
        HeadlessRunner runner(rt, o);
        EXPECT_EQ(runner.Run(), 0);
        EXPECT_EQ(runner.framesRun(), 3);
        EXPECT_GT(runner.backend().ReadPixel(135, 240).r, 0.9f);       // same framing at half the size
        EXPECT_LT(runner.backend().ReadPixel(135 + 30, 240).r, 0.5f);  // background
    }
    SDL_Surface* png = IMG_Load(o.screenshotPath.string().c_str());
    ASSERT_NE(png, nullptr);
    EXPECT_EQ(png->w, 270);
    SDL_FreeSurface(png);

    std::filesystem::path script = OutDir() / "bad_script.jsonl";
    FILE* f = std::fopen(script.string().c_str(), "w");
    // The first line is valid and the second is broken, so the reported number must come from
    // counting lines.
    std::fputs("{\"frame\": 1, \"down\": [1, 2]}\n{oops\n", f);
    std::fclose(f);
    o.inputScript = script;
    o.screenshotAtEnd = false;
    // A bad script does not stop construction; it shows when Run returns 1 with no frame run.
    HeadlessRunner bad(rt, o);
    EXPECT_EQ(bad.Run(), 1);
    EXPECT_NE(bad.error().find("line 2"), std::string::npos) << bad.error();
    EXPECT_EQ(bad.framesRun(), 0);
    // Screen outlives the runners, so the usual size is put back after the 270 x 480 run.
    Screen::SetResolution(540, 960);
    Log::SetEcho(true);
}

TEST(HeadlessRunner, WithRenderingOffNothingIsDrawnOrSimulatedAndScreenshotsAreRefused) {
    Runtime rt;
    AddCameraAndSquare();
    auto* fx = GameObject::Create("fx")->AddComponent<ParticleSystem>();
    // At 60 particles a second, ten frames of 1/60 second would emit about ten, so a count of zero
    // shows that the system was not simulated.
    fx->emission.rateOverTime = 60;
    HeadlessOptions o;
    o.frames = 10;
    o.render = false;
    {
        HeadlessRunner runner(rt, o);
        EXPECT_EQ(runner.renderSystem(), nullptr);
        EXPECT_EQ(runner.Run(), 0);
        EXPECT_EQ(runner.framesRun(), 10);
        EXPECT_EQ(fx->particleCount(), 0);
    }
    // A screenshot without rendering is refused before the first frame: Run returns 1, no frame is
    // counted and no file appears.
    o.screenshotAtEnd = true;
    o.screenshotPath = OutDir() / "headless_no_render.png";
    std::filesystem::remove(o.screenshotPath);
    HeadlessRunner shooting(rt, o);
    EXPECT_EQ(shooting.Run(), 1);
    EXPECT_NE(shooting.error().find("rendering"), std::string::npos) << shooting.error();
    EXPECT_EQ(shooting.framesRun(), 0);
    EXPECT_FALSE(std::filesystem::exists(o.screenshotPath));
}

TEST(RenderSystem, ContributorsAppendAfterTheWorldInPriorityOrder) {
    Runtime rt;
    RenderSystem rs;
    AddCameraAndSquare();
    std::vector<int> calls;
    // This one is added first but with priority 10, and the next has priority 0. The expected
    // order 1, 2 therefore comes from priority, not from the order of adding.
    int a = RenderSystem::AddContributor(
        [&](DrawList& l, const RenderViewport& vp) {
            calls.push_back(2);
            EXPECT_EQ(vp.width, Screen::width());
            Vec2 c[4] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
            Vec2 uv[4] = {};
            l.AddQuad(c, uv, Color::White(), 0, RenderSystem::kUiLayer, 0);
        },
        10);
    int b = RenderSystem::AddContributor([&](DrawList&, const RenderViewport&) { calls.push_back(1); }, 0);
    rt.Frame(1.0 / 60);
    EXPECT_EQ(calls, (std::vector<int>{1, 2}));
    // Two commands are expected: the circle and the quad. The second contributor draws nothing.
    auto sorted = rs.drawList().Sorted();
    ASSERT_EQ(sorted.size(), 2u);
    EXPECT_LT(sorted[0]->layer, RenderSystem::kUiLayer);  // the world's circle
    EXPECT_EQ(sorted[1]->layer, RenderSystem::kUiLayer);
    // The contributor list is static and the lambdas refer to locals of this test, so both must be
    // removed before it returns.
    RenderSystem::RemoveContributor(a);
    RenderSystem::RemoveContributor(b);
    rt.Frame(1.0 / 60);
    EXPECT_EQ(calls.size(), 2u);
}

// A contributor may remove itself and add another while it runs: it runs to
// its end, and the new one joins from the next frame.
TEST(RenderSystem, ContributorsChangingTheListWhileCalled) {
    Runtime rt;
    RenderSystem rs;
    std::vector<std::string> calls;
    // Static, so the lambda can use the ids without capturing them; a copy of self would be taken
    // before AddContributor has returned its value.
    static int self = 0, added = 0;
    // The closure owns the long string on the heap. If removal destroyed the running closure at
    // once, the later use of name would read freed memory.
    self = RenderSystem::AddContributor([&calls, name = std::string("first, a name too long to stay inline")](
                                            DrawList&, const RenderViewport&) {
        RenderSystem::RemoveContributor(self);
        added = RenderSystem::AddContributor([&calls](DrawList&, const RenderViewport&) { calls.push_back("added"); });
        calls.push_back(name);
    });
    rt.Frame(1.0 / 60);
    EXPECT_EQ(calls, (std::vector<std::string>{"first, a name too long to stay inline"}));
    // Only the added contributor runs now, so the total is two: one call from each.
    rt.Frame(1.0 / 60);
    EXPECT_EQ(calls.back(), "added");
    EXPECT_EQ(calls.size(), 2u);
    // The lambda holds a reference to calls and must leave the static list before calls is
    // destroyed.
    RenderSystem::RemoveContributor(added);
}

// F9 saves the replay so far through the program's saveReplay, F12 too beside
// its screenshot; while a replay plays, F12 takes only the screenshot and F9
// is the recorded run's, not the viewer's.
TEST(WindowRunner, F9AndF12SaveTheReplay) {
    Log::SetEcho(false);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "no video driver: " << SDL_GetError();
    Input::Reset();
    // Each round has its own Runtime and runner, so nothing of the recording round reaches the
    // playing one.
    for (bool playing : {false, true}) {
        Runtime rt;
        int saves = 0;
        WindowRunnerOptions o;
        o.window.resizable = false;
        o.maxFrames = 1;
        o.screenshotDir = OutDir();
        o.replay = playing;
        // Stands in for the program's saving: it counts calls and returns a path without writing a
        // file.
        o.saveReplay = [&saves](std::string*) {
            ++saves;
            return std::filesystem::path("saved.replay");
        };
        WindowRunner runner(rt, o);
        if (!runner.Open()) GTEST_SKIP() << runner.error();
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = SDLK_F9;
        runner.HandleEvent(e);
        e.key.keysym.sym = SDLK_F12;
        runner.HandleEvent(e);
        // While recording, F9 and F12 save once each, which makes 2; while playing, neither saves.
        EXPECT_EQ(saves, playing ? 0 : 2) << (playing ? "playing" : "recording");
        EXPECT_FALSE(Input::GetKey(SDLK_F9)) << "F9 is the runner's, not the game's";
    }
    Screen::SetResolution(540, 960);
    Log::SetEcho(true);
}

TEST(WindowRunner, MapsMouseIntoTheLetterboxAndFocusIntoPause) {
    Log::SetEcho(false);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "no video driver: " << SDL_GetError();
    Input::Reset();
    Runtime rt;
    AddCameraAndSquare();
    std::vector<bool> pauses;
    rt.AddPauseHandler([&](bool p) { pauses.push_back(p); });
    WindowRunnerOptions o;
    o.window.width = 800;  // wider than 9:16: bars left and right
    o.window.height = 900;
    o.window.resizable = false;
    o.maxFrames = 2;
    o.screenshotDir = OutDir();
    WindowRunner runner(rt, o);
    if (!runner.Open()) GTEST_SKIP() << runner.error();
    WindowBackend* w = runner.backend();
    Rect area = w->area();
    // A height of 900 gives a width of 900 * 9 / 16 = 506.25, and the tolerance leaves room for
    // rounding to whole pixels.
    EXPECT_NEAR(area.width / area.height, 9.0f / 16.0f, 0.01f);
    EXPECT_EQ(Screen::height(), static_cast<int>(area.height));

    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.which = 0;
    e.button.x = static_cast<int>(area.x + 10);
    // Window y grows downwards and the game's y upwards. With an area 900 high starting at 0, the
    // click is at y = 880 and must arrive as 20; x loses the left bar and arrives as 10.
    e.button.y = static_cast<int>(area.y + area.height - 20);  // 20 px above the bottom of the game's area
    runner.HandleEvent(e);
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_NEAR(Input::mousePosition().x, 10, 1.5f);
    EXPECT_NEAR(Input::mousePosition().y, 20, 1.5f);

    // SDL_Event is a union, so the button's data is cleared before the window fields are set over
    // it.
    e = {};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    runner.HandleEvent(e);
    runner.HandleEvent(e);  // a repeated loss pauses once
    e.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
    runner.HandleEvent(e);
    EXPECT_EQ(pauses, (std::vector<bool>{true, false}));

    // The path is returned at once, but the image is loaded only after Run has drawn its frames.
    std::filesystem::path shot = runner.RequestScreenshot();  // what F12 does
    EXPECT_EQ(runner.Run(), 0);
    EXPECT_EQ(runner.framesRun(), 2);
    SDL_Surface* png = IMG_Load(shot.string().c_str());
    ASSERT_NE(png, nullptr) << shot;
    EXPECT_EQ(png->h, static_cast<int>(area.height));  // the game's area, without the bars
    SDL_FreeSurface(png);
    e = {};
    e.type = SDL_QUIT;
    // Sent after Run, so the request cannot cut the two frames short.
    runner.HandleEvent(e);
    EXPECT_TRUE(rt.quitRequested());
    Screen::SetResolution(540, 960);
    Log::SetEcho(true);
}
