/*
 * Gives the text name of a bus event by using its numeric value as an index into a fixed table.
 */
#include "src/core/event_key.hpp"

std::string_view EventKeyName(EventKey key) {
    // Position is the value: entry 0 is ShootOver and entry 34 AIShootOver. An event added to the
    // enum needs its name at the same index and a larger kEventKeyCount.
    static constexpr std::string_view kNames[kEventKeyCount] = {
        "ShootOver",
        "InitBullet",
        "NextBullet",
        "RefreshHeader",
        "ShowScore",
        "GameCompleted_ShootBullet",
        "GameCompleted_UpCamera",
        "BullNumChange",
        "ShiftBullet",
        "BallTouchDeadLine",
        "MapCellEmpty",
        "NoBulletWatchVideoBack",
        "ReInBullet",
        "CatNumAddOne",
        "InitFuDai",
        "LineToped",
        "MapToGrey",
        "GameInited",
        "XSYD_WhiteWithID",
        "PeatEnergyAdd",
        "PeatEnergyClean",
        "PrepareChangeBullet",
        "ChangeBullet",
        "PrepareShoot",
        "INITMAP",
        "HECAI",
        "ShakeCamera",
        "LineTopEnable",
        "ShowText",
        "FeiBiaoHit",
        "ChargePeatEnergy",
        "Restart",
        "GameReady",
        "HideGuideLine",
        "AIShootOver",
    };
    // A cast can put any int32_t into the enum, so both bounds are tested: -1 and 35 give an empty
    // view.
    auto i = static_cast<int32_t>(key);
    return i >= 0 && i < kEventKeyCount ? kNames[i] : std::string_view{};
}
