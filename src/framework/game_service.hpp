#pragma once
// The run-time record shared by the game and the framework. Never saved.
#include "engine/core/math.hpp"
#include "src/framework/zel_instance.hpp"

class GameService : public ZelInstance<GameService> {
public:
    engine::Vec2 BulletPos;       // origin of the last aiming ray (world)
    engine::Vec3 BulletDirction;  // direction of the last aiming ray, reflected at wall bounces
    bool BGMOn = false;           // copies of the player's switches, made by the settings panel
    bool MusicOn = false;
    bool ZhenDongOn = false;      // vibration; false until the settings panel has run
    bool IsFirstOpenMap = false;  // true at creation: the map centres on the frontier once
    bool IsFinish = false;        // the level's completion routine has started
    int32_t CurStage = 0;         // (level - 1) * 15 + sub-level of the board being played
    bool IsCurStageRepetition = false;

    void InitData() override;
    // Back to the values of a fresh process (tests).
    static void ResetForTests();

private:
    friend class ZelInstance<GameService>;
    GameService() = default;
};
