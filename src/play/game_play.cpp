// GamePlay: start-up, board placement, edges, goal test, winning routine, sweeps.
#include "src/play/game_play.hpp"

#include <fmt/format.h>

#include <cfenv>
#include <climits>
#include <cmath>

#include "engine/app/runtime.hpp"
#include "engine/physics/hinge_joint_2d.hpp"
#include "engine/render/screen.hpp"
#include "engine/tween/tweens.hpp"
#include "src/core/board_asset.hpp"
#include "src/core/board_rules.hpp"
#include "src/core/eventcenter.hpp"
#include "src/core/extention.hpp"
#include "src/core/game_layers.hpp"
#include "src/core/global_data.hpp"
#include "src/core/level_manager.hpp"
#include "src/core/level_resources.hpp"
#include "src/core/tile_center.hpp"
#include "src/framework/analytics_base.hpp"
#include "src/framework/game_entry.hpp"
#include "src/framework/game_service.hpp"
#include "src/framework/platform_component.hpp"
#include "src/framework/timer.hpp"
#include "src/framework/zel_debug.hpp"
#include "src/hud/fall_center.hpp"
#include "src/hud/success_panel.hpp"
#include "src/meta/audio_center.hpp"
#include "src/meta/audio_manager.hpp"
#include "src/play/dead_line.hpp"
#include "src/play/goal_marks.hpp"

GamePlay* GamePlay::Instance = nullptr;
std::function<void(const TbLevel::Row&)> GamePlay::showGoalPanel;

namespace {
using Handler = std::function<void(const EventArg&)>;
using Action = std::function<void()>;
}  // namespace

// Registers the controller before the stage data is read. If that data is bad, Instance is still
// set, but no listener is added and no board is built, so the bus events below have no effect
// here.
void GamePlay::Start() {
    Instance = this;
    try {
        mapEntity = LevelManager::GetCurrentMapData();
        mapids = LevelManager::GetColors();
    } catch (const LevelDataError& e) {
        ZelDebug::Error(fmt::format("GamePlay: the stage {}-{} cannot be played: {}", GlobalData::level(),
                                    GlobalData::sub_level(), e.what()));
        return;
    }
    StartCoroutine(InitMap());
    AddEvent(EventKey::Restart, Action([this] { Restart(); }));
    AddEvent(EventKey::ShootOver, Handler([this](const EventArg& a) { OverShoot(a); }));
    AddEvent(EventKey::BallTouchDeadLine, Handler([this](const EventArg& a) { BallTouchDeadLine(a); }));
    AddEvent(EventKey::MapCellEmpty, Handler([this](const EventArg& a) { MapCellEmpty(a); }));
    AddEvent(EventKey::NoBulletWatchVideoBack, Action([this] { NoBulletWatchVideoBack(); }));
    AddEvent(EventKey::MapToGrey, Action([this] { MapToGrey(); }));
    AddEvent(EventKey::XSYD_WhiteWithID, Handler([this](const EventArg& a) { ColorCellWithID(a); }));
    AddEvent(EventKey::FeiBiaoHit, Handler([this](const EventArg& a) { FeiBiaoHit(a); }));
    if (AudioCenter* audio = AudioCenter::self()) AudioManager::PlayBgm(audio->ac_关卡背景音乐);
}

void GamePlay::OnDestroy() {
    // Only the registered controller clears the pointer; if a newer one has already started, its
    // registration survives the destruction of this one.
    if (Instance == this) Instance = nullptr;
}

void GamePlay::Update() { SetScreenTopPos(); }

int GamePlay::MapType() const { return mapEntity ? mapEntity->Type : 1; }

engine::Vec3 GamePlay::CellWorld(Cell c) const { return map ? map->GetCellCenterWorld(c) : engine::Vec3{}; }

