// Extention: the attach cell of a shot, support from the anchors, ring order.
#include <algorithm>
#include <cfloat>
#include <unordered_set>

#include "engine/tilemap/tilemap.hpp"
#include "src/core/board_rules.hpp"
#include "src/core/extention.hpp"
#include "src/core/obj_tile.hpp"
#include "src/core/tile_center.hpp"
#include "src/core/tools.hpp"

using Cell = Extention::Cell;
using Cells = Extention::Cells;

namespace {

// A cell a shot ball may take: empty, or holding the transparent ball (which
// bursts). Tiles are compared by asset name, as the catalogue names them.
bool IsFreeForShot(const engine::Tilemap& map, Cell c) {
    // With no transparent ball in the catalogue, a cell holding any tile counts as taken.
    const engine::TileBase* tile = map.GetTile(c);
    if (!tile) return true;
    const ObjTile* bubble = TileCenter::GetTile(TileCenter::ID_透明球);
    return bubble && tile->name == bubble->name;
}

// The sum is smallest for centres on the straight line between pos and target and grows as a
// centre lies further off it. A centre 1 from pos and 2 from target scores 3.
float DistanceSum(const engine::Tilemap& map, Cell c, engine::Vec3 pos, engine::Vec3 target) {
    engine::Vec3 centre = map.GetCellCenterWorld(c);
    return engine::Vec3::Distance(pos, centre) + engine::Vec3::Distance(target, centre);
}

// Nearest free cell of the board's bounds grown by one ring (and of the two
// cells the shot names), by the attach rule's distance sum.
std::optional<Cell> NearestFreeOfBoard(const engine::Tilemap& map, Cell point, Cell targetCell, engine::Vec3 pos,
                                       engine::Vec3 target, bool swinging) {
    // Starting from the shot's two cells keeps the box valid when the map has no used cells. Used
    // columns 0 to 10 with both cells inside them are scanned from -1 to 11.
    int xMin = std::min(point.x, targetCell.x), xMax = std::max(point.x, targetCell.x);
    int yMin = std::min(point.y, targetCell.y), yMax = std::max(point.y, targetCell.y);
    for (Cell c : map.GetUsedCells()) {
        xMin = std::min(xMin, c.x);
        xMax = std::max(xMax, c.x);
        yMin = std::min(yMin, c.y);
        yMax = std::max(yMax, c.y);
    }
    std::optional<Cell> best;
    float bestD = FLT_MAX;
    for (int y = yMin - 1; y <= yMax + 1; ++y)
        for (int x = xMin - 1; x <= xMax + 1; ++x) {
            Cell c{x, y, 0};
            if (!swinging && !Extention::InStandardBounds(c)) continue;
            if (!IsFreeForShot(map, c)) continue;
            float d = DistanceSum(map, c, pos, target);
            if (d < bestD) {
                bestD = d;
                best = c;
            }
        }
    return best;
}

}  // namespace

// Tries the cells around the shot first and scans the whole board only when none of them will do.
// The result is empty when that scan finds no cell either.
std::optional<Cell> Extention::NearstEmptySavePos(const engine::Tilemap& map, engine::Vec3 pos, engine::Vec3 target,
                                                  int maptype) {
    const Cell point = map.WorldToCell(pos);
    const Cell targetCell = map.WorldToCell(target);
    const bool swinging = maptype == kSwingingType;

    // Slots 0 to 5 hold the neighbours of point, 6 point itself and 7 to 12 the neighbours of
    // targetCell. A cell listed twice is harmless, as its equal distance cannot win again.
    std::array<Cell, 13> candidates;
    auto around = Tools::Neighbors(point);
    auto aroundTarget = Tools::Neighbors(targetCell);
    std::copy(around.begin(), around.end(), candidates.begin());
    candidates[6] = point;
    std::copy(aroundTarget.begin(), aroundTarget.end(), candidates.begin() + 7);

    std::optional<Cell> result;
    float best = FLT_MAX;
    for (Cell c : candidates) {
        float d = DistanceSum(map, c, pos, target);
        // Strict comparison lets the earlier candidate win a tie. best changes only after all
        // three tests pass, so a nearer but occupied cell never hides a free one.
        if (!(d < best)) continue;
        if (!swinging && !InStandardBounds(c)) continue;
        if (!IsFreeForShot(map, c)) continue;
        result = c;
        best = d;
    }
    if (result) return result;
    return NearestFreeOfBoard(map, point, targetCell, pos, target, swinging);
}

Cells Extention::LinkedTileList(const engine::Tilemap& map, int type) {
    return BoardRules::Linked(BoardCells::Of(map, nullptr, type));
}

Cells Extention::UnLinkedTileList(const engine::Tilemap& map, int type) {
    return BoardRules::Unlinked(BoardCells::Of(map, nullptr, type));
}

// Breadth-first rings around _center, consuming the caller's list. A centre with two neighbours
// and one detached cell gives {centre}, {two cells}, {}, {detached}: the last group is the
// unreached remainder, the one before it always empty.
std::vector<Cells> Extention::Sort(Cells& list, Cell _center) {
    auto take = [&list](Cell c) {
        auto it = std::find(list.begin(), list.end(), c);
        if (it == list.end()) return false;
        // Erasing a cell once it is placed stops a later ring from taking it again, which is also
        // what ends the loop.
        list.erase(it);
        return true;
    };
    // The result is ignored, so _center forms the first group even when the list lacks it.
    take(_center);
    std::vector<Cells> groups{{_center}};
    for (;;) {
        Cells ring;
        for (Cell c : groups.back())
            for (Cell n : Tools::Neighbors(c))
                if (take(n)) ring.push_back(n);
        // Must be read before the move below, which leaves ring unspecified.
        bool empty = ring.empty();
        groups.push_back(std::move(ring));
        if (empty) break;
    }
    groups.push_back(list);  // `list` now holds just this remainder
    return groups;
}
