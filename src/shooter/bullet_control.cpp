// BulletControl: start-up, the queue and its colours, the wheel, swaps, the
// special ball of the charge meter and the refill after the advert.
#include "src/shooter/bullet_control.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <string>

#include "engine/core/random.hpp"
#include "engine/render/camera.hpp"
#include "engine/resources/resources.hpp"
#include "engine/tween/tweens.hpp"
#include "engine/ui/localization.hpp"
#include "src/core/eventcenter.hpp"
#include "src/core/extention.hpp"
#include "src/core/global_data.hpp"
#include "src/core/level_manager.hpp"
#include "src/core/level_resources.hpp"
#include "src/core/tile_center.hpp"
#include "src/framework/game_service.hpp"
#include "src/framework/zel_debug.hpp"
#include "src/meta/audio_center.hpp"
#include "src/meta/audio_manager.hpp"
#include "src/play/tile_templates.hpp"

// Set in Start and null outside a stage, so readers have to test it.
BulletControl* BulletControl::Instance = nullptr;
std::function<void(std::string_view, std::any)> BulletControl::showPanel;
// World position of the first slot; it is filled in only when the slide of InitPos has finished.
engine::Vec3 BulletControl::first_bullet_pos;

namespace {
using Handler = std::function<void(const EventArg&)>;
using Action = std::function<void()>;

// The payload travels as std::any, so its type is an agreement with the panel: LeftTipPanel gets a
// std::string.
void OpenPanel(std::string_view panel, std::any payload = {}) {
    if (BulletControl::showPanel) BulletControl::showPanel(panel, std::move(payload));
    else ZelDebug::Log(fmt::format("BulletControl: no panel manager to open {}", panel));
}
}  // namespace

void BulletControl::Start() {
    Instance = this;
    // The preset queue has to be loaded before the events below can deal balls, since dealing
    // takes from start_bullet first.
    GetMapBulletCount();
    Init();
    // The wheel's background and ring start invisible; InitBullet grows them once there are balls
    // to show.
    if (qiu_bg) qiu_bg->transform().SetLocalScale({0, 0, 0});
    if (eff_quan) eff_quan->transform().SetLocalScale({0, 0, 0});
    if (sheguang_root) sheguang_root->SetActive(true);
    AddEvent(EventKey::INITMAP, Handler([this](const EventArg& a) { InitPos(a); }));
    // InitFudai() runs right here, and what it returns is registered as the handler.
    AddEvent(EventKey::InitFuDai, InitFudai());
    AddEvent(EventKey::InitBullet, Action([this] { InitBullet(); }));
    AddEvent(EventKey::ReInBullet, Handler([this](const EventArg& a) { ReInBullet(a); }));
    AddEvent(EventKey::NextBullet, Action([this] { NextBullet(); }));
    AddEvent(EventKey::ShiftBullet, Action([this] { ShiftBullet(); }));
    AddEvent(EventKey::ChangeBullet, Handler([this](const EventArg& a) { ChangeBullet(a); }));
    AddEvent(EventKey::PrepareChangeBullet, Action([this] { PrepareChangeBullet(); }));
    AddEvent(EventKey::GameCompleted_ShootBullet, Action([this] { GameCompleted(); }));
}

void BulletControl::OnDestroy() {
    // Another controller may have taken over Instance already; its pointer must survive the end of
    // this one.
    if (Instance == this) Instance = nullptr;
}

// Reads the shot count and fills start_bullet by the row's Random mode. When the row is missing,
// both stay as they were.
void BulletControl::GetMapBulletCount() {
    try {
        mapEntity = LevelManager::GetCurrentMapData();
    } catch (const LevelDataError& e) {
        ZelDebug::Error(fmt::format("BulletControl: no level row for stage {}-{}: {}", GlobalData::level(),
                                    GlobalData::sub_level(), e.what()));
        return;
    }
    if (!mapEntity) return;
    BallCount = mapEntity->Bullet;
    const std::vector<std::string_view> entries = Level::SplitEntries(mapEntity->Queue);
    // Entries that are not integers are dropped here, which matters to modes 1 and 2; mode 3 draws
    // from the raw entries and reports a bad one.
    std::vector<int32_t> ids;
    for (std::string_view e : entries)
        if (std::optional<int32_t> v = Level::ParseEntry(e)) ids.push_back(*v);
    switch (mapEntity->Random) {
        case 3:
            // One draw for each place on the wheel, with repeats possible; later balls then come
            // from the board's weights.
            for (int k = 0; k < bull_max && !entries.empty(); ++k) {
                const std::string_view pick =
                    entries[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(entries.size())))];
                std::optional<int32_t> v = Level::ParseEntry(pick);
                if (!v) {  // every entry of this mode must be an integer; a stray one gives no preset ball
                    ZelDebug::Error(fmt::format("BulletControl: Queue entry \"{}\" is not a ball id", pick));
                    continue;
                }
                ZelDebug::Log(fmt::format("球ID: {}", *v));
                start_bullet.push_back(*v);
            }
            break;
        case 2: start_bullet = ids; break;
        case 1:
            // Whole passes until twice the shots are preset; a Queue without an id presets nothing.
            while (!ids.empty() && static_cast<int64_t>(start_bullet.size()) < 2 * int64_t{mapEntity->Bullet})
                start_bullet.insert(start_bullet.end(), ids.begin(), ids.end());
            break;
        // Any other mode presets nothing, and each ball is drawn by weight.
        default: break;
    }
}