// Builds the level in stages: read the board, fill both tile layers, count what the goal checks
// need, raise the board into place, and only then set up physics, edges and the shooter. A board
// that cannot be read ends the routine before INITMAP or GameReady is raised.
engine::Routine GamePlay::InitMap() {
    CurLevel = GlobalData::level();
    CurSubLevel = GlobalData::sub_level();
    GameService* service = GameService::Instance();
    service->IsFinish = false;
    service->CurStage = GlobalData::ConvertTrueLevel2LevelID({CurLevel, CurSubLevel});
    if (GameEntry::Analytics) GameEntry::Analytics->LevelStart(std::to_string(service->CurStage));

    Level_Data data;
    try {
        data = BoardAsset::Load(LevelManager::CurrentBoardAssetPath());
    } catch (const LevelDataError& e) {
        ZelDebug::Error(
            fmt::format("GamePlay: the board of stage {}-{} cannot be read: {}", CurLevel, CurSubLevel, e.what()));
        co_return;
    }
    co_await engine::EndOfFrame{};
    // Checked after the wait, because the scene's objects may have gone while the routine was
    // suspended.
    if (!map || !map_钻石) co_return;
    Extention::InitMap(*map, data, mapids);
    Extention::InitMap(*map_钻石, data.zuanshi_data);
    RefreshBaoshi();
    // Both starting counts are taken before any shot can remove a tile; CheckBoard later hands
    // them to ValidateBoard as the baseline.
    gemsAtStart = static_cast<int>(map_钻石->GetUsedCells().size());
    goalItemsAtStart = 0;
    const BoardCells built = Board();
    for (const auto& [c, id] : built.tiles()) goalItemsAtStart += TileCenter::IsCat(id);

    // Passing true places a swinging board too, which later calls leave alone. Listeners get the
    // same duration that the timer and the wait below use, so they can keep in step with the rise.
    const float duration = SetMapPos(true);
    Eventcenter::Triggle(EventKey::INITMAP, EventArg(duration));
    TimerExtensions::AttachTimer(this, duration, [] { Eventcenter::Triggle(EventKey::GameReady); });
    co_await engine::WaitForSeconds{duration};

    if (root_rans) Extention::SetCatUnRotate(*map, root_rans->transform());
    SetSwinging();
    InitMapType();
    InitBullet();
    RefreshGoalMarks();
    if (showGoalPanel) showGoalPanel(mapEntity);
    else Eventcenter::Triggle(EventKey::InitFuDai);
    // The starting height is the divisor in GetResidualOfLine, so it is measured on the full
    // board, before the first shot.
    GetInitLine();
}

void GamePlay::SetSwinging() {
    // The board is kinematic while it rises into place; a swinging board
    // then hangs on its hinge at the centre cell, which stays where the
    // opening move left it (later placements do not move such a board).
    if (MapType() != Extention::kSwingingType || !rig_map) return;
    rig_map->SetBodyType(engine::RigidbodyType2D::Dynamic);
    if (auto* hinge = rig_map->gameObject()->GetComponent<engine::HingeJoint2D>()) hinge->SetEnabled(true);
}

// Derives the root's height from the lowest occupied row. With rooty 3.9 and snap about 0.857, a
// lowest row of -10 gives 3.9 + 8.57 = 12.47, while row 2 gives 2.19, which is raised to 3.9. An
// empty board, reported as INT_MAX, rests at rooty.
float GamePlay::SetMapPos(bool first_enter) {
    if (MapType() == Extention::kSwingingType && !first_enter) return 0.4f;
    if (!map || !root_rans) return 0;
    const int low = Extention::GetLowestPositionY(*map);
    float end = low == INT_MAX ? rooty : rooty - snap * static_cast<float>(low);
    // Must be raised before the clamp below, after which the comparison would hold for every
    // board. It is true when the lowest row is 0 or less, or the board is empty.
    Eventcenter::Triggle(EventKey::LineTopEnable, EventArg(rooty <= end));
    if (end < rooty) end = rooty;
    engine::Transform& root = root_rans->transform();
    // This works out at 0.1 s per unit of travel, so the speed is constant: a move of 8.57 units
    // takes about 0.86 s, and a board already in place takes 0.
    const float duration = std::fabs(end - root.localPosition().y) / 5.0f * 0.5f;
    engine::Tweens::Kill(root);  // a new placement replaces one still running
    engine::Tweens::LocalMoveY(root, end, duration).SetEase(engine::Ease::Linear).SetLink(root_rans.Get());
    return duration;
}

int GamePlay::GetTileHeight() {
    if (!map) return 0;
    int lo = INT_MAX, hi = INT_MIN;
    for (Cell c : Extention::GetAllPos(*map)) {
        lo = std::min(lo, c.y);
        hi = std::max(hi, c.y);
    }
    // Both end rows count: rows -10 to 0 make 11. An empty board gives 0 instead of a difference
    // of the two sentinels.
    return lo == INT_MAX ? 0 : hi - lo + 1;
}

