// Delays, loops, kills, links to object life, real time, handles and the manager.
#include <string>
#include <vector>

#include "engine/tween/tweens.hpp"
#include "tests/engine/runtime_test_access.hpp"
#include "tests/engine/tween/tween_fixture.hpp"

using namespace engine;
using tween_test::Tint;
using tween_test::TweenTest;

using TweenControl = TweenTest;

TEST_F(TweenControl, DelayCapturesTheStartValueWhenItEnds) {
    auto* go = Make();
    std::vector<std::string> events;
    Tweens::MoveX(go->transform(), 10.0f, 0.5f)
        .SetDelay(0.25f)
        .SetEase(Ease::Linear)
        .OnStart([&] { events.push_back("start"); })
        .OnComplete([&] { events.push_back("complete"); })
        .OnKill([&] { events.push_back("kill"); });
    // The delay lasts 15 frames, so the tween is still waiting and has not yet read its start
    // value.
    Frames(14);
    go->transform().SetPosition({5, 0, 0});  // moved while the tween waits
    Frames(1);                               // delay over, no time left this frame
    EXPECT_EQ(events, std::vector<std::string>{"start"});
    EXPECT_EQ(go->transform().position().x, 5.0f);
    // Half of the way from 5 to 10 is 7.5. A start value captured at creation would give 5 here.
    Frames(15);
    EXPECT_NEAR(go->transform().position().x, 7.5f, 1e-4f);
    Frames(15);
    EXPECT_EQ(go->transform().position().x, 10.0f);
    // The kill callback also runs after a normal completion, as the last event of the tween's
    // life.
    EXPECT_EQ(events, (std::vector<std::string>{"start", "complete", "kill"}));
}

TEST_F(TweenControl, LoopTypes) {
    // One row per loop type and count. A loop lasts 30 frames, so a check at frame 45 falls in the
    // middle of the second loop and one at 75 in the middle of the third.
    struct Case {
        LoopType type;
        int loops;
        int framesAtMid;  // a frame where the value is checked
        float atMid;
        float atEnd;
    };
    const Case cases[] = {
        {LoopType::Restart, 3, 45, 0.5f, 1.0f},      // 0.75 s: second loop half way
        {LoopType::Yoyo, 2, 45, 0.5f, 0.0f},         // second loop plays back
        {LoopType::Yoyo, 3, 75, 0.5f, 1.0f},         // third loop forward again
        {LoopType::Incremental, 3, 45, 1.5f, 3.0f},  // each loop goes on from the last
    };
    for (const auto& c : cases) {
        float x = 0;
        int steps = 0, completes = 0;
        Tweens::Value(0.0f, 1.0f, 0.5f, [&](float v) { x = v; })
            .SetEase(Ease::Linear)
            .SetLoops(c.loops, c.type)
            .OnStepComplete([&] { ++steps; })
            .OnComplete([&] { ++completes; });
        Frames(c.framesAtMid);
        EXPECT_NEAR(x, c.atMid, 1e-4f) << static_cast<int>(c.type) << " x" << c.loops;
        // Runs the frames that are left, 3 * 30 - 45 = 45 for the first row, so the tween has
        // finished before its captured locals go out of scope.
        Frames(c.loops * 30 - c.framesAtMid);
        EXPECT_NEAR(x, c.atEnd, 1e-5f) << static_cast<int>(c.type) << " x" << c.loops;
        // The final loop counts as a step too, besides raising the one completion.
        EXPECT_EQ(steps, c.loops);
        EXPECT_EQ(completes, 1);
    }
}

