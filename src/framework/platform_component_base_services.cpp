// PlatformComponentBase: the leaderboard and cloud-save requests, sent as
// custom methods with JSON parameters.
#include <ctime>

#include "src/framework/platform_component_base.hpp"
#include "src/framework/zel_constant.hpp"
#include "src/framework/zel_time_utils.hpp"

namespace {
using Action = ZelConstant::ActionName;
// Parameters travel as text, so a flag needs a fixed spelling; JoinQQGroup expects the same
// capitalised "True" in its answer.
const char* BoolText(bool v) { return v ? "True" : "False"; }
}  // namespace

// Builds a name such as SubmitScore's action text, an underscore and a tick count. The name ties
// one request to its callback, so it must not repeat while the process runs; the static counter,
// shared by all actions, sees to that.
std::string PlatformComponentBase::CallBackName(std::string_view action) {
    // Equals 719,162 days of 864,000,000,000 ticks each, the span from the first day of year 1 to
    // 1 January 1970.
    constexpr int64_t kTicksFromYearOneToUnixEpoch = 621355968000000000;  // 100-ns units
    static int64_t last = 0;
    const int64_t unixMillis = ZelTimeUtils::CurrentTimeMillis();
    // Whole seconds are enough to find the time zone offset; the milliseconds stay in unixMillis
    // and still reach the tick count.
    std::time_t seconds = static_cast<std::time_t>(unixMillis / 1000);
    std::tm local{};
    localtime_r(&seconds, &local);
    // The count follows local time. tm_gmtoff is in seconds east of UTC, so it is scaled to
    // milliseconds first: one hour east adds 3,600,000 before the conversion to ticks.
    int64_t ticks = (unixMillis + static_cast<int64_t>(local.tm_gmtoff) * 1000) * ZelTimeUtils::kTicksPerMillisecond +
                    kTicksFromYearOneToUnixEpoch;
    // Two calls in one millisecond, or a clock set back, would give an equal or smaller count. If
    // the last one was 5000 and the clock gives 5000 or 4000, the result is 5001.
    if (ticks <= last) ticks = last + 1;
    last = ticks;
    return std::string(action) + "_" + std::to_string(ticks);
}

// No callback name goes into the parameters, so this form gives the caller no result;
// SubmitScoreByCallBack is the one that does.
void PlatformComponentBase::SubmitScore(int type, int64_t score) {
    auto p = ParamDic();
    (*p)["type_int"] = std::to_string(type);
    (*p)["score_long"] = std::to_string(score);
    // The dictionary is moved into the call, so it must not be used or recycled here afterwards.
    CustomMethod(Action::SubmitScore, std::move(p));
}

// The same name goes into the JSON and into the callback registration. Making it twice would give
// two different names, and the answer could not be matched.
void PlatformComponentBase::SubmitScoreByCallBack(int type, int64_t score, CustomCallBack callback) {
    const std::string name = CallBackName(Action::SubmitScore);
    auto p = ParamDic();
    (*p)["type_int"] = std::to_string(type);
    (*p)["score_long"] = std::to_string(score);
    (*p)["callBackName"] = name;
    // The text must be made before RecycleDic, which takes the dictionary away from this method.
    const std::string json = EventParamsJson::ToText(*p);
    RecycleDic(std::move(p));
    CustomMethodByCallBack(Action::SubmitScore, json, name, std::move(callback));
}

void PlatformComponentBase::LeaderboardsData(int type) {
    auto p = ParamDic();
    (*p)["type_int"] = std::to_string(type);
    CustomMethod(Action::LeaderboardScores, std::move(p));
}

namespace {
// The parameters of LoadTopScores and LoadPlayerCenteredScores.
std::string ScoresQueryJson(PlatformComponentBase& bridge, int type, const std::string& timeSpan,
                            const std::string& collection, int maxResults, bool forceReload,
                            const std::string& callBackName) {
    // The dictionary is borrowed from the bridge that was passed in and goes back to it before the
    // return, so the caller only has text to handle.
    auto p = bridge.ParamDic();
    (*p)["type_int"] = std::to_string(type);
    (*p)["timeSpan"] = timeSpan;
    (*p)["collection"] = collection;
    (*p)["maxResults_int"] = std::to_string(maxResults);
    (*p)["forceReload_boolean"] = BoolText(forceReload);
    (*p)["callBackName"] = callBackName;
    std::string json = EventParamsJson::ToText(*p);
    bridge.RecycleDic(std::move(p));
    return json;
}
}  // namespace

