/*
 * Checks stages against the rules of play and returns the problems as text lines; an empty list
 * means none were found. CheckStage does the work for one stage and depends on its caller for the
 * place names, through the `where` callback. The two directory checks load stages from compiled
 * data or from source text, run CheckTable over the rows and then CheckStage over each stage that
 * could be loaded. Problems are gathered instead of ending the run, so one pass shows as many as
 * possible; an unreadable table is the exception.
 */
#include "src/core/stage_checker.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <deque>
#include <map>
#include <set>
#include <unordered_set>

#include "src/core/board_asset.hpp"
#include "src/core/global_data.hpp"
#include "src/core/level_resources.hpp"
#include "src/core/tb_level.hpp"
#include "src/core/level_manager.hpp"
#include "src/core/stage_source.hpp"

namespace hexpop_levels {
namespace {

using Cell = engine::Vec3Int;
constexpr int kTopRow = 10;
// The lowest row a board may reach: 51 rows from the top, three times the
// deepest shipped board (down to row -6). Every frame walks the whole board,
// so a board thousands of rows deep costs the game tens of milliseconds a frame.
constexpr int kLowestRow = -40;
// The single anchor of a swinging board: its tiles must be linked to this cell.
const Cell kCentre{0, 4, 0};

// Compares with 0 and not with 1, because the remainder of a negative odd row is -1 in C++ and
// boards reach below row 0.
bool IsOdd(int row) { return row % 2 != 0; }
// Has no lower limit; depth is tested once for the whole board in CheckStage. Even rows have 11
// columns, odd rows 10.
bool InsideStandardBoard(Cell c) {
    if (c.y > kTopRow) return false;
    return c.x >= -5 && c.x <= (IsOdd(c.y) ? 4 : 5);
}

// Odd rows sit half a cell to the right, so the diagonal neighbours depend on the row: (0, 4)
// touches (-1, 5) and (0, 5), while (0, 5) touches (0, 6) and (1, 6). Both tables must agree, or a
// link would hold in one direction and fail in the other.
std::vector<Cell> Neighbours(Cell c) {
    static constexpr int evenD[6][2] = {{-1, 0}, {1, 0}, {0, 1}, {0, -1}, {-1, 1}, {-1, -1}};
    static constexpr int oddD[6][2] = {{-1, 0}, {1, 0}, {0, 1}, {0, -1}, {1, 1}, {1, -1}};
    const auto& d = IsOdd(c.y) ? oddD : evenD;
    std::vector<Cell> out;
    for (const auto& o : d) out.push_back({c.x + o[0], c.y + o[1], 0});
    return out;
}

// Ids a row's Queue may hand to the shooter: plain colours and the special
// balls the shooter can carry.
bool IsShootable(int32_t id) {
    return TileCenter::IsBall(id) || TileCenter::IsBoom(id) || TileCenter::IsFlash(id) || TileCenter::IsCaiQiu(id) ||
           TileCenter::IsFeiBiao(id);
}

// The tiles that count as balls left on the board (the goal test's "no ball").
bool CountsAsBall(int32_t id) { return id == -1 || TileCenter::CatBall(id) != 0 || id == TileCenter::ID_问号; }

// An id the catalogue lacks is a case this must survive, as such tiles are reported too; it then
// falls back to the bare number.
std::string TileName(const TileCenter& tiles, int32_t id) {
    if (id == -1) return "random ball (-1)";
    const ObjTile* t = tiles.FindTile(id);
    return t ? fmt::format("{} ({})", t->name, id) : fmt::format("tile {}", id);
}

}  // namespace

// Runs through all the rules even after a failure, so later steps have to cope with bad fields.
// `colours`, `occupied` and the cat count are filled on the way and read by the colour, support
// and goal rules further down.
std::vector<std::string> StageChecker::CheckStage(const Level& row, const Level_Data& board,
                                                  const WhereFn& where) const {
    std::vector<std::string> out;
    const TrueLevel stage = GlobalData::ConvertLevelID2TrueLevel(row.Id);
    const std::string name = fmt::format("stage {}-{} (id {})", stage.level, stage.sub_level, row.Id);
    auto field = [&](const std::string& key, const std::string& msg) {
        out.push_back(fmt::format("{}: {} {}: {}", where(std::nullopt, key), name, key, msg));
    };
    // Hands over the cell's row, so that a source stage can point at the very line of the board.
    auto cell = [&](Cell c, const std::string& msg) {
        out.push_back(fmt::format("{}: {} cell ({}, {}): {}", where(c.y, {}), name, c.x, c.y, msg));
    };
    auto stageWide = [&](const std::string& msg) {
        out.push_back(fmt::format("{}: {}: {}", where(std::nullopt, {}), name, msg));
    };

    // Row fields.
    if (row.Type != 1 && row.Type != 2)
        field("Type", fmt::format("{} is not 1 (hung from the top) or 2 (swinging)", row.Type));
    if (row.GType < 1 || row.GType > 4) field("GType", fmt::format("{} is not a goal type 1..4", row.GType));
    if (row.GNum < 1) field("GNum", fmt::format("goal count {} must be at least 1", row.GNum));
    if (!(0 < row.Star1 && row.Star1 < row.Star2 && row.Star2 < row.Star3))
        field("Star1",
              fmt::format("thresholds {} < {} < {} must rise and be positive", row.Star1, row.Star2, row.Star3));
    if (row.Bullet < 2) field("Bullet", fmt::format("{} shots; the wheel loads 2 balls, so at least 2", row.Bullet));

    // Holds just the valid colours. If none is valid the colour test on the cells is skipped;
    // otherwise a single bad Colour field would be repeated for each coloured tile.
    std::set<int32_t> colours;
    if (row.Colour.empty()) field("Colour", "no colours; random cells and refills draw from them");
    else
        for (std::string_view e : Level::SplitEntries(row.Colour)) {
            auto v = Level::ParseEntry(e);
            if (!v) field("Colour", fmt::format("entry \"{}\" is not an integer", e));
            else if (!TileCenter::IsBall(*v)) field("Colour", fmt::format("{} is not a ball colour 1..7", *v));
            else colours.insert(*v);
        }

    const bool usesQueue = row.Random >= 1 && row.Random <= 3;
    if (usesQueue) {
        int integers = 0;
        if (!row.Queue.empty())
            for (std::string_view e : Level::SplitEntries(row.Queue)) {
                auto v = Level::ParseEntry(e);
                if (!v) {
                    field("Queue", fmt::format("entry \"{}\" is not an integer{}", e,
                                               row.Random == 3 ? " (Random 3 needs every entry to be one)" : ""));
                    continue;
                }
                // Counts whatever parses, even an id that cannot be shot, so such an entry gets
                // its own message and not the one about an empty Queue as well.
                ++integers;
                if (!IsShootable(*v) || !tiles_.FindTile(*v))
                    field("Queue",
                          fmt::format("{} cannot be shot (colours 1..7, bombs 9/16, lightning 11, rainbow 30, dart 31)",
                                      *v));
            }
        if (integers == 0) field("Queue", fmt::format("Random {} needs a non-empty Queue", row.Random));
    } else if (!row.Queue.empty()) {
        field("Queue", fmt::format("Queue is only used with Random 1, 2 or 3 (Random is {})", row.Random));
    }

    // Board layer.
    std::unordered_set<Cell, engine::Vec3IntHash> occupied;
    int cats = 0, balls = 0;
    for (const MapDataItem& m : board.map_data) {
        // A second tile in a cell is reported but still goes through the tests below and into the
        // cat and ball counts.
        if (!occupied.insert(m.pos).second) cell(m.pos, "two tiles in the same cell");
        if (m.pos.z != 0) cell(m.pos, fmt::format("z is {}, must be 0", m.pos.z));
        // Tested ahead of the catalogue, so a misplaced gem is told where it belongs.
        if (m.id == TileCenter::ID_宝石) cell(m.pos, "a gem (19) belongs to the gem layer, not the board");
        else if (m.id != -1 && !tiles_.FindTile(m.id))
            cell(m.pos, fmt::format("tile id {} is not in the tile catalogue", m.id));
        // The column limits bind hung boards alone; a swinging board is held to its links and its
        // depth.
        if (row.Type == 1 && !InsideStandardBoard(m.pos))
            cell(m.pos, fmt::format("outside the board (rows up to 10, columns -5..{} on {} rows)",
                                    IsOdd(m.pos.y) ? 4 : 5, IsOdd(m.pos.y) ? "odd" : "even"));
        int32_t colour = TileCenter::CatBall(m.id);
        if (colour != 0 && !colours.empty() && !colours.count(colour))
            cell(m.pos, fmt::format("{} has colour {}, which is not among the level's colours {}",
                                    TileName(tiles_, m.id), colour, row.Colour));
        if (TileCenter::IsCat(m.id)) ++cats;
        if (CountsAsBall(m.id)) ++balls;
    }
    if (balls == 0) stageWide("the board holds no ball, so the stage would be won before the first shot");
    // Starts at the limit, so the value moves for deeper rows alone. A board down to row -43 gives
    // one message naming -43, however many cells lie too deep.
    int lowest = kLowestRow;
    for (const auto* layer : {&board.map_data, &board.zuanshi_data})
        for (const MapDataItem& m : *layer) lowest = std::min(lowest, m.pos.y);
    if (lowest < kLowestRow)
        stageWide(fmt::format("the board reaches down to row {}; a board ends at row {} ({} rows from row {})", lowest,
                              kLowestRow, kTopRow - kLowestRow + 1, kTopRow));

    // Support: everything must hang from the top row (Type 1) or the centre cell.
    std::vector<Cell> anchors;
    // Any Type other than 1 is treated as swinging here, including an invalid one already reported
    // above.
    if (row.Type == 1) {
        for (int x = -5; x <= 5; ++x)
            if (occupied.count({x, kTopRow, 0})) anchors.push_back({x, kTopRow, 0});
        if (anchors.empty() && !board.map_data.empty()) stageWide("nothing in row 10; a standard board hangs from it");
    } else {
        if (occupied.count(kCentre)) anchors.push_back(kCentre);
        else stageWide("swinging board without a tile in its centre cell (0, 4)");
    }
    // Flood fill from the anchors over occupied cells. The anchors are in `linked` from the start
    // and a cell is queued only when its insert succeeds, so each is visited once and the loop
    // ends.
    std::unordered_set<Cell, engine::Vec3IntHash> linked(anchors.begin(), anchors.end());
    std::deque<Cell> todo(anchors.begin(), anchors.end());
    while (!todo.empty()) {
        Cell c = todo.front();
        todo.pop_front();
        for (Cell n : Neighbours(c))
            if (occupied.count(n) && linked.insert(n).second) todo.push_back(n);
    }
    // Without an anchor every tile would count as loose; the missing anchor has been reported
    // already, so the list is left out.
    if (!anchors.empty())
        for (const MapDataItem& m : board.map_data)
            if (!linked.count(m.pos))
                cell(m.pos, fmt::format("{} is not connected to {}; it would drop at the first shot",
                                        TileName(tiles_, m.id), row.Type == 1 ? "row 10" : "the centre cell (0, 4)"));

    // Gem layer.
    std::unordered_set<Cell, engine::Vec3IntHash> gems;
    // `gems` keeps distinct cells, so two gems in one cell count once towards the goal below.
    for (const MapDataItem& g : board.zuanshi_data) {
        if (g.id != TileCenter::ID_宝石) cell(g.pos, fmt::format("gem layer holds tile {}, only gems (19)", g.id));
        if (!gems.insert(g.pos).second) cell(g.pos, "two gems in the same cell");
        if (row.Type == 1 && !InsideStandardBoard(g.pos)) cell(g.pos, "gem outside the board");
    }

    // Goals.
    if (row.GType >= 1 && row.GType <= 3) {
        // Cats must match the goal exactly, gems need only suffice: a goal of 4 is a problem with
        // five cats but not with five gems.
        if (cats == 0) stageWide(fmt::format("goal type {} frees cats, but the board holds no cat or cage", row.GType));
        else if (row.GNum != cats)
            field("GNum", fmt::format("goal count {} but the board holds {} cat(s) and cage(s)", row.GNum, cats));
    } else if (row.GType == 4) {
        if (static_cast<int>(gems.size()) < row.GNum)
            field("GNum",
                  fmt::format("goal type 4 asks for {} gems but the gem layer holds {}", row.GNum, gems.size()));
    }
    return out;
}

std::vector<std::string> StageChecker::CheckTable(const std::vector<Level>& rows, const std::string& where) {
    std::vector<std::string> out;
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i].Id != static_cast<int32_t>(i + 1)) {
            // Stops at the first mismatch, since one gap shifts the rows after it: ids 1, 2, 4, 5
            // give a single line, for row 3 with id 4.
            out.push_back(fmt::format("{}: row {} has id {}; ids must run 1..N in order", where, i + 1, rows[i].Id));
            break;
        }
    // An incomplete last level is reported by its remainder: with 15 stages to a level, 32 rows
    // leave 2 over.
    if (rows.empty()) out.push_back(fmt::format("{}: the table has no rows", where));
    else if (rows.size() % GlobalData::kSubLevels != 0)
        out.push_back(fmt::format("{}: {} rows; the last {} are never played as ordinary stages (levels have 15)",
                                  where, rows.size(), rows.size() % GlobalData::kSubLevels));
    return out;
}

