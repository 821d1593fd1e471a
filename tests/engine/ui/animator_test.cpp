/*
 * Steps Animators through a Runtime and checks what their clips write to objects: scale, rotation,
 * alpha, events and state changes. Clips are added as states, and the first state added starts
 * without a Play call. Clip tracks find child objects by name. Clip events are also matched by
 * name, against callbacks registered on a receiver that sits on the same object as the Animator.
 * Parameters set on the Animator feed its transitions and cycle offsets.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/runtime.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/tween/ease.hpp"
#include "engine/ui/animation_event_receiver.hpp"
#include "engine/ui/animator.hpp"
#include "engine/ui/canvas_group.hpp"

using namespace engine;
using namespace engine::ui;

namespace {

// A panel whose opening clip ends by calling CloseAni, which disables its animator.
struct Panel : AnimationEventReceiver {
    int closeAni = 0;
    void Awake() override {
        RegisterAnimationEvent("CloseAni", [this] {
            ++closeAni;
            // This runs from inside the animator's own clip event, so disabling has to work while
            // the clip is being advanced.
            if (auto* a = GetComponent<Animator>()) a->SetEnabled(false);
        });
        RegisterAnimationEvent("DestroySelf", [this] { Object::Destroy(gameObject()); });
    }
};

class AnimatorTest : public ::testing::Test {
protected:
    void Frames(int n) {
        for (int i = 0; i < n; ++i) rt.Frame(1.0 / 60);
    }
    Runtime rt;
};

}  // namespace

TEST_F(AnimatorTest, OpeningClipPlaysAndItsEventDisablesTheAnimator) {
    auto* go = GameObject::Create("panel");
    auto* root = GameObject::Create("root", &go->transform());
    auto* mask = GameObject::Create("mask", &go->transform());
    mask->AddComponent<CanvasGroup>();
    auto* panel = go->AddComponent<Panel>();
    auto* ani = go->AddComponent<Animator>();
    AnimationClip open("open", 0.5f);
    // The event sits at the very end of the clip, at the same 0.5 s where the scale reaches 1; the
    // fade is over by 0.25 s.
    open.Scale("root", 0, 0.5f, 0, 1, Ease::OutBack).Fade("mask", 0, 0.25f, 0, 0.5f).Event(0.5f, "CloseAni");
    ani->AddState("open", open);
    ani->AddState("close", AnimationClip("close", 0.3f).Scale("root", 0, 0.3f, 1, 0));

    rt.Frame(1.0 / 60);
    // The first frame already advances the clip: it shows t = (1 / 60) / 0.5, about 0.033, not t =
    // 0.
    EXPECT_NEAR(root->transform().localScale().x, EvaluateEase(Ease::OutBack, (1 / 60.0f) / 0.5f, 0.5f), 1e-4f);
    Frames(14);  // 0.25 s
    EXPECT_NEAR(root->transform().localScale().x, EvaluateEase(Ease::OutBack, 0.5f, 0.5f), 1e-3f);
    EXPECT_GT(root->transform().localScale().x, 0.5f);
    EXPECT_NEAR(mask->GetComponent<CanvasGroup>()->alpha, 0.5f, 1e-4f);
    EXPECT_EQ(panel->closeAni, 0);
    // This reaches 31 frames, one more than the clip's 30, so rounding in the summed time cannot
    // hold back the event at 0.5 s.
    Frames(16);
    EXPECT_EQ(panel->closeAni, 1);
    EXPECT_FALSE(ani->enabled());
    EXPECT_FLOAT_EQ(root->transform().localScale().x, 1);
    // A disabled animator must not fire the event again.
    Frames(30);
    EXPECT_EQ(panel->closeAni, 1);

    // Enabled again it stays where it stopped until told to play another state.
    ani->SetEnabled(true);
    ASSERT_TRUE(ani->Play("close"));
    Frames(18);
    EXPECT_FLOAT_EQ(root->transform().localScale().x, 0);
    EXPECT_TRUE(ani->finished());
    Log::SetEcho(false);
    EXPECT_FALSE(ani->Play("nope"));
    Log::SetEcho(true);
}

TEST_F(AnimatorTest, LoopsWithCycleOffsetAndFiresEventsEachLoop) {
    auto* a = GameObject::Create("a");
    auto* b = GameObject::Create("b");
    std::vector<std::string> calls;
    for (auto* go : {a, b}) {
        auto* r = go->AddComponent<AnimationEventReceiver>();
        r->RegisterAnimationEvent("Tick", [&calls, go] { calls.push_back(go->name); });
        auto* ani = go->AddComponent<Animator>();
        auto& s = ani->AddState("idle", AnimationClip("idle", 1.0f, true).Rotate("", 0, 1, 0, 360).Event(0.5f, "Tick"));
        // The offset names a float parameter and is a fraction of the cycle. With 0.25, b starts
        // at 90 degrees, so after 0.5 s it is at 270 while a is at 180.
        s.cycleOffsetParameter = "Offset";
    }
    b->GetComponent<Animator>()->SetFloat("Offset", 0.25f);
    Frames(30);  // 0.5 s
    EXPECT_NEAR(a->transform().localRotation(), 180, 1e-2f);
    EXPECT_NEAR(b->transform().localRotation(), 270, 1e-2f);
    Frames(90);  // 2 s in all: the event at 0.5 of each loop has run twice
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "a", "b"}));
    // One long step crosses several loops and fires each crossing.
    calls.clear();
    // From 2 s, a step of 3 s passes the event at 2.5, 3.5 and 4.5.
    a->GetComponent<Animator>()->Advance(3.0f);
    EXPECT_EQ(calls.size(), 3u);
}

TEST_F(AnimatorTest, TransitionsByBoolAndExitTimeAndDestroySelfEvent) {
    auto* go = GameObject::Create("cloud");
    go->AddComponent<Panel>();
    auto* ani = go->AddComponent<Animator>();
    ani->AddState("idle", AnimationClip("idle", 1, true).Scale("", 0, 1, 1, 1.2f));
    ani->AddState("open", AnimationClip("open", 0.2f).Scale("", 0, 0.2f, 1, 2));
    ani->AddState("gone", AnimationClip("gone", 0.1f).Event(0.1f, "DestroySelf"));
    ani->AddTransition({"idle", "open", "Open", true, false});
    // The first transition waits for the bool Open; this one, with its last flag set, leaves when
    // the 0.2 s open clip has run out, which takes 12 frames.
    ani->AddTransition({"open", "gone", "", true, true});
    Frames(10);
    EXPECT_EQ(ani->currentState(), "idle");
    ani->SetBool("Open", true);
    rt.Frame(1.0 / 60);
    EXPECT_EQ(ani->currentState(), "open");
    // The event destroys the object, after which go and ani dangle. The Ref can still be tested,
    // as it turns false.
    Ref<GameObject> ref(go);
    Frames(12);
    EXPECT_EQ(ani->currentState(), "gone");
    Frames(10);
    EXPECT_FALSE(ref);
}
