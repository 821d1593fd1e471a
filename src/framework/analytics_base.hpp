#pragma once
// The framework's analytics facade (GameEntry::Analytics). Each report takes
// a parameter map from the bridge's pool, fills it, sends it through
// GameEntryBase::Platform (SendEvent, which reaches the native onEventCount)
// and gives the map back. Without a published bridge nothing is sent. The
// step counter and the property maps live for the process and are not saved.
#include <cstdint>
#include <memory>
#include <string>

#include "src/framework/event_params.hpp"

class PlatformComponentBase;

class AnalyticsBase {
public:
    int32_t m_NewPlayerStepMaX = 10;   // tutorial steps NewPlayerStep reports
    int32_t m_NewPlayerStepIndex = 1;  // number of the next step
    std::string m_NewPlayerStepStr;    // the steps so far, joined by '|'
    std::unique_ptr<EventParams> userSetDic, userSetOnceDic, userAddDic, userPublicDic;

    // A new facade; the previous one (if any) is destroyed. Lives for the process.
    static AnalyticsBase* Create();

    virtual ~AnalyticsBase();

    virtual void SendEvent(int id);
    virtual void SendEvent(const std::string& eventName, EventParams* param = nullptr);
    virtual void OnEvent(const std::string& eventName, EventParams* param = nullptr);
    virtual void OnEventUserProperty(const std::string& eventName, EventParams* param = nullptr);
    virtual void SendEvent(int id, const std::string& key, const std::string& value);
    virtual void SendEvent(const std::string& eventName, const std::string& key, const std::string& value);
    virtual std::string EventIdToName(int id);
    virtual void LevelStart(const std::string& levelName);
    virtual void LevelEnd(const std::string& levelName);
    // "success_bool" = "True" only when success; "zel_time_long" only when time > 0.
    virtual void LevelEnd(const std::string& levelName, int time, bool success);
    virtual void DimensionName(const std::string& evetName, const std::string& name);
    virtual void DimensionTime(const std::string& evetName, int time);
    // At most m_NewPlayerStepMaX steps per run; each report repeats the earlier ones.
    virtual void NewPlayerStep(const std::string& stepName);
    virtual void OnPageStart(const std::string& viewName);
    virtual void OnPageEnd(const std::string& viewName);
    virtual void UserFunnel(const std::string& viewName);
    virtual void UserSet(const std::string& property, const std::string& vaule, bool isUpdate = true);
    virtual void UserSetOnce(const std::string& property, const std::string& vaule, bool isUpdate = true);
    virtual void UserAddDic(const std::string& property, int vaule, bool isUpdate = true);
    virtual void UserPublic(const std::string& property, const std::string& vaule, bool isUpdate = true);

protected:
    AnalyticsBase() = default;

private:
    static PlatformComponentBase* Bridge();
    // Sends `eventName` with the pairs, through a pooled map.
    void SendPairs(const std::string& eventName, std::initializer_list<std::pair<const char*, std::string>> pairs);
    void CollectProperty(std::unique_ptr<EventParams>& map, const char* kind, const std::string& property,
                         const std::string& value, bool isUpdate);
};
