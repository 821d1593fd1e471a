// BoardCells made from the tilemaps of a level.
#include "engine/tilemap/tilemap.hpp"
#include "src/core/board_cells.hpp"
#include "src/core/obj_tile.hpp"

// A used cell without an ObjTile is left out. The end hint makes inserts cheap while cells arrive
// in RowMajor order; another order would still build the same map.
BoardCells BoardCells::Of(const engine::Tilemap& board, const engine::Tilemap* gems, int type) {
    BoardCells cells;
    cells.type = type;
    for (Cell c : board.GetUsedCells())
        if (const auto* tile = board.GetTile<ObjTile>(c)) cells.tiles_.emplace_hint(cells.tiles_.end(), c, tile->id);
    if (gems)
        for (Cell c : gems->GetUsedCells()) cells.gems_.insert(c);
    return cells;
}