TEST_F(TweenControl, InfiniteLoopsKeepGoingUntilKilled) {
    float x = 0;
    int steps = 0;
    Tween t = Tweens::Value(0.0f, 1.0f, 0.1f, [&](float v) { x = v; })
                  .SetEase(Ease::Linear)
                  .SetLoops(-1, LoopType::Yoyo)
                  .OnStepComplete([&] { ++steps; });
    // 600 frames are 10 s, or a hundred loops of 0.1 s.
    Frames(600);
    EXPECT_EQ(steps, 100);
    EXPECT_TRUE(t.IsPlaying());
    // An endless tween has no final value to jump to, so the call leaves it active and Kill is
    // what ends it.
    t.Complete();  // not possible forever
    EXPECT_TRUE(t.IsActive());
    t.Kill();
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenControl, KillWithAndWithoutCompleting) {
    auto* go = Make();
    std::vector<std::string> ev;
    Tween a = Tweens::MoveX(go->transform(), 10.0f, 1.0f)
                  .SetEase(Ease::Linear)
                  .OnComplete([&] { ev.push_back("a complete"); })
                  .OnKill([&] { ev.push_back("a kill"); });
    Frames(30);
    // A plain kill leaves the object where it is, half way at 5, and runs the kill callback
    // without the completion.
    a.Kill();
    EXPECT_NEAR(go->transform().position().x, 5.0f, 1e-4f);
    EXPECT_EQ(ev, std::vector<std::string>{"a kill"});
    a.Kill();  // a dead handle does nothing
    // Setters on a dead handle can still be chained and have no effect, so this callback must not
    // show up in the list.
    a.SetEase(Ease::InBack).OnComplete([&] { ev.push_back("never"); });

    ev.clear();
    Tween b = Tweens::MoveY(go->transform(), 4.0f, 1.0f).OnComplete([&] { ev.push_back("b complete"); }).OnKill([&] {
        ev.push_back("b kill");
    });
    Frames(3);
    // Passing true sends the tween to its end value before it dies: y jumps to 4 and the
    // completion comes before the kill.
    b.Kill(true);
    EXPECT_EQ(go->transform().position().y, 4.0f);
    EXPECT_EQ(ev, (std::vector<std::string>{"b complete", "b kill"}));
    // Runs past the time the tween would have ended by itself, to show that neither callback comes
    // a second time.
    Frames(60);
    EXPECT_EQ(ev.size(), 2u);
}

TEST_F(TweenControl, KillAndCompleteByTargetAndId) {
    auto* a = Make("a");
    auto* b = Make("b");
    int completes = 0;
    Tweens::MoveX(a->transform(), 1.0f, 1.0f).OnComplete([&] { ++completes; });
    Tweens::ScaleX(a->transform(), 2.0f, 1.0f).OnComplete([&] { ++completes; });
    // Ids may be numbers or strings. These two tweens share a target, so their ids are what tells
    // them apart.
    Tweens::MoveX(b->transform(), 1.0f, 1.0f).SetId(7);
    Tweens::MoveY(b->transform(), 1.0f, 1.0f).SetId("fly");
    EXPECT_EQ(Tweens::TotalPlaying(), 4);
    EXPECT_TRUE(Tweens::IsTweening(a->transform()));
    // Returns how many tweens it ended, here the move and the scale of one transform. The true
    // completes them, which is why the scale reads 2 without a frame having run.
    EXPECT_EQ(Tweens::Kill(a->transform(), true), 2);
    EXPECT_EQ(completes, 2);
    EXPECT_EQ(a->transform().localScale().x, 2.0f);
    EXPECT_FALSE(Tweens::IsTweening(a->transform()));
    // Killing by id leaves the other tween on the same transform alone; the call for the string id
    // still finds it.
    EXPECT_EQ(Tweens::KillById(7), 1);
    EXPECT_EQ(Tweens::KillById("fly"), 1);
    EXPECT_EQ(Tweens::TotalPlaying(), 0);
}

TEST_F(TweenControl, DestroyedTargetEndsTheTweenQuietly) {
    auto* go = Make();
    auto* tint = go->AddComponent<Tint>();
    int calls = 0;
    // Both callbacks raise the shared counter, so the final count of 1 proves that death of the
    // target skips the kill callback as well as the completion.
    Tween move = Tweens::MoveX(go->transform(), 5.0f, 0.5f).OnComplete([&] { ++calls; }).OnKill([&] { ++calls; });
    Tween fade = Tweens::Fade(*tint, 0.0f, 0.5f).OnComplete([&] { ++calls; });
    float v = 0;
    // A value tween has no target object of its own, so the link is what ties it to the object's
    // life.
    Tween linked = Tweens::Value(0.0f, 1.0f, 0.5f, [&](float x) { v = x; }).SetLink(go).OnComplete([&] { ++calls; });
    Sequence seq = Tweens::Sequence();
    seq.Append(Tweens::MoveY(go->transform(), 1.0f, 0.2f)).Append(Tweens::MoveY(go->transform(), 0.0f, 0.2f));
    seq.AppendCallback([&] { ++calls; });  // the sequence itself is not linked: it plays on, its tweens go inert
    Frames(10);
    Object::Destroy(go);
    // The value is read after this frame because the linked tween may still advance while the
    // object awaits its destruction.
    Frames(1);  // destroyed at the end of this frame
    float vAtDeath = v;
    // The sequence lasts 0.4 s, 24 frames, so these 40 frames are enough for it to reach its
    // callback.
    Frames(40);
    EXPECT_EQ(calls, 1);  // only the unlinked sequence's own callback
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(fade.IsActive());
    EXPECT_FALSE(linked.IsActive());
    EXPECT_EQ(v, vAtDeath);
    move.Kill(true);  // safe on a dead handle
    EXPECT_EQ(Tweens::TotalActive(), 0);
}

