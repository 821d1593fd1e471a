#pragma once
// The implementation behind the platform bridge. Every operation has a
// simulated default, which is what runs on desktop: adverts succeed (after a
// placeholder view when the configuration allows views), banners appear as
// placeholder views, every other request gets a neutral answer. Answers go
// back as messages to the bridge object, by name, exactly as a device's
// native side would send them (PlatformMessages::SendMessage). Beyond the
// neutral defaults, InitSdk is answered with InitSDKFinish once the banners
// are ready (see InitSdk), as a device's native side does by itself.
//
// Delays (0.01 s) are one-shot framework timers on the game clock, owned by
// the framework's base component. Main thread only.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/object.hpp"
#include "src/framework/ads_type.hpp"
#include "src/framework/call_back_status.hpp"

namespace engine {
class GameObject;
}
class Timer;

class PlatformInterface {
public:
    PlatformInterface();
    virtual ~PlatformInterface();

    // Name of the object carrying the bridge; answers are addressed to it.
    std::string mBridgeObjectName = "GameFramework";

    std::string mChannelName;
    std::string mDeviceId;
    int32_t mVersionCode = 0;
    engine::Ref<engine::GameObject> mBottomBannerNode;
    engine::Ref<engine::GameObject> mTopBannerNode;
    engine::Ref<engine::GameObject> mVideoNode;  // children "Node/Text" and "Node/CloseButton"
    bool mBottomBannerIsReady = false;
    bool mTopBannerIsReady = false;
    bool mBottomNativeBannerIsReady = false;
    std::map<AdsType, std::shared_ptr<Timer>> mDoAdShowTimers;  // pending delayed show per banner kind
    float mBannerDelay = 0.01f;                                 // seconds
    float mBannerDelayInit = 0.01f;                             // seconds from InitSdk to banners ready
    bool CanShowVideoView = false;
    bool CanShowBannerView = false;

    // What the simulation answers to a full-screen advert (rewarded video,
    // interstitial): CALL_SUCCESS (the default, after the video view when
    // views are allowed), or another status sent at once in place of the
    // show, with no view: CALL_FALIED (failed) or CALL_LOADFALIED (not
    // ready). For the whole process (the command line's --ad-answer).
    static CallBackStatus simulatedAnswer;

    // Which views the simulation shows, for the whole process. PlayerChosen
    // (the default): no banner or interstitial view (they are answered as
    // when views are not allowed), and a rewarded advert in the bonus view,
    // whose close button waits for its countdown. Placeholders: the
    // placeholder views for every kind the configuration allows (the command
    // line's --ad-views, and the runs that play by themselves).
    enum class Views { PlayerChosen, Placeholders };
    static Views views;

    virtual void InitSdk(int type);
    virtual void HideLogo();
    virtual void Vibrate(int timeMillis);
    virtual void CheckVersion();
    virtual bool IsIphoneX();
    virtual std::string GetChannel();
    virtual void Login(int type);
    virtual bool IsVisitor();
    virtual bool CheckAd(AdsType type, const std::string& placeId);
    virtual void ShowAd(AdsType type, const std::string& placeId, int px, int py);
    virtual void CloseAd(AdsType type);
    virtual bool CheckConfigAd(const std::string& json);
    virtual void ShowConfigAd(const std::string& json);
    virtual void CloseConfigAd(const std::string& json);
    virtual void ToShare(const std::string& title, const std::string& content, const std::string& url);
    virtual void OnEventCount(const std::string& eventName, const std::string& paramJson);
    virtual void OnEventUserProperty(const std::string& eventName, const std::string& param);
    virtual void OnUserProperty(const std::string& eventName, const std::string& param);
    virtual void Rate(int star);
    virtual void CopyToClipboard(const std::string& input);
    virtual void OpenPrivateService(const std::string& typeStr);
    virtual void DownloadApp(const std::string& url);
    virtual void OnCheckHotfix();
    virtual int GetVersionCode();
    virtual void ExitGame();
    virtual void OnLoginOut();
    virtual std::string GetIDFVAndUA();
    virtual void CustomMethod(const std::string& eventName, const std::string& param);
    virtual void CustomProjectMethod(const std::string& fullName, const std::string& param);
    virtual std::string CustomMethodByString(const std::string& eventName, const std::string& param);
    virtual std::string CustomProjectMethodByString(const std::string& fullName, const std::string& param);
    virtual std::string GetAlbumPath();
    virtual void BuylyCatchException(const std::string& content);
    virtual void RecordCustomException(const std::string& name, const std::string& reason,
                                       const std::string& stackTraceString);
    virtual void ChangeOrientation(int orientation);
    virtual void StatOpenAppTime(const std::string& key, const std::string& netWork);
    virtual void ShuShuEvent(const std::string& eventName, const std::string& paramJson);
    virtual void ShuShuPublicEvent(const std::string& eventName, const std::string& paramJson);
    virtual void ShuShuActionPublicEvent(const std::string& eventName, const std::string& paramJson);
    virtual void ShuShuUserProperties(const std::string& kind, const std::string& paramJson);
    virtual void SendGameWinNum(int num);

    // The close button of the video view, for a caller that has no pointer
    // (tests, scripted runs). False when no video view is showing or its
    // close button is not shown yet.
    bool PressVideoClose();

protected:
    // Sends a message to the bridge object (PlatformMessages::SendMessage).
    void Answer(std::string_view method, const std::string& text);
    void AnswerAd(std::string_view method, AdsType type, CallBackStatus status, const std::string& placeId);
    // A one-shot game-clock timer that does nothing once this object is gone.
    std::shared_ptr<Timer> After(float seconds, std::function<void()> fn);

private:
    bool BannerReady(AdsType type) const;
    engine::GameObject* BannerView(AdsType type) const;
    engine::GameObject* TakeView(const char* configKey, const char* templateName);
    void SimulateShow(AdsType type, const std::string& placeId);
    void ShowNow(AdsType type, const std::string& placeId);
    std::shared_ptr<bool> alive_;
};
