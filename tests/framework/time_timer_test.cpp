/*
 * Checks timers and time stamps by stepping the runtime in fixed frames of 1/60 s and noting the
 * frame in which each callback runs. Timer::Register hands a timer to the TimerManager, which
 * advances it every frame and drops it when it is done. The expected frame numbers follow from
 * duration times 60, so half a second is due at frame 30. The last test applies the same stepping
 * to TimeStampManager, which measures whole seconds since a named stamp.
 */
#include <gtest/gtest.h>

#include "engine/core/game_object.hpp"
#include "src/framework/time_stamp_manager.hpp"
#include "src/framework/timer.hpp"
#include "src/framework/timer_manager.hpp"
#include "tests/framework/storage_fixture.hpp"

namespace {
constexpr double kDt = 1.0 / 60;

class TimerTest : public StorageFixture {
protected:
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            ++frame;  // callbacks see the number of the frame they run in
            rt().Frame(kDt);
        }
    }
    int frame = 0;
};
// An empty behaviour, needed only as something a timer can be attached to and that can be
// destroyed.
struct Owner : engine::Behaviour {};
}  // namespace

TEST_F(TimerTest, OneShotFiresOnceOnItsFrameAndIsDropped) {
    std::vector<int> fired;
    auto t = Timer::Register(60.0f, [&] { fired.push_back(frame); });
    // 60 s are 3600 frames, so one frame short of that nothing may have fired and 1/60 s must
    // remain.
    Frames(3599);
    EXPECT_TRUE(fired.empty());
    EXPECT_NEAR(t->GetTimeRemaining(), 1.0f / 60, 1e-3);
    Frames(1);
    EXPECT_EQ(fired, std::vector<int>{3600});
    EXPECT_TRUE(t->isCompleted());
    EXPECT_FLOAT_EQ(t->GetRatioComplete(), 1.0f);
    Frames(120);
    EXPECT_EQ(fired.size(), 1u);
    // The finished timer leaves the manager although t still refers to it; the manager's object
    // stays in the scene.
    EXPECT_EQ(TimerManager::Existing()->runningCount(), 0u);
    EXPECT_NE(engine::GameObject::Find(TimerManager::kObjectName), nullptr);
}

TEST_F(TimerTest, ShortLoopFiresAtMostOncePerFrame) {
    int fired = 0;
    std::vector<float> updates;
    auto t = Timer::Register(
        1.0f / 60, [&] { ++fired; }, [&](float e) { updates.push_back(e); }, true);
    Frames(10);
    EXPECT_EQ(fired, 10);
    EXPECT_EQ(updates.size(), 10u);
    // 0.001 s fits about 16 times into one frame, yet the loop may fire only once in it; missed
    // rounds are not made up.
    auto fast = Timer::Register(
        0.001f, [&] { ++fired; }, {}, true);
    fired = 0;
    Frames(5);
    EXPECT_EQ(fired, 10);  // both loops, once each per frame
    t->Cancel();
    Timer::Cancel(fast);
    Frames(2);
    EXPECT_EQ(fired, 10);
}

TEST_F(TimerTest, LoopOfOneSecondKeepsItsCadence) {
    std::vector<int> fired;
    Timer::Register(
        1.0f, [&] { fired.push_back(frame); }, {}, true);
    // One frame past the third round, which shows that rounding errors do not add up and shift the
    // later rounds.
    Frames(181);
    EXPECT_EQ(fired, (std::vector<int>{60, 120, 180}));
}

TEST_F(TimerTest, DestroyedOwnerSilencesTheTimer) {
    auto* owner = engine::GameObject::Create("o")->AddComponent<Owner>();
    int fired = 0;
    auto t = TimerExtensions::AttachTimer(owner, 0.5f, [&] { ++fired; });
    // The timer is due at frame 30, so the owner goes away while 20 frames are left.
    Frames(10);
    engine::Object::Destroy(owner->gameObject());
    EXPECT_TRUE(t->isOwnerDestroyed()) << "already while the destruction is pending";
    Frames(60);
    EXPECT_EQ(fired, 0);
    EXPECT_TRUE(t->isDone());
}

