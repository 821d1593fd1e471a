// GamePlay: the rainbow shot, a ball landing beside the evil ball, the dart's hits.
#include "engine/tween/tweens.hpp"
#include "src/core/extention.hpp"
#include "src/core/tile_center.hpp"
#include "src/hud/eff_center.hpp"
#include "src/hud/fall_center.hpp"
#include "src/meta/audio_manager.hpp"
#include "src/play/ball_evil.hpp"
#include "src/play/game_play.hpp"
#include "src/play/level_scene.hpp"

namespace {
constexpr const char* kRainbowEffect = "eff_caiqiu";
constexpr float kRainbowTurnSeconds = 0.1f;  // from the effect on a cell to its turning into a rainbow tile
constexpr float kRainbowRingSeconds = 0.05f;
}  // namespace

// The groups are taken by value, so the routine owns them through its waits and can hand them on
// to Delete by move at the end.
engine::Routine GamePlay::DealCaiQiu(std::vector<Cells> rings, Cell _center) {
    co_await Extention::Shake(map, _center);
    for (const Cells& group : rings) {
        // Tested again for each ring, because the board can go away while the routine is
        // suspended.
        if (!map) co_return;
        for (Cell c : group) {
            engine::GameObject* go = map->GetInstantiatedObject(c);
            if (!map->HasTile(c) || !go) continue;
            // Started with Run and not awaited, so the cells of one ring turn together. The lambda
            // copies the cell, since it runs after this iteration has ended.
            Run(EffCenter::EffCallBack(
                kRainbowEffect, go, {},
                [this, c] {
                    if (!map) return;
                    // The tile is looked up afresh, as the cell may have been emptied between the
                    // start of the effect and this call. The id is needed before SetTile:
                    // afterwards the cell holds the rainbow tile, and a cat there could no longer
                    // be recognised for its score.
                    std::optional<int32_t> id = Extention::TileId(*map, c);
                    if (!id) return;
                    if (TileCenter::IsCat(*id)) Run(FallCenter::EraseScore(CellWorld(c), *id, combo));
                    map->SetTile(c, TileCenter::GetTile(TileCenter::ID_彩球));
                },
                kRainbowTurnSeconds));
        }
        co_await engine::WaitForSeconds{kRainbowRingSeconds};
    }
    // The whole area, rainbow tiles by now, goes ring by ring; combo rises.
    co_await Delete(std::move(rings), true);
}

// Without an evil ball or a ball to eat, the routine goes straight to Fall, so the board still
// settles.
engine::Routine GamePlay::EvilAround(Cell evil_pos, Cell self_pos, bool flies) {
    co_await Extention::Shake(map, self_pos);
    engine::GameObject* evilObject = map ? map->GetInstantiatedObject(evil_pos) : nullptr;
    engine::Ref<Ball_Evil> evil = evilObject ? evilObject->GetComponent<Ball_Evil>() : nullptr;
    engine::Ref<engine::GameObject> ball = map ? map->GetInstantiatedObject(self_pos) : nullptr;
    if (evil && ball) {
        co_await evil->Eat(ball.Get());
        if (!map) co_return;
        // Tweens on the eaten ball are stopped before its tile is cleared, so none goes on moving
        // an object that is being removed.
        if (ball) engine::Tweens::Kill(ball->transform());
        map->SetTile(self_pos, nullptr);
        // The reference is tested again because Eat was awaited. With flies false the evil ball
        // keeps its cell.
        if (evil && flies) {
            evil->FlyAway();
            map->SetTile(evil_pos, nullptr);
        }
    }
    co_await Fall();
}

void GamePlay::FeiBiaoHit(const EventArg& obj) {
    const engine::Vec3* where = EventArgAs<engine::Vec3>(obj);
    if (!where || !map) return;
    const Cell cell = map->WorldToCell(*where);
    // Read before EarseCell, since the sound is chosen by the tile that is about to go. A hit on
    // an empty cell does nothing.
    std::optional<int32_t> id = Extention::TileId(*map, cell);
    if (!id) return;
    AudioManager::EarsePlayAudioWithID(*id, AudioManager::BoardPan(where->x, LevelScene::kFieldHalfWidth));
    EarseCell(cell);
}
