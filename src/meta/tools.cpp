#include "src/core/tools.hpp"

#include <chrono>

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

bool Tools::IsLevelUnlock(int level, int sub_level) {
    PlayerData* d = GlobalData::pData;
    if (!d) return false;
    return d->unlock_level * 20 + d->unlock_sublevel >= level * 20 + sub_level;
}

bool Tools::IsLevelComplete(int level, int sub_level) {
    PlayerData* d = GlobalData::pData;
    if (!d) return false;
    return d->unlock_level * 20 + d->unlock_sublevel - 1 >= level * 20 + sub_level;
}
