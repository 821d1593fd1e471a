#pragma once
// The bus events of the level scene, in value order. The values are part of
// the contract (0–34); names keep their original spelling.
#include <cstdint>
#include <string_view>

enum class EventKey : int32_t {
    ShootOver = 0,
    InitBullet = 1,
    NextBullet = 2,
    RefreshHeader = 3,
    ShowScore = 4,
    GameCompleted_ShootBullet = 5,
    GameCompleted_UpCamera = 6,
    BullNumChange = 7,
    ShiftBullet = 8,
    BallTouchDeadLine = 9,
    MapCellEmpty = 10,
    NoBulletWatchVideoBack = 11,
    ReInBullet = 12,
    CatNumAddOne = 13,
    InitFuDai = 14,
    LineToped = 15,
    MapToGrey = 16,
    GameInited = 17,
    XSYD_WhiteWithID = 18,
    PeatEnergyAdd = 19,
    PeatEnergyClean = 20,
    PrepareChangeBullet = 21,
    ChangeBullet = 22,
    PrepareShoot = 23,
    INITMAP = 24,
    HECAI = 25,
    ShakeCamera = 26,
    LineTopEnable = 27,
    ShowText = 28,
    FeiBiaoHit = 29,
    ChargePeatEnergy = 30,
    Restart = 31,
    GameReady = 32,
    HideGuideLine = 33,
    AIShootOver = 34,
};

inline constexpr int kEventKeyCount = 35;

// The enumeration name, e.g. "ShootOver"; "EventKey(99)"-style text is not
// produced: unknown values give "".
std::string_view EventKeyName(EventKey key);
