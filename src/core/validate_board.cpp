/*
 * Compares a board with the counts recorded when it was built and returns one sentence for each
 * rule it breaks. One pass over the tiles tests their places and counts the goal items; the
 * support, gem and counter tests then add to the same list, and none of them stops the next.
 */
#include "src/core/validate_board.hpp"

#include <fmt/format.h>

#include <algorithm>

#include "src/core/board_rules.hpp"
#include "src/core/tile_center.hpp"

namespace {
constexpr int kTopRow = 10;

// Even rows hold columns −5..5, odd rows −5..4.
bool InsideRow(BoardCells::Cell c) { return c.x >= -5 && c.x <= (c.y % 2 != 0 ? 4 : 5); }

std::string At(BoardCells::Cell c) { return fmt::format("({}, {})", c.x, c.y); }
}  // namespace

std::vector<std::string> ValidateBoard(const BoardCells& board, const BoardTally& tally) {
    std::vector<std::string> problems;
    int goalItems = 0;
    for (const auto& [c, id] : board.tiles()) {
        // Only a type 1 board has an upper limit; for other types the row width alone is tested.
        if (!InsideRow(c) || (board.type == 1 && c.y > kTopRow))
            problems.push_back(fmt::format("tile {} at {} lies outside the board", id, At(c)));
        if (TileCenter::IsCat(id)) ++goalItems;
    }
    for (BoardCells::Cell c : BoardRules::Unlinked(board))
        problems.push_back(fmt::format("tile {} at {} hangs without support after the fall", *board.TileId(c), At(c)));
    for (BoardCells::Cell c : board.gems())
        if (!InsideRow(c)) problems.push_back(fmt::format("the gem at {} lies outside the board", At(c)));

    const int gemsLeft = static_cast<int>(board.gems().size());
    // With 5 gems at the start and 2 collected, exactly 3 must remain; a lost and a doubled gem
    // both show.
    if (gemsLeft + tally.gemsCollected != tally.gemsAtStart)
        problems.push_back(fmt::format("{} gems left on the board and {} collected, but the board began with {}",
                                       gemsLeft, tally.gemsCollected, tally.gemsAtStart));
    // Having fewer is normal, since freed ones leave the board.
    if (goalItems > tally.goalItemsAtStart)
        problems.push_back(fmt::format("{} cats and cages on the board, more than the {} it began with", goalItems,
                                       tally.goalItemsAtStart));
    // The HUD counts what has arrived; what is still flying to it is not counted yet.
    const int given = tally.goalType == 4 ? tally.gemsCollected : std::max(0, tally.goalItemsAtStart - goalItems);
    // With 6 goal items at the start and 4 left, 0 to 2 passes and 3 is reported.
    if (tally.hudCount < 0 || tally.hudCount > given)
        problems.push_back(
            fmt::format("the HUD shows {} reached, but the board has given up {}", tally.hudCount, given));
    return problems;
}