void GamePlay::GetInitLine() { initLine = GetTileHeight(); }
void GamePlay::GetFinLine() { finLine = GetTileHeight(); }

double GamePlay::GetResidualOfLine() {
    finLine = GetTileHeight();
    if (initLine <= 0) return 0;  // nothing was measured: no share of it is left
    // The rounding mode belongs to the whole thread, so it is put back afterwards. With 1 row left
    // of 4 the value is 2.5 tenths, which rounds to the even 2 and returns 0.2; 3 of 4 gives 7.5
    // and returns 0.8.
    const int saved = std::fegetround();
    std::fesetround(FE_TONEAREST);  // halves to even
    double tenths = std::nearbyint(static_cast<double>(finLine) / initLine * 10.0);
    std::fesetround(saved);
    return tenths / 10.0;
}

void GamePlay::InitMapType() {
    const bool swinging = MapType() == Extention::kSwingingType;
    if (top) top->tag = std::string(swinging ? GameLayers::kTagWall : GameLayers::kTagBall);
    if (bottom) bottom->tag = std::string(GameLayers::kTagFinish);
    // The component checks keep a second run from adding another DeadLine to the same edge, which
    // would report each touch twice.
    if (swinging)
        for (auto* edge : {top.Get(), left.Get(), right.Get()})
            if (edge && !edge->GetComponent<DeadLine>()) edge->AddComponent<DeadLine>();
    if (obj_deadline && !obj_deadline->GetComponent<DeadLine>()) obj_deadline->AddComponent<DeadLine>();
}

bool GamePlay::CheckGameComplete() {
    if (!mapEntity || !map) return false;
    // Collected gems have already left their layer, so their number is passed beside the board.
    // Fall asks only after the loose balls are gone, so those count towards the goal too.
    return BoardRules::GoalMet(Board(), mapEntity->GType, mapEntity->GNum, zuanshi_num);
}

engine::Routine GamePlay::GameComplete() {
    GameService* service = GameService::Instance();
    service->IsFinish = true;
    // The win is the player's from here: a quit during the bonus balls or the
    // victory rise must not lose it. The success panel stores it again with
    // what the bonus adds.
    SuccessPanel::StoreResult();
    if (GameEntry::Analytics) GameEntry::Analytics->LevelEnd(std::to_string(service->CurStage), 0, true);
    if (!map) co_return;
    // A copy of the positions, since the loop clears cells and also suspends between some of them.
    const Cells all = Extention::GetTilesPos(*map);
    // Reset before the removals so that the wait after the loop does not use a time left by an
    // earlier fall.
    FallCenter::max_time = 0;
    AudioManager::FallInit(static_cast<int>(all.size()));
    for (size_t i = 0; i < all.size(); ++i) {
        // The first five leave one frame apart, the rest together with the fifth.
        if (i < 5) co_await engine::NextFrame{};
        if (!map) co_return;
        const Cell c = all[i];
        std::optional<int32_t> id = RemoveCell(c);
        // A cell may have been emptied during one of the waits, for example by a dead-line touch;
        // it is then skipped and not scored again.
        if (!id) continue;
        RefreshBaoshi(c);
        Run(FallCenter::FallScore(CellWorld(c), *id, combo));
    }
    co_await engine::EndOfFrame{};
    co_await engine::WaitForSeconds{FallCenter::max_time};
    Eventcenter::Triggle(EventKey::GameCompleted_ShootBullet);
    Vibrate();
    co_await engine::WaitForSeconds{1.5f};
    Eventcenter::Triggle(EventKey::ShakeCamera, EventArg(0.3f));
    if (map_钻石) map_钻石->gameObject()->SetActive(false);
    co_await engine::WaitForSeconds{1.0f};
}

// The id is read first because clearing the cell loses it. Tweens are killed before the object
// goes, so none is left running on a destroyed transform. Callers must have checked map; an empty
// cell returns nullopt and changes nothing.
std::optional<int32_t> GamePlay::RemoveCell(Cell c) {
    std::optional<int32_t> id = Extention::TileId(*map, c);
    if (!id) return std::nullopt;
    if (engine::GameObject* go = map->GetInstantiatedObject(c)) {
        engine::Tweens::Kill(go->transform());
        engine::Object::Destroy(go);
    }
    map->SetTile(c, nullptr);
    return id;
}

