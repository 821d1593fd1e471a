// The decision of a shot (ResolveShot) on small text boards: one row per
// branch, with what it erases (in erase order), drops, the board it leaves,
// the combo, gems, goal tiles and the per-shot tally.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "src/core/resolve_shot.hpp"
#include "tests/support/test_board.hpp"

using engine::Vec3Int;

namespace engine {
// gtest finds this overload by argument-dependent lookup, so it has to sit in the namespace of
// Vec3Int; with it a failed cell comparison prints coordinates such as (-5, 10). The z part is not
// printed.
void PrintTo(const Vec3Int& c, std::ostream* os) { *os << "(" << c.x << ", " << c.y << ")"; }
}  // namespace engine

using Kind = ShotOutcome::Kind;
using CellList = std::vector<Vec3Int>;

namespace {
// Turns the text picture into a board by setting the parsed tiles first and then the gems, so a
// cell written with a plus ends up with both. topRow is the row that the first text line stands
// for; the lines below it count downwards.
BoardCells BoardOf(const std::string& text, int type = 1, int topRow = 10) {
    const Level_Data data = TestBoard::Parse(text, topRow);
    BoardCells board;
    board.type = type;
    for (const MapDataItem& item : data.map_data) board.SetTile(item.pos, item.id);
    for (const MapDataItem& item : data.zuanshi_data) board.SetGem(item.pos);
    return board;
}

// A plain landing, with the hit cell and the centre being the same. The dart flag, the dart line
// and the rainbow area keep their defaults.
ShotLanding At(Vec3Int cell) {
    ShotLanding l;
    l.valid = true;
    l.cell = l.centre = cell;
    return l;
}
// The landing cell is not part of the area: the rainbow row below passes two cells and expects
// three erased, the landing cell first.
ShotLanding Rainbow(Vec3Int cell, CellList area) {
    ShotLanding l = At(cell);
    l.rainbow = std::move(area);
    return l;
}
// A dart has no landing cell, so cell and centre stay at their defaults and the line alone says
// what is hit. The line may contain empty cells: in the dart row (0, 10) holds nothing and does
// not appear among the erased.
ShotLanding Dart(CellList line) {
    ShotLanding l;
    l.valid = l.dart = true;
    l.dartLine = std::move(line);
    return l;
}

// Keeps order and duplicates, so comparing the result with a list also fails on a wrong erase
// order or a cell erased twice.
CellList CellsOf(const std::vector<ShotOutcome::Removed>& removed) {
    CellList cells;
    for (const auto& r : removed) cells.push_back(r.cell);
    return cells;
}
}  // namespace

