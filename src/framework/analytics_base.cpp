/*
 * Builds named events and user properties and hands them to the platform bridge. Events with
 * parameters made here borrow a map from the bridge, go out through the virtual OnEvent, and
 * return the map afterwards; an override of OnEvent therefore sees them all. User properties take
 * another path: CollectProperty gathers them in one map per kind and sends them as JSON text.
 */
#include "src/framework/analytics_base.hpp"

#include "src/framework/game_entry_base.hpp"
#include "src/framework/platform_component_base.hpp"
#include "src/framework/zel_debug.hpp"

namespace {
std::unique_ptr<AnalyticsBase>& Current() {
    static std::unique_ptr<AnalyticsBase> current;
    return current;
}
}  // namespace

AnalyticsBase* AnalyticsBase::Create() {
    // The constructor is protected, so std::make_unique cannot be used. Pointers from an earlier
    // Create dangle after this.
    Current().reset(new AnalyticsBase());
    return Current().get();
}

AnalyticsBase::~AnalyticsBase() = default;

// Looked up afresh on each call, so reports begin to flow as soon as a bridge is published.
// Callers must test for null.
PlatformComponentBase* AnalyticsBase::Bridge() {
    PlatformComponentBase* p = GameEntryBase::Platform;
    if (!p) ZelDebug::LogWarning("Analytics: no platform bridge is published; the event is not sent");
    return p;
}

void AnalyticsBase::SendPairs(const std::string& eventName,
                              std::initializer_list<std::pair<const char*, std::string>> pairs) {
    PlatformComponentBase* bridge = Bridge();
    if (!bridge) return;
    std::unique_ptr<EventParams> map = bridge->ParamDic();
    // A key given twice keeps its last value.
    for (const auto& [k, v] : pairs) (*map)[k] = v;
    OnEvent(eventName, map.get());
    bridge->RecycleDic(std::move(map));
}

std::string AnalyticsBase::EventIdToName(int id) { return "Event" + std::to_string(id); }

// An id without parameters passes null, so no map is borrowed.
void AnalyticsBase::SendEvent(int id) { OnEvent(EventIdToName(id), nullptr); }

void AnalyticsBase::SendEvent(const std::string& eventName, EventParams* param) { OnEvent(eventName, param); }

void AnalyticsBase::OnEvent(const std::string& eventName, EventParams* param) {
    if (PlatformComponentBase* bridge = Bridge()) bridge->SendEvent(eventName, param, false);
}

void AnalyticsBase::OnEventUserProperty(const std::string& eventName, EventParams* param) {
    // Null and empty parameters both become empty text rather than an empty JSON object.
    if (PlatformComponentBase* bridge = Bridge())
        bridge->OnEventUserProperty(eventName, param && !param->empty() ? EventParamsJson::ToText(*param) : "");
}

void AnalyticsBase::SendEvent(int id, const std::string& key, const std::string& value) {
    // The key's pointer stays valid because the string outlives this synchronous call.
    SendPairs(EventIdToName(id), {{key.c_str(), value}});
}

void AnalyticsBase::SendEvent(const std::string& eventName, const std::string& key, const std::string& value) {
    SendPairs(eventName, {{key.c_str(), value}});
}

void AnalyticsBase::LevelStart(const std::string& levelName) { SendPairs("level_start", {{"level_name", levelName}}); }

// Time 0 leaves the duration out, so this form reports only the name and the success.
void AnalyticsBase::LevelEnd(const std::string& levelName) { LevelEnd(levelName, 0, true); }

// Fills its own map instead of using SendPairs, since two of the entries are conditional.
void AnalyticsBase::LevelEnd(const std::string& levelName, int time, bool success) {
    PlatformComponentBase* bridge = Bridge();
    if (!bridge) return;
    std::unique_ptr<EventParams> map = bridge->ParamDic();
    (*map)["level_name"] = levelName;
    if (success) (*map)["success_bool"] = "True";
    if (time > 0) (*map)["zel_time_long"] = std::to_string(time);
    OnEvent("level_end", map.get());
    bridge->RecycleDic(std::move(map));
}

void AnalyticsBase::DimensionName(const std::string& evetName, const std::string& name) {
    SendPairs(evetName, {{"zel_name", name}});
}

void AnalyticsBase::DimensionTime(const std::string& evetName, int time) {
    SendPairs(evetName, {{"zel_time", std::to_string(time)}});
}

void AnalyticsBase::NewPlayerStep(const std::string& stepName) {
    // The index starts at 1, so with the limit at 10 the eleventh step is dropped. Steps "a" and
    // "b" are reported as "a", then "a|b". Text and index advance even when no bridge is there, so
    // a later report still includes the unsent steps.
    if (m_NewPlayerStepIndex > m_NewPlayerStepMaX) return;
    if (m_NewPlayerStepIndex > 1) m_NewPlayerStepStr += "|";
    m_NewPlayerStepStr += stepName;
    ++m_NewPlayerStepIndex;
    SendPairs("step", {{"step", m_NewPlayerStepStr}});
}

void AnalyticsBase::OnPageStart(const std::string& viewName) { SendPairs(viewName + "_Start", {{"game_event", "1"}}); }
void AnalyticsBase::OnPageEnd(const std::string& viewName) { SendPairs(viewName + "_End", {{"game_event", "1"}}); }
void AnalyticsBase::UserFunnel(const std::string& viewName) { SendPairs(viewName, {{"game_event", "1"}}); }

// With isUpdate false the property only waits in the kind's map; the next call with true sends it
// along. For example, UserSet("a", "1", false) and then UserSet("b", "2") send both in one text.
// Without a bridge the new property is dropped, while those already waiting stay.
void AnalyticsBase::CollectProperty(std::unique_ptr<EventParams>& map, const char* kind, const std::string& property,
                                    const std::string& value, bool isUpdate) {
    PlatformComponentBase* bridge = Bridge();
    if (!bridge) return;
    // The map is borrowed at the first property of a batch and kept between calls.
    if (!map) map = bridge->ParamDic();
    (*map)[property] = value;
    if (!isUpdate) return;
    // The text must be made before the map is given back, as its contents are no longer ours
    // afterwards.
    std::string json = EventParamsJson::ToText(*map);
    bridge->RecycleDic(std::move(map));
    bridge->OnUserProperty(kind, json);
}

void AnalyticsBase::UserSet(const std::string& property, const std::string& vaule, bool isUpdate) {
    CollectProperty(userSetDic, "userSet", property, vaule, isUpdate);
}
void AnalyticsBase::UserSetOnce(const std::string& property, const std::string& vaule, bool isUpdate) {
    CollectProperty(userSetOnceDic, "userSetOnce", property, vaule, isUpdate);
}
void AnalyticsBase::UserAddDic(const std::string& property, int vaule, bool isUpdate) {
    // The number is stored as decimal text, like the other kinds' values.
    CollectProperty(userAddDic, "userAdd", property, std::to_string(vaule), isUpdate);
}
void AnalyticsBase::UserPublic(const std::string& property, const std::string& vaule, bool isUpdate) {
    CollectProperty(userPublicDic, "userPublic", property, vaule, isUpdate);
}
