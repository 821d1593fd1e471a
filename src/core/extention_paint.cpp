// Extention: painting the board from its asset, recolouring sweeps, the shake.
#include <algorithm>

#include "engine/core/game_object.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/tilemap/tilemap.hpp"
#include "engine/tween/tweens.hpp"
#include "src/core/extention.hpp"
#include "src/core/tile_center.hpp"
#include "src/core/tools.hpp"

using Cell = Extention::Cell;
using Cells = Extention::Cells;

void Extention::InitMap(engine::Tilemap& map, const Level_Data& data, const std::vector<int32_t>& mapids) {
    for (const MapDataItem& item : data.map_data) {
        ObjTile* tile =
            item.id == TileCenter::ID_空白 ? TileCenter::GetRandomTile(mapids) : TileCenter::GetTile(item.id);
        map.SetTile(item.pos, tile);  // an id without a tile leaves the cell empty
    }
}

// No random pick here: an item with ID_空白 goes to GetTile like the others.
void Extention::InitMap(engine::Tilemap& map, const std::vector<MapDataItem>& items) {
    for (const MapDataItem& item : items) map.SetTile(item.pos, TileCenter::GetTile(item.id));
}

// Moves the cage object at the first centre cell under unrotate_parent; another tile there, or
// none, changes nothing. `center` must not be empty, since front() is taken unchecked.
void Extention::SetCatUnRotate(engine::Tilemap& map, engine::Transform& unrotate_parent) {
    const Cell c = center.front();
    auto id = TileId(map, c);
    if (!id || (*id != TileCenter::ID_牢笼1 && *id != TileCenter::ID_牢笼2)) return;
    if (engine::GameObject* go = map.GetInstantiatedObject(c)) go->transform().SetParent(&unrotate_parent, true);
}

// Overwrites the whole colour, alpha included, of each renderer found under the cell's object.
// Whatever tint a renderer had before is not kept, so going back to white does not bring it back.
void Extention::SetCellColor(const engine::Tilemap& map, Cell cell, engine::Color color) {
    engine::GameObject* go = map.GetInstantiatedObject(cell);
    if (!go) return;
    for (engine::SpriteRenderer* sr : go->GetComponentsInChildren<engine::SpriteRenderer>(true)) sr->color = color;
}

namespace {
void ColourRow(const engine::Tilemap& map, int row, engine::Color color) {
    for (int x = Extention::d_left; x <= Extention::d_right; ++x) Extention::SetCellColor(map, {x, row, 0}, color);
}
}  // namespace

// Greys one row per kSweepRowSeconds, from the lowest row up to mtop, with a wait before the first
// row too. The lowest row is read once at the start, so tiles added below it during the sweep are
// not reached.
engine::Routine Extention::ToGrey(engine::Ref<engine::Tilemap> map) {
    if (!map) co_return;
    const int low = GetLowestPositionY(*map);
    if (low == INT_MAX) co_return;
    for (int row = low; row <= mtop; ++row) {
        co_await engine::WaitForSeconds{kSweepRowSeconds};
        // The tilemap can be destroyed while the routine is suspended, so the reference is tested
        // again after each wait before it is dereferenced.
        if (!map) co_return;
        ColourRow(*map, row, kGrey);
    }
}

// Runs the opposite way to the grey sweep, from mtop down to the lowest row found at the start.
engine::Routine Extention::ToWhite(engine::Ref<engine::Tilemap> map) {
    if (!map) co_return;
    const int low = GetLowestPositionY(*map);
    if (low == INT_MAX) co_return;
    for (int row = mtop; row >= low; --row) {
        co_await engine::WaitForSeconds{kSweepRowSeconds};
        if (!map) co_return;
        ColourRow(*map, row, engine::Color::White());
    }
}

// Recolours at once, without a sweep. A negative white_id whitens each cell in range; otherwise
// only that id stays bright. With white_id 3, a cell of id 3 turns white and one of id 5 grey.
// Cells above mtop or outside d_left..d_right keep their colour.
void Extention::ToGrey(engine::Tilemap& map, int32_t white_id) {
    for (Cell c : map.GetUsedCells()) {
        if (c.y > mtop || c.x < d_left || c.x > d_right) continue;
        auto id = TileId(map, c);
        bool bright = white_id < 0 || (id && *id == white_id);
        SetCellColor(map, c, bright ? engine::Color::White() : kGrey);
    }
}

// Inverse choice: only cells of grey_id turn grey and the rest in range turn white. A negative
// grey_id has no special meaning here.
void Extention::ToWhite(engine::Tilemap& map, int32_t grey_id) {
    for (Cell c : map.GetUsedCells()) {
        if (c.y > mtop || c.x < d_left || c.x > d_right) continue;
        auto id = TileId(map, c);
        SetCellColor(map, c, id && *id == grey_id ? kGrey : engine::Color::White());
    }
}

void Extention::ShakeNow(engine::Tilemap& map, Cell _center) {
    const engine::Vec3 origin = map.GetCellCenterLocal(_center);
    for (Cell c : Tools::AllNeighbors(_center, kShakeRadius)) {
        if (c == _center) continue;
        auto id = TileId(map, c);
        if (!id || *id == TileCenter::ID_牢笼1 || *id == TileCenter::ID_牢笼2) continue;
        engine::GameObject* go = map.GetInstantiatedObject(c);
        // Objects taken out of the board (an eaten ball in the evil ball's mouth) stay where they are.
        if (!go || go->transform().parent() != &map.transform()) continue;
        engine::Transform& t = go->transform();
        engine::Vec3 away = t.localPosition() - origin;
        away.z = 0;
        const float d = away.Length();
        const engine::Vec3 u = d > 0.00001f ? away / d : engine::Vec3{};
        const engine::Vec3 push = d > 0.00001f ? u * (kShakePush / d) : engine::Vec3{};
        // Only the pictures move: the object and its collider stay on the
        // cell, so the guide ray, the landing preview and the flight meet the
        // board where it rests. The object is unrotated and unscaled under
        // the board, so the push is the same in its children's space.
        for (int i = 0; i < t.childCount(); ++i) {
            engine::Transform& picture = *t.GetChild(i);
            engine::Tweens::Kill(picture, true);  // a shake still running ends at rest
            const engine::Vec3 rest = picture.localPosition();
            engine::Sequence seq = engine::Tweens::Sequence();
            seq.Append(engine::Tweens::LocalMove(picture, push, kShakeOut).SetRelative());
            seq.Append(engine::Tweens::LocalMove(picture, rest, kShakeBack).SetEase(engine::Ease::OutElastic));
            seq.SetTarget(picture.gameObject()).SetLink(picture.gameObject());
        }
    }
}

// The tweens are started before the wait, and the routine ends after one EndOfFrame. A caller that
// awaits it is not waiting for the shake to finish.
engine::Routine Extention::Shake(engine::Ref<engine::Tilemap> map, Cell _center) {
    if (map) ShakeNow(*map, _center);
    co_await engine::EndOfFrame{};
}