void BulletControl::Init() {
    if (!drag) return;
    drag->ondrag = [this](engine::ui::PointerEventData& e) { OnDrag(e); };
    // A press runs the same handler as a drag, so aiming begins at the first touch.
    drag->onpointdown = [this](engine::ui::PointerEventData& e) { OnDrag(e); };
    drag->enddrag = [this](engine::ui::PointerEventData& e) { EndDrag(e); };
    drag->onclick = [this](engine::ui::PointerEventData& e) { OnClick(e); };
}

// Draws an id by weight, where the index in list is the id. The weight of the wheel's last ball is
// zeroed in the caller's list when another colour is available, to avoid two alike in a row. With
// {0, 4, 2, 1} and last id 1 the list becomes {0, 0, 2, 1}; the sum is 3, and a draw of 2 ends on
// id 3.
int32_t BulletControl::GetRandomId(std::vector<int32_t>& list) {
    const auto positive = std::count_if(list.begin(), list.end(), [](int32_t w) { return w > 0; });
    if (positive > 1 && !_bullets.empty() && _bullets.back()) {
        const int32_t last = _bullets.back()->id;
        if (last >= 0 && static_cast<size_t>(last) < list.size()) list[static_cast<size_t>(last)] = 0;
    }
    int64_t sum = 0;
    // Negative weights count as zero both here and in the walk below, so the walk always ends
    // inside the list when the sum is positive.
    for (int32_t w : list) sum += std::max(w, 0);
    int result = -1;
    if (sum > 0) {
        int64_t r = engine::Random::Range(0, static_cast<int>(sum));
        for (size_t i = 0; i < list.size(); ++i) {
            r -= std::max(list[i], 0);
            if (r < 0) {
                result = static_cast<int>(i);
                break;
            }
        }
    }
    // Reached when no weight is positive, or when index 0 was drawn. The upper bound is exclusive,
    // hence the + 1 to include the last plain colour.
    if (result <= 0) return engine::Random::Range(TileCenter::ID_红球, TileCenter::ID_紫球 + 1);
    return result;
}

// Builds a ball as a child of the wheel, so that slot positions are local and the ball moves with
// it. A slot past the end shares the last position.
Bullet* BulletControl::MakeBullet(int32_t id, size_t slot) {
    const ObjTile* tile = TileCenter::GetTile(id);
    engine::GameObject* go = nullptr;
    if (tile && !tile->obj.empty()) go = engine::Resources::Instantiate(tile->obj, &transform());
    if (!go) {
        // An id without a ball template still gets a ball: its picture alone.
        ZelDebug::Error(fmt::format("BulletControl: tile {} has no object template", id));
        go = engine::GameObject::Create(fmt::format("bullet_{}", id), &transform());
        engine::GameObject* picture = engine::GameObject::Create("spr", &go->transform());
        picture->transform().SetLocalScale({TileTemplates::kSpriteScale, TileTemplates::kSpriteScale, 1});
        picture->AddComponent<engine::SpriteRenderer>()->SetSortingLayerName(TileTemplates::kSortingLayer);
    }
    go->transform().SetLocalPosition(bullspos[std::min(slot, bullspos.size() - 1)]);
    auto* bullet = go->AddComponent<Bullet>();
    bullet->Init(id, material_bullet);
    return bullet;
}

