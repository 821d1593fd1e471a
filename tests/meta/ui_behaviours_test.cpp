// The small UI behaviours and helpers: pop-in, press swell, animator phase,
// the safe area and the star pop-in.
#include <gtest/gtest.h>

#include "engine/app/runtime.hpp"
#include "engine/audio/audio_clip.hpp"
#include "engine/core/game_object.hpp"
#include "engine/input/input.hpp"
#include "engine/render/screen.hpp"
#include "engine/ui/animator.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_factory.hpp"
#include "src/core/global_data.hpp"
#include "src/meta/animation_end.hpp"
#include "src/meta/animator_offset.hpp"
#include "src/meta/audio_manager.hpp"
#include "src/meta/awake_scale.hpp"
#include "src/meta/click_scale.hpp"
#include "src/meta/player_data.hpp"
#include "src/core/tools.hpp"

using namespace engine;

namespace {
constexpr double kDt = 1.0 / 60;
// The runtime is a member, so it exists before SetUp creates the canvas. Input and screen size are
// static, so they are set again for each test.
class UiBehavioursTest : public ::testing::Test {
protected:
    void SetUp() override {
        Input::Reset();
        Screen::SetResolution(1080, 1920);
        canvas = ui::CreateCanvas();
    }
    // Time moves only here, in fixed steps of 1/60 s, so a duration converts directly to frames:
    // 0.2 s is 12. The tests add a frame or two to be past the end.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) rt.Frame(kDt);
    }
    Runtime rt;
    GameObject* canvas = nullptr;
};
}  // namespace

TEST_F(UiBehavioursTest, AwakeScalePopsItemsInOneAfterAnother) {
    GameObject* holder;
    std::vector<GameObject*> items;
    {
        // The scope stays open until the items list is filled, because AwakeScale needs the
        // complete list when it wakes. Once it closes the items are already at scale 0, before any
        // frame has run.
        ConstructionScope scope;
        holder = ui::CreateUiObject("holder", &canvas->transform());
        for (int i = 0; i < 3; ++i) items.push_back(ui::CreateUiObject("item", &holder->transform()));
        auto* a = holder->AddComponent<AwakeScale>();
        for (auto* g : items) a->items.emplace_back(g);
    }
    EXPECT_EQ(items[0]->transform().localScale().x, 0);
    // Defaults: 0.4 s delay, pops of 0.15 s, 0.1 s apart.
    Frames(24 + 9 + 1);  // 0.4 s + 0.15 s: the first has popped, the second is half way
    // 34 frames are about 0.57 s. The first pop ran from 0.4 to 0.55 s, the second runs from 0.5
    // to 0.65 s, and the third does not start until 0.6 s.
    EXPECT_NEAR(items[0]->transform().localScale().x, 1, 1e-4);
    EXPECT_GT(items[1]->transform().localScale().x, 0.2f);
    EXPECT_EQ(items[2]->transform().localScale().x, 0);
    // 54 frames in all, 0.9 s, which is past the end of the last pop at 0.75 s.
    Frames(20);
    for (auto* g : items) EXPECT_NEAR(g->transform().localScale().x, 1, 1e-4);
}

TEST_F(UiBehavioursTest, ClickScaleSwellsWhilePressedAndHonoursTheSoundSwitch) {
    // GlobalData keeps only a pointer to this local record, so it is reset to nullptr at the end
    // of the test, before the record goes out of scope.
    PlayerData record;
    record.MusicOn = false;
    GlobalData::pData = &record;
    AudioManager* am = AudioManager::Create();
    GameObject* b = ui::CreateUiObject("btn", &canvas->transform(), {200, 200});
    b->AddComponent<ui::Image>();
    // The button's own transition is turned off, leaving the swell to ClickScale alone.
    b->AddComponent<ui::Button>()->transition = ui::Transition::None;
    auto* cs = b->AddComponent<ClickScale>();
    cs->sound = AudioClip::Silent("click", 0.2f);
    Frames(1);
    Vec2 centre{540, 960};
    Input::PointerDown(centre);
    Frames(7);  // 0.1 s and a frame
    EXPECT_NEAR(b->transform().localScale().x, 1.1f, 1e-3);
    EXPECT_TRUE(am->soundPlayer.empty());  // sound off: nothing played, no source made
    Input::PointerUp(centre);
    Frames(7);
    EXPECT_NEAR(b->transform().localScale().x, 1.0f, 1e-3);
    record.MusicOn = true;
    Input::PointerDown(centre);
    // Press and release fall within the same frame and must still play the sound once.
    Input::PointerUp(centre);
    Frames(1);
    EXPECT_EQ(am->soundPlayer.size(), 1u);
    GlobalData::pData = nullptr;
}