// Each row builds a board, resolves one shot on it and compares the whole outcome with the row. A
// new branch needs just a new row; the fields with defaults can be left off from the end.
TEST(ResolveShot, EveryBranchOnASmallBoard) {
    struct Case {
        const char* rule;
        const char* board;
        ShotLanding landing;
        // The id of the ball that was shot. In the rows 9 goes with a bomb, 30 with the rainbow
        // ball and 31 with the dart, while 1 is a red ball.
        int32_t ball;
        Kind kind;
        CellList erased;
        CellList fallen;
        // Drawn like the board, but rows and cells that would be empty can be left out: a lone "g"
        // is one ball at the left end of the top row, and an empty string is a cleared board.
        const char* after;
        int combo;  // after the shot; every row starts at 2
        int gems = 0;
        int goal = 0;
        // For the bomb row this is five erased and one dropped, so 6. An evil ball that leaves is
        // not in it: that row expects 1, the yellow ball that fell.
        int count = 0;  // the per-shot tally: erased and dropped, each once
        int type = 1;
        // Meals eaten before the shot. With 2 the ball shot now is the third, so the evil ball
        // leaves; with 0 it stays.
        int meals = 0;  // of every evil ball
    };
    // One row per case.
    // clang-format off
    const Case cases[] = {
        {"no landing: only what nothing holds falls", R"(
           g   .   .   .   .   .   .   .   .   .   .
             .   .   .   .   .   .   .   .   .   .
           r   .   .   .   .   .   .   .   .   .   .
         )",
         ShotLanding{}, 1, Kind::Lost, {}, {{-5, 8, 0}}, "g", 2, 0, 0, 1},
        {"a swinging board hangs from its centre cell, not from row 10", R"(
             r   .   .   .   .   .   .   .   .   .
           .   .   .   .   .   y   .   .   .   .   .
         )",
         ShotLanding{}, 1, Kind::Lost, {}, {{-5, 5, 0}}, ". . . . . . . . . .\n. . . . . y . . . . .", 2, 0, 0, 1, 2},
        {"the dart's line goes in its order, then what hung on it; the combo stays", R"(
           r   .   .   .   .   .   .   .   .   .   g
             y   .   .   .   .   .   .   .   .   .
         )",
         Dart({{0, 10, 0}, {-5, 10, 0}}), 31, Kind::Dart, {{-5, 10, 0}}, {{-5, 9, 0}}, ". . . . . . . . . . g", 2, 0, 0, 2},
        {"a bomb takes its neighbours and what a lightning among them chains to", R"(
           r   y   L   .   .   .   .   .   .   .   g
             .   .   .   .   .   .   .   .   .   p
         )",
         At({-4, 9, 0}), 9, Kind::Bomb, {{-4, 9, 0}, {-4, 10, 0}, {-3, 10, 0}, {-5, 10, 0}, {5, 10, 0}}, {{4, 9, 0}},
         "", 3, 0, 0, 6},
        {"the rainbow ball's area goes ring by ring, with a transparent ball in its landing cell", R"(
           r   r   y   .   .   .   .   .   .   .   g
             T   .   .   .   .   .   .   .   .   .
         )",
         Rainbow({-5, 9, 0}, {{-5, 10, 0}, {-4, 10, 0}}), 30, Kind::Rainbow, {{-5, 9, 0}, {-5, 10, 0}, {-4, 10, 0}}, {},
         ". . y . . . . . . . g", 3, 0, 0, 3},
        {"an evil ball eats the ball beside it and stays", R"(
           E   .   .   .   .   .   .   .   .   .   g
         )",
         At({-4, 10, 0}), 1, Kind::Evil, {}, {}, "E . . . . . . . . . g", 2},
        {"an evil ball that has eaten three leaves, and what it held falls", R"(
           E   .   .   .   .   .   .   .   .   .   g
             y   .   .   .   .   .   .   .   .   .
         )",
         At({-4, 10, 0}), 1, Kind::Evil, {}, {{-5, 9, 0}}, ". . . . . . . . . . g", 2, 0, 0, 1, 1, 2},
        {"two of a colour stay and the combo ends", R"(
           r   .   .   .   .   .   .   .   .   .   g
         )",
         At({-4, 10, 0}), 1, Kind::Match, {}, {}, "r r . . . . . . . . g", 0, 0, 0, 0},
        {"three of a colour go, a gem under one is collected, a question mark stays, the rest falls", R"(
           r   r+  .   ?   .   .   .   .   .   .   g
             y   .   .   .   .   .   .   .   .   .
           b   .   .   .   .   .   .   .   .   .   .
         )",
         At({-3, 10, 0}), 1, Kind::Match, {{-3, 10, 0}, {-4, 10, 0}, {-5, 10, 0}}, {{-5, 9, 0}, {-5, 8, 0}},
         ". . . ? . . . . . . g", 3, 1, 0, 5},
        {"a ball beside a cat takes the cat at any size (the landing cell is listed twice)", R"(
           C   .   .   .   .   .   .   .   .   .   g
         )",
         At({-4, 10, 0}), 1, Kind::Match, {{-4, 10, 0}, {-5, 10, 0}}, {}, ". . . . . . . . . . g", 3, 0, 1, 2},
        {"a ball beside a bomb sets it off, however small its group", R"(
           B   y   .   .   .   .   .   .   .   .   g
         )",
         At({-5, 9, 0}), 1, Kind::Match, {{-5, 9, 0}, {-5, 10, 0}, {-4, 10, 0}}, {}, ". . . . . . . . . . g", 3, 0, 0,
         3},
    };
    // clang-format on
    for (const Case& c : cases) {
        // The rows share the checks below, so without the rule's name a failure would not tell
        // which row broke.
        SCOPED_TRACE(c.rule);
        // A swinging board's text starts at row 5, so its second line is row 4 and the yellow ball
        // at column 0 sits on the centre cell (0, 4).
        BoardCells board = BoardOf(c.board, c.type, c.type == 2 ? 5 : 10);
        // The meals are kept beside the tiles, so they are put on the evil balls, id 14, once the
        // board is built.
        for (const auto& [cell, id] : board.tiles())
            if (id == 14) board.SetEvilMeals(cell, c.meals);
        // Starting from a combo of 2 makes the three results distinct: 3 when the shot raises it,
        // 2 when it is left alone and 0 when it ends.
        const ShotOutcome out = ResolveShot(board, c.landing, c.ball, 2);
        EXPECT_EQ(out.kind, c.kind);
        EXPECT_EQ(CellsOf(out.erased), c.erased);
        EXPECT_EQ(CellsOf(out.fallen), c.fallen);
        // Just the tiles are compared, so a gem left on the board would not show here; the gem
        // count below and the last test cover gems.
        EXPECT_EQ(out.after.tiles(), BoardOf(c.after, c.type, c.type == 2 ? 5 : 10).tiles());
        EXPECT_EQ(out.combo, c.combo);
        EXPECT_EQ(out.gems, c.gems);
        EXPECT_EQ(out.goalItems, c.goal);
        EXPECT_EQ(out.count(), c.count);
    }
}

