/*
 * Plays the native side of start-up, adverts and login inside the process. InitSdk comes first: it
 * fixes which views may appear, loads them and, after a delay, marks the banners ready. Show
 * requests, plain or JSON, meet in SimulateShow, which sets a timer that leads to ShowNow, where
 * the messages are sent and a view is picked. The timer kept for each banner type lets CloseAd
 * tell a waiting banner from one already shown. Both InitSdk and ShowNow read the static views
 * setting, so it should be settled before InitSdk.
 */
#include "src/framework/platform_interface.hpp"

#include "engine/core/game_object.hpp"
#include "src/framework/ad_param.hpp"
#include "src/framework/builtin/base_component.hpp"
#include "src/framework/game_entry_base.hpp"
#include "src/framework/platform_messages.hpp"
#include "src/framework/simulated_ad_close_button.hpp"
#include "src/framework/simulated_ad_countdown.hpp"
#include "src/framework/simulated_ad_views.hpp"
#include "src/framework/timer.hpp"
#include "src/framework/zel_ad_data.hpp"
#include "src/framework/zel_config_component.hpp"
#include "src/framework/zel_debug.hpp"
#include "src/framework/zel_login_data.hpp"

using engine::GameObject;

CallBackStatus PlatformInterface::simulatedAnswer = CallBackStatus::CALL_SUCCESS;
PlatformInterface::Views PlatformInterface::views = PlatformInterface::Views::PlayerChosen;

// Callbacks hold weak references to this flag and test only whether it still exists; its value
// plays no part.
PlatformInterface::PlatformInterface() : alive_(std::make_shared<bool>(true)) {}

// Only the banner timers are kept in the map. The other timers and the close button's handler can
// outlast this object and rely on alive_ having expired.
PlatformInterface::~PlatformInterface() {
    for (auto& [type, timer] : mDoAdShowTimers) Timer::Cancel(timer);
}

void PlatformInterface::Answer(std::string_view method, const std::string& text) {
    PlatformMessages::SendMessage(mBridgeObjectName, method, text);
}

void PlatformInterface::AnswerAd(std::string_view method, AdsType type, CallBackStatus status,
                                 const std::string& placeId) {
    Answer(method, ZelAdData(type, status, placeId).Serialization());
}

// The check of alive runs before fn, which is why callers may capture a plain this. A delayed
// callback that doesn't go through here needs its own check, as the close button's handler has.
std::shared_ptr<Timer> PlatformInterface::After(float seconds, std::function<void()> fn) {
    std::weak_ptr<bool> alive = alive_;
    return Timer::Register(
        seconds,
        [alive, fn = std::move(fn)] {
            if (alive.lock()) fn();
        },
        {}, false, false, GameEntryBase::Base);
}

// Prefers the object named in the configuration and loads the template only when there is none.
// May return null, after logging the reason.
GameObject* PlatformInterface::TakeView(const char* configKey, const char* templateName) {
    ZelConfigComponent* cfg = GameEntryBase::ZelConfig;
    if (GameObject* configured = cfg ? cfg->AdConfigObject(configKey) : nullptr) {
        // A configured object may be visible in the scene already; it has to stay hidden until an
        // advert is shown.
        SimulatedAdViews::Hide(configured);
        return configured;
    }
    std::string error;
    // Used for the error text alone; Load is given the bare template name.
    std::string from = std::string(SimulatedAdViews::kTemplateFolder) + templateName;
    GameObject* view = SimulatedAdViews::Load(templateName, SimulatedAdViews::UiParent(), &error);
    if (!view) {
        ZelDebug::Error(
            ZelDebug::Format("Can not load atlas '{0}' from '{1}' with error message '{2}'.", configKey, from, error));
        return nullptr;
    }
    // Later lookups of the configured object find the live view (it is hidden,
    // so a lookup by path would not).
    if (cfg) cfg->BindObject(configKey, view, true);
    return view;
}

