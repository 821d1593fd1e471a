#pragma once
// Scoring of erased and falling tiles. Each routine raises ShowScore (now)
// with the tile id, the amount and where the number shows; the HUD adds it.
//
//   a plain ball dropping off the board       FallBall       16 + 4 × combo, after its jump lands
//   a tile with a fall template (cats, gem)   FallCat        16 + 4 × combo, after its break effect
//   any other erased tile                     EraseCatBall   8 + 2 × combo, at once
//
// A falling ball is a pooled sprite that jumps to y ≈ -5 in
// max((y - end) / 9, 0.8) seconds; max_time keeps the longest fall started
// since the level controller last reset it.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/routine/routine.hpp"
#include "src/core/shot_outcome.hpp"

class FallCenter {
public:
    static float max_time;
    static std::vector<engine::Ref<engine::GameObject>> fallBallPool;  // idle falling balls

    static bool ContainsID(int id);
    // Template path of the tile's fly-away object; nullopt when it has none.
    static std::optional<std::string> GetFall(int id);

    static engine::Routine FallScore(engine::Vec3 wpos, int id, int _combo);
    static engine::Routine EraseScore(engine::Vec3 wpos, int id, int combo);
    static engine::Routine FallBall(engine::Vec3 wpos, int id, int _combo);
    static engine::Routine FallCat(engine::Vec3 wpos, int id, int _combo);
    static engine::Routine EraseCatBall(engine::Vec3 wpos, int id, int combo);
    // The collected gem's fly-away and its sound; no score.
    static void Fall宝石(engine::Vec3 wpos);
    // The tile's fly-away object at wpos (null when it has none).
    static engine::GameObject* Fall(engine::Vec3 wpos, int id);

    static engine::GameObject* SpawnFallBall();
    static void DeSpawnFallBall(engine::GameObject* ball);
    static void PerloadFallBall();

    static int FallPoints(int combo) { return ShotOutcome::FallPoints(combo); }
    static int ErasePoints(int combo) { return ShotOutcome::ErasePoints(combo); }
    // Duration of the fall from height y to end y (seconds).
    static float FallSeconds(float fromY, float toY);
    // Height of the fall's jump arc.
    static float JumpPower(float fromY, float toY);
};
