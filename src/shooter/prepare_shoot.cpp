/*
 * Lays a pool of markers over the cells a special ball would affect. The PrepareShoot event
 * reaches ShowPrepareShoot, which picks the area by ball id; the chosen method works out the cells
 * and Mark covers them with the first markers. Start has to run before that, since it fills the
 * pool and subscribes to the event.
 */
#include "src/shooter/prepare_shoot.hpp"

#include "engine/core/game_object.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "src/core/event_payloads.hpp"
#include "src/core/extention.hpp"
#include "src/core/game_layers.hpp"
#include "src/core/tile_center.hpp"
#include "src/core/tools.hpp"
#include "src/hud/eff_templates.hpp"

namespace {
constexpr const char* kActiveChild = "marker";  // the template's animated marker
constexpr const char* kMarkerSprite = "sprites/shooter/prepare_marker";
// The inactive look: the marker's picture, dimmed.
constexpr engine::Color kDisactiveColor{0.55f, 0.55f, 0.6f, 0.45f};
constexpr int kBombRadius = 2;
}  // namespace

PrepareItem* PrepareShoot::MakeMarker() {
    engine::GameObject* go = EffTemplates::Instantiate(kTemplate, &transform());
    // Without the template a bare object stands in, so the pool keeps its full size.
    if (!go) go = engine::GameObject::Create(kTemplate, &transform());
    auto* item = go->AddComponent<PrepareItem>();
    engine::Transform* active = go->transform().Find(kActiveChild);
    item->obj_active = active ? active->gameObject() : nullptr;
    // A child of the marker's object, so moving the item carries both looks along.
    engine::GameObject* dim = engine::GameObject::Create("disactive", &go->transform());
    auto* dimSprite = dim->AddComponent<engine::SpriteRenderer>(engine::Sprite::Load(kMarkerSprite));
    dimSprite->SetSortingLayerName("Effect");
    dimSprite->sortingOrder = 4;
    dimSprite->color = kDisactiveColor;
    dim->transform().SetLocalScale({0.8f, 0.8f, 1});
    item->obj_disactive = dim;
    return item;
}

void PrepareShoot::Start() {
    items.reserve(kPoolSize);
    for (int i = 0; i < kPoolSize; ++i) {
        PrepareItem* item = MakeMarker();
        item->Hide();
        items.emplace_back(item);
    }
    AddEvent(EventKey::PrepareShoot, [this](const EventArg& a) { ShowPrepareShoot(a); });
}

void PrepareShoot::ShowPrepareShoot(const EventArg& obj) {
    const PrepareData* data = EventRecord<PrepareData>(obj);
    // Each test guards the next: the record before its object, the object before its tag. The map
    // is checked here once for the three area methods, which dereference it freely.
    if (!data || !data->tobj || !data->tobj->CompareTag(GameLayers::kTagBall) || !map) {
        HideAll();
        return;
    }
    switch (data->id) {
        case TileCenter::ID_炸弹2: ShowZhadanPrepare(*data); break;
        case TileCenter::ID_飞镖: ShowFeiBiaoPrepare(*data); break;
        case TileCenter::ID_彩球: ShowCaiQiuPrepare(*data); break;
        default: break;
    }
}

bool PrepareShoot::Mark(const std::vector<engine::Vec3Int>& cells) {
    // All or nothing: 101 cells for 100 markers show none of the area instead of a part of it. The
    // false result tells callers that HideFrom is no longer needed.
    if (cells.size() > items.size()) {
        HideAll();
        return false;
    }
    for (size_t j = 0; j < cells.size(); ++j)
        if (PrepareItem* item = items[j].Get())
            item->SetActive(map->HasTile(cells[j]), map->GetCellCenterWorld(cells[j]));
    return true;
}

void PrepareShoot::HideFrom(size_t first) {
    // A start equal to the pool size hides nothing, which is right when every marker is in use.
    for (size_t j = first; j < items.size(); ++j)
        if (PrepareItem* item = items[j].Get()) item->Hide();
}

void PrepareShoot::ShowZhadanPrepare(const PrepareData& data) {
    // The area is centred on the last aim point, and a single point makes no segment, so such an
    // aim is ignored.
    if (data.poss.size() < 2) return;
    Mark(Tools::AllNeighbors(map->WorldToCell(data.poss.back()), kBombRadius));
}

void PrepareShoot::ShowFeiBiaoPrepare(const PrepareData& data) {
    const std::vector<engine::Vec3Int> cells =
        Extention::GetFeiBiaoLine(*map, map->WorldToCell(data.tobj->transform().position()));
    if (Mark(cells)) HideFrom(cells.size());
}

void PrepareShoot::ShowCaiQiuPrepare(const PrepareData& data) {
    if (data.poss.empty()) return;
    const std::vector<engine::Vec3Int> cells = Extention::CaiqiuArea(*map, map->WorldToCell(data.poss.back()));
    // Clears leftovers of a larger area: after 12 marked cells, a new area of 7 still has items 7
    // to 11 showing until this call.
    if (Mark(cells)) HideFrom(cells.size());
}

void PrepareShoot::HideAll() { HideFrom(0); }