// Shares its parameter layout with LoadPlayerCenteredScores through ScoresQueryJson; the two
// requests differ in their action alone.
void PlatformComponentBase::LoadTopScores(int type, const std::string& timeSpan, const std::string& collection,
                                          int maxResults, bool forceReload, CustomCallBack callback) {
    // Fixed in a local first, since two arguments of the call below need the same value and C++
    // doesn't promise an order for evaluating arguments.
    const std::string name = CallBackName(Action::LoadTopScores);
    CustomMethodByCallBack(Action::LoadTopScores,
                           ScoresQueryJson(*this, type, timeSpan, collection, maxResults, forceReload, name), name,
                           std::move(callback));
}

void PlatformComponentBase::LoadPlayerCenteredScores(int type, const std::string& timeSpan,
                                                     const std::string& collection, int maxResults, bool forceReload,
                                                     CustomCallBack callback) {
    const std::string name = CallBackName(Action::LoadPlayerCenteredScores);
    CustomMethodByCallBack(Action::LoadPlayerCenteredScores,
                           ScoresQueryJson(*this, type, timeSpan, collection, maxResults, forceReload, name), name,
                           std::move(callback));
}

// Concerns a single score, so it carries no result limit or reload flag and builds its own
// parameters instead of using ScoresQueryJson.
void PlatformComponentBase::LoadCurrentPlayerScore(int type, const std::string& timeSpan, const std::string& collection,
                                                   CustomCallBack callback) {
    const std::string name = CallBackName(Action::LoadCurrentPlayerScore);
    auto p = ParamDic();
    (*p)["type_int"] = std::to_string(type);
    (*p)["timeSpan"] = timeSpan;
    (*p)["collection"] = collection;
    (*p)["callBackName"] = name;
    const std::string json = EventParamsJson::ToText(*p);
    RecycleDic(std::move(p));
    CustomMethodByCallBack(Action::LoadCurrentPlayerScore, json, name, std::move(callback));
}

void PlatformComponentBase::GetLeaderboardPlayIcon(const std::string& playerId, CustomCallBack callback) {
    const std::string name = CallBackName(Action::GetLeaderboardPlayIcon);
    auto p = ParamDic();
    (*p)["playerId"] = playerId;
    (*p)["callBackName"] = name;
    const std::string json = EventParamsJson::ToText(*p);
    RecycleDic(std::move(p));
    CustomMethodByCallBack(Action::GetLeaderboardPlayIcon, json, name, std::move(callback));
}

// Has nothing to pass, so it sends empty text rather than a dictionary.
void PlatformComponentBase::ShowSavedGamesUI() { CustomMethod(Action::ShowSavedGamesUI, ""); }

// The save travels as one string value inside the JSON, whatever its own format is; this method
// doesn't look into it.
void PlatformComponentBase::WriteSnapshot(const std::string& saveData, CustomCallBack callback) {
    const std::string name = CallBackName(Action::WriteSnapshot);
    auto p = ParamDic();
    (*p)["saveData"] = saveData;
    (*p)["callBackName"] = name;
    const std::string json = EventParamsJson::ToText(*p);
    RecycleDic(std::move(p));
    CustomMethodByCallBack(Action::WriteSnapshot, json, name, std::move(callback));
}

// The conflict flag is sent as "True" or "False" under a key of its own, next to the callback
// name.
void PlatformComponentBase::ResolvedSnapshot(bool isSaveConflict, CustomCallBack callback) {
    const std::string name = CallBackName(Action::ResolvedSnapshot);
    auto p = ParamDic();
    (*p)["isSaveConflict_boolean"] = BoolText(isSaveConflict);
    (*p)["callBackName"] = name;
    const std::string json = EventParamsJson::ToText(*p);
    RecycleDic(std::move(p));
    CustomMethodByCallBack(Action::ResolvedSnapshot, json, name, std::move(callback));
}

// The player id is sent under the key "saveName", so it selects the save by name. No callback is
// registered for this request.
void PlatformComponentBase::LoadSnapshotByPlayerId(const std::string& playerId) {
    auto p = ParamDic();
    (*p)["saveName"] = playerId;
    CustomMethod(Action::LoadSnapshot, std::move(p));
}

// The answer comes back as the return value, not through a callback. Only the exact text "True"
// counts as success; an empty or differently spelled answer gives false.
bool PlatformComponentBase::JoinQQGroup(const std::string& groupKey) {
    return CustomMethodByString(Action::JoinQQGroup, groupKey) == "True";
}