// Takes the world position of the touch from the event and removes the tile in that cell, if there
// is one. Such removals neither change the combo nor enter tally_, and no new bullet is asked for,
// as they are not part of a shot's chain.
void GamePlay::BallTouchDeadLine(const EventArg& obj) {
    const engine::Vec3* where = EventArgAs<engine::Vec3>(obj);
    if (!where || !map) return;
    const Cell cell = map->WorldToCell(*where);
    if (std::optional<int32_t> id = Extention::TileId(*map, cell)) {
        Run(FallCenter::EraseScore(*where, *id, combo));
        RemoveCell(cell);
        RefreshBaoshi(cell);
    }
    // Searched after the touched ball is removed, since that ball may have been the only hold of
    // others. The search runs even if the touched cell was already empty.
    for (Cell c : Extention::UnLinkedTileList(*map, MapType())) {
        std::optional<int32_t> id = RemoveCell(c);
        if (!id) continue;
        RefreshBaoshi(c);
        Run(FallCenter::FallScore(CellWorld(c), *id, combo));
    }
}

void GamePlay::NoBulletWatchVideoBack() {
    auto data = std::make_shared<ReInBulletData>();
    data->count = 5;
    if (map) data->ids = Extention::GetBallIds(*map);
    Eventcenter::Triggle(EventKey::ReInBullet, EventArg(data));
    MapToWhite();
}

namespace {
bool IsFirstStage() { return GlobalData::level() == 1 && GlobalData::sub_level() == 1; }
}  // namespace

void GamePlay::MapToGrey() {
    if (IsFirstStage() || !map) return;
    // The two handles are named crosswise: cort_grey holds the whitening sweep. Each sweep stops
    // the opposite one first, or both would recolour the same tiles at once.
    StopCoroutine(cort_grey);
    cort_white = StartCoroutine(Extention::ToGrey(map));
}

void GamePlay::MapToWhite() {
    if (IsFirstStage() || !map) return;
    StopCoroutine(cort_white);
    cort_grey = StartCoroutine(Extention::ToWhite(map));
}

void GamePlay::ColorCellWithID(const EventArg& obj) {
    // An event without an id keeps the earlier white_id. The delayed call is linked to this object
    // because it captures the controller, which may be destroyed within the half second.
    if (const int32_t* id = EventArgAs<int32_t>(obj)) white_id = *id;
    engine::Tweens::DelayedCall(0.5f, [this] { XSYD_1(); }).SetLink(gameObject());
}

void GamePlay::XSYD_1() {
    if (map) Extention::ToGrey(*map, white_id);
}

void GamePlay::RefreshBaoshi(Cell pos) {
    // A cell without a gem is ignored, so callers can pass every cell they clear. The call must
    // follow the change to the board, because visibility is read from the board cell as it is now.
    if (!map || !map_钻石 || !map_钻石->HasTile(pos)) return;
    if (engine::GameObject* gem = map_钻石->GetInstantiatedObject(pos)) gem->SetActive(!map->HasTile(pos));
}

void GamePlay::RefreshBaoshi() {
    if (!map_钻石) return;
    for (Cell c : map_钻石->GetUsedCells()) RefreshBaoshi(c);
}

void GamePlay::Restart() {
    // An installed scene changer takes over the reload; without one the runtime loads the scene
    // directly.
    if (GlobalData::sceneChanger) GlobalData::sceneChanger("2.level", false);
    else engine::Runtime::Current().LoadScene("2.level");
}

void GamePlay::RefreshGoalMarks() {
    if (map) GoalMarks::Refresh(*map, map_钻石.Get(), mapEntity ? mapEntity->GType : 0);
}

void GamePlay::InitBullet() { Eventcenter::Triggle(EventKey::InitBullet); }
void GamePlay::NextBullet() { Eventcenter::Triggle(EventKey::NextBullet); }

// Runs each frame, so the marker follows camera moves and changes of screen size. On a 1080 by
// 1920 screen the point converted is (540, 1920).
void GamePlay::SetScreenTopPos() {
    if (!screenTop) return;
    engine::Camera* cam = mainCamera ? mainCamera.Get() : engine::Camera::main();
    if (!cam) return;
    const float depth = cam->transform().position().z;
    screenTop->transform().SetPosition(cam->ScreenToWorldPoint(
        {static_cast<float>(engine::Screen::width() / 2), static_cast<float>(engine::Screen::height()), depth}));
}

void GamePlay::Vibrate() {
    if (GameEntry::Platform) GameEntry::Platform->Vibrate(50);
}
