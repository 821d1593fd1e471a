// The simulated platform's default views: no banner and no interstitial view
// (answered as when views are not allowed), and the rewarded bonus view with
// its five-second wait before the close button and the back key work.
#include <SDL_gamecontroller.h>
#include <SDL_keycode.h>

#include "engine/app/runtime.hpp"
#include "engine/core/game_object.hpp"
#include "engine/input/back_key.hpp"
#include "engine/input/input.hpp"
#include "engine/ui/text.hpp"
#include "src/framework/simulated_ad_views.hpp"
#include "src/framework/zel_ad_data.hpp"
#include "tests/framework/platform_fixture.hpp"

namespace {

class SimulatedAdDefaultTest : public PlatformFixture {
protected:
    SimulatedAdDefaultTest() : PlatformFixture(true) {}
    ~SimulatedAdDefaultTest() override {
        engine::BackKey::Reset();
        engine::Input::Reset();
    }

    // Restarts with both kinds of view allowed by the configuration, in the
    // default views, the back key handed out as the runners do.
    void Boot() {
        PlatformInterface::views = PlatformInterface::Views::PlayerChosen;
        Start(TestConfigText(true, true));
        runtime().AddHook(engine::HookSlot::RunnerInput, [](float, float) {
            engine::Input::BeginFrame();
            engine::BackKey::DispatchFrame();
        });
        bridge()->InitSdk(0);
        Frames(1);
    }
    void Show(AdsType type, const char* place, std::vector<CallBackStatus>& seen) {
        AdParamStruct s;
        s.mType = type;
        s.mCpPlaceId = place;
        bridge()->ShowConfigAd(
            s, PlatformComponentBase::AdResult([&seen](const ZelAdData& d) { seen.push_back(d.mStatus); }));
    }
    engine::GameObject* CloseButton() {
        engine::Transform* t = impl()->mVideoNode.Get()->transform().Find("Node/CloseButton");
        return t ? t->gameObject() : nullptr;
    }
    std::string Countdown() {
        engine::Transform* t = impl()->mVideoNode.Get()->transform().Find("Node/Panel/Countdown");
        return t ? t->gameObject()->GetComponent<engine::ui::Text>()->text : std::string();
    }
    // A press of the back key (Esc or controller B) and the frame it acts in.
    void Back(bool controller) {
        if (controller) engine::Input::ControllerButtonDown(SDL_CONTROLLER_BUTTON_B);
        else engine::Input::KeyDown(SDLK_ESCAPE);
        Frames(1);
        if (controller) engine::Input::ControllerButtonUp(SDL_CONTROLLER_BUTTON_B);
        else engine::Input::KeyUp(SDLK_ESCAPE);
    }
};

TEST_F(SimulatedAdDefaultTest, BannersAndInterstitialsShowNoViewAndStillAnswer) {
    Boot();
    EXPECT_EQ(impl()->mBottomBannerNode.Get(), nullptr);
    EXPECT_EQ(impl()->mTopBannerNode.Get(), nullptr);
    EXPECT_EQ(engine::GameObject::Find("BottomBanner"), nullptr);
    trace.clear();
    bridge()->InitBanner();
    Frames(2);
    EXPECT_EQ(Messages(), (std::vector<std::string>{"AdStatusListen:8:2", "OnVideoAdReward:1:2"}));

    trace.clear();
    std::vector<CallBackStatus> seen;
    Show(AdsType::AT_Interstitial, "in_002", seen);
    EXPECT_TRUE(bridge()->mIsShowingAd);  // the lock is taken as for a shown advert
    Frames(1);
    EXPECT_EQ(Messages(), (std::vector<std::string>{"AdStatusListen:8:3", "OnVideoAdReward:1:3"}));
    EXPECT_EQ(seen, std::vector<CallBackStatus>{CallBackStatus::CALL_SUCCESS});
    EXPECT_FALSE(bridge()->mIsShowingAd);
    EXPECT_FALSE(impl()->mVideoNode.Get()->activeInHierarchy());
}

TEST_F(SimulatedAdDefaultTest, RewardedViewWaitsFiveSecondsBeforeItCanBeClosed) {
    for (bool controller : {false, true}) {
        SCOPED_TRACE(controller ? "controller B" : "Esc");
        Boot();
        std::vector<CallBackStatus> seen;
        Show(AdsType::AT_RewardVideo, "rv_001", seen);
        engine::GameObject* view = impl()->mVideoNode.Get();
        int shownAt = -1;
        for (int frame = 1; frame <= 3 && shownAt < 0; ++frame) {
            Frames(1);
            if (view->activeInHierarchy()) shownAt = frame;
        }
        ASSERT_GT(shownAt, 0);
        EXPECT_EQ(Countdown(), "Close in 5 s");
        // 299 frames of 1/60 s after the show: still waiting, and the back key is refused.
        Frames(148);
        Back(controller);  // frame 149
        Frames(1);
        EXPECT_EQ(Countdown(), "Close in 3 s");
        Frames(149);
        EXPECT_TRUE(view->activeInHierarchy());
        EXPECT_FALSE(CloseButton()->activeSelf());
        EXPECT_FALSE(impl()->PressVideoClose());
        EXPECT_TRUE(seen.empty());
        EXPECT_TRUE(bridge()->mIsShowingAd);
        Frames(1);  // 300 frames: 5 s
        EXPECT_TRUE(CloseButton()->activeSelf());
        EXPECT_EQ(Countdown(), "Tap X to collect");
        Back(controller);
        EXPECT_EQ(seen, std::vector<CallBackStatus>{CallBackStatus::CALL_SUCCESS});
        EXPECT_FALSE(view->activeSelf());
        EXPECT_FALSE(bridge()->mIsShowingAd);
        EXPECT_EQ(engine::BackKey::handlerCount(), 0u);
    }
}

}  // namespace
