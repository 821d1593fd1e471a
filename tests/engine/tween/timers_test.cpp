// Timers fire on exact frames at dt = 1/60 and end quietly with their owners.
#include "engine/tween/timers.hpp"

#include <vector>

#include "tests/engine/tween/tween_fixture.hpp"

using namespace engine;
using tween_test::TweenTest;

using TimersTest = TweenTest;

TEST_F(TimersTest, RepeatFiresOnExactFramesWithoutDrift) {
    std::vector<int64_t> frames;
    // The callback logs the frame number, so the list shows a late or doubled firing that a plain
    // count would hide.
    TimerHandle h = Timers::Every(1.0f, [&] { frames.push_back(rt.frameCount()); });
    Frames(600);
    EXPECT_EQ(frames, (std::vector<int64_t>{60, 120, 180, 240, 300, 360, 420, 480, 540, 600}));
    EXPECT_TRUE(h.IsActive());
    // An endless timer stays active until it is cancelled. The 60 frames that follow would have
    // held one more firing.
    h.Cancel();
    Frames(60);
    EXPECT_EQ(frames.size(), 10u);
    EXPECT_FALSE(h.IsActive());

    // 0.1 s is no whole number of frames: the leftover keeps the phase.
    std::vector<int64_t> tenths;
    // The last argument limits the firings to five. Six frames lie between them, so the timer ends
    // at base + 30 although 60 frames are run.
    Timers::Every(
        0.1f, [&] { tenths.push_back(rt.frameCount()); }, 5);
    // Read after the timer was made but before any frame has run, so it is the frame the timer
    // counts from.
    int64_t base = rt.frameCount();
    Frames(60);
    EXPECT_EQ(tenths, (std::vector<int64_t>{base + 6, base + 12, base + 18, base + 24, base + 30}));
}

TEST_F(TimersTest, OneShotCountsFirstDelayAtOnceAndOnUpdate) {
    std::vector<int64_t> once, counted, eager;
    std::vector<float> elapsed;
    Timers::After(0.5f, [&] { once.push_back(rt.frameCount()); });
    // The first delay replaces the interval once: firings come at 0.5 s, then 0.25 s apart, on
    // frames 30, 45 and 60.
    TimerSettings st;
    st.interval = 0.25f;
    st.firstDelay = 0.5f;
    st.count = 3;
    Timers::Start(
        st, [&] { counted.push_back(rt.frameCount()); }, [&](float e) { elapsed.push_back(e); });
    TimerSettings now;
    now.interval = 0.5f;
    now.count = 2;
    now.fireAtOnce = true;
    Timers::Start(now, [&] { eager.push_back(rt.frameCount()); });
    // With fireAtOnce the first firing happens inside Start, before a frame has run. It uses up
    // one of the two counts, which leaves just one more on frame 30.
    EXPECT_EQ(eager, std::vector<int64_t>{0});
    Frames(120);
    EXPECT_EQ(once, std::vector<int64_t>{30});
    EXPECT_EQ(counted, (std::vector<int64_t>{30, 45, 60}));
    EXPECT_EQ(eager, (std::vector<int64_t>{0, 30}));
    // An assertion that stops the test, because the next line indexes the list. The update
    // callback also runs on the frame of the last firing, hence 60 and not 59.
    ASSERT_EQ(elapsed.size(), 60u);  // every frame until the last firing
    EXPECT_NEAR(elapsed[0], 1.0f / 60, 1e-6f);
    EXPECT_EQ(Timers::ActiveCount(), 0);
}

TEST_F(TimersTest, RealTimeScaledTimeAndPause) {
    int real = 0, game = 0;
    Timers::After(
        0.5f, [&] { ++real; }, true);
    TimerHandle g = Timers::After(0.5f, [&] { ++game; });
    // With game time stopped, 30 frames still bring 0.5 s of real time, which is enough for the
    // real-time timer alone.
    rt.SetTimeScale(0);
    Frames(30);
    EXPECT_EQ(real, 1);
    EXPECT_EQ(game, 0);
    rt.SetTimeScale(1);
    Frames(10);
    g.Pause();
    Frames(100);
    EXPECT_EQ(game, 0);
    // Ten frames at normal scale were used before the pause and nothing since, neither by the
    // stopped clock nor by the 100 paused frames. A third of a second is left, the 20 frames run
    // after Resume.
    EXPECT_NEAR(g.Remaining(), 0.5f - 10.0f / 60, 1e-5f);
    g.Resume();
    Frames(20);
    EXPECT_EQ(game, 1);
}