TEST_F(UiBehavioursTest, CopiesStartedTogetherGetTheirOwnPhaseAndClipsCanEndTheirObject) {
    float offsets[2];
    for (float& o : offsets) {
        GameObject* go = GameObject::Create("anim");
        auto* a = go->AddComponent<ui::Animator>();
        go->AddComponent<AnimatorOffset>()->ani = a;
        // AnimatorOffset needs a frame to write its value into the animator before it can be read
        // back.
        Frames(1);
        o = a->GetFloat("Offset");
        EXPECT_GE(o, 0);
        EXPECT_LE(o, 1);
    }
    EXPECT_NE(offsets[0], offsets[1]);

    GameObject* go = GameObject::Create("burst");
    auto* a = go->AddComponent<ui::Animator>();
    // The event sits at the very end of the clip, at 0.2 s, and must fire although the clip is
    // over by then. It names the method to call, which AnimationEnd provides.
    a->AddState("play", ui::AnimationClip("play", 0.2f).Event(0.2f, "DestroySelf"));
    go->AddComponent<AnimationEnd>();
    // A Ref tests false once its object is destroyed; the plain pointer could not be checked after
    // that.
    Ref<GameObject> r(go);
    Frames(14);
    EXPECT_FALSE(r);
}

TEST_F(UiBehavioursTest, SafeAreaAnchorsAndTheStarPopIn) {
    Screen::SetResolution(1080, 2340);
    GameObject* header = ui::CreateUiObject("header", &canvas->transform());
    // The anchors are the area's edges as fractions of the screen: the bottom is 100 / 2340, about
    // 0.043, and the top (100 + 2140) / 2340, about 0.957. The full width gives 1080 / 1080 = 1.
    Tools::ApplySafeArea(ui::RectOf(header), Rect{0, 100, 1080, 2140});
    EXPECT_FLOAT_EQ(ui::RectOf(header)->anchorMin.y, 100.0f / 2340);
    EXPECT_FLOAT_EQ(ui::RectOf(header)->anchorMax.y, 2240.0f / 2340);
    EXPECT_FLOAT_EQ(ui::RectOf(header)->anchorMax.x, 1);

    GameObject* star = ui::CreateUiObject("star", &canvas->transform(), {100, 100}, {0, 50});
    auto* img = star->AddComponent<ui::Image>();
    // Switched off first, to show that StarAni activates the star itself.
    star->SetActive(false);
    Tools::StarAni(img);
    EXPECT_TRUE(star->activeSelf());
    // The starting pose is set inside the call, before any frame: four times the size, 20 units
    // below its place (50 - 20 = 30), turned by 90 degrees and transparent.
    EXPECT_FLOAT_EQ(star->transform().localScale().x, 4);
    EXPECT_FLOAT_EQ(star->transform().localPosition().y, 30);
    EXPECT_FLOAT_EQ(star->transform().localRotation(), 90);
    EXPECT_FLOAT_EQ(img->color.a, 0);
    Frames(13);
    EXPECT_NEAR(img->color.a, 1, 1e-4);  // faded in within 0.2 s
    Frames(50);
    EXPECT_NEAR(star->transform().localScale().x, 1, 1e-4);
    // The star ends at the height it had before the call, so StarAni must remember 50 before
    // moving it down.
    EXPECT_NEAR(star->transform().localPosition().y, 50, 1e-3);
    EXPECT_NEAR(star->transform().localRotation(), 0, 1e-3);
}
