/*
 * Keeps one process-wide table from stamp name to game-clock seconds: adding writes the current
 * time, and querying subtracts that from a later reading.
 */
#include "src/framework/time_stamp_manager.hpp"

#include <cmath>

#include "engine/app/runtime.hpp"

std::map<std::string, double, std::less<>>& TimeStampManager::timeStampDic() {
    static std::map<std::string, double, std::less<>> dic;
    return dic;
}

double TimeStampManager::stampTime() {
    return engine::Runtime::HasCurrent() ? engine::Runtime::Current().gameTime() : 0.0;
}

void TimeStampManager::AddTimeStamp(std::string_view stampName) {
    timeStampDic()[std::string(stampName)] = stampTime();
}

bool TimeStampManager::TryGetIntervalTime(std::string_view stampName, int32_t& intervalTime, bool autoRemoveStamp) {
    auto& dic = timeStampDic();
    auto it = dic.find(stampName);
    if (it == dic.end()) {
        intervalTime = kNoInterval;
        return false;
    }
    // Converting an out-of-range double to int32_t is undefined, so a span of 2147483647 or more
    // is capped before the cast. A stamp made at 10.2 and read at 15.0 spans 4.8 and gives 4.
    const double span = std::trunc(stampTime() - it->second);
    intervalTime = span >= kNoInterval ? kNoInterval : static_cast<int32_t>(span);
    if (autoRemoveStamp) dic.erase(it);
    return true;
}

bool TimeStampManager::RemoveStamp(std::string_view stampName) {
    auto& dic = timeStampDic();
    auto it = dic.find(stampName);
    if (it == dic.end()) return false;
    dic.erase(it);
    return true;
}

void TimeStampManager::ClearStampDic() { timeStampDic().clear(); }
