// Sequences: placement, leftover time carried over, callbacks, nesting, loops.
#include <string>
#include <vector>

#include "engine/tween/tweens.hpp"
#include "tests/engine/tween/tween_fixture.hpp"

using namespace engine;
using tween_test::TweenTest;

using Sequences = TweenTest;

TEST_F(Sequences, LongChainsCarryLeftoverTimeAndNeverDrift) {
    // Ten 0.1 s steps of one unit each; 0.1 s is not a whole number of frames,
    // so every step ends mid-frame and hands the rest of that frame on.
    auto* go = Make();
    Sequence s = Tweens::Sequence();
    // The targets are absolute, so step i runs from i - 1 to i and the position tells how much of
    // the chain has played.
    for (int i = 1; i <= 10; ++i)
        s.Append(Tweens::MoveX(go->transform(), static_cast<float>(i), 0.1f).SetEase(Ease::Linear));
    int completes = 0;
    s.OnComplete([&] { ++completes; });
    // Six frames make up one step, so the seventh is a sixth of the way through the second: 1 +
    // 1/6 = 7/6.
    Frames(7);  // 0.11667 s: first step done, second 0.01667 s in
    EXPECT_NEAR(go->transform().position().x, 7.0f / 6.0f, 1e-4f);
    Frames(26);  // 0.55 s
    EXPECT_NEAR(go->transform().position().x, 5.5f, 1e-4f);
    // One frame short of the full second, so completion one frame early would show in the count
    // below.
    Frames(26);  // 59 frames
    EXPECT_NEAR(go->transform().position().x, 59.0f / 6.0f, 1e-4f);
    EXPECT_EQ(completes, 0);
    Frames(1);
    // Compared exactly: the last step must land on its target and leave no rounding error from the
    // nine before it.
    EXPECT_EQ(go->transform().position().x, 10.0f);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(Sequences, JoinInsertIntervalsAndCallbacksAtTheirFrames) {
    auto* go = Make();
    std::vector<std::string> ev;
    // Builds a callback that logs its name with the current frame number, so one list checks both
    // order and timing. The name is copied into the callback, while the list is held by reference
    // and has to outlive the sequence.
    auto at = [&](const char* what) {
        return [&ev, what, this] { ev.push_back(std::string(what) + "@" + std::to_string(rt.frameCount())); };
    };
    Sequence s = Tweens::Sequence();
    s.Append(Tweens::MoveX(go->transform(), 1.0f, 0.5f).SetEase(Ease::Linear).OnComplete(at("x")))    // 0.0 - 0.5
        .Join(Tweens::MoveY(go->transform(), 1.0f, 0.25f).SetEase(Ease::Linear).OnComplete(at("y")))  // 0.0 - 0.25
        .AppendInterval(0.25f)                                                                        // to 0.75
        .AppendCallback(at("cb"))                                                                     // 0.75
        .Insert(0.1f,
                Tweens::ScaleX(go->transform(), 2.0f, 0.1f).SetEase(Ease::Linear).OnComplete(at("sx")))  // 0.1 - 0.2
        .InsertCallback(1.0f, at("end"))
        .PrependInterval(0.5f)  // everything half a second later
        .OnComplete(at("seq"));
    // The appended items reach 0.75 s, the callback inserted at 1.0 s stretches the timeline to
    // there, and the prepended interval adds 0.5 s.
    EXPECT_FLOAT_EQ(s.Duration(), 1.5f);
    Frames(90);
    // Frame numbers are the shifted end times multiplied by 60: the scale ends at 0.2 + 0.5 = 0.7
    // s, which is frame 42. On frame 90 the callback placed at the very end runs before the
    // sequence's own completion.
    EXPECT_EQ(ev, (std::vector<std::string>{"sx@42", "y@45", "x@60", "cb@75", "end@90", "seq@90"}));
    EXPECT_EQ(go->transform().position(), Vec3(1, 1, 0));
}

TEST_F(Sequences, NestedTweensCaptureStartValuesWhenReached) {
    // Push out and spring back, as the board's shake does.
    auto* go = Make();
    go->transform().SetLocalPosition({2, 0, 0});
    Sequence s = Tweens::Sequence();
    // The relative step adds 0.5 to the position it starts from, 2, while the step after it names
    // an absolute target. Had the first been absolute too, it would move to 0.5 instead of 2.5.
    s.Append(Tweens::LocalMove(go->transform(), {0.5f, 0, 0}, 0.2f).SetRelative().SetEase(Ease::Linear))
        .Append(Tweens::LocalMove(go->transform(), {2, 0, 0}, 2.5f).SetEase(Ease::OutElastic))
        .SetLink(go);
    // Twelve frames are 0.2 s, the seam between the two moves, where the push is at its full
    // reach.
    Frames(12);
    EXPECT_NEAR(go->transform().localPosition().x, 2.5f, 1e-4f);
    // The remaining 2.5 s bring the elastic move to its end, where it must rest exactly on the
    // target in spite of its swings.
    Frames(150);
    EXPECT_EQ(go->transform().localPosition().x, 2.0f);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(Sequences, NestedSequencesAndLoops) {
    float x = 0, y = 0;
    int innerSteps = 0, outerSteps = 0;
    Sequence inner = Tweens::Sequence();
    // The inner sequence lasts 0.25 s and its callback sits at its end, so the counter tells how
    // often the nested timeline was played through.
    inner.Append(Tweens::Value(0.0f, 1.0f, 0.25f, [&](float v) { x = v; }).SetEase(Ease::Linear)).AppendCallback([&] {
        ++innerSteps;
    });
    Sequence outer = Tweens::Sequence();
    // One outer loop is 0.25 s of inner sequence plus 0.25 s of value tween, which makes 30
    // frames; two loops end on frame 60.
    outer.Append(inner)
        .Append(Tweens::Value(0.0f, 2.0f, 0.25f, [&](float v) { y = v; }).SetEase(Ease::Linear))
        .SetLoops(2, LoopType::Restart)
        .OnStepComplete([&] { ++outerSteps; });
    Frames(45);  // second loop: the inner part again, 0.25 s in: done; y was reset to its start
    EXPECT_EQ(x, 1.0f);
    EXPECT_EQ(innerSteps, 2);
    // A restart rewinds the later items as well: y had reached 2 at the end of the first loop and
    // is back at 0 while the inner part replays.
    EXPECT_NEAR(y, 0.0f, 1e-5f);
    EXPECT_EQ(outerSteps, 1);
    Frames(15);
    EXPECT_EQ(y, 2.0f);
    EXPECT_EQ(outerSteps, 2);
    EXPECT_FALSE(outer.IsActive());

    // Yoyo: the second loop plays the timeline backwards.
    float z = 0;
    Sequence yo = Tweens::Sequence();
    yo.Append(Tweens::Value(0.0f, 1.0f, 0.5f, [&](float v) { z = v; }).SetEase(Ease::Linear))
        .SetLoops(2, LoopType::Yoyo);
    // 0.75 s is half way through the backward loop, so z has come down from 1 to 0.5. An even
    // number of yoyo loops ends on the start value.
    Frames(45);
    EXPECT_NEAR(z, 0.5f, 1e-4f);
    Frames(15);
    EXPECT_EQ(z, 0.0f);
}

TEST_F(Sequences, SpeedBasedStepsMoveLaterItemsBack) {
    auto* go = Make();
    std::vector<int> frames;
    Sequence s = Tweens::Sequence();
    // For a speed-based step the third argument is units per second, and the length follows from
    // the distance. The first move covers 3 units at 6 per second, so the callback lands at 0.25 +
    // 0.5 = 0.75 s, frame 45. Read as seconds, the 6 would put it at 6.25 s.
    s.Append(Tweens::Scale(go->transform(), 0.5f, 0.25f))
        .Append(Tweens::MoveX(go->transform(), 3.0f, 6.0f).SetSpeedBased().SetEase(Ease::Linear))  // 0.5 s
        .AppendCallback([&] { frames.push_back(static_cast<int>(rt.frameCount())); })
        .Append(Tweens::MoveX(go->transform(), 0.0f, 1.5f).SetSpeedBased().SetEase(Ease::Linear));  // 2 s
    // 0.25 s of scaling and then 0.25 s at 6 units per second give 1.5.
    Frames(30);
    EXPECT_NEAR(go->transform().position().x, 1.5f, 1e-4f);
    Frames(15);
    EXPECT_EQ(frames, std::vector<int>{45});
    // The way back is 3 units at 1.5 per second, 120 frames, so the sequence ends on frame 165.
    // This stops at 164 to show it still active.
    Frames(119);
    EXPECT_TRUE(s.IsActive());
    Frames(1);
    EXPECT_EQ(go->transform().position().x, 0.0f);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(Sequences, KillAndCompleteASequence) {
    auto* go = Make();
    std::vector<std::string> ev;
    Sequence s = Tweens::Sequence();
    Tween child = Tweens::MoveX(go->transform(), 4.0f, 0.5f);
    s.Append(child).AppendCallback([&] { ev.push_back("cb"); }).Append(Tweens::MoveY(go->transform(), 2.0f, 0.5f));
    s.OnComplete([&] { ev.push_back("done"); }).OnKill([&] { ev.push_back("kill"); });
    child.Kill();  // nested: only the sequence decides
    EXPECT_TRUE(child.IsActive());
    // Stops early in the first move, so that Complete has to carry the rest of the timeline to its
    // end, including a move that has not begun.
    Frames(3);
    s.Complete();
    EXPECT_EQ(go->transform().position(), Vec3(4, 2, 0));
    // Completing runs the callback inside the timeline first, then the completion, then the kill.
    // The nested tween ends together with its sequence.
    EXPECT_EQ(ev, (std::vector<std::string>{"cb", "done", "kill"}));
    EXPECT_FALSE(child.IsActive());

    // Adding a running tween is refused.
    Tween running = Tweens::MoveX(go->transform(), 0.0f, 1.0f);
    // This frame sets the tween going, which is what makes the append below invalid.
    Frames(1);
    Sequence late = Tweens::Sequence();
    late.Append(running);
    Frames(60);
    // The refused tween keeps playing on its own: 61 frames cover its 1 s, and x gets from 4 back
    // to 0.
    EXPECT_EQ(go->transform().position().x, 0.0f);
}