std::vector<std::string> StageChecker::CheckCatalogue(const std::string& where) const {
    std::vector<std::string> out;
    for (int32_t id : tiles_.MissingIds())
        out.push_back(fmt::format("{}: the tile catalogue has no tile {}", where, id));
    return out;
}

std::vector<std::string> StageChecker::CheckDataDir(const std::filesystem::path& dir) const {
    std::vector<std::string> out;
    const std::filesystem::path tablePath = dir / LevelManager::kTablePath;
    std::vector<Level> rows;
    try {
        TbLevel table(LevelResources::ReadFile(tablePath), tablePath.string());
        // The rows are copied because `table` ends with the try block, while they are needed for
        // the rest of the method.
        for (const auto& r : table.DataList()) rows.push_back(*r);
    } catch (const LevelDataError& e) {
        // Without the table there are no ids to find the boards by, so this failure ends the
        // check. A board that fails to load further down costs only its own stage.
        out.push_back(e.what());
        return out;
    }
    auto table = CheckTable(rows, tablePath.string());
    out.insert(out.end(), table.begin(), table.end());
    for (const Level& row : rows) {
        TrueLevel t = GlobalData::ConvertLevelID2TrueLevel(row.Id);
        std::filesystem::path file = dir / (GlobalData::LevelPath(t.level, t.sub_level) + BoardAsset::kFileExtension);
        Level_Data board;
        try {
            board = BoardAsset::LoadFile(file);
        } catch (const LevelDataError& e) {
            out.push_back(fmt::format("stage {}-{} (id {}): {}", t.level, t.sub_level, row.Id, e.what()));
            continue;
        }
        const std::string boardName = file.string();
        // Compiled files have no useful line numbers, so a place is a file name: the table for a
        // field, the board asset for a cell or the stage as a whole. The names are captured by
        // reference and must outlive the call to CheckStage.
        WhereFn where = [&](std::optional<int> boardRow, const std::string& field) {
            return (boardRow || field.empty()) ? boardName : tablePath.string();
        };
        auto p = CheckStage(row, board, where);
        out.insert(out.end(), p.begin(), p.end());
    }
    return out;
}

std::vector<std::string> StageChecker::CheckSourceDir(const std::filesystem::path& dir) const {
    SourceSet set = StageSource::LoadDir(dir);
    std::vector<std::string> out = set.errors;
    std::vector<Level> rows;
    for (const SourceStage& s : set.stages) rows.push_back(s.row);
    // Load errors can mean that stages are missing from the list, and the id rule would then
    // report gaps that merely follow from them. The stages that did load are still checked one by
    // one.
    if (set.errors.empty()) {
        auto table = CheckTable(rows, dir.string());
        out.insert(out.end(), table.begin(), table.end());
    }
    for (const SourceStage& s : set.stages) {
        auto p = CheckStage(s.row, s.board, [&](std::optional<int> r, const std::string& f) { return s.Where(r, f); });
        out.insert(out.end(), p.begin(), p.end());
    }
    return out;
}

}  // namespace hexpop_levels
