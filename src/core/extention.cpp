// Extention: rows, scans and colour queries.
#include <algorithm>

#include "engine/render/camera.hpp"
#include "engine/tilemap/tilemap.hpp"
#include "src/core/board_rules.hpp"
#include "src/core/extention.hpp"
#include "src/core/obj_tile.hpp"
#include "src/core/tile_center.hpp"
#include "src/core/tools.hpp"

using Cell = Extention::Cell;
using Cells = Extention::Cells;

// Row 10 is even, hence the even-row bounds: (-5, 10) to (5, 10).
const Cells Extention::top = [] {
    Cells row;
    for (int x = d_left; x <= d_right; ++x) row.push_back({x, mtop, 0});
    return row;
}();
const Cells Extention::center = {{0, 4, 0}};
const std::vector<int32_t> Extention::BallID = {1, 2, 3, 4, 5, 6, 7, 21, 22, 23, 24, 25, 26, 27, 15};

Cells Extention::GetLine(Cell point) {
    // The bit test also holds for negative rows: -3 & 1 is 1, while -3 % 2 would be -1.
    bool odd = (point.y & 1) != 0;
    int left = odd ? s_left : d_left, right = odd ? s_right : d_right;
    Cells line;
    line.reserve(static_cast<size_t>(right - left + 1));
    for (int x = left; x <= right; ++x) line.push_back({x, point.y, 0});
    return line;
}

// Rows have no lower limit, so (4, -30) is inside, while (5, 9) is not because odd rows end at
// column 4.
bool Extention::InStandardBounds(Cell c) {
    if (c.y > mtop) return false;
    bool odd = (c.y & 1) != 0;
    return c.x >= (odd ? s_left : d_left) && c.x <= (odd ? s_right : d_right);
}

Cells Extention::GetAllPos(const engine::Tilemap& map) {
    // The same order as a scan of the cell bounds with x outside and y inside,
    // without visiting the empty cells of the box.
    Cells cells = map.GetUsedCells();
    std::sort(cells.begin(), cells.end(), [](Cell a, Cell b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
    return cells;
}

Cells Extention::GetTilesPos(const engine::Tilemap& map) {
    // GetUsedCells is rows ascending, columns ascending; reversed that is the
    // top row first, right to left.
    Cells cells = map.GetUsedCells();
    std::reverse(cells.begin(), cells.end());
    return cells;
}

int Extention::GetLowestPositionY(const engine::Tilemap& map) {
    // INT_MAX survives when there are no tiles, so callers must test for it before doing
    // arithmetic on the result.
    int low = INT_MAX;
    map.ForEachTile([&](Cell c, const engine::TileData&, engine::GameObject*) { low = std::min(low, c.y); });
    return low;
}

std::optional<int32_t> Extention::TileId(const engine::Tilemap& map, Cell cell) {
    auto* tile = map.GetTile<ObjTile>(cell);
    if (!tile) return std::nullopt;
    return tile->id;
}

// 0 stands for both an empty cell and a tile without a colour; use TileId to tell them apart.
int32_t Extention::ColourAt(const engine::Tilemap& map, Cell cell) {
    auto id = TileId(map, cell);
    return id ? TileCenter::CatBall(*id) : 0;
}

namespace {
bool AnyTileIn(const engine::Tilemap& map, const std::vector<int32_t>& ids) {
    for (Cell c : map.GetUsedCells()) {
        auto id = Extention::TileId(map, c);
        if (id && std::find(ids.begin(), ids.end(), *id) != ids.end()) return true;
    }
    return false;
}
}  // namespace

bool Extention::IsHasBall(const engine::Tilemap& map) { return AnyTileIn(map, BallID); }
bool Extention::IsHasCat(const engine::Tilemap& map) { return AnyTileIn(map, TileCenter::CatId); }

Cells Extention::Flood_fill_Six(const engine::Tilemap& map, Cell point, int32_t id) {
    return BoardRules::FloodFill(BoardCells::Of(map, nullptr, 1), point, id);
}

bool Extention::BallAround(const engine::Tilemap& map, Cell pos, const std::vector<int32_t>& ballids,
                           Cells& ball_poss) {
    const Cells found = BoardRules::Around(BoardCells::Of(map, nullptr, 1), pos, ballids);
    // Appends without clearing, and the return value looks at the whole list. Pass an empty list
    // if the result is to mean that a neighbour was found.
    ball_poss.insert(ball_poss.end(), found.begin(), found.end());
    return !ball_poss.empty();
}

std::vector<int32_t> Extention::GetBallIds(const engine::Tilemap& map) {
    std::vector<int32_t> counts(9, 0);
    for (Cell c : map.GetUsedCells()) {
        // ColourAt gives a coloured cat its ball colour, so cats are counted together with the
        // balls.
        int32_t colour = ColourAt(map, c);
        if (colour >= 1 && colour <= 7) ++counts[static_cast<size_t>(colour)];
    }
    return counts;
}

std::vector<int32_t> Extention::GetBallWeight(const engine::Tilemap& map) {
    std::vector<int32_t> weights(9, 0);
    Cells all = GetAllPos(map);
    // Leaving here also keeps low + 13 from overflowing on INT_MAX.
    if (all.empty()) return weights;
    int low = INT_MAX;
    // The lowest row is taken over all tiles, coloured or not, so a colourless tile at the bottom
    // also shifts the window.
    for (Cell c : all) low = std::min(low, c.y);
    const int topY = low + 13;
    for (Cell c : all) {
        // Squaring would lose the sign, so higher rows must be skipped. With low = -3, topY is 10:
        // a ball in row 8 adds 4 and one in row 10 adds 0, but row 12 would wrongly add 4 as well.
        if (c.y > topY) continue;
        int32_t colour = ColourAt(map, c);
        if (colour < 1 || colour > 7) continue;
        int d = topY - c.y;
        weights[static_cast<size_t>(colour)] += d * d;
    }
    return weights;
}

engine::Vec3 Extention::ScreenPosToWorldPos(engine::Vec3 pos) {
    engine::Camera* cam = engine::Camera::main();
    // Without a main camera the screen coordinates come back unconverted, only with z cleared.
    if (!cam) return {pos.x, pos.y, 0};
    engine::Vec3 w = cam->ScreenToWorldPoint(pos);
    w.z = 0;
    return w;
}
