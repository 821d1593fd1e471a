#pragma once
// Board queries over a hexagonal tilemap passed in, and the painting and
// shaking of a board. Static; nothing is kept between calls but constant
// tables.
//
// Cells are (x column, y row, 0). The top row of a standard board is row 10
// and rows grow upward; even rows hold columns -5..5, odd rows -5..4 and sit
// half a cell to the right (Tools::Neighbors). A tile's colour for matching
// is TileCenter::CatBall (plain balls 1..7, coloured cats as their colour,
// everything else none).
//
// Lists of cells are ordered and may repeat a cell; every step that acts on
// a cell checks that it still holds a tile.
//
// Definitions by topic: extention.cpp (rows, scans, colour queries),
// extention_place.cpp (attach cell, support, ring order),
// extention_areas.cpp (areas of the special balls),
// extention_paint.cpp (painting, recolouring sweeps, shake).
#include <array>
#include <climits>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/core/object.hpp"
#include "engine/routine/routine.hpp"
#include "src/core/level_data.hpp"

namespace engine {
class Tilemap;
class Transform;
}  // namespace engine

class Extention {
public:
    using Cell = engine::Vec3Int;
    using Cells = std::vector<Cell>;

    // Row widths of a standard board.
    static constexpr int d_left = -5;  // even rows
    static constexpr int d_right = 5;
    static constexpr int s_left = -5;  // odd rows
    static constexpr int s_right = 4;
    static constexpr int mtop = 10;  // top row
    // Level Type of a board hung at its centre cell; every other Type but 1
    // is treated like it by the support rule.
    static constexpr int kSwingingType = 2;

    // Anchors of the support test: the 11 cells of row 10 (boards hung from
    // the top, x ascending) and the centre cell of a swinging board.
    static const Cells top;
    static const Cells center;
    // Tiles that count as balls left on the board: plain balls, coloured cats, question marks.
    static const std::vector<int32_t> BallID;

    // ----- rows and scans
    // Every cell of point's row, x ascending, occupied or not.
    static Cells GetLine(Cell point);
    // Whether `cell` lies inside the standard board: row at most 10, column
    // within its row's width.
    static bool InStandardBounds(Cell cell);
    // Occupied cells, columns ascending in the outer loop, rows ascending within.
    static Cells GetAllPos(const engine::Tilemap& map);
    // Occupied cells from the top row down, right to left within a row.
    static Cells GetTilesPos(const engine::Tilemap& map);
    // Smallest occupied row; INT_MAX for an empty board.
    static int GetLowestPositionY(const engine::Tilemap& map);
    static bool IsHasBall(const engine::Tilemap& map);
    // Cats and cages (TileCenter::CatId).
    static bool IsHasCat(const engine::Tilemap& map);

    // ----- tiles of a cell
    // Tile id of the cell; nullopt when it holds no tile.
    static std::optional<int32_t> TileId(const engine::Tilemap& map, Cell cell);
    // Colour of the cell's tile (CatBall); 0 for an empty cell.
    static int32_t ColourAt(const engine::Tilemap& map, Cell cell);

    // ----- colour queries
    // The colour group reached from `point` (start cell first, untested; then
    // the cells of colour `id` in discovery order, depth first).
    static Cells Flood_fill_Six(const engine::Tilemap& map, Cell point, int32_t id);
    // Fills ball_poss with the neighbours of `pos` (neighbour order) whose
    // tile id is in `ballids`; whether there is one.
    static bool BallAround(const engine::Tilemap& map, Cell pos, const std::vector<int32_t>& ballids, Cells& ball_poss);
    // Nine counters indexed by colour 0..8: occupied cells of each colour
    // (0 and 8 stay 0).
    static std::vector<int32_t> GetBallIds(const engine::Tilemap& map);
    // Nine weights indexed by colour: over the lowest 14 rows, each ball of
    // colour c adds (low + 13 - row)^2 to weight[c] (169 for the lowest row).
    static std::vector<int32_t> GetBallWeight(const engine::Tilemap& map);