TEST(ResolveShot, PointsAreTheErasedAndDroppedTilesAtTheComboAfter) {
    // Three reds and the cat beside the landing cell go at combo 3 (an erased
    // cat scores as a dropped tile); the blue that hung on them drops.
    const BoardCells board = BoardOf(R"(
      r   r   .   .   .   .   .   .   .   .   g
        b   C   .   .   .   .   .   .   .   .
    )");
    // The landing cell (-3, 10) continues the two reds and touches the cat at (-4, 9), so four
    // tiles are erased. The combo goes in as 2 and comes out as 3.
    const ShotOutcome out = ResolveShot(board, At({-3, 10, 0}), 1, 2);
    // Fatal checks, because the sums below are written for combo 3 and one dropped ball and would
    // mean nothing otherwise.
    ASSERT_EQ(out.combo, 3);
    ASSERT_EQ(CellsOf(out.fallen), (CellList{{-5, 9, 0}}));
    // The cat is paid at the dropped rate but still counts towards the erase points, not the fall
    // points.
    EXPECT_EQ(out.erasePoints, 3 * ShotOutcome::ErasePoints(3) + ShotOutcome::FallPoints(3));
    EXPECT_EQ(out.fallPoints, ShotOutcome::FallPoints(3));
    EXPECT_EQ(out.score(), out.erasePoints + out.fallPoints);
}

// Fires twice at the same three cells, the second time on the board the first shot left, to show
// that a gem leaves its layer with the ball above it.
TEST(ResolveShot, AGemIsCollectedOnceThenGone) {
    const ShotOutcome first = ResolveShot(BoardOf(R"(
      r   r+  .   .   .   .   .   .   .   .   g
    )"),
                                          At({-3, 10, 0}), 1, 0);
    ASSERT_EQ(first.gems, 1);
    EXPECT_FALSE(first.after.HasGem({-4, 10, 0}));
    // The same cell filled and erased again.
    BoardCells refilled = first.after;
    // Puts back the two reds but no gem, so the second shot matches three again.
    for (int x : {-5, -4}) refilled.SetTile({x, 10, 0}, 1);
    const ShotOutcome second = ResolveShot(refilled, At({-3, 10, 0}), 1, first.combo);
    // Shows that the second shot really erased the cell, so the zero below does not come from a
    // shot that matched nothing.
    EXPECT_EQ(second.erased.size(), 3u);
    EXPECT_EQ(second.gems, 0);
}