void PlatformInterface::InitSdk(int) {
    ZelConfigComponent* cfg = GameEntryBase::ZelConfig;
    CanShowVideoView = cfg && cfg->AdConfigBool("CanShowVideoView");
    // Banner views need both the configuration's consent and Placeholders. With PlayerChosen this
    // is false whatever the configuration says, so no banner view is loaded.
    CanShowBannerView = cfg && cfg->AdConfigBool("CanShowBannerView") && views == Views::Placeholders;
    mChannelName = GetChannel();
    if (CanShowBannerView) {
        mBottomBannerNode = TakeView("BottomBannerNode", "BottomBanner");
        mTopBannerNode = TakeView("TopBannerNode", "TopBanner");
    }
    // Placeholders takes the configured video view or its template. PlayerChosen loads the bonus
    // view directly, without looking for a configured object or binding the new view to a key.
    if (CanShowVideoView && views == Views::Placeholders) {
        mVideoNode = TakeView("AdVideoViewNode", "VideoView");
    } else if (CanShowVideoView) {
        std::string error;
        mVideoNode = SimulatedAdViews::Load("BonusView", SimulatedAdViews::UiParent(), &error);
        if (!mVideoNode) ZelDebug::Error("The bonus view cannot be made: " + error);
    }
    After(mBannerDelayInit, [this] {
        // The flags are set before the message goes out, so a receiver that asks for a banner at
        // once finds it ready.
        mTopBannerIsReady = mBottomBannerIsReady = mBottomNativeBannerIsReady = true;
        // A deliberate addition to the simulated defaults, which otherwise
        // answer InitSdk with nothing: a device's native side reports its
        // SDKs ready by itself, and without that message the loading screen
        // would wait for ever. So the simulation sends it, through the same
        // message path, and start-up goes on as it would on a device.
        Answer("InitSDKFinish", "");
    });
}

bool PlatformInterface::BannerReady(AdsType type) const {
    switch (type) {
        case AdsType::AT_Banner_Top: return mTopBannerIsReady;
        case AdsType::AT_Banner_Bottom: return mBottomBannerIsReady;
        case AdsType::AT_NativeBanner: return mBottomNativeBannerIsReady;
        default: return false;
    }
}

// The bottom banner and the native banner share one view, so hiding either hides both. Null means
// there is nothing to draw, which is normal when banner views are off.
GameObject* PlatformInterface::BannerView(AdsType type) const {
    if (!CanShowBannerView) return nullptr;
    if (type == AdsType::AT_Banner_Top) return mTopBannerNode.Get();
    if (type == AdsType::AT_Banner_Bottom || type == AdsType::AT_NativeBanner) return mBottomBannerNode.Get();
    return nullptr;
}

bool PlatformInterface::CheckAd(AdsType type, const std::string&) {
    if (AdsTypes::IsBanner(type)) return BannerReady(type);
    // With views allowed, a video is ready only if its view was loaded and still exists. With
    // views off it counts as ready, because ShowNow then answers success without a view.
    if (AdsTypes::IsVideo(type)) return CanShowVideoView ? static_cast<bool>(mVideoNode) : true;
    return true;
}

// Unlike the show and close forms, this one doesn't stop at unreadable JSON: it asks about
// AdsType::None with an empty place id.
bool PlatformInterface::CheckConfigAd(const std::string& json) {
    auto param = AdParam::Create<AdParam>(json);
    return CheckAd(param ? static_cast<AdsType>(param->mType) : AdsType::None, param ? param->mCpPlaceId : "");
}

void PlatformInterface::ShowAd(AdsType type, const std::string& placeId, int, int) { SimulateShow(type, placeId); }

void PlatformInterface::ShowConfigAd(const std::string& json) {
    std::string error;
    auto param = AdParam::Create<AdParam>(json, &error);
    if (!param) {
        ZelDebug::Error("ShowConfigAd: unreadable advert request (" + error + "): " + json);
        return;
    }
    SimulateShow(static_cast<AdsType>(param->mType), param->mCpPlaceId);
}

