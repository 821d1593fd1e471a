// The monkey's random input and the watchdog over unattended runs, through
// the headless runner: what reaches the game, what the watchdog stops.
#include <gtest/gtest.h>

#include <SDL.h>

#include <thread>
#include <vector>

#include "engine/app/runtime.hpp"
#include "engine/core/game_object.hpp"
#include "engine/input/input.hpp"
#include "engine/platform/headless_runner.hpp"
#include "engine/platform/monkey.hpp"
#include "engine/platform/watchdog.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_factory.hpp"

using namespace engine;

namespace {
// What the game saw of the input, frame by frame.
struct InputLog : Behaviour {
    std::vector<std::string> seen;
    int focusChanges = 0;
    bool pointerWhileUnfocused = false;
    bool focused = true;
    void Update() override {
        for (const PointerEvent& e : Input::FrameEvents()) {
            // An entry is the frame number and the event phase, such as 12:0, so two logs are
            // equal only when the same phases arrive on the same frames in the same order.
            // Positions are not recorded.
            seen.push_back(std::to_string(Time::frameCount()) + ":" + std::to_string(static_cast<int>(e.phase)));
            if (!focused) pointerWhileUnfocused = true;
        }
        if (Input::GetKeyDown(SDLK_ESCAPE)) seen.push_back(std::to_string(Time::frameCount()) + ":esc");
    }
    void OnApplicationFocus(bool f) override {
        focused = f;
        ++focusChanges;
    }
};

struct MonkeyRun {
    std::vector<std::string> seen;
    int clicks = 0, focusChanges = 0;
    bool pointerWhileUnfocused = false;
    Monkey::Counts counts;
};

// A screen with one small button in a corner, the monkey at it for `frames`.
MonkeyRun RunMonkey(uint64_t seed, int frames) {
    // Declared before the Runtime so that it outlives the button, whose listener writes to it by
    // reference.
    MonkeyRun out;
    Runtime rt;
    auto* log = GameObject::Create("log")->AddComponent<InputLog>();
    GameObject* canvas = ui::CreateCanvas();
    GameObject* go = ui::CreateUiObject("btn_corner", &canvas->transform(), {40, 40}, {-230, -430});
    go->AddComponent<ui::Image>();
    go->AddComponent<ui::Button>()->onClick.AddListener([&out] { ++out.clicks; });
    Monkey monkey(MonkeyOptions{.seed = seed, .tapsPerSecond = 6, .focusLossesPerSecond = 0.5});
    HeadlessOptions h;
    h.frames = frames;
    h.render = false;
    h.betweenFrames = [&](std::string&) {
        monkey.BetweenFrames(rt);
        return true;
    };
    HeadlessRunner runner(rt, h);
    // A non-fatal check, because gtest's fatal ones can only be used in functions that return
    // void.
    EXPECT_EQ(runner.Run(), 0) << runner.error();
    // Stop can give back a focus that is still lost, which adds to the log's count, so the results
    // are copied after it, while the Runtime still holds the log.
    monkey.Stop(rt);
    out.seen = log->seen;
    out.focusChanges = log->focusChanges;
    out.pointerWhileUnfocused = log->pointerWhileUnfocused;
    out.counts = monkey.counts();
    return out;
}
}  // namespace

TEST(Monkey, SameSeedSameInputAimedTapsClickAndNothingArrivesUnfocused) {
    const MonkeyRun a = RunMonkey(7, 1800), b = RunMonkey(7, 1800), c = RunMonkey(8, 1800);
    EXPECT_EQ(a.seen, b.seen);
    EXPECT_EQ(a.clicks, b.clicks);
    EXPECT_NE(a.seen, c.seen);
    EXPECT_GT(a.counts.taps, 20);
    EXPECT_GT(a.counts.drags, 0);
    EXPECT_GT(a.counts.backKeys, 0);
    // Without at least one loss, the two focus checks at the end would pass with nothing tested.
    EXPECT_GT(a.counts.focusLosses, 0);
    // A 40-pixel button takes a random tap once in hundreds; aimed taps find it.
    EXPECT_GT(a.clicks, a.counts.aimedTaps / 2);
    EXPECT_EQ(a.focusChanges, 2 * a.counts.focusLosses);  // every loss regained (Stop gives it back last)
    EXPECT_FALSE(a.pointerWhileUnfocused);
}

TEST(Watchdog, AStuckCheckEndsTheRunWithItsReason) {
    Runtime rt;
    Watchdog dog(0);
    int frame = 0;
    // An empty string means all is well; other text becomes the failure, prefixed with the check's
    // name. Calls 1 to 30 see frame at 0 to 29 and pass; call 31 sees 30 and stops the run, well
    // short of the 100 frames asked for.
    dog.AddCheck("counter", [&frame] { return frame >= 30 ? "stuck at " + std::to_string(frame) : std::string(); });
    HeadlessOptions h;
    h.frames = 100;
    h.render = false;
    h.betweenFrames = [&](std::string& why) {
        if (!dog.AfterFrame()) {
            why = dog.failure();
            return false;
        }
        ++frame;
        return true;
    };
    HeadlessRunner runner(rt, h);
    EXPECT_EQ(runner.Run(), 1);
    EXPECT_EQ(runner.error(), "counter: stuck at 30");
    EXPECT_EQ(runner.framesRun(), 30);
}

TEST(WatchdogDeathTest, AFrameThatNeverEndsEndsTheProcessWithAReport) {
    // This style starts the test binary afresh for the child process, where a plain fork would
    // carry over only the calling thread.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The sleep far outlasts the 1 s limit, so the test passes only if the child is ended with the
    // watchdog's own exit status and a report on stderr that matches the pattern.
    EXPECT_EXIT(
        {
            Watchdog dog(1);
            dog.SetDescription([] { return std::string("in the endless frame"); });
            dog.AfterFrame();
            std::this_thread::sleep_for(std::chrono::seconds(30));  // a frame stuck in a loop
        },
        ::testing::ExitedWithCode(Watchdog::kHangExitStatus), "no frame ended for 1 s .*in the endless frame");
}