void BulletControl::RandomOneBullet(std::vector<int32_t>& list) {
    // The draw runs even if a preset replaces it, so the random sequence advances and the list may
    // lose a weight in either case.
    int32_t id = GetRandomId(list);
    if (!start_bullet.empty()) {
        id = start_bullet.front();
        start_bullet.erase(start_bullet.begin());
    }
    _bullets.emplace_back(MakeBullet(id, _bullets.size()));
}

// The delay lets two calls follow each other, as ReposBullet does: shrink from 0 to 0.1 s, grow
// from 0.1 to 0.2 s.
void BulletControl::ScaleWheel(float bg, float quan, float seconds, float delay) {
    if (qiu_bg) engine::Tweens::Scale(qiu_bg->transform(), bg, seconds).SetDelay(delay).SetLink(qiu_bg.Get());
    if (eff_quan)
        engine::Tweens::Scale(eff_quan->transform(), quan, seconds).SetDelay(delay).SetLink(eff_quan->gameObject());
}

void BulletControl::InitBullet() {
    // Without a map the weights are all zero, which makes GetRandomId choose evenly among the
    // plain colours.
    bulletids = map ? Extention::GetBallWeight(*map) : std::vector<int32_t>(9, 0);
    for (int i = 0; i < bull_max; ++i) RandomOneBullet(bulletids);
    InitBullsPos();
    canshoot = true;
    ScaleWheel(kBgScale, 1, 0.25f);
    Eventcenter::Triggle(EventKey::BullNumChange, EventArg(BallCount));
}

// Opens the next turn once a flight is over: refreshes the weights from the current board, tops up
// the wheel, and either allows shooting again or announces that the shots are used up.
void BulletControl::NextBullet() {
    awaiting_next = false;
    bulletids = map ? Extention::GetBallWeight(*map) : std::vector<int32_t>(9, 0);
    // hastiped keeps the hint to one showing, even if a refill brings the count past this value
    // again.
    if (BallCount == kTipAt && !hastiped) {
        hastiped = true;
        std::string text = engine::ui::Localization::GetTranslation("Surplus");
        if (size_t at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, std::to_string(kTipAt));
        OpenPanel("LeftTipPanel", text);
    }
    // The wheel never needs more balls than there are shots left. With two balls on it and 3 shots
    // left one is added; with 2 left nothing is, and the wheel empties towards the end.
    if (static_cast<int64_t>(_bullets.size()) < BallCount) {
        // A plain colour that has left the board is drawn again; special balls stay.
        for (auto& ball : _bullets) {
            if (!ball) continue;
            const int32_t id = ball->id;
            // The range test comes before the lookup, so ids beyond the plain colours do not index
            // the weights.
            if (id >= 0 && id < 9 && bulletids[static_cast<size_t>(id)] == 0 && id <= TileCenter::ID_紫球)
                ball->Init(GetRandomId(bulletids), nullptr);
        }
        RandomOneBullet(bulletids);
    }
    SetLineColor();
    canshoot = BallCount > 0;
    if (BallCount <= 0) {
        ScaleWheel(0, 0, 0.25f);
        OpenPanel("NoBulletPanel");
        Eventcenter::Triggle(EventKey::MapToGrey);
    }
}

void BulletControl::InitBullsPos() {
    for (size_t i = 0; i < _bullets.size(); ++i)
        if (Bullet* b = _bullets[i].Get()) b->transform().SetLocalPosition(bullspos[std::min(i, bullspos.size() - 1)]);
    SetLineColor();
}

// Colours the aim line, glow and ring after the front ball, the next to be fired, so it has to run
// whenever the front changes.
void BulletControl::SetLineColor() {
    if (_bullets.empty() || !_bullets.front()) return;
    const int32_t id = _bullets.front()->id;
    if (GlobalData::level() == 1 && mapEntity) {
        const int sub = GlobalData::sub_level();
        if (sub == 1) Eventcenter::Triggle(EventKey::XSYD_WhiteWithID, EventArg(id));
        else if (sub == 2 || sub == 3)
            Eventcenter::Triggle(EventKey::XSYD_WhiteWithID,
                                 EventArg(BallCount == mapEntity->Bullet ? id : int32_t{-1}));
    }
    if (line) line->SetSpriteId(id);
    const engine::Color colour = TileCenter::GetBallColor(id);
    if (sheguang_spr) sheguang_spr->color = colour;
    if (eff_quan) {
        // Both start colours are set alike, so no second colour remains from the previous ball.
        eff_quan->main.startColor = colour;
        eff_quan->main.startColor2 = colour;
    }
}

