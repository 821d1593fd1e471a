#pragma once
// The board queries a shot is decided by, over plain data (BoardCells):
// colour groups, what lies around a cell, the areas of bombs and lightning
// with their chains, and support from the anchors. Pure: nothing is counted
// or kept; Extention's tilemap queries of the same names run these.
//
// Lists of cells are ordered and may repeat a cell, as Extention describes.
#include <cstdint>
#include <vector>

#include "src/core/board_cells.hpp"

class BoardRules {
public:
    using Cell = BoardCells::Cell;
    using Cells = BoardCells::Cells;

    // The colour group reached from `point`: `point` first (untested), then
    // the cells of colour `colour` in discovery order, depth first.
    static Cells FloodFill(const BoardCells& board, Cell point, int32_t colour);
    // The neighbours of `pos` (neighbour order) whose tile id is in `ids`.
    static Cells Around(const BoardCells& board, Cell pos, const std::vector<int32_t>& ids);
    // `centre` and every occupied cell the explosion of a `id` tile there
    // reaches, chains included (the centre's own tile is not read).
    static Cells BoomArea(const BoardCells& board, int32_t id, Cell centre);
    // The bombs and lightning among `around` and everything their chains reach.
    static Cells NeighborBoom(const BoardCells& board, const Cells& around);
    // Occupied cells connected through any tiles to the anchors of the
    // board's Type (row 10 for Type 1, the centre cell (0, 4) otherwise).
    static Cells Linked(const BoardCells& board);
    // Occupied cells not linked, from the top row down, right to left within
    // a row: the tiles that fall.
    static Cells Unlinked(const BoardCells& board);
    // The stage's goal met: for goals 1-3 (cats, caged cats, coloured cats)
    // no ball or no cat or cage left; for goal 4 `gemsCollected` at least `goalCount`.
    static bool GoalMet(const BoardCells& board, int goalType, int goalCount, int gemsCollected);
};
