/*
 * Runs coroutines on a host behaviour and checks on which frame each wait resumes and what ends a
 * routine early. StartCoroutine runs the body at once up to its first real wait; after that,
 * Runtime::Frame resumes it. Most bodies write a tag with the frame count to g_log, and others
 * raise a counter through a pointer, which must stay valid until the routine has ended. Routines
 * start before frame 1, so a wait of n frames resumes on frame n.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/runtime.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"

using namespace engine;

namespace {
constexpr double kDt = 1.0 / 60;
std::vector<std::string> g_log;

struct Host : Behaviour {};

// The tag is taken by value: a coroutine copies its parameters into its own frame, so the text
// survives the wait. A reference to the caller's temporary would dangle.
Routine WaitSeconds(float s, std::string tag) {
    co_await WaitForSeconds{s};
    g_log.push_back(tag + "@" + std::to_string(Time::frameCount()));
}
Routine Child(std::string tag) {
    g_log.push_back(tag + ".begin");
    co_await NextFrame{};
    g_log.push_back(tag + ".end@" + std::to_string(Time::frameCount()));
}
Routine Instant(int* counter) {
    ++*counter;
    co_return;
}
Routine Parent() {
    co_await Child("a");
    g_log.push_back("after-a@" + std::to_string(Time::frameCount()));
    co_await Child("b");
    g_log.push_back("parent.end");
}
Routine ManyInstantChildren(int* counter) {
    // Children that finish at once must not grow the stack.
    for (int i = 0; i < 100000; ++i) co_await Instant(counter);
}
// Ticks once when started and once for each frame it lives through, so the count shows when it was
// stopped.
Routine Forever(int* ticks) {
    for (;;) {
        ++*ticks;
        co_await NextFrame{};
    }
}
Routine AtEndOfFrame(std::vector<std::string>* order) {
    co_await EndOfFrame{};
    order->push_back("eof");
}
struct Order : Behaviour {
    std::vector<std::string>* order;
    explicit Order(std::vector<std::string>* o) : order(o) {}
    void LateUpdate() override { order->push_back("late"); }
};
// Waits a frame first, so the exception is thrown while the runtime resumes the routine, not
// inside StartCoroutine.
Routine Throws() {
    co_await NextFrame{};
    throw std::runtime_error("boom");
}

class RoutineTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_log.clear();
        // The object belongs to the runtime, so this pointer dangles once a test has destroyed the
        // host and run a frame.
        host = GameObject::Create("host")->AddComponent<Host>();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) rt.Frame(kDt);
    }
    Runtime rt;
    Host* host = nullptr;
};
}  // namespace

TEST_F(RoutineTest, WaitForSecondsWakesOnTheExactFrameAtSixtyHertz) {
    host->StartCoroutine(WaitSeconds(1.0f, "1s"));  // started before frame 1: wakes when 60 frames have passed
    host->StartCoroutine(WaitSeconds(0.5f, "0.5s"));
    host->StartCoroutine(WaitSeconds(0.0f, "0s"));
    // One frame more than the longest wait needs. Sixty steps of 1/60 may not add up to exactly 1
    // in floating point, and a late wake would show as "1s@61". A wait of 0 seconds still lasts
    // until frame 1.
    Frames(61);
    EXPECT_EQ(g_log, (std::vector<std::string>{"0s@1", "0.5s@30", "1s@60"}));
}

TEST_F(RoutineTest, RealtimeWaitIgnoresTimeScale) {
    struct R {
        static Routine Run() {
            co_await WaitForSecondsRealtime{0.5f};
            g_log.push_back("real@" + std::to_string(Time::frameCount()));
        }
    };
    // Scaled time stands still, so the 0.1 s wait never ends, while the realtime wait counts 0.5 x
    // 60 = 30 frames.
    rt.SetTimeScale(0.0f);
    host->StartCoroutine(WaitSeconds(0.1f, "scaled"));
    host->StartCoroutine(R::Run());
    Frames(40);
    EXPECT_EQ(g_log, (std::vector<std::string>{"real@30"}));
}

TEST_F(RoutineTest, NestedRoutinesResumeTheirParentInOrder) {
    host->StartCoroutine(Parent());
    Frames(3);
    // A parent goes on in the same frame in which its child ends: frame 1 finishes "a" and already
    // begins "b", which then ends on frame 2.
    EXPECT_EQ(g_log, (std::vector<std::string>{"a.begin", "a.end@1", "after-a@1", "b.begin", "b.end@2", "parent.end"}));
}

TEST_F(RoutineTest, ThousandsOfInstantChildrenDoNotOverflow) {
    int counter = 0;
    host->StartCoroutine(ManyInstantChildren(&counter));
    // No frame has run yet: the whole loop finishes inside StartCoroutine, because no child ever
    // suspends.
    EXPECT_EQ(counter, 100000);
}

TEST_F(RoutineTest, EndOfFrameRunsAfterLateUpdate) {
    std::vector<std::string> order;
    host->gameObject()->AddComponent<Order>(&order);
    host->StartCoroutine(AtEndOfFrame(&order));
    Frames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"late", "eof"}));
}

TEST_F(RoutineTest, RoutinesStopWithTheirOwnerAndByHandle) {
    int ticksA = 0, ticksB = 0, ticksC = 0;
    host->StartCoroutine(Forever(&ticksA));
    auto* other = GameObject::Create("other")->AddComponent<Host>();
    other->StartCoroutine(Forever(&ticksB));
    RoutineHandle h = host->StartCoroutine(Forever(&ticksC));
    Frames(2);
    host->StopCoroutine(h);
    EXPECT_FALSE(h.IsRunning());
    other->gameObject()->SetActive(false);  // deactivation stops routines
    // Destruction waits for the end of frame 3, so this routine ticks once more than the two
    // stopped before that frame.
    Object::Destroy(host->gameObject());
    Frames(3);
    EXPECT_EQ(ticksA, 4);  // start + frames 1, 2, and frame 3 before the destruction at its end
    EXPECT_EQ(ticksB, 3);
    EXPECT_EQ(ticksC, 3);
    EXPECT_EQ(rt.routines().RunningCount(), 0u);
    // An inactive behaviour cannot start one.
    EXPECT_FALSE(other->StartCoroutine(Forever(&ticksB)).IsRunning());
}

TEST_F(RoutineTest, ARoutineObjectRunsAtMostOnce) {
    int counter = 0;
    Routine r = Instant(&counter);
    host->StartCoroutine(r);
    // Copies of a Routine share one coroutine, so starting it again does nothing, neither here nor
    // after it has finished.
    host->StartCoroutine(r);
    Frames(1);
    host->StartCoroutine(r);
    EXPECT_EQ(counter, 1);
}

TEST_F(RoutineTest, WaitForAnotherRoutineAndUntil) {
    struct R {
        static Routine Waiter(RoutineHandle other, bool* flag) {
            co_await WaitForRoutine{other};
            g_log.push_back("other-done@" + std::to_string(Time::frameCount()));
            co_await WaitUntil{[flag] { return *flag; }};
            g_log.push_back("flag@" + std::to_string(Time::frameCount()));
        }
    };
    bool flag = false;
    RoutineHandle slow = host->StartCoroutine(WaitSeconds(0.05f, "slow"));  // 3 frames
    host->StartCoroutine(R::Waiter(slow, &flag));
    Frames(5);
    // Set after frame 5, so the condition is first seen true on frame 6. Before that, the waiter
    // resumes on frame 3, the same frame in which the slow routine ends.
    flag = true;
    Frames(1);
    EXPECT_EQ(g_log, (std::vector<std::string>{"slow@3", "other-done@3", "flag@6"}));
}

TEST_F(RoutineTest, AnExceptionEndsTheRoutineAndIsLogged) {
    std::vector<std::string> errors;
    const bool echo = Log::Echo();
    // Keeps the expected error out of the test output; the previous setting is put back below.
    Log::SetEcho(false);
    int token = Log::AddListener([&](std::string_view text, std::string_view, LogType type) {
        if (type == LogType::Error) errors.emplace_back(text);
    });
    host->StartCoroutine(Throws());
    Frames(2);
    // The listener refers to the local vector, so it must be removed before the test returns.
    Log::RemoveListener(token);
    Log::SetEcho(echo);
    EXPECT_EQ(rt.routines().RunningCount(), 0u);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("boom"), std::string::npos);
}

namespace {
Routine UntilStoppedByItsOwnCondition(Behaviour* host, int* resumed) {
    co_await WaitUntil([host] {
        // Stops the routine that is waiting on this very condition and then reports true. The
        // runtime has to look again after the call whether the routine still runs, or it would
        // resume a stopped one.
        host->StopAllCoroutines();
        return true;
    });
    ++*resumed;
}
}  // namespace

TEST_F(RoutineTest, ConditionThatStopsItsRoutineDoesNotResumeIt) {
    int resumed = 0;
    RoutineHandle h = host->StartCoroutine(UntilStoppedByItsOwnCondition(host, &resumed));
    Frames(2);
    EXPECT_EQ(resumed, 0);
    EXPECT_FALSE(h.IsRunning());
}

namespace {
Routine AwaitsStarted(Routine running, int* resumed) {
    co_await running;
    ++*resumed;
}
}  // namespace

// Awaiting a routine that runs under another start resumes the waiter when that
// routine ends, however it ends, although the waiter holds the routine's frame.
TEST_F(RoutineTest, AwaitingARoutineRunningElsewhereResumesWhenItEndsOrStops) {
    // Four ways for the awaited routine to be over: it returns, its handle is stopped, its owner
    // is destroyed, or it was stopped before anyone awaited it.
    enum class End { Finishes, StoppedByHandle, OwnerDestroyed, StoppedBeforeTheAwait };
    for (End end : {End::Finishes, End::StoppedByHandle, End::OwnerDestroyed, End::StoppedBeforeTheAwait}) {
        SCOPED_TRACE(static_cast<int>(end));
        auto* owner = GameObject::Create("owner")->AddComponent<Host>();
        int ticks = 0, resumed = 0;
        // The 0.05 s wait ends on the third frame after its start, so the waiter is still held
        // after the first two frames and free after the next two. The other cases use a routine
        // that never ends by itself.
        Routine awaited = end == End::Finishes ? WaitSeconds(0.05f, "awaited") : Forever(&ticks);
        RoutineHandle h = owner->StartCoroutine(awaited);
        if (end == End::StoppedBeforeTheAwait) owner->StopCoroutine(h);
        // The waiter runs on host, not on owner, so stopping or destroying the owner ends only the
        // awaited routine.
        host->StartCoroutine(AwaitsStarted(awaited, &resumed));
        if (end == End::StoppedBeforeTheAwait) {
            EXPECT_EQ(resumed, 1);  // nothing left to wait for
            continue;
        }
        Frames(2);
        EXPECT_EQ(resumed, 0);
        if (end == End::StoppedByHandle) owner->StopCoroutine(h);
        if (end == End::OwnerDestroyed) Object::Destroy(owner->gameObject());
        // Destroying the owner takes effect only at the end of the first of these frames; the
        // second leaves time for the waiter to resume.
        Frames(2);
        EXPECT_EQ(resumed, 1);
        EXPECT_FALSE(h.IsRunning());
    }
}
