// GamePlay: a shot's outcome (ResolveShot) shown, the staged erase, the fall, the
// question-mark reveal and the transparent-ball burst.
#include <algorithm>

#include "engine/core/assert.hpp"
#include "engine/tween/tweens.hpp"
#include "src/core/eventcenter.hpp"
#include "src/core/extention.hpp"
#include "src/core/m_coroutine.hpp"
#include "src/core/resolve_shot.hpp"
#include "src/core/tile_center.hpp"
#include "src/core/tools.hpp"
#include "src/hud/eff_center.hpp"
#include "src/hud/fall_center.hpp"
#include "src/meta/audio_manager.hpp"
#include "src/play/ball_evil.hpp"
#include "src/play/ball_transparent.hpp"
#include "src/play/game_play.hpp"
#include "src/play/level_scene.hpp"

namespace {
constexpr const char* kCeilingName = "top";
}  // namespace

// Erase takes the largest of these values in a ring as the pause before the next ring.
float GamePlay::EraseDelay(int32_t id) {
    switch (id) {
        case TileCenter::ID_炸弹1: return 0.1f;
        case TileCenter::ID_闪电: return 0.7f;
        case TileCenter::ID_炸弹2: return 0.1f;
        default: return 0;
    }
}

void GamePlay::OverShoot(const EventArg& obj) {
    OverShootData* data = EventRecord<OverShootData>(obj);
    // A shot always comes with its record, onto the board this level built:
    // without them it would end in neither Fall nor NextBullet and stall the stage.
    if (!HEXPOP_ASSERT(data != nullptr) || !HEXPOP_ASSERT(map)) return;
    const int type = MapType();
    if (type == Extention::kSwingingType && rig_map) rig_map->AddForceAtPosition(data->force, data->contacts.xy());
    const int32_t id = data->id;
    if (TileCenter::IsFeiBiao(id)) {  // its hits were erased in flight
        Run(Fall());
        return;
    }
    engine::GameObject* target = data->target.Get();
    if (!target) {
        Run(Fall());
        return;
    }
    const engine::Vec3 pos{data->pos.x, data->pos.y, 0};
    std::optional<Cell> found = AttachCell(pos, *target, data->contacts);
    last_cell = found;
    if (!found) {
        // No free cell anywhere near: the ball is lost, as at the bottom edge.
        MCoroutine::start(EffCenter::EarseScroeEffWithID(id, pos));
        NextBullet();
        return;
    }
    const Cell cell = *found;

    ShotLanding landing;
    landing.valid = true;
    landing.cell = cell;
    landing.centre = map->WorldToCell(pos);
    if (TileCenter::IsCaiQiu(id)) landing.rainbow = Extention::CaiqiuArea(*map, cell);
    const ShotOutcome shot = ResolveShot(Board(), landing, id, combo);

    // The outcome shown: placement, effects and the question marks revealed
    // around the landing cell in the order the decision met them.
    if (shot.kind == ShotOutcome::Kind::Bomb) {
        map->SetTile(cell, TileCenter::GetTile(id));
        ShowNeighborRandomBall(cell);
        Run(DealShoot(shot.rings, shot.centre, shot.erasing));
        return;
    }
    if (shot.kind == ShotOutcome::Kind::Rainbow) {  // not placed: it turns its colour into rainbow tiles
        Vibrate();
        Run(DealCaiQiu(shot.rings, cell));
        return;
    }
    map->SetTile(cell, TileCenter::GetTile(id));
    Run(EffCenter::OnlyShowEff(-1, cell, map));
    if (shot.kind == ShotOutcome::Kind::Evil) {
        Run(EvilAround(shot.evil, cell, shot.evilFlies));
        return;
    }
    // After the colour group was found, so revealed colours do not join this shot.
    ShowNeighborRandomBall(cell);
    Run(DealShoot(shot.rings, cell, shot.erasing));
}

BoardCells GamePlay::Board() const {
    BoardCells cells = BoardCells::Of(*map, map_钻石.Get(), MapType());
    for (const auto& [c, id] : cells.tiles()) {
        if (id != TileCenter::ID_恶魔球) continue;
        if (engine::GameObject* go = map->GetInstantiatedObject(c))
            if (auto* evil = go->GetComponent<Ball_Evil>()) cells.SetEvilMeals(c, evil->count);
    }
    return cells;
}

std::optional<GamePlay::Cell> GamePlay::AttachCell(engine::Vec3 pos, const engine::GameObject& target,
                                                   engine::Vec3 contacts) const {
    if (!map) return std::nullopt;
    // The ceiling is one wide object whose centre says nothing about where the ball hit, so the
    // contact point stands in for it.
    const engine::Vec3 targetPoint = target.name == kCeilingName ? contacts : target.transform().position();
    return Extention::NearstEmptySavePos(*map, pos, targetPoint, MapType());
}

engine::Routine GamePlay::DealShoot(std::vector<Cells> rings, Cell _center, bool erasing) {
    co_await Extention::Shake(map, _center);
    co_await Delete(std::move(rings), erasing);
}

engine::Routine GamePlay::Delete(std::vector<Cells> rings, bool erasing) {
    if (!erasing) {
        combo = 0;
        Eventcenter::Triggle(EventKey::PeatEnergyClean);
        co_await Fall();
        co_return;
    }
    combo += 1;
    Eventcenter::Triggle(EventKey::PeatEnergyAdd);
    co_await Erase(std::move(rings));
    co_await Fall();
}