TEST_F(TweenControl, DestroyedInsideItsOwnCallback) {
    auto* go = Make();
    int after = 0;
    // Three loops leave two to play when the first step callback destroys the target. The tween
    // therefore has to end in the middle of its own update, without completing.
    Tweens::MoveX(go->transform(), 1.0f, 0.1f)
        .SetLoops(3)
        .OnStepComplete([&, go] { RuntimeTestAccess::DestroyImmediate(go); })
        .OnComplete([&] { ++after; });
    // Covers more than the 18 frames of the three loops, so a tween that had survived would have
    // completed by now.
    Frames(30);
    EXPECT_EQ(after, 0);
    EXPECT_EQ(Tweens::TotalActive(), 0);
}

TEST_F(TweenControl, LinkBehavioursOnDeactivation) {
    auto* go = Make();
    float killed = 0, paused = 0, resumed = 0;
    int kills = 0;
    // Three tweens with the same timing and object differ just in link behaviour, so differences
    // in their values come from that setting.
    Tweens::Value(0.0f, 1.0f, 1.0f, [&](float x) { killed = x; })
        .SetEase(Ease::Linear)
        .SetLink(go, LinkBehaviour::KillOnDisable)
        .OnKill([&] { ++kills; });
    Tween p = Tweens::Value(0.0f, 1.0f, 1.0f, [&](float x) { paused = x; })
                  .SetEase(Ease::Linear)
                  .SetLink(go, LinkBehaviour::PauseOnDisable);
    Tweens::Value(0.0f, 1.0f, 1.0f, [&](float x) { resumed = x; })
        .SetEase(Ease::Linear)
        .SetLink(go, LinkBehaviour::PauseOnDisablePlayOnEnable);
    Frames(15);
    go->SetActive(false);
    // Half a second passes while the object is inactive. The values stay at 0.25, and the kill
    // callback shows that one of the tweens is gone.
    Frames(30);
    EXPECT_EQ(kills, 1);
    EXPECT_NEAR(killed, 0.25f, 1e-4f);
    EXPECT_NEAR(paused, 0.25f, 1e-4f);
    EXPECT_NEAR(resumed, 0.25f, 1e-4f);
    go->SetActive(true);
    // After reactivation the last tween goes on by 0.25, without making up for the missed time.
    // The plain pausing one waits for an explicit call to play.
    Frames(15);
    EXPECT_NEAR(paused, 0.25f, 1e-4f);
    EXPECT_FALSE(p.IsPlaying());
    EXPECT_NEAR(resumed, 0.5f, 1e-4f);
}

TEST_F(TweenControl, RealTimeTweensIgnoreTimeScale) {
    auto* go = Make();
    Tweens::MoveX(go->transform(), 1.0f, 0.5f).SetEase(Ease::Linear).SetUpdate(true);
    Tweens::MoveY(go->transform(), 1.0f, 0.5f).SetEase(Ease::Linear);
    rt.SetTimeScale(0);
    // Real time carries x half way while y stands still.
    Frames(15);
    EXPECT_NEAR(go->transform().position().x, 0.5f, 1e-4f);
    EXPECT_EQ(go->transform().position().y, 0.0f);
    // At double scale 15 frames give y its full 0.5 s of game time. The other tween needs the same
    // 15 frames for its remaining 0.25 s of real time, so both finish here.
    rt.SetTimeScale(2);
    Frames(15);
    EXPECT_EQ(go->transform().position().x, 1.0f);
    EXPECT_EQ(go->transform().position().y, 1.0f);
}

TEST_F(TweenControl, PauseRestartAndElapsed) {
    float x = 0;
    // Without auto-kill a finished tween keeps its handle valid, which the Restart below depends
    // on.
    Tween t = Tweens::Value(0.0f, 1.0f, 1.0f, [&](float v) { x = v; }).SetEase(Ease::Linear).SetAutoKill(false);
    Frames(30);
    EXPECT_NEAR(t.Elapsed(), 0.5f, 1e-5f);
    t.Pause();
    Frames(30);
    EXPECT_NEAR(x, 0.5f, 1e-4f);
    // A paused tween is left out of the playing count although it still exists.
    EXPECT_EQ(Tweens::TotalPlaying(), 0);
    t.Play();
    Frames(30);
    EXPECT_EQ(x, 1.0f);
    EXPECT_TRUE(t.IsActive());  // kept: auto-kill off
    EXPECT_TRUE(t.IsComplete());
    t.Restart();
    // Restart writes the start value at once, before the next frame.
    EXPECT_EQ(x, 0.0f);
    Frames(15);
    EXPECT_NEAR(x, 0.25f, 1e-4f);
    // With auto-kill off, finishing would not remove this tween, so it is ended by hand.
    t.Kill();
}