    // ----- placement and support
    // The free cell in which a shot ball settles. `pos` is the world point
    // where the ball stopped, `target` the world position of what it
    // touched, `maptype` the level's Type. Candidates: the six neighbours of
    // pos's cell, that cell, then the six neighbours of target's cell; the
    // one with the smallest distance(pos, centre) + distance(target, centre)
    // wins, ties to the earlier. Outside a swinging board a candidate must lie
    // in the standard bounds; a transparent ball's cell counts as free.
    //
    // When no candidate qualifies, an occupied cell is never returned: the
    // nearest free cell by the same sum among the board's cell bounds grown
    // by one ring (kept in the standard bounds unless swinging) is taken;
    // nullopt when there is none either (the shot is then lost).
    static std::optional<Cell> NearstEmptySavePos(const engine::Tilemap& map, engine::Vec3 pos, engine::Vec3 target,
                                                  int maptype);
    // Occupied cells connected through any tiles to the anchors (row 10 for
    // Type 1, the centre cell (0, 4) otherwise).
    static Cells LinkedTileList(const engine::Tilemap& map, int type);
    // Occupied cells not linked, in GetTilesPos order: the tiles that must
    // fall.
    static Cells UnLinkedTileList(const engine::Tilemap& map, int type);
    // Orders `list` into rings around `_center`: [[_center], ring 1, ...,
    // an empty ring, the cells not reachable through the list]. Consumes
    // `list` (it ends as the final group).
    static std::vector<Cells> Sort(Cells& list, Cell _center);

    // ----- screen
    // The main camera's screen-to-world point with z = 0.
    static engine::Vec3 ScreenPosToWorldPos(engine::Vec3 pos);

    // ----- areas of the special balls
    // Radius of the thin circle cast along the last aiming segment.
    static constexpr float kCastRadius = 0.1f;
    static constexpr float kCaiqiuCastDistance = 100.0f;
    // The cell of `_center` and everything its explosion reaches, chains included;
    // the area is chosen by _center.id (9 the six neighbours, 16 two steps, 11
    // the row), the centre's own tile is not read.
    static Cells BoomArea(const engine::Tilemap& map, MapDataItem _center);
    // The bombs and lightning among `around_pos` and everything their chains reach.
    static Cells NeighborBoom(const engine::Tilemap& map, const Cells& around_pos);
    // The rainbow ball's area: every ball and coloured cat of its colour. The
    // colour is that of the first plain ball met by a thin cast along the
    // last aiming segment (GameService BulletPos, BulletDirction), else of
    // the first coloured neighbour of `point`. Does not count.
    static Cells CaiqiuArea(const engine::Tilemap& map, Cell point);
    // Cells of the balls met by a thin circle swept along the last aiming
    // segment, in the order met (duplicates dropped). `point` is unused. Does not count.
    static Cells GetFeiBiaoLine(const engine::Tilemap& map, Cell point);
    // The raw area of one special tile at `cell` (empty for other ids).
    static Cells AreaOf(int32_t id, Cell cell);

    // ----- painting
    // Paints the board from the asset: id -1 draws a tile from `mapids`.
    static void InitMap(engine::Tilemap& map, const Level_Data& data, const std::vector<int32_t>& mapids);
    // Paints a list of items (the gem layer).
    static void InitMap(engine::Tilemap& map, const std::vector<MapDataItem>& items);
    // A cage (17, 18) in the centre cell (0, 4) is moved under `unrotate_parent`
    // (world pose kept) so it does not turn with a swinging board.
    static void SetCatUnRotate(engine::Tilemap& map, engine::Transform& unrotate_parent);

    // ----- recolouring: sprites of the spawned objects
    static constexpr engine::Color kGrey{0.5f, 0.5f, 0.5f, 1};
    static constexpr float kSweepRowSeconds = 0.1f;
    // Row by row from the lowest up to row 10, 0.1 s before each row: grey.
    static engine::Routine ToGrey(engine::Ref<engine::Tilemap> map);
    // Row by row from row 10 down to the lowest, 0.1 s before each row: white.
    static engine::Routine ToWhite(engine::Ref<engine::Tilemap> map);
    // At once: white where white_id < 0 or the tile is white_id, else grey.
    static void ToGrey(engine::Tilemap& map, int32_t white_id);
    // At once: grey for tiles of grey_id, white for the others.
    static void ToWhite(engine::Tilemap& map, int32_t grey_id);
    // Colours every sprite of the cell's spawned object.
    static void SetCellColor(const engine::Tilemap& map, Cell cell, engine::Color color);

    // ----- shake
    // Distance and durations of the push of the balls around a landing cell.
    static constexpr int kShakeRadius = 4;
    static constexpr float kShakePush = 0.15f;
    static constexpr float kShakeOut = 0.2f;
    static constexpr float kShakeBack = 2.5f;
    // Pushes the pictures (the children of the objects) of every tile within
    // four steps of `_center` (not _center itself, not cages) away from it by
    // 0.15 / distance in 0.2 s and springs them back in 2.5 s; the objects
    // and their colliders stay on their cells. Then waits for the end of the frame.
    static engine::Routine Shake(engine::Ref<engine::Tilemap> map, Cell _center);
    // The push of the shake, as a routine-free step (the benchmark and tests use it).
    static void ShakeNow(engine::Tilemap& map, Cell _center);
};