TEST_F(TimersTest, OwnerDestroyedBeforeItFires) {
    auto* owner = Make("owner");
    int fired = 0;
    TimerHandle h = Timers::After(
        0.5f, [&] { ++fired; }, false, owner);
    Timers::Every(
        0.2f, [&] { ++fired; }, -1, false, owner);
    // Five frames are fewer than the 12 that the faster timer needs, so the owner goes before
    // either timer has fired.
    Frames(5);
    Object::Destroy(owner);
    Frames(100);
    EXPECT_EQ(fired, 0);
    EXPECT_FALSE(h.IsActive());
    EXPECT_EQ(Timers::ActiveCount(), 0);
}

TEST_F(TimersTest, CallbacksMayCancelAndCreateTimers) {
    int a = 0, b = 0, c = 0;
    TimerHandle hb = Timers::Every(1.0f / 60, [&] { ++b; });
    // Declared apart from its assignment because the callback refers to the handle by name, and
    // Every returns the handle only after taking the callback.
    TimerHandle ha;
    ha = Timers::Every(0.1f, [&] {
        if (++a == 2) {
            // The callback cancels its own timer and then keeps using its captures, so these must
            // stay alive until it returns. The new timer starts from frame 12 and has ample time
            // to fire.
            ha.Cancel();
            hb.Cancel();
            Timers::After(0.1f, [&] { ++c; });
        }
    });
    Frames(60);
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 12);  // once a frame until cancelled on frame 12
    EXPECT_EQ(c, 1);
}

TEST_F(TimersTest, LongFrameFiresOnceUnlessCatchingUp) {
    int plain = 0, catching = 0;
    Timers::Every(0.1f, [&] { ++plain; });
    TimerSettings st;
    st.interval = 0.1f;
    st.count = -1;
    st.catchUp = true;
    Timers::Start(st, [&] { ++catching; });
    // The frame's delta must not be capped below 0.35 s, or the sums below would not hold.
    rt.maximumDeltaTime = 1.0f;
    // Three intervals fit into this frame. The plain timer drops the missed ones, the other fires
    // for each, and both keep the 0.05 s left over.
    rt.Frame(0.35);
    EXPECT_EQ(plain, 1);
    EXPECT_EQ(catching, 3);
    rt.Frame(0.05);  // the plain timer kept its phase: 0.05 + 0.05
    EXPECT_EQ(plain, 2);
    EXPECT_EQ(catching, 4);
    Timers::CancelAll();
}

// Tweens step before timers whichever was used first, so a timer's callback
// sees the tweens of its frame already advanced.
TEST(TimersAndTweens, ATimerSeesItsFramesTweensWhicheverWasUsedFirst) {
    Log::SetEcho(false);
    for (bool timerFirst : {false, true}) {
        SCOPED_TRACE(timerFirst ? "timer first" : "tween first");
        // A new runtime per pass lets the two orders of first use be tried from the same empty
        // state.
        Runtime rt;
        Transform& moved = GameObject::Create("moved")->transform();
        float seen = -1;
        auto tween = [&] { Tweens::MoveX(moved, 1.0f, 1.0f).SetEase(Ease::Linear); };
        auto timer = [&] { Timers::After(0.5f, [&] { seen = moved.position().x; }); };
        if (timerFirst) {
            timer();
            tween();
        } else {
            tween();
            timer();
        }
        for (int i = 0; i < 30; ++i) rt.Frame(tween_test::kFrame);
        // On frame 30 the move is half done. A timer running ahead of the tweens would see frame
        // 29's 0.4833, far outside the tolerance.
        EXPECT_NEAR(seen, 0.5f, 1e-5f);
    }
    Log::SetEcho(true);
}
