/*
 * Drives the simulated advert platform through the bridge, frame by frame, and checks when each
 * request is answered. Boot chooses which views exist and starts the SDKs. A request then goes out
 * through the bridge, and its answer comes after a short delay or, for a rewarded video with a
 * usable view, when that view is closed. Answers show up both as messages in trace and in the
 * callback passed with the request. The lock mIsShowingAd ties these together: a rewarded request
 * takes it, and that request's own answer gives it back.
 */
#include <fstream>
#include "engine/core/game_object.hpp"
#include "engine/input/input.hpp"
#include "engine/render/screen.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/ui_renderer.hpp"
#include "engine/ui/rect_transform.hpp"
#include "src/framework/simulated_ad_close_button.hpp"
#include "src/framework/simulated_ad_views.hpp"
#include "src/framework/zel_ad_data.hpp"
#include "src/framework/zel_login_data.hpp"
#include "tests/framework/platform_fixture.hpp"

namespace {

class SimulatedPlatformTest : public PlatformFixture {
protected:
    SimulatedPlatformTest() : PlatformFixture(true) {}

    // Restarts with the views allowed or not, then starts the SDKs.
    void Boot(bool videoView, bool bannerView) {
        // The first flag allows the video view, the second the banners. The choice changes how a
        // reward is answered: without a video view the delay alone decides, with one the close
        // button does.
        Start(TestConfigText(videoView, bannerView));
        // Readiness is not there on return; it arrives during the next frame, so tests that need a
        // ready platform run Frames(1) after Boot.
        bridge()->InitSdk(0);
    }
    // Appends one status for each answer, so a test can check the result and also that it came
    // exactly once. The callback holds seen by reference, so the vector must stay alive while
    // frames can still deliver the answer.
    void Reward(std::vector<CallBackStatus>& seen) {
        AdParamStruct s;
        s.mType = AdsType::AT_RewardVideo;
        s.mCpPlaceId = "rv_001";
        bridge()->ShowConfigAd(
            s, PlatformComponentBase::AdResult([&seen](const ZelAdData& d) { seen.push_back(d.mStatus); }));
    }
    // Adds 1 for each message equal to the whole text; a message that merely contains it does not
    // count.
    int Count(const std::string& message) const {
        int n = 0;
        for (auto& m : Messages()) n += m == message;
        return n;
    }
};

TEST_F(SimulatedPlatformTest, SdkReadinessIsReportedAfterTheDelayAsOnADevice) {
    Boot(false, false);
    EXPECT_FALSE(GameEntry::InitSDKFinished);
    EXPECT_FALSE(impl()->CheckAd(AdsType::AT_Banner_Bottom, "bn_001"));
    Frames(1);
    EXPECT_TRUE(GameEntry::InitSDKFinished);
    EXPECT_TRUE(impl()->CheckAd(AdsType::AT_Banner_Bottom, "bn_001"));
    EXPECT_TRUE(impl()->CheckAd(AdsType::AT_Banner_Top, ""));
    EXPECT_TRUE(impl()->CheckAd(AdsType::AT_RewardVideo, "rv_001"));  // no views: always ready
    EXPECT_EQ(bridge()->GetChannel(), "test-channel");
    EXPECT_FALSE(bridge()->IsIphoneX());
    EXPECT_EQ(bridge()->GetVersionCode(), 0);
}

TEST_F(SimulatedPlatformTest, RewardWithoutViewsIsGrantedAfterTheDelayAndUnlocks) {
    Boot(false, false);
    Frames(1);
    // Drops what start-up recorded, so the exact list below holds the reward's messages alone.
    trace.clear();
    std::vector<CallBackStatus> seen;
    Reward(seen);
    // No frame has run yet: the lock is taken inside the call, while the answer has to wait for
    // the timer.
    EXPECT_TRUE(seen.empty());
    EXPECT_TRUE(bridge()->mIsShowingAd);
    Frames(1);  // 1/60 s > 0.01 s
    EXPECT_EQ(Messages(), (std::vector<std::string>{"AdStatusListen:8:4", "OnVideoAdReward:1:4"}));
    EXPECT_EQ(seen, std::vector<CallBackStatus>{CallBackStatus::CALL_SUCCESS});
    EXPECT_FALSE(bridge()->mIsShowingAd);
}

TEST_F(SimulatedPlatformTest, RewardWithTheVideoViewIsGrantedOnlyWhenItIsClosed) {
    // Input state is static and outlives a test, so it is reset here and again at the end to keep
    // a half-finished press from leaking in or out.
    engine::Input::Reset();
    engine::Screen::SetResolution(1080, 1920);
    Boot(true, true);
    Frames(1);
    engine::GameObject* view = impl()->mVideoNode.Get();
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(view->activeSelf());
    EXPECT_NE(engine::GameObject::Find(SimulatedAdViews::kUiParentPath), nullptr);
    std::vector<CallBackStatus> seen;
    Reward(seen);
    // 120 frames of 1/60 s are two seconds, far beyond the 0.01 s delay, so the empty result below
    // proves that time alone does not grant the reward.
    Frames(120);
    EXPECT_TRUE(view->activeInHierarchy());
    EXPECT_EQ(SimulatedAdViews::Text(view), "AT_RewardVideo");
    EXPECT_TRUE(seen.empty());
    EXPECT_TRUE(bridge()->mIsShowingAd);

    // A real click on the close button, through the UI's event system.
    engine::ui::UiRenderer::UpdateLayout();  // what the frame's render does
    engine::Vec2 corners[4];
    view->transform()
        .Find("Node/CloseButton")
        ->gameObject()
        ->GetComponent<engine::ui::RectTransform>()
        ->GetWorldCorners(corners);
    // Corners 0 and 2 are diagonal, so their average is the middle: x values of 900 and 1000 would
    // give 950.
    engine::Vec2 centre{(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
    // Press and release get a frame each, so that the event system sees both halves of the click.
    engine::Input::PointerDown(centre);
    Frames(1);
    engine::Input::PointerUp(centre);
    Frames(1);
    EXPECT_EQ(seen, std::vector<CallBackStatus>{CallBackStatus::CALL_SUCCESS});
    EXPECT_FALSE(view->activeSelf());
    EXPECT_FALSE(bridge()->mIsShowingAd);
    EXPECT_FALSE(impl()->PressVideoClose());  // nothing showing any more
    engine::Input::Reset();
}

// A banner answered while a rewarded video is on screen must not release the
// video's lock: only the answer of the request that took it does (or 30 s).
TEST_F(SimulatedPlatformTest, OnlyTheAnswerOfTheLockingRequestReleasesTheLock) {
    Boot(true, true);
    Frames(1);
    std::vector<CallBackStatus> first, second, third;
    Reward(first);
    Frames(2);
    ASSERT_TRUE(impl()->mVideoNode.Get()->activeInHierarchy());
    bridge()->InitBanner();
    Frames(2);
    // Without this check the next one would prove nothing, since the lock would also still be held
    // if the banner had not answered yet.
    EXPECT_EQ(Count("OnVideoAdReward:1:2"), 1);  // the banner's answer arrived
    EXPECT_TRUE(bridge()->mIsShowingAd);
    AdParamStruct other;
    other.mType = AdsType::AT_RewardVideo;
    other.mCpPlaceId = "rv_002";
    auto record = [](std::vector<CallBackStatus>& into) {
        return PlatformComponentBase::AdResult([&into](const ZelAdData& d) { into.push_back(d.mStatus); });
    };
    // The refusal comes back inside the call, with no frame in between, and leaves the first
    // request's lock in place.
    bridge()->ShowConfigAd(other, record(second));
    EXPECT_EQ(second, std::vector<CallBackStatus>{CallBackStatus::CALL_FALIED});  // no video over the video
    // Closing answers at once as well: the callback has run and the lock is free before the next
    // line.
    ASSERT_TRUE(impl()->PressVideoClose());
    EXPECT_EQ(first, std::vector<CallBackStatus>{CallBackStatus::CALL_SUCCESS});
    EXPECT_FALSE(bridge()->mIsShowingAd);
    // The same request that was refused above is accepted now, which shows that the lock was the
    // obstacle and not the place id.
    bridge()->ShowConfigAd(other, record(third));
    EXPECT_TRUE(bridge()->mIsShowingAd);
    EXPECT_TRUE(third.empty());  // sent, and waiting for its own answer
}

// A view that nobody can close would hold the reward and the lock, so the platform logs the
// missing button, grants the reward and hides the view.
TEST_F(SimulatedPlatformTest, VideoViewWithoutACloseButtonGrantsAtOnce) {
    Boot(true, false);
    Frames(1);
    engine::GameObject* view = impl()->mVideoNode.Get();
    ASSERT_NE(view, nullptr);
    engine::Object::Destroy(view->transform().Find("Node/CloseButton")->gameObject());
    // Destroy only marks the object; this frame carries the destruction out before the reward
    // looks for the button.
    Frames(1);
    std::vector<CallBackStatus> seen;
    Reward(seen);
    Frames(1);
    EXPECT_EQ(seen, std::vector<CallBackStatus>{CallBackStatus::CALL_SUCCESS});
    EXPECT_FALSE(view->activeSelf());
    EXPECT_TRUE(AnyLineContains("未找到编辑器的关闭按钮 默认 不显示了"));
}

TEST_F(SimulatedPlatformTest, TwoBannerRequestsBeforeReadyShowOnce) {
    // No frame follows Boot here, so both requests arrive before the SDK is ready and have to
    // merge into a single show.
    Boot(false, true);
    bridge()->InitBanner();
    bridge()->InitBanner();
    Frames(3);
    EXPECT_EQ(Count("AdStatusListen:8:2"), 1);
    EXPECT_EQ(Count("OnVideoAdReward:1:2"), 1);
    engine::GameObject* banner = impl()->mBottomBannerNode.Get();
    ASSERT_NE(banner, nullptr);
    EXPECT_TRUE(banner->activeSelf());
    EXPECT_EQ(SimulatedAdViews::Text(banner), "AT_Banner_Bottom");
    EXPECT_FALSE(impl()->mTopBannerNode.Get()->activeSelf());
}

TEST_F(SimulatedPlatformTest, ClosingABannerSendsCloseAndHidesItAfterTheDelay) {
    Boot(false, true);
    Frames(1);
    bridge()->InitBanner();
    Frames(1);
    engine::GameObject* banner = impl()->mBottomBannerNode.Get();
    ASSERT_TRUE(banner->activeSelf());
    trace.clear();
    // A pending show would turn the close below into a mere cancellation, as the second half of
    // this test demonstrates, and no close message would go out.
    impl()->mDoAdShowTimers.clear();  // no pending show: the close goes out after 0.01 s
    bridge()->CloseAd(AdsType::AT_Banner_Bottom);
    EXPECT_TRUE(Messages().empty());
    EXPECT_TRUE(banner->activeSelf());
    Frames(1);
    EXPECT_EQ(Messages(), std::vector<std::string>{"AdStatusListen:15:2"});
    EXPECT_FALSE(banner->activeSelf());

    // A close while the show is still pending only cancels it.
    trace.clear();
    bridge()->InitBanner();
    bridge()->CloseAd(AdsType::AT_Banner_Bottom);
    // Two frames are enough for either a show or a close to come through, so the empty list means
    // that neither was sent.
    Frames(2);
    EXPECT_TRUE(Messages().empty());
    EXPECT_FALSE(banner->activeSelf());
}

TEST_F(SimulatedPlatformTest, LoginAnswersWithTheDeviceIdentifier) {
    Boot(false, false);
    // The starting value "unset" makes a callback that never ran visible in the comparisons below.
    std::string openid = "unset", uid = "unset", nick = "unset";
    bridge()->Login([&](ZelModelBase* m) {
        auto* l = dynamic_cast<ZelLoginData*>(m);
        // A failed ASSERT leaves only the lambda, not the test; the strings then keep "unset" and
        // the later checks fail too.
        ASSERT_NE(l, nullptr);
        openid = l->openid;
        uid = l->mUid;
        nick = l->mNickName;
    });
    EXPECT_EQ(uid, openid);
    EXPECT_EQ(openid, ZelConfigComponent::DeviceUniqueIdentifier());
    // 64 hexadecimal digits are 32 bytes; the next check allows lower-case digits only.
    EXPECT_EQ(openid.size(), 64u);
    EXPECT_EQ(openid.find_first_not_of("0123456789abcdef"), std::string::npos) << openid;
    // An application-specific hash of the machine id, never the id itself.
    std::ifstream machine("/etc/machine-id");
    // Machines without a readable, non-empty id file skip this block; the fixed example below
    // still covers the hash there.
    if (std::string raw; machine && std::getline(machine, raw) && !raw.empty()) {
        EXPECT_EQ(openid.find(raw), std::string::npos);
        EXPECT_EQ(openid, ZelConfigComponent::AppSpecificId(raw));
    }
    // The same for a machine on every run and in every build: the key is fixed.
    EXPECT_EQ(ZelConfigComponent::AppSpecificId("0123456789abcdef0123456789abcdef"),
              "89edf5846c708eb69d2867aec69ca64c6a4eddaea31716e19d0f9d1fae702dc0");
    EXPECT_EQ(nick, "");
    EXPECT_TRUE(bridge()->IsGPLogin);
}

}  // namespace

#include "engine/render/render_system.hpp"
#include "engine/render/software_backend.hpp"

namespace {

TEST_F(SimulatedPlatformTest, PlaceholderViewsAreDrawnOnTheCanvas) {
    engine::Screen::SetResolution(540, 960);
    Boot(true, true);
    engine::SoftwareBackend backend(540, 960);
    ASSERT_TRUE(backend.ok());
    // Declared after the backend it draws to, so it is destroyed before it.
    engine::RenderSystem system(&backend);
    Frames(1);
    bridge()->InitBanner();
    Frames(2);
    // The bottom banner: 160 canvas units = 80 px at this scale, across the bottom.
    engine::Color banner = backend.ReadPixel(20, 960 - 40);
    // An 80 px banner fills rows 880 to 959. Row 920 is inside it, and row 840 in the next check
    // is above it.
    EXPECT_NEAR(banner.r, 40 / 255.0f, 0.05f);
    EXPECT_NEAR(backend.ReadPixel(270, 960 - 120).r, 0, 0.02f);  // above it: the clear colour
    std::vector<CallBackStatus> seen;
    Reward(seen);
    Frames(2);
    // Saves a picture for viewing by eye when the variable is set; an ordinary run writes no file.
    if (const char* shot = std::getenv("HEXPOP_AD_VIEW_SHOT")) backend.SavePng(shot);
    // 18 / 255 is about 0.07, so the accepted range is roughly 0.02 to 0.12 and plain black would
    // fail.
    EXPECT_NEAR(backend.ReadPixel(100, 700).b, 18 / 255.0f, 0.05f);  // the page covers the game
    engine::Color close = backend.ReadPixel(540 - 20 - 5, 20 + 5);   // the red button at the top right
    EXPECT_GT(close.r, 0.6f);
    EXPECT_LT(close.g, 0.4f);
}

}  // namespace
