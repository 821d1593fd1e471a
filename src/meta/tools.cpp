#include "src/core/tools.hpp"

#include <chrono>
#include <limits>

#include "src/core/global_data.hpp"
#include "src/meta/player_data.hpp"
#include "src/meta/player_data_manager.hpp"

std::function<int64_t()> Tools::clockOverride;

int64_t Tools::GetTimeSnamp() {
    if (clockOverride) return clockOverride();
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

void Tools::BreakOneHeart() {
    PlayerData* d = GlobalData::pData;
    if (!d) return;
    // The regeneration clock starts when the store stops being full.
    if (d->heart_num == 5) d->last_heart_time = GetTimeSnamp();
    if (d->heart_num == std::numeric_limits<int32_t>::min()) return;  // a damaged record: nothing left to take
    d->heart_num -= 1;
    PlayerDataManager::SaveData();
}

void Tools::AddOneHeart() {
    PlayerData* d = GlobalData::pData;
    if (!d || d->heart_num >= 5) return;
    d->heart_num += 1;
    d->last_heart_time = GetTimeSnamp();
    PlayerDataManager::SaveData();
}

namespace {
// A pair's place in the order level × 20 + sub-level, in 64 bits: a frontier
// read from a damaged record (2^31 − 1) must not overflow the comparison.
int64_t Rank(int level, int sub_level) { return int64_t{level} * 20 + sub_level; }
}  // namespace

bool Tools::IsLevelUnlock(int level, int sub_level) {
    PlayerData* d = GlobalData::pData;
    if (!d) return false;
    return Rank(d->unlock_level, d->unlock_sublevel) >= Rank(level, sub_level);
}

bool Tools::IsLevelComplete(int level, int sub_level) {
    PlayerData* d = GlobalData::pData;
    if (!d) return false;
    return Rank(d->unlock_level, d->unlock_sublevel) - 1 >= Rank(level, sub_level);
}
