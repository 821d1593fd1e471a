#pragma once
// The game's platform bridge (GameEntry::Platform): the test switches from
// the native test configuration, the pending event parameters, once-only
// events remembered in the engine's preferences store, the banner request
// and the vibration switch of GameService.
#include <string>
#include <string_view>

#include "src/framework/platform_component_base.hpp"

class PlatformComponent : public PlatformComponentBase {
public:
    std::string TestPlaceId;
    bool m_IsGM = false;
    bool m_IsSkipAd = false;
    EventParams ParamDict;  // pending event parameters, in the order they were set
    bool IsOpenGm = false;  // the native side allows the map's test actions

    bool IsGM() const { return m_IsGM; }
    bool IsSkipAd() const { return m_IsSkipAd; }

    void ShowConfigAd(const AdParamStruct& adParamStruct, CallBack callBack) override;
    void AdStatusListen(std::string_view json) override;
    void OnVideoAdReward(std::string_view json) override;
    void Vibrate(int timeMillis) override;
    void EnterForeground(std::string_view text = {}) override;

    // ----- messages
    void InitSDKFinish(std::string_view text = {});
    void IsOpenGM(std::string_view text) { IsOpenGm = text == "1"; }
    // {"IsGM": bool, "IsSkipAd": bool}
    void GetTestConfig(std::string_view json);

    // ----- requests
    void InitBanner();
    void SwitchBanner(const std::string& placeId, bool isNative);
    void GotoReview(int star) { CustomMethod("GotoReview", std::to_string(star)); }
    void CMPPolicyRequest() { CustomMethod("CMPPolicy", "request"); }
    std::string GetAppVersion() { return CustomMethodByString("GetAppVersion", ""); }
    void CloseAd(AdsType type) override;

    void SetParam(const std::string& key, const std::string& value) { ParamDict[key] = value; }
    void OnEvent(const std::string& eventName);
    // Sent once per installation: the event name is remembered in the
    // preferences store (value 1) before the event is sent.
    void OnEventOnce(const std::string& eventName);
};