// Moves ball i through a middle point to the slot of its place in _bullets; the list must
// therefore be in its new order already.
void BulletControl::MoveAlong(size_t i, engine::Vec3 via) {
    Bullet* b = _bullets[i].Get();
    if (!b) return;
    engine::Transform& t = b->transform();
    engine::Tweens::Kill(t);  // a turn still running gives way to the new one
    engine::Tweens::Path(t, {via, bullspos[std::min(i, bullspos.size() - 1)]}, kTurnSeconds, engine::PathSpace::Local,
                         10)
        .SetLink(b->gameObject());
}

// Chooses the path by the wheel's capacity, while ShiftPos goes by the balls present. With a
// capacity of 3 and two balls left, a shot turns along cpos3 and a swap along cpos2.
void BulletControl::ShootPos() {
    for (size_t i = 0; i < _bullets.size(); ++i)
        MoveAlong(i, bull_max == 3 ? cpos3[std::min(i, cpos3.size() - 1)] : cpos2[std::min(i, cpos2.size() - 1)]);
}

void BulletControl::ShiftPos() {
    const bool three = _bullets.size() == 3;
    for (size_t i = 0; i < _bullets.size(); ++i)
        MoveAlong(i, three ? cpos3[std::min(i, cpos3.size() - 1)] : cpos2[std::min(i, cpos2.size() - 1)]);
}

void BulletControl::ReposBullet(bool isshoot) {
    ScaleWheel(0, 0, 0.1f);
    if (isshoot) ShootPos();
    else ShiftPos();
    ScaleWheel(kBgScale, 1, 0.1f, 0.1f);
    SetLineColor();
}

void BulletControl::ShiftBullet() {
    if (_bullets.size() < 2 || !can_shift || GameService::Instance()->IsFinish) return;
    if (AudioCenter* audio = AudioCenter::self()) AudioManager::PlaySound(audio->ac_发射器切换);
    // A, B, C becomes B, C, A: the second ball moves to the front and the old front goes to the
    // end.
    std::rotate(_bullets.begin(), _bullets.begin() + 1, _bullets.end());
    ReposBullet(false);
}

// Blocks swapping and shooting while a special ball is on its way; ChangeBullet allows shooting
// again but leaves swapping off.
void BulletControl::PrepareChangeBullet() {
    can_shift = false;
    canshoot = false;
}

void BulletControl::ChangeBullet(const EventArg& obj) {
    const int32_t* id = EventArgAs<int32_t>(obj);
    if (!id || _bullets.empty()) return;
    // A new object is made instead of calling Init on the old one, because each tile id can have a
    // template of its own.
    Bullet* fresh = MakeBullet(*id, 0);
    if (Bullet* old = _bullets.front().Get()) engine::Object::Destroy(old->gameObject());
    _bullets.front() = fresh;
    SetLineColor();
    can_shift = false;
    // With a ball still in flight shooting stays blocked; NextBullet opens it when that flight is
    // over.
    canshoot = !awaiting_next;
}

void BulletControl::ReInBullet(const EventArg& obj) {
    const ReInBulletData* data = EventRecord<ReInBulletData>(obj);
    if (!data) return;
    // Replaces the count instead of adding to it, and comes first because InitBullet broadcasts
    // the value.
    BallCount = data->count;
    InitBullet();
}

void BulletControl::InitPos(const EventArg& obj) {
    const float* seconds = EventArgAs<float>(obj);
    // A missing or negative duration becomes 0.
    const float d = seconds ? std::max(*seconds, 0.0f) : 0.0f;
    engine::Transform& t = transform();
    const engine::Vec3 rest = t.localPosition();
    // The start lies 5 units lower for each second, so the wheel rises at 5 units per second
    // whatever the duration: 0.5 s starts it 2.5 units down.
    t.SetLocalPosition({rest.x, rest.y - 5 * d, rest.z});
    engine::Tweens::LocalMoveY(t, rest.y, d).SetEase(engine::Ease::Linear).SetLink(gameObject()).OnComplete([this] {
        // Read after the slide, when the wheel is at rest. The local slot is added as a world
        // offset, which assumes a wheel that is neither scaled nor rotated.
        first_bullet_pos = transform().position() + bullspos[0];
        if (engine::Camera* cam = engine::Camera::main()) {
            // Converted once with the camera as it is now; a later camera change does not update
            // it.
            bottomy = cam->WorldToScreenPoint(first_bullet_pos + engine::Vec3{0, kBottomMargin, 0}).y;
            ZelDebug::Log(fmt::format("bottomy: {}", bottomy), ZelDebug::blackTheme);
        }
    });
}
