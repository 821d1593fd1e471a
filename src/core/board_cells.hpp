#pragma once
// A board as plain data: the tile id of every occupied cell, the cells with a
// gem under them, the level's board Type (which anchors hold the board up)
// and how many balls each evil ball has eaten so far. No engine objects: the
// rules of a shot (ResolveShot, BoardRules) read and change it; the level
// controller and the bot make one from their tilemaps (Of).
//
// Cells are (x column, y row, 0), as on the tilemap (Extention describes the
// grid). UsedCells lists rows ascending, columns ascending within a row, the
// order of Tilemap::GetUsedCells.
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <vector>

#include "engine/core/math.hpp"

namespace engine {
class Tilemap;
}  // namespace engine

class BoardCells {
public:
    using Cell = engine::Vec3Int;
    using Cells = std::vector<Cell>;

    // Rows ascending, then columns (the tilemap's own cell order).
    struct RowMajor {
        bool operator()(const Cell& a, const Cell& b) const {
            if (a.z != b.z) return a.z < b.z;
            if (a.y != b.y) return a.y < b.y;
            return a.x < b.x;
        }
    };
    using Tiles = std::map<Cell, int32_t, RowMajor>;
    using CellSet = std::set<Cell, RowMajor>;

    int type = 1;  // the level's board Type (1: hung from row 10; otherwise from the centre cell)

    // The tiles of `board` (ObjTile ids), the cells of the gem layer `gems`
    // (may be null) and `type`; no evil ball has eaten yet.
    static BoardCells Of(const engine::Tilemap& board, const engine::Tilemap* gems, int type);

    std::optional<int32_t> TileId(Cell c) const;
    bool HasTile(Cell c) const { return tiles_.count(c) != 0; }
    // Colour of the cell's tile for matching (TileCenter::CatBall); 0 when empty.
    int32_t ColourAt(Cell c) const;
    void SetTile(Cell c, int32_t id) { tiles_[c] = id; }
    void Clear(Cell c) { tiles_.erase(c); }
    const Tiles& tiles() const { return tiles_; }
    Cells UsedCells() const;
    int Count() const { return static_cast<int>(tiles_.size()); }

    bool HasGem(Cell c) const { return gems_.count(c) != 0; }
    void SetGem(Cell c) { gems_.insert(c); }
    void ClearGem(Cell c) { gems_.erase(c); }
    const CellSet& gems() const { return gems_; }

    // Balls the evil ball at `c` has eaten (0 when none is known).
    int EvilMeals(Cell c) const;
    void SetEvilMeals(Cell c, int meals) { evilMeals_[c] = meals; }

private:
    Tiles tiles_;
    CellSet gems_;
    std::map<Cell, int, RowMajor> evilMeals_;
};
