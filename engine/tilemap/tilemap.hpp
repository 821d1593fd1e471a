#pragma once
// Tiles per cell of a Grid, on an object below the grid's object. Conversions
// between world and cells go through this object's transform, so they follow
// a moving, rotating or scaled board. The cells store tiles (non-owning) with
// the TileData they reported; an object a tile names is spawned as a child of
// the tilemap at the cell centre when the tile is set, and destroyed (at the
// end of the frame, like any Destroy) when the cell is cleared or given
// another tile.
//
// Drawing is not done here: spawned objects carry their own renderers, and a
// renderer that wants to draw plain cell sprites reads them with ForEachTile.
#include <functional>
#include <map>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/core/object.hpp"
#include "engine/tilemap/bounds_int.hpp"
#include "engine/tilemap/grid.hpp"
#include "engine/tilemap/tile_base.hpp"

namespace engine {

class Tilemap : public Behaviour {
public:
    // The Grid on this object or the nearest parent; a default hexagon grid when none.
    const Grid& layoutGrid() const;

    // ----- conversions (z of cells is 0 on a flat grid)
    Vec3 CellToLocal(Vec3Int cell) const;  // hexagon: the cell centre
    Vec3 GetCellCenterLocal(Vec3Int cell) const;
    Vec3Int LocalToCell(Vec3 local) const;
    Vec3 CellToWorld(Vec3Int cell) const;
    Vec3 GetCellCenterWorld(Vec3Int cell) const;
    Vec3Int WorldToCell(Vec3 world) const;
    Vec3 LocalToWorld(Vec3 local) const;
    Vec3 WorldToLocal(Vec3 world) const;

    // ----- tiles
    bool HasTile(Vec3Int cell) const { return cells_.count(cell) != 0; }
    TileBase* GetTile(Vec3Int cell) const;
    template <typename T>
    T* GetTile(Vec3Int cell) const {
        return dynamic_cast<T*>(GetTile(cell));
    }
    // Sets (null: clears) the tile of a cell. Setting the tile a cell already
    // holds only refreshes its data; another tile replaces the cell's object.
    void SetTile(Vec3Int cell, TileBase* tile);
    void SetTiles(const std::vector<Vec3Int>& cells, const std::vector<TileBase*>& tiles);
    GameObject* GetInstantiatedObject(Vec3Int cell) const;
    bool ContainsTile(const TileBase* tile) const;
    // Number of distinct tiles in use.
    int GetUsedTilesCount() const;
    int GetUsedCellCount() const { return static_cast<int>(cells_.size()); }
    // Occupied cells, row by row upward, columns ascending within a row.
    std::vector<Vec3Int> GetUsedCells() const;
    void ClearAllTiles();
    // Asks the tile for the cell's data again; respawns the object when the
    // template it names has changed.
    void RefreshTile(Vec3Int cell);
    void RefreshAllTiles();

    // Bounds grow as tiles are set and shrink only on CompressBounds (or ClearAllTiles).
    BoundsInt cellBounds() const { return bounds_; }
    Vec3Int origin() const { return bounds_.position; }
    Vec3Int size() const { return bounds_.size; }
    void CompressBounds();

    // ----- per-cell look
    std::string GetSprite(Vec3Int cell) const;
    Color GetColor(Vec3Int cell) const;
    // Ignored for tiles with LockColor.
    void SetColor(Vec3Int cell, Color c);
    int GetTileFlags(Vec3Int cell) const;
    void SetTileFlags(Vec3Int cell, int flags);
    TileColliderType GetColliderType(Vec3Int cell) const;
    TileTransform GetTransformMatrix(Vec3Int cell) const;
    // Tint of the whole map (multiplies every cell's colour when drawn).
    Color color = Color::White();

    // Visits every occupied cell in GetUsedCells order. The callback must not set tiles.
    void ForEachTile(const std::function<void(Vec3Int, const TileData&, GameObject*)>& fn) const;
    // Bumped by every change of tiles or cell data (for renderers that cache).
    uint64_t version() const { return version_; }

    void OnDestroy() override;

private:
    struct CellLess {
        bool operator()(const Vec3Int& a, const Vec3Int& b) const {
            if (a.z != b.z) return a.z < b.z;
            if (a.y != b.y) return a.y < b.y;
            return a.x < b.x;
        }
    };
    struct Cell {
        TileBase* tile = nullptr;
        TileData data;
        Ref<GameObject> instance;
    };
    void Spawn(Vec3Int cell, Cell& c);
    static void DestroyInstance(Cell& c);

    std::map<Vec3Int, Cell, CellLess> cells_;
    BoundsInt bounds_;
    uint64_t version_ = 0;
};

}  // namespace engine