TEST_F(TimerTest, PauseStopsTheClockOfOneTimer) {
    std::vector<int> fired;
    auto t = Timer::Register(1.0f, [&] { fired.push_back(frame); });
    Frames(30);
    t->Pause();
    EXPECT_TRUE(t->isPaused());
    const float frozen = t->GetTimeElapsed();
    Frames(30);
    EXPECT_FLOAT_EQ(t->GetTimeElapsed(), frozen);
    Timer::Resume(t);
    // 30 frames before the pause and 29 after it make 59, one short of the second. The 30 paused
    // frames do not count, which puts the firing near frame 90; the tolerance of 1 absorbs
    // rounding.
    Frames(29);
    EXPECT_TRUE(fired.empty());
    Frames(2);
    ASSERT_EQ(fired.size(), 1u);
    EXPECT_NEAR(fired[0], 90, 1);
}

TEST_F(TimerTest, GameClockTimersStopWhenTimeIsScaledToZeroRealTimeOnesGoOn) {
    int game = 0, real = 0;
    Timer::Register(0.5f, [&] { ++game; });
    // The last two arguments are the loop flag and the real-time flag.
    Timer::Register(
        0.5f, [&] { ++real; }, {}, false, true);
    rt().SetTimeScale(0);
    // 40 frames are about 0.67 s of real time but no game time at all, so only the real-time timer
    // reaches 0.5 s.
    Frames(40);
    EXPECT_EQ(game, 0);
    EXPECT_EQ(real, 1);
    rt().SetTimeScale(1);
    Frames(31);
    EXPECT_EQ(game, 1);
}

TEST_F(TimerTest, TimersRegisteredInACallbackStartNextUpdateAndCancelAllStopsEverything) {
    int inner = 0, outer = 0;
    std::shared_ptr<Timer> innerTimer;
    Timer::Register(1.0f / 60, [&] {
        ++outer;
        // Even a duration of 0 must wait for the next update, or a callback that keeps registering
        // timers could trap the manager in a single frame.
        innerTimer = Timer::Register(0, [&] { ++inner; });
    });
    Frames(1);
    EXPECT_EQ(outer, 1);
    EXPECT_EQ(inner, 0);
    Frames(1);
    EXPECT_EQ(inner, 1);

    int later = 0;
    auto a = Timer::Register(
        1.0f, [&] { ++later; }, {}, true);
    Timer::PauseAllRegisteredTimers();
    EXPECT_TRUE(a->isPaused());
    Timer::ResumeAllRegisteredTimers();
    EXPECT_FALSE(a->isPaused());
    Timer::CancelAllRegisteredTimers();
    EXPECT_TRUE(a->isCancelled());
    Frames(120);
    EXPECT_EQ(later, 0);
    // A null timer is accepted, so callers may cancel one they never started.
    Timer::Cancel(nullptr);
}

TEST_F(TimerTest, TimerManagerSurvivesASceneChange) {
    rt().RegisterScene("next", [](engine::Scene&) {});
    int fired = 0;
    Timer::Register(0.5f, [&] { ++fired; });
    // 5 frames before the scene change and 40 after it make 45, past the 30 that the timer needs,
    // so its elapsed time has to carry over.
    Frames(5);
    rt().LoadScene("next");
    Frames(40);
    EXPECT_EQ(fired, 1);
}

TEST_F(TimerTest, StampIntervalIsTruncatedAndRemovedOnRequest) {
    TimeStampManager::ClearStampDic();
    TimeStampManager::AddTimeStamp("game_start");
    Frames(762);  // 12.7 s
    int32_t interval = 0;
    EXPECT_TRUE(TimeStampManager::TryGetIntervalTime("game_start", interval, true));
    // 12.7 s is cut to 12, not rounded to 13. The last argument, true, removes the stamp after
    // reading, so the next call fails.
    EXPECT_EQ(interval, 12);
    EXPECT_FALSE(TimeStampManager::TryGetIntervalTime("game_start", interval, true));
    // A failed lookup sets the result to the largest int32_t, so an unknown stamp reads as very
    // long ago.
    EXPECT_EQ(interval, 2147483647);

    TimeStampManager::AddTimeStamp("a");
    Frames(90);
    EXPECT_TRUE(TimeStampManager::TryGetIntervalTime("a", interval, false));
    EXPECT_EQ(interval, 1);
    TimeStampManager::AddTimeStamp("a");  // replaces the earlier stamp
    EXPECT_TRUE(TimeStampManager::TryGetIntervalTime("a", interval, false));
    EXPECT_EQ(interval, 0);
    EXPECT_TRUE(TimeStampManager::RemoveStamp("a"));
    EXPECT_FALSE(TimeStampManager::RemoveStamp("a"));
}
