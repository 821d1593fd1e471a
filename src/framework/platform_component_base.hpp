#pragma once
// The platform bridge: the one door between the game and the device's
// native services (adverts, analytics events, vibration, rating, crash
// reports, remote configuration, debug switches). It keeps the advert
// callbacks and the advert lock, custom callbacks, the pool of event
// parameter maps and the remote configuration, and forwards each request to
// its implementation (PlatformInterface), which it creates on first use.
// Answers arrive as messages to its public operations (PlatformMessages).
//
// Every call into the implementation is written to the run trace as
// {"kind":"platform","op":<native method>,...}. Main thread only.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "src/framework/ad_param_struct.hpp"
#include "src/framework/ads_type.hpp"
#include "src/framework/enum_net_work_state.hpp"
#include "src/framework/event_params.hpp"
#include "src/framework/framework_component.hpp"
#include "src/framework/remote_config.hpp"

class PlatformInterface;
class ZelModelBase;
class ZelAdData;

class PlatformComponentBase : public FrameworkComponent {
public:
    // Takes the answer record (a ZelAdData for adverts, a ZelLoginData or null for a login).
    using CallBack = std::function<void(ZelModelBase*)>;
    using CustomCallBack = std::function<void(const std::string&)>;
    // Wraps a callback that wants the advert answer itself.
    static CallBack AdResult(std::function<void(const ZelAdData&)> fn);

    PlatformComponentBase();
    ~PlatformComponentBase() override;

    std::unique_ptr<PlatformInterface> mPlatform;
    std::map<std::string, CallBack> mCallBacks;              // "AD_" + placement key, "Login"
    std::map<std::string, CustomCallBack> mCustomCallBacks;  // by callback name
    int64_t mShowAdTime = 0;                                 // ms, when the advert lock was taken
    float mUnlockShowTime = 30.0f;                           // s, the lock's timeout
    bool mIsShowingAd = false;                               // the advert lock
    // The request that took the lock: only its answer releases it (a
    // banner's answer, or another placement's, leaves a showing video locked).
    AdsType mLockType = AdsType::None;
    std::string mLockPlaceId;
    int64_t mRefusedByLock = 0;  // full-screen requests the lock has refused (for run checks)
    bool IsDebug = false;        // native debug switch (IsOpenDebug)
    bool IsGPLogin = false;
    // Banner stack of the framework's form-driven banners; the game does not use it.
    std::vector<std::string> ShowBannerFormList;
    bool DoShowNativeBanner = false, DoShowBanner = false, BannerIsShowed = false, NativeBannerIsShowed = false;
    std::string BannerPlaceId, NativeBannerPlaceId;
    ::EnumNetWorkState EnumNetWorkState = ::EnumNetWorkState::No;
    int32_t mAloneNotNetCheckCount = 0;                    // failed reachability tests that scheduled a retry
    std::vector<std::unique_ptr<EventParams>> mParamList;  // at most kMaxPooledParams
    RemoteConfig mConfigData;
    float _MusicVolume = 1.0f, _SoundVolume = 1.0f;

    static inline bool isInit = false;
    static inline std::string mClassName = "com.zel.service.JniService";
    static constexpr size_t kMaxPooledParams = 20;
    // Makes the native implementation (given mClassName) where one is
    // installed (src/jvm); empty: the simulated platform.
    static inline std::function<std::unique_ptr<PlatformInterface>(const std::string& className)> nativeImplementation;

    // Unix milliseconds for the advert lock (ZelTimeUtils::CurrentTimeMillis
    // when empty); tests put their own clock here.
    static inline std::function<int64_t()> clockMillis;
    static int64_t NowMillis();
    static constexpr int32_t kMaxNetWorkRetries = 10;
    static constexpr float kNetWorkRetrySeconds = 60.0f;  // game time

    void Awake() override;
    void Start() override;