engine::Routine GamePlay::Erase(std::vector<Cells> rings) {
    for (const Cells& group : rings) {
        co_await engine::WaitForSeconds{kRingSeconds};
        if (!map) co_return;
        float delay = 0;
        std::vector<int32_t> ids;
        std::vector<float> xs;  // where each id was first seen, for its pan
        for (Cell c : group) {
            std::optional<int32_t> id = Extention::TileId(*map, c);
            if (!id) continue;  // a repeated cell, or emptied meanwhile
            if (std::find(ids.begin(), ids.end(), *id) == ids.end()) {
                ids.push_back(*id);
                xs.push_back(map->GetCellCenterWorld(c).x);
            }
            delay = std::max(delay, EarseCell(c));
        }
        for (size_t k = 0; k < ids.size(); ++k)
            AudioManager::EarsePlayAudioWithID(ids[k], AudioManager::BoardPan(xs[k], LevelScene::kFieldHalfWidth));
        co_await engine::WaitForSeconds{delay};  // 0: the next frame
    }
}

float GamePlay::EarseCell(Cell pos) {
    std::optional<int32_t> found = Extention::TileId(*map, pos);
    if (!found) return 0;
    const int32_t id = *found;
    if (id == TileCenter::ID_恶魔球)
        if (engine::GameObject* go = map->GetInstantiatedObject(pos))
            if (auto* evil = go->GetComponent<Ball_Evil>()) evil->Dead();
    RemoveCell(pos);
    tally_ += 1;
    ShowNeighborRandomBall(pos);
    RefreshBaoshi(pos);
    const engine::Vec3 world = CellWorld(pos);
    Run(FallCenter::EraseScore(world, id, combo));
    if (map_钻石 && map_钻石->HasTile(pos)) {
        // Collected once: it leaves its layer (and the board record) and flies off.
        zuanshi_num += 1;
        map_钻石->SetTile(pos, nullptr);
        FallCenter::Fall宝石(world);
    }
    if (TileCenter::IsBoom(id)) {
        Eventcenter::Triggle(EventKey::ShakeCamera, EventArg(0.1f));
        Vibrate();
    }
    return EraseDelay(id);
}

engine::Routine GamePlay::Fall() {
    if (!HEXPOP_ASSERT(map)) co_return;
    const Cells unlinked = Extention::UnLinkedTileList(*map, MapType());
    AudioManager::FallInit(static_cast<int>(unlinked.size()));
    for (Cell c : unlinked) {
        if (!map->GetInstantiatedObject(c)) continue;
        std::optional<int32_t> id = RemoveCell(c);
        if (!HEXPOP_ASSERT(id.has_value())) continue;  // an object stands only on a tile
        tally_ += 1;
        RefreshBaoshi(c);
        Run(FallCenter::FallScore(CellWorld(c), *id, combo));
    }
    co_await engine::EndOfFrame{};
    if (!map) co_return;
    one_shoot_count = tally_;
    tally_ = 0;
    CheckBoard();
    RefreshGoalMarks();
    Run(EffCenter::Show喝彩(one_shoot_count));
    SetMapPos(false);
    if (CheckGameComplete()) {
        TraceShot();
        co_await GameComplete();
        co_return;
    }
    NextBullet();
    TraceShot();
}

// Turns question marks next to `pos` into random level colours. It looks only at direct
// neighbours, so a reveal does not spread further.
void GamePlay::ShowNeighborRandomBall(Cell pos) {
    Cells revealed;
    for (Cell n : Tools::Neighbors(pos)) {
        if (Extention::TileId(*map, n) != TileCenter::ID_问号) continue;
        ObjTile* colour = TileCenter::GetRandomTile(mapids);
        if (!colour) continue;  // a level without colours keeps its question marks
        if (engine::GameObject* go = map->GetInstantiatedObject(n)) engine::Tweens::Kill(go->transform());
        map->SetTile(n, colour);
        revealed.push_back(n);
    }
    // The effects start after the loop, when all the reveals are in place.
    for (Cell n : revealed) Run(EffCenter::OnlyShowEff(TileCenter::ID_问号, n, map));
}

void GamePlay::MapCellEmpty(const EventArg& obj) {
    Ball_Base* ball = nullptr;
    if (auto* r = EventArgAs<engine::Ref<Ball_透明>>(obj)) ball = r->Get();
    else if (auto* b = EventArgAs<engine::Ref<Ball_Base>>(obj)) ball = b->Get();
    if (!ball || !map) return;
    // The cell comes from the ball's stored position, so the object now in that cell is compared
    // with the ball before anything is cleared.
    const Cell cell = ball->postion;
    // The cell may have been refilled (a shot ball settled in it) before the burst.
    if (map->GetInstantiatedObject(cell) != ball->gameObject()) return;
    // Read before the cell is cleared, since the score below needs it. No Fall is started here, so
    // tiles this cuts loose are not dropped by this handler.
    std::optional<int32_t> id = Extention::TileId(*map, cell);
    map->SetTile(cell, nullptr);
    ShowNeighborRandomBall(cell);
    RefreshBaoshi(cell);
    if (id) Run(FallCenter::EraseScore(CellWorld(cell), *id, combo));
}