TEST_F(TweenControl, CallbacksThatCreateAndKillTweens) {
    float a = 0, b = 0, c = 0;
    Tween victim = Tweens::Value(0.0f, 1.0f, 1.0f, [&](float v) { b = v; });
    // Declared out here because the callbacks below assign it and use it by reference after the
    // outer one has returned.
    Tween chained;
    Tweens::Value(0.0f, 1.0f, 0.25f, [&](float v) { a = v; }).SetEase(Ease::Linear).OnComplete([&] {
        victim.Kill();
        chained = Tweens::Value(0.0f, 1.0f, 0.25f, [&](float v) { c = v; }).SetEase(Ease::Linear).OnUpdate([&] {
            // The value passes 0.5 on the eighth of its 15 frames. Kill with true then completes
            // the tween during its own update.
            if (c > 0.5f) chained.Kill(true);  // killing itself from inside its own callback
        });
    });
    Frames(15);
    EXPECT_EQ(a, 1.0f);
    EXPECT_FALSE(victim.IsActive());
    float bAtKill = b;
    // Ten frames are too few for the chained tween to finish by itself, so a value of 1 can come
    // only from its own kill.
    Frames(10);
    EXPECT_EQ(c, 1.0f);  // completed by its own kill
    EXPECT_FALSE(chained.IsActive());
    EXPECT_EQ(b, bAtKill);
    EXPECT_EQ(Tweens::TotalActive(), 0);
}

TEST_F(TweenControl, CallbackReplacingItselfRunsToItsEnd) {
    std::vector<std::string> seen;
    Tween t = Tweens::Value(0.0f, 1.0f, 0.5f, [](float) {});
    // The first callback's captures must outlive its own replacement.
    t.OnUpdate([&seen, t, name = std::string("the first callback, with a name too long to stay inline")]() mutable {
        t.OnUpdate([&seen] { seen.push_back("second"); });
        // Reads a capture after the replacement has been installed, which is the moment at risk.
        // The new callback takes over on the next frame, so three frames log the name once and the
        // new text twice.
        seen.push_back(name);
    });
    Frames(3);
    EXPECT_EQ(seen, (std::vector<std::string>{"the first callback, with a name too long to stay inline", "second",
                                              "second"}));
}

TEST_F(TweenControl, CapacityWarnsOnceWhenExceeded) {
    int warnings = 0;
    int token = Log::AddListener([&](std::string_view text, std::string_view, LogType type) {
        // Matches part of the message, so a reworded warning without this word would go uncounted.
        if (type == LogType::Warning && text.find("capacity") != std::string_view::npos) ++warnings;
    });
    // Room for four tweens and one sequence. The limit is a warning level and not a hard stop: all
    // ten tweens and both sequences are counted as playing.
    Tweens::SetTweensCapacity(4, 1);
    float sink = 0;
    for (int i = 0; i < 10; ++i) Tweens::Value(0.0f, 1.0f, 0.1f, [&](float v) { sink = v; });
    Tweens::Sequence();
    Tweens::Sequence();
    EXPECT_EQ(warnings, 2);  // once for tweens, once for sequences
    EXPECT_EQ(Tweens::TotalPlaying(), 12);
    Frames(10);
    EXPECT_EQ(Tweens::TotalActive(), 0);
    // The listener refers to a local counter and must be gone before the test returns.
    Log::RemoveListener(token);
    Tweens::SetTweensCapacity(500, 312);
}

TEST(TweenRuntime, EachRuntimeStartsEmpty) {
    float x = 0;
    {
        // The inner scope destroys this runtime while its 10 s tween is still running, which gives
        // the next runtime something it must not inherit.
        Runtime rt;
        Tweens::Value(0.0f, 1.0f, 10.0f, [&](float v) { x = v; });
        rt.Frame(1.0 / 60);
        EXPECT_EQ(Tweens::TotalActive(), 1);
    }
    Runtime rt;
    EXPECT_EQ(Tweens::TotalActive(), 0);
    float y = 0;
    Tweens::Value(0.0f, 1.0f, 0.5f, [&](float v) { y = v; });
    // The second runtime has to work as well as be empty: 30 frames finish its 0.5 s tween
    // exactly.
    for (int i = 0; i < 30; ++i) rt.Frame(1.0 / 60);
    EXPECT_EQ(y, 1.0f);
}
