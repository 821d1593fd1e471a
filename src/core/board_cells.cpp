/*
 * Looks cells up in the sparse tile and meal maps with find, so asking about a cell that has no
 * entry gives nullopt or 0 and never inserts one.
 */
#include "src/core/board_cells.hpp"

#include "src/core/tile_center.hpp"

std::optional<int32_t> BoardCells::TileId(Cell c) const {
    auto it = tiles_.find(c);
    if (it == tiles_.end()) return std::nullopt;
    return it->second;
}

int32_t BoardCells::ColourAt(Cell c) const {
    auto it = tiles_.find(c);
    return it == tiles_.end() ? 0 : TileCenter::CatBall(it->second);
}

BoardCells::Cells BoardCells::UsedCells() const {
    Cells cells;
    cells.reserve(tiles_.size());
    for (const auto& [c, id] : tiles_) cells.push_back(c);
    return cells;
}

int BoardCells::EvilMeals(Cell c) const {
    auto it = evilMeals_.find(c);
    return it == evilMeals_.end() ? 0 : it->second;
}