// Full-screen adverts get a timer that is not stored, so CloseAd can't withdraw them. A banner's
// timer is stored under its type and stays there after firing, until CloseAd removes it.
void PlatformInterface::SimulateShow(AdsType type, const std::string& placeId) {
    if (!AdsTypes::IsBanner(type)) {
        After(0.01f, [this, type, placeId] { ShowNow(type, placeId); });
        return;
    }
    auto& slot = mDoAdShowTimers[type];
    if (!BannerReady(type)) Timer::Cancel(slot);  // a newer request replaces the waiting one
    // A banner that isn't ready waits mBannerDelay instead. Readiness is not tested again when the
    // timer fires.
    slot = After(BannerReady(type) ? 0.01f : mBannerDelay, [this, type, placeId] { ShowNow(type, placeId); });
}

// Sends the show status first and the outcome second. A full-screen advert with a view gets its
// outcome only when the view is closed; without a view, both messages go out in this call.
void PlatformInterface::ShowNow(AdsType type, const std::string& placeId) {
    // Banners ignore simulatedAnswer. For other adverts a status other than success is the only
    // message: no show status is sent and no view opens.
    if (!AdsTypes::IsBanner(type) && simulatedAnswer != CallBackStatus::CALL_SUCCESS) {
        AnswerAd("OnVideoAdReward", type, simulatedAnswer, placeId);
        return;
    }
    AnswerAd("AdStatusListen", type, CallBackStatus::CALL_AD_SHOW, placeId);
    if (AdsTypes::IsBanner(type)) {
        AnswerAd("OnVideoAdReward", type, CallBackStatus::CALL_SUCCESS, placeId);
        SimulatedAdViews::Show(BannerView(type), AdsTypes::Name(type));
        return;
    }
    // Holds back the view for an interstitial under PlayerChosen, so it succeeds at once, while a
    // rewarded video under the same setting still opens the bonus view.
    const bool chosen = type != AdsType::AT_Interstitial || views == Views::Placeholders;
    GameObject* view = AdsTypes::IsVideo(type) && CanShowVideoView && chosen ? mVideoNode.Get() : nullptr;
    if (!view) {
        AnswerAd("OnVideoAdReward", type, CallBackStatus::CALL_SUCCESS, placeId);
        return;
    }
    SimulatedAdViews::Show(view, AdsTypes::Name(type));
    SimulatedAdCloseButton* close = SimulatedAdViews::CloseButton(view);
    // Without a close button nothing could ever end the advert, so success is sent now and the
    // view is hidden again.
    if (!close) {
        ZelDebug::Error("未找到编辑器的关闭按钮 默认 不显示了");
        AnswerAd("OnVideoAdReward", type, CallBackStatus::CALL_SUCCESS, placeId);
        SimulatedAdViews::Hide(view);
        return;
    }
    // The view is reused from one advert to the next, so the countdown has to be started at each
    // show.
    if (auto* countdown = view->GetComponent<SimulatedAdCountdown>()) countdown->Begin();
    engine::Ref<GameObject> viewRef = view;
    std::weak_ptr<bool> alive = alive_;
    // Assigned at each show, replacing the previous handler, so the answer carries the type and
    // place id of the latest request. The view is held by reference because it may be destroyed
    // before the click.
    close->onClick = [this, alive, viewRef, type, placeId] {
        if (!alive.lock()) return;
        SimulatedAdViews::Hide(viewRef.Get());
        AnswerAd("OnVideoAdReward", type, CallBackStatus::CALL_SUCCESS, placeId);
    };
}

// Refuses while the countdown still keeps the button hidden. A true result means the click was
// delivered to the button a player would use.
bool PlatformInterface::PressVideoClose() {
    GameObject* view = mVideoNode.Get();
    if (!view || !view->activeSelf()) return false;
    SimulatedAdCloseButton* close = SimulatedAdViews::CloseButton(view);
    if (!close || !close->onClick || !close->gameObject()->activeInHierarchy()) return false;
    close->Click();
    return true;
}

// A banner closed before its timer fires is withdrawn without any message. If it has fired, the
// close status follows 0.01 s later and the view is hidden.
void PlatformInterface::CloseAd(AdsType type) {
    if (auto it = mDoAdShowTimers.find(type); it != mDoAdShowTimers.end()) {
        // This copy keeps the timer alive after its map entry is erased; the iterator can't be
        // used from then on.
        std::shared_ptr<Timer> timer = it->second;
        mDoAdShowTimers.erase(it);
        // Read before Cancel, so that it tells whether the banner was shown and not what the
        // cancelling did.
        bool fired = timer && timer->isCompleted();
        Timer::Cancel(timer);
        if (!fired) return;  // the banner never appeared
    }
    // Also reached when the type has no stored timer, as with a full-screen advert or a second
    // close. The place id is empty because a close request doesn't carry one this far.
    After(0.01f, [this, type] {
        AnswerAd("AdStatusListen", type, CallBackStatus::CALL_CLOSE, "");
        SimulatedAdViews::Hide(BannerView(type));
    });
}