    // ----- virtual operations, in slot order
    virtual void ChangingClassName();
    virtual void InitPlatform();
    virtual void InitSdk(int type = 0);
    virtual void Vibrate(int timeMillis);
    virtual void EnterForeground(std::string_view text = {});
    virtual bool CheckAd(AdsType type, const std::string& placeId);
    virtual void ShowAd(AdsType type, const std::string& placeId, CallBack callBack, int px = 0, int py = 0);
    virtual void CloseAd(AdsType type);
    virtual void ShowBanner(const std::string& placeId, bool isNative = false);
    virtual void AdStatusListen(std::string_view json);
    virtual void OnVideoAdReward(std::string_view json);
    virtual bool CheckConfigAd(const AdParamStruct& adParamStruct);
    virtual void ShowConfigAd(const AdParamStruct& adParamStruct, CallBack callBack);
    virtual void CloseConfigAd(AdsType type, const std::string& placeId);
    virtual void LoginData(std::string_view data);
    virtual void FireBaseRemoteConfigData(std::string_view dataStr);
    virtual void RecoveryCheckNetWork();
    virtual void OnGetSnapshot(std::string_view json);
    virtual void OnGetMultipleSnapshots(std::string_view json);
    virtual void ShuShuEvent(const std::string& eventName, const std::string& paramJson);
    virtual void ShuShuPublicEvent(const std::string& eventName, const std::string& paramJson);
    virtual void ShuShuActionPublicEvent(const std::string& eventName, const std::string& paramJson);
    virtual void ShuShuUserProperties(const std::string& kind, const std::string& paramJson);
    virtual void SendGameWinNum(int num);
    virtual void OpenPrivateService(const std::string& typeStr);
    virtual void SimulateBackgroundAction(std::string_view text);

    // ----- messages
    void IsOpenDebug(std::string_view text) { IsDebug = text == "1"; }
    void DoCustomCallBack(std::string_view data);
    void PlatformCallBack(std::string_view data) { DoCustomCallBack(data); }

    // ----- requests
    PlatformInterface* Implementation();
    void HideLogo();
    std::string GetChannel();
    bool IsIpad();
    bool IsIphoneX();
    void CheckVersion();
    void Login(CallBack action, int type = 1);
    bool IsVisitor();
    void ToShare(const std::string& title, const std::string& content, const std::string& url);
    void Rate(int star);
    void CopyToClipboard(const std::string& input);
    // `param` null: no parameters (empty text). isShuShu adds "ShuShu":"true".
    void SendEvent(const std::string& eventName, EventParams* param, bool isShuShu = false);
    void SendEvent(const std::string& eventName, const std::string& Jsonparam);
    void OnEventUserProperty(const std::string& eventName, const std::string& param);
    void OnUserProperty(const std::string& eventName, const std::string& param);
    void DownloadApp(const std::string& url);
    int GetVersionCode();
    void ExitGame();
    void OnLoginOut();
    std::string GetIDFVAndUA();
    void CustomMethod(const std::string& eventName, const std::string& paramJson);
    // The map form: its JSON, then the map goes back to the pool.
    void CustomMethod(const std::string& eventName, std::unique_ptr<EventParams> param);
    std::string CustomMethodByString(const std::string& eventName, const std::string& paramJson);
    void CustomMethodByCallBack(const std::string& eventName, const std::string& paramJson,
                                const std::string& callBackName, CustomCallBack callback);
    void AddCustomCallBack(const std::string& registerName, CustomCallBack callback);
    void CustomProjectMethod(const std::string& fullName, const std::string& data);
    std::string CustomProjectMethodByString(const std::string& fullName, const std::string& data);
    void LogNormal(const std::string& text) { CustomMethod("LogNormal", text); }
    void LogPerfStart(const std::string& text) { CustomMethod("LogPerfStart", text); }
    void LogPerfStop(const std::string& text) { CustomMethod("LogPerfStop", text); }
    void LocalNotification(const std::string& title, const std::string& content, int64_t time);
    void PrivacyPolicy() { CustomMethod("PrivacyPolicy", "privacy"); }
    std::string GetPrivacyPolicyUrl() { return CustomMethodByString("PrivacyPolicy", "privacy"); }
    std::string GetDeviceLevel() { return CustomMethodByString("GetDeviceLevel", ""); }
    void CMPPolicyReset() { CustomMethod("CMPPolicy", "reset"); }
    std::string CMPPolicyStatus() { return CustomMethodByString("CMPPolicy", "consentStatus"); }
    void SetAdBlockingStatus(bool blocking) { CustomMethod("AdBlocking", blocking ? "true" : "false"); }
    void ShowSplashStatus(bool show) { CustomMethod("ShowSplashStatus", show ? "True" : "False"); }
    void RecordCustomException(const std::string& name, const std::string& reason, const std::string& stackTraceString);
    // ----- network state (platform_component_base_net.cpp)
    // The machine's reachability (InternetReachability): none → No, a local
    // network → Wifi, a carrier network → Mobile.
    ::EnumNetWorkState GetNetWorkState();
    bool GetNetWorkIsOpen() const;
    // Refreshes EnumNetWorkState and, with "OpenCheckNet" (or while the state
    // is AloneAPPNotNet), starts the reachability test, whose result changes
    // the state later; a failed test retries 60 s later, at most 10 times.
    void UpdateNetWork();

