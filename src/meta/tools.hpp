#pragma once
// Small static helpers of the meta-game: the wall clock in Unix seconds, the
// heart store and comparisons with the progress frontier.
#include <cstdint>
#include <functional>

class Tools {
public:
    // Current time as Unix seconds (UTC), whole seconds.
    static int64_t GetTimeSnamp();
    // Replaces the wall clock (tests); null restores it.
    static std::function<int64_t()> clockOverride;

    static void BreakOneHeart();
    static void AddOneHeart();
    // (level, sub_level) is at or before the frontier.
    static bool IsLevelUnlock(int level, int sub_level);
    // (level, sub_level) is strictly before the frontier.
    static bool IsLevelComplete(int level, int sub_level);
};