void PlatformInterface::CloseConfigAd(const std::string& json) {
    std::string error;
    auto param = AdParam::Create<AdParam>(json, &error);
    if (!param) {
        ZelDebug::Error("CloseConfigAd: unreadable advert request (" + error + "): " + json);
        return;
    }
    CloseAd(static_cast<AdsType>(param->mType));
}

// Answers before it returns, with no timer in between, so the receiver must be ready when Login is
// called. The device id is kept after the first login and serves as both openid and mUid, so
// repeated logins give the same player.
void PlatformInterface::Login(int) {
    // The application's own identifier of the device, never the machine id.
    if (mDeviceId.empty()) mDeviceId = ZelConfigComponent::DeviceUniqueIdentifier();
    ZelLoginData record;
    record.openid = mDeviceId;
    record.mUid = mDeviceId;
    record.mNickName = "";
    Answer("LoginData", record.Serialization());
}

// Reads the configuration at each call and falls back to "default" without one; mChannelName keeps
// what InitSdk found.
std::string PlatformInterface::GetChannel() {
    ZelConfigComponent* cfg = GameEntryBase::ZelConfig;
    return cfg ? cfg->ChannelName : std::string("default");
}

// Neutral answers of the simulation.
void PlatformInterface::HideLogo() {}
void PlatformInterface::Vibrate(int) {}
void PlatformInterface::CheckVersion() {}
bool PlatformInterface::IsIphoneX() { return false; }
bool PlatformInterface::IsVisitor() { return false; }
void PlatformInterface::ToShare(const std::string&, const std::string&, const std::string&) {}
void PlatformInterface::OnEventCount(const std::string&, const std::string&) {}
void PlatformInterface::OnEventUserProperty(const std::string&, const std::string&) {}
void PlatformInterface::OnUserProperty(const std::string&, const std::string&) {}
void PlatformInterface::Rate(int) {}
void PlatformInterface::CopyToClipboard(const std::string&) {}
void PlatformInterface::OpenPrivateService(const std::string&) {}
void PlatformInterface::DownloadApp(const std::string&) {}
void PlatformInterface::OnCheckHotfix() {}
// A fixed answer that doesn't read mVersionCode.
int PlatformInterface::GetVersionCode() { return 0; }
void PlatformInterface::ExitGame() {}
void PlatformInterface::OnLoginOut() {}
std::string PlatformInterface::GetIDFVAndUA() { return {}; }
void PlatformInterface::CustomMethod(const std::string&, const std::string&) {}
void PlatformInterface::CustomProjectMethod(const std::string&, const std::string&) {}
// The empty text means no answer, so a caller that compares it with "True" takes the request as
// refused.
std::string PlatformInterface::CustomMethodByString(const std::string&, const std::string&) { return {}; }
std::string PlatformInterface::CustomProjectMethodByString(const std::string&, const std::string&) { return {}; }
std::string PlatformInterface::GetAlbumPath() { return {}; }
void PlatformInterface::BuylyCatchException(const std::string&) {}
void PlatformInterface::RecordCustomException(const std::string&, const std::string&, const std::string&) {}
void PlatformInterface::ChangeOrientation(int) {}
void PlatformInterface::StatOpenAppTime(const std::string&, const std::string&) {}
void PlatformInterface::ShuShuEvent(const std::string&, const std::string&) {}
void PlatformInterface::ShuShuPublicEvent(const std::string&, const std::string&) {}
void PlatformInterface::ShuShuActionPublicEvent(const std::string&, const std::string&) {}
void PlatformInterface::ShuShuUserProperties(const std::string&, const std::string&) {}
void PlatformInterface::SendGameWinNum(int) {}
