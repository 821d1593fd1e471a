/*
 * Each occupied cell has an entry in cells_ with its tile, the TileData that tile last supplied
 * and a handle to the spawned object. SetTile fills the entry, grows the bounds, spawns the object
 * and calls StartUp; RefreshTile asks for the data again and respawns only when the source of the
 * object changed. Getters answer from the stored entry and return a default for an empty cell.
 * Edits to tiles or their look raise version_. Removing a single tile leaves bounds_ as it was,
 * until CompressBounds or ClearAllTiles resets it.
 */
#include "engine/tilemap/tilemap.hpp"

#include <algorithm>

#include "engine/app/runtime.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/resources/resources.hpp"

namespace engine {

// The nearest Grid wins, starting at this object and walking up its parents; without one, a
// default hexagon grid is used. The search runs on every conversion, so a Grid added or a parent
// changed later takes effect at once.
const Grid& Tilemap::layoutGrid() const {
    static const Grid kDefault;
    if (GameObject* go = gameObject())
        for (Transform* t = &go->transform(); t; t = t->parent())
            if (auto* g = t->gameObject()->GetComponent<Grid>()) return *g;
    return kDefault;
}

// ----- conversions ----------------------------------------------------------------

Vec3 Tilemap::CellToLocal(Vec3Int cell) const { return layoutGrid().CellToLocal(cell); }
Vec3 Tilemap::GetCellCenterLocal(Vec3Int cell) const { return layoutGrid().CellCenterLocal(cell); }
Vec3Int Tilemap::LocalToCell(Vec3 local) const { return layoutGrid().LocalToCell(local); }
// World conversions use the tilemap's own transform even when the Grid sits on an ancestor: the
// grid supplies only the layout, measured in the tilemap's local space.
Vec3 Tilemap::LocalToWorld(Vec3 local) const { return transform().TransformPoint(local); }
Vec3 Tilemap::WorldToLocal(Vec3 world) const { return transform().InverseTransformPoint(world); }
Vec3 Tilemap::CellToWorld(Vec3Int cell) const { return LocalToWorld(CellToLocal(cell)); }
Vec3 Tilemap::GetCellCenterWorld(Vec3Int cell) const { return LocalToWorld(GetCellCenterLocal(cell)); }

Vec3Int Tilemap::WorldToCell(Vec3 world) const {
    Vec3 local = WorldToLocal(world);
    local.z = 0;  // depth never selects a layer of cells on this flat board
    return LocalToCell(local);
}

// ----- tiles ----------------------------------------------------------------------

TileBase* Tilemap::GetTile(Vec3Int cell) const {
    auto it = cells_.find(cell);
    return it == cells_.end() ? nullptr : it->second.tile;
}

GameObject* Tilemap::GetInstantiatedObject(Vec3Int cell) const {
    auto it = cells_.find(cell);
    return it == cells_.end() ? nullptr : it->second.instance.Get();
}

void Tilemap::DestroyInstance(Cell& c) {
    if (GameObject* go = c.instance.Get()) Object::Destroy(go);
    // Dropping the handle here makes GetInstantiatedObject return null from now on, whenever the
    // destruction itself takes effect.
    c.instance.Reset();
}

// Expects c.data to be filled in and any earlier object to be destroyed already, because the
// handle is overwritten at the end. It is left null when the tile spawns nothing or the template
// is not found.
void Tilemap::Spawn(Vec3Int cell, Cell& c) {
    GameObject* go = nullptr;
    {
        // One scope around building and placing, so the object's behaviours
        // wake already standing in their cell.
        ConstructionScope scope;
        if (c.data.gameObjectBuilder) go = c.data.gameObjectBuilder(&transform());
        else if (!c.data.gameObject.empty()) {
            go = Resources::Instantiate(c.data.gameObject, &transform());
            if (!go) Log::Error("Tile '" + c.tile->name + "' names no template '" + c.data.gameObject + "'");
        }
        if (go) {
            // A builder may ignore the parent it was given, and the local placement below is only
            // right under this tilemap.
            if (go->transform().parent() != &transform()) go->transform().SetParent(&transform(), false);
            const TileTransform& tt = c.data.transform;
            // Position and rotation replace the template's own, while the scale is multiplied into
            // it. On a default grid, cell (2, 1) has its centre at (2.5, 0.75), so a tile offset
            // of (0, 0.1, 0) puts the object at (2.5, 0.85).
            go->transform().SetLocalPosition(GetCellCenterLocal(cell) + tt.position);
            go->transform().SetLocalRotation(tt.rotation);
            go->transform().SetLocalScale(Vec3::Scale(go->transform().localScale(), tt.scale));
        }
    }
    c.instance = go;
}

void Tilemap::SetTile(Vec3Int cell, TileBase* tile) {
    auto it = cells_.find(cell);
    if (!tile) {
        // Clearing an empty cell changes nothing, so version_ stays too.
        if (it == cells_.end()) return;
        DestroyInstance(it->second);
        cells_.erase(it);
        ++version_;
        return;
    }
    // Setting the same tile again keeps the existing object, and StartUp is not repeated unless
    // the refresh respawns.
    if (it != cells_.end() && it->second.tile == tile) {
        RefreshTile(cell);
        return;
    }
    if (it != cells_.end()) DestroyInstance(it->second);
    Cell& c = cells_[cell];
    c.tile = tile;
    // Resetting first keeps the previous tile's values out of fields the new tile does not set.
    // The entry already names the new tile, so GetTile on this cell returns it during GetTileData.
    c.data = TileData{};
    tile->GetTileData(cell, *this, c.data);
    bounds_.Encapsulate(cell);
    ++version_;
    Spawn(cell, c);
    GameObject* go = c.instance.Get();
    // StartUp may set tiles itself; `c` is not touched after it.
    tile->StartUp(cell, *this, go);
}

void Tilemap::SetTiles(const std::vector<Vec3Int>& cells, const std::vector<TileBase*>& tiles) {
    // Entries beyond the shorter list are ignored; a null tile in the list clears its cell.
    size_t n = std::min(cells.size(), tiles.size());
    for (size_t i = 0; i < n; ++i) SetTile(cells[i], tiles[i]);
}

bool Tilemap::ContainsTile(const TileBase* tile) const {
    if (!tile) return false;
    return std::any_of(cells_.begin(), cells_.end(), [tile](const auto& kv) { return kv.second.tile == tile; });
}

// Counts distinct tiles, not cells: 80 cells showing 5 tiles give 5.
int Tilemap::GetUsedTilesCount() const {
    std::vector<const TileBase*> seen;
    for (const auto& [cell, c] : cells_)
        if (std::find(seen.begin(), seen.end(), c.tile) == seen.end()) seen.push_back(c.tile);
    return static_cast<int>(seen.size());
}

std::vector<Vec3Int> Tilemap::GetUsedCells() const {
    std::vector<Vec3Int> out;
    out.reserve(cells_.size());
    for (const auto& kv : cells_) out.push_back(kv.first);
    return out;
}

void Tilemap::ClearAllTiles() {
    for (auto& kv : cells_) DestroyInstance(kv.second);
    cells_.clear();
    bounds_ = {};
    ++version_;
}

void Tilemap::RefreshTile(Vec3Int cell) {
    auto it = cells_.find(cell);
    if (it == cells_.end()) return;
    Cell& c = it->second;
    TileData fresh;
    c.tile->GetTileData(cell, *this, fresh);
    // Two std::function targets cannot be compared, so only the presence of a builder counts:
    // exchanging one builder for another keeps the current object. A changed transform alone does
    // not move that object either.
    bool respawn = fresh.gameObject != c.data.gameObject ||
                   static_cast<bool>(fresh.gameObjectBuilder) != static_cast<bool>(c.data.gameObjectBuilder);
    // This also overwrites a colour or flags set through SetColor and SetTileFlags with the tile's
    // own.
    c.data = std::move(fresh);
    ++version_;
    if (!respawn) return;
    DestroyInstance(c);
    Spawn(cell, c);
    // Both pointers are taken before the call, since StartUp may set or clear tiles and leave `c`
    // dangling.
    TileBase* tile = c.tile;
    GameObject* go = c.instance.Get();
    tile->StartUp(cell, *this, go);
}

void Tilemap::RefreshAllTiles() {
    // Walks a copy of the keys, because a StartUp during the refresh may add or erase cells and
    // would invalidate an iterator into cells_. A cell erased on the way is skipped by
    // RefreshTile.
    for (const Vec3Int& cell : GetUsedCells()) RefreshTile(cell);
}

// Rebuilds the box from the occupied cells; with none left it stays empty.
void Tilemap::CompressBounds() {
    bounds_ = {};
    for (const auto& kv : cells_) bounds_.Encapsulate(kv.first);
}

// ----- per-cell look --------------------------------------------------------------

std::string Tilemap::GetSprite(Vec3Int cell) const {
    auto it = cells_.find(cell);
    return it == cells_.end() ? std::string() : it->second.data.sprite;
}

Color Tilemap::GetColor(Vec3Int cell) const {
    auto it = cells_.find(cell);
    return it == cells_.end() ? Color::White() : it->second.data.color;
}

void Tilemap::SetColor(Vec3Int cell, Color col) {
    auto it = cells_.find(cell);
    // The lock is read from the cell's stored flags, so clearing LockColor with SetTileFlags lets
    // the colour change until a refresh restores the tile's flags.
    if (it == cells_.end() || (it->second.data.flags & LockColor)) return;
    it->second.data.color = col;
    ++version_;
}

int Tilemap::GetTileFlags(Vec3Int cell) const {
    auto it = cells_.find(cell);
    return it == cells_.end() ? TileFlagsNone : it->second.data.flags;
}

void Tilemap::SetTileFlags(Vec3Int cell, int flags) {
    auto it = cells_.find(cell);
    if (it == cells_.end()) return;
    it->second.data.flags = flags;
    ++version_;
}

TileColliderType Tilemap::GetColliderType(Vec3Int cell) const {
    auto it = cells_.find(cell);
    // An empty cell reports None, not the Sprite that a default TileData carries.
    return it == cells_.end() ? TileColliderType::None : it->second.data.colliderType;
}

TileTransform Tilemap::GetTransformMatrix(Vec3Int cell) const {
    auto it = cells_.find(cell);
    return it == cells_.end() ? TileTransform{} : it->second.data.transform;
}

// The callback gets a null object for a cell that has none. It must not add or remove tiles, as
// the loop runs directly over cells_; loop over GetUsedCells() for that.
void Tilemap::ForEachTile(const std::function<void(Vec3Int, const TileData&, GameObject*)>& fn) const {
    for (const auto& [cell, c] : cells_) fn(cell, c.data, c.instance.Get());
}

void Tilemap::OnDestroy() {
    // Spawned objects moved elsewhere in the scene (a cage kept upright, an
    // eaten ball) still belong to their cell: they go with the tilemap.
    for (auto& kv : cells_) DestroyInstance(kv.second);
    cells_.clear();
}

}  // namespace engine
