/*
 * Answers questions about a board by walking neighbours or explosion areas with an explicit stack
 * instead of recursion. BoomArea and NeighborBoom seed a result and a stack of specials, which
 * RunChain expands until the stack is empty. Unlinked is the complement of Linked, which starts
 * from the anchors of the board's type. The board is only read, so removing the cells found is
 * left to the caller.
 */
#include "src/core/board_rules.hpp"

#include <algorithm>
#include <unordered_set>

#include "src/core/extention.hpp"
#include "src/core/tile_center.hpp"
#include "src/core/tools.hpp"

using Cell = BoardRules::Cell;
using Cells = BoardRules::Cells;

namespace {

bool Listed(const Cells& cells, Cell c) { return std::find(cells.begin(), cells.end(), c) != cells.end(); }

bool SetsOffChain(int32_t id) {
    return id == TileCenter::ID_炸弹1 || id == TileCenter::ID_炸弹2 || id == TileCenter::ID_闪电;
}

struct Special {
    int32_t id;
    Cell pos;
};

// Pops specials depth first (the last found is exploded first) and appends
// every occupied cell of their areas not yet in `result`.
void RunChain(const BoardCells& board, Cells& result, std::vector<Special>& stack) {
    while (!stack.empty()) {
        Special item = stack.back();
        stack.pop_back();
        for (Cell c : Extention::AreaOf(item.id, item.pos)) {
            auto id = board.TileId(c);
            // Skipping listed cells is what ends a chain: two bombs inside each other's areas are
            // each pushed once, not in turn forever.
            if (!id || Listed(result, c)) continue;
            if (SetsOffChain(*id)) stack.push_back({*id, c});
            result.push_back(c);
        }
    }
}

}  // namespace

Cells BoardRules::FloodFill(const BoardCells& board, Cell point, int32_t colour) {
    Cells result{point};
    Cells stack{point};
    while (!stack.empty()) {
        Cell c = stack.back();
        stack.pop_back();
        for (Cell n : Tools::Neighbors(c)) {
            if (Listed(result, n)) continue;
            // The HasTile test matters for colour 0, which ColourAt also gives for an empty cell;
            // without it such a fill would spread through empty space.
            if (!board.HasTile(n) || board.ColourAt(n) != colour) continue;
            stack.push_back(n);
            result.push_back(n);
        }
    }
    return result;
}

Cells BoardRules::Around(const BoardCells& board, Cell pos, const std::vector<int32_t>& ids) {
    Cells found;
    for (Cell n : Tools::Neighbors(pos)) {
        auto id = board.TileId(n);
        if (id && std::find(ids.begin(), ids.end(), *id) != ids.end()) found.push_back(n);
    }
    return found;
}

Cells BoardRules::BoomArea(const BoardCells& board, int32_t id, Cell centre) {
    // Listing the centre first keeps a chain from setting it off again. Its id comes from the
    // caller, so the cell may already be empty.
    Cells result{centre};
    std::vector<Special> stack{{id, centre}};
    RunChain(board, result, stack);
    return result;
}

Cells BoardRules::NeighborBoom(const BoardCells& board, const Cells& around) {
    Cells result;
    std::vector<Special> stack;
    for (Cell c : around) {
        auto id = board.TileId(c);
        if (!id || !SetsOffChain(*id)) continue;
        // Repeats are not filtered here: a special given twice in `around` is listed twice, though
        // its second explosion adds no cells.
        stack.push_back({*id, c});
        result.push_back(c);
    }
    RunChain(board, result, stack);
    return result;
}

Cells BoardRules::Linked(const BoardCells& board) {
    const Cells& anchors = board.type == 1 ? Extention::top : Extention::center;
    Cells linked, stack;
    std::unordered_set<Cell, engine::Vec3IntHash> visited;
    for (Cell a : anchors) {
        if (!board.HasTile(a) || !visited.insert(a).second) continue;
        linked.push_back(a);
        stack.push_back(a);
    }
    while (!stack.empty()) {
        Cell c = stack.back();
        stack.pop_back();
        for (Cell n : Tools::Neighbors(c)) {
            // Marking before the tile test means an empty cell next to several tiles is looked up
            // only once.
            if (!visited.insert(n).second) continue;
            if (!board.HasTile(n)) continue;
            linked.push_back(n);
            stack.push_back(n);
        }
    }
    return linked;
}

Cells BoardRules::Unlinked(const BoardCells& board) {
    // With no anchor occupied nothing is linked, so the whole board is returned as unlinked.
    Cells linked = Linked(board);
    std::unordered_set<Cell, engine::Vec3IntHash> held(linked.begin(), linked.end());
    // Inserting into `held` succeeds just for cells that are not linked, so the insert below
    // doubles as the membership test.
    Cells unlinked;
    // Rows descending, columns descending: the reverse of the cell order.
    for (auto it = board.tiles().rbegin(); it != board.tiles().rend(); ++it)
        if (held.insert(it->first).second) unlinked.push_back(it->first);
    return unlinked;
}

bool BoardRules::GoalMet(const BoardCells& board, int goalType, int goalCount, int gemsCollected) {
    if (goalType == 4) return gemsCollected >= goalCount;
    if (goalType < 1 || goalType > 3) return false;
    bool ball = false, cat = false;
    for (const auto& [c, id] : board.tiles()) {
        ball = ball || std::find(Extention::BallID.begin(), Extention::BallID.end(), id) != Extention::BallID.end();
        cat = cat || TileCenter::IsCat(id);
    }
    // One kind running out is enough: cats without balls, balls without cats and an empty board
    // all meet the goal. `goalCount` plays no part here.
    return !ball || !cat;
}
