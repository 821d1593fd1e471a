#pragma once
// Named time stamps on the game clock (seconds; stops while the game is
// paused), used to measure how long a level took. Not saved.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

class TimeStampManager {
public:
    static constexpr int32_t kNoInterval = 2147483647;

    static std::map<std::string, double, std::less<>>& timeStampDic();
    // The current game-clock time (0 without a frame loop).
    static double stampTime();

    // Replaces an earlier stamp of the same name.
    static void AddTimeStamp(std::string_view stampName);
    // Seconds since the stamp, truncated toward zero; kNoInterval and false
    // when there is no such stamp.
    static bool TryGetIntervalTime(std::string_view stampName, int32_t& intervalTime, bool autoRemoveStamp);
    static bool RemoveStamp(std::string_view stampName);
    static void ClearStampDic();
};