    // ----- leaderboards and cloud saves (platform_component_base_services.cpp):
    // custom methods whose parameter is a JSON object of texts; the key
    // suffixes "_int", "_long", "_boolean" tell the native side how to read a
    // value. The forms with a callback add a generated "callBackName".
    void SubmitScore(int type, int64_t score);
    void SubmitScoreByCallBack(int type, int64_t score, CustomCallBack callback);
    void LeaderboardsData(int type);
    void LoadTopScores(int type, const std::string& timeSpan, const std::string& collection, int maxResults,
                       bool forceReload, CustomCallBack callback);
    void LoadPlayerCenteredScores(int type, const std::string& timeSpan, const std::string& collection, int maxResults,
                                  bool forceReload, CustomCallBack callback);
    void LoadCurrentPlayerScore(int type, const std::string& timeSpan, const std::string& collection,
                                CustomCallBack callback);
    void GetLeaderboardPlayIcon(const std::string& playerId, CustomCallBack callback);
    void ShowSavedGamesUI();
    void WriteSnapshot(const std::string& saveData, CustomCallBack callback);
    void ResolvedSnapshot(bool isSaveConflict, CustomCallBack callback);
    void LoadSnapshot() { LoadSnapshotByPlayerId(""); }  // the player's own save
    void LoadSnapshotByPlayerId(const std::string& playerId);
    bool JoinQQGroup(const std::string& groupKey);
    // "<action>_<ticks>", ticks being 100-ns units of local time (the
    // framework clock, ZelTimeUtils, shifted by this machine's UTC offset)
    // since 0001-01-01 00:00. Strictly increasing within the process, so two
    // names made in one clock step differ.
    static std::string CallBackName(std::string_view action);

    // Event parameter pool: a map from the pool (or a new one); give it back
    // with RecycleDic, which clears it and keeps at most 20.
    std::unique_ptr<EventParams> ParamDic();
    void RecycleDic(std::unique_ptr<EventParams> map);

    // Remote configuration reads.
    int32_t GetConfigInt(std::string_view key) { return mConfigData.GetConfigInt(key); }
    int64_t GetConfigLong(std::string_view key) { return mConfigData.GetConfigLong(key); }
    double GetConfigDouble(std::string_view key) { return mConfigData.GetConfigDouble(key); }
    bool GetConfigBool(std::string_view key) { return mConfigData.GetConfigBool(key); }
    std::string GetConfigStr(std::string_view key) const { return mConfigData.GetConfigStr(key); }
    std::string GetConfigJson(std::string_view key) const { return mConfigData.GetConfigJson(key); }
    int32_t GetConfigOldLong(std::string_view key) const { return mConfigData.GetConfigOldLong(key); }
    FBCData* GetFBCData(std::string_view key) const { return mConfigData.GetFBCData(key); }

    // The device model as the bridge reads it (IsIpad); desktop: the system name.
    static std::string DeviceModel();
    // Back to a fresh process (tests): isInit false.
    static void ResetStatics();

protected:
    // Writes a dropped message's reason; never a crash report.
    static void DropMessage(std::string_view method, std::string_view why, std::string_view text);
    // The advert lock of a request: false when it refuses (the callback has
    // had CALL_FALIED); otherwise the callback is registered under "AD_" +
    // placement and a full-screen kind takes the lock.
    bool PassAdvertLock(AdsType type, const std::string& placeId, CallBack callBack);
    // The answer for the advert callback of `placeId`. The callback is
    // removed before it runs, not after: a callback that asks for the next
    // advert of the same placement registers a new callback, which removing
    // afterwards would lose.
    void DeliverAdResult(ZelAdData& data);
};
