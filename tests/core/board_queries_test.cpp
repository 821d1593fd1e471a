// Board geometry and queries: neighbour order, rows, scans, colour groups,
// weights, support, the attach cell and the ring order.
#include <algorithm>
#include <cfloat>
#include <climits>
#include <set>

#include "src/core/tools.hpp"
#include "tests/core/board_fixture.hpp"

using engine::Vec3Int;

namespace {
CellList L(std::initializer_list<Vec3Int> cells) { return CellList(cells); }
CellList Of(const std::array<Vec3Int, 6>& a) { return CellList(a.begin(), a.end()); }
}  // namespace

TEST(BoardGeometry, NeighbourOrderFollowsRowParity) {
    struct Case {
        Vec3Int point;
        CellList expected;
    };
    const Case cases[] = {
        {{0, 10, 0}, L({{-1, 10, 0}, {1, 10, 0}, {0, 11, 0}, {0, 9, 0}, {-1, 11, 0}, {-1, 9, 0}})},
        {{0, 9, 0}, L({{-1, 9, 0}, {1, 9, 0}, {0, 10, 0}, {0, 8, 0}, {1, 10, 0}, {1, 8, 0}})},
        // Row -1 is odd: the shifted row's table.
        {{2, -1, 0}, L({{1, -1, 0}, {3, -1, 0}, {2, 0, 0}, {2, -2, 0}, {3, 0, 0}, {3, -2, 0}})},
        {{2, -2, 0}, L({{1, -2, 0}, {3, -2, 0}, {2, -1, 0}, {2, -3, 0}, {1, -1, 0}, {1, -3, 0}})},
    };
    for (const Case& c : cases) EXPECT_EQ(Of(Tools::Neighbors(c.point)), c.expected) << c.point.x << "," << c.point.y;
}

TEST(BoardGeometry, AllNeighborsListsRingByRing) {
    const Vec3Int p{1, 3, 0};
    EXPECT_EQ(Tools::AllNeighbors(p, 0), L({p}));
    EXPECT_EQ(Tools::AllNeighbors(p, -1), L({p}));
    CellList one = Tools::AllNeighbors(p, 1);
    CellList ring1 = Of(Tools::Neighbors(p));
    ring1.insert(ring1.begin(), p);
    EXPECT_EQ(one, ring1);
    CellList two = Tools::AllNeighbors(p, 2);
    ASSERT_EQ(two.size(), 19u);
    EXPECT_EQ(CellList(two.begin(), two.begin() + 7), one) << "the first ring comes first, in neighbour order";
    std::set<std::pair<int, int>> distinct;
    for (Vec3Int c : two) distinct.insert({c.x, c.y});
    EXPECT_EQ(distinct.size(), 19u);
    // The second ring starts with the new neighbours of the first ring's first cell (0, 3).
    EXPECT_EQ(two[7], (Vec3Int{-1, 3, 0}));
}

TEST(BoardGeometry, RowsHaveTheirWidths) {
    CellList odd = Extention::GetLine({3, 9, 0});
    ASSERT_EQ(odd.size(), 10u);
    EXPECT_EQ(odd.front(), (Vec3Int{-5, 9, 0}));
    EXPECT_EQ(odd.back(), (Vec3Int{4, 9, 0}));
    CellList even = Extention::GetLine({3, 8, 0});
    ASSERT_EQ(even.size(), 11u);
    EXPECT_EQ(even.back(), (Vec3Int{5, 8, 0}));
    EXPECT_EQ(Extention::GetLine({0, -1, 0}).size(), 10u) << "row -1 is odd";
}

TEST_F(BoardTest, ScansOrderTheOccupiedCells) {
    EXPECT_EQ(Extention::GetLowestPositionY(*map), INT_MAX);
    Paint(R"(
      r   .   y   .   .   .   .   .   .   .   .
        b   .   .   .   .   .   .   .   .   .
      .   g   .   .   .   .   .   .   .   .   .
    )");
    EXPECT_EQ(Extention::GetAllPos(*map), L({{-5, 9, 0}, {-5, 10, 0}, {-4, 8, 0}, {-3, 10, 0}}))
        << "columns outside, rows inside";
    EXPECT_EQ(Extention::GetTilesPos(*map), L({{-3, 10, 0}, {-5, 10, 0}, {-5, 9, 0}, {-4, 8, 0}}))
        << "top row first, right to left";
    EXPECT_EQ(Extention::GetLowestPositionY(*map), 8);
    EXPECT_EQ(Extention::GetBallIds(*map), (std::vector<int32_t>{0, 1, 1, 1, 1, 0, 0, 0, 0}));
}

TEST_F(BoardTest, BallsAndCatsLeftOnTheBoard) {
    struct Case {
        const char* board;
        bool ball, cat;
    };
    const Case cases[] = {
        {"S   K   .   .   .   .   .   .   .   .   .", false, true},
        {"?   S   .   .   .   .   .   .   .   .   .", true, false},  // a question mark is a ball
        {"Cb  .   .   .   .   .   .   .   .   .   .", true, true},   // a coloured cat is both
        {"C2  B   L   .   .   .   .   .   .   .   .", false, true},
    };
    for (const Case& c : cases) {
        Paint(c.board);
        EXPECT_EQ(Extention::IsHasBall(*map), c.ball) << c.board;
        EXPECT_EQ(Extention::IsHasCat(*map), c.cat) << c.board;
    }
}

TEST_F(BoardTest, FloodFillTakesColouredCatsOfTheColour) {
    Paint(R"(
      b   b   Cb  y   .   .   .   .   .   .   .
        .   .   b   b   .   .   .   .   .   .
    )");
    CellList group = Extention::Flood_fill_Six(*map, {-5, 10, 0}, 3);
    EXPECT_EQ(group.front(), (Vec3Int{-5, 10, 0}));
    EXPECT_EQ(group.size(), 5u) << "two blues, the blue cat and the two blues below it";
    EXPECT_EQ(std::count(group.begin(), group.end(), Vec3Int{-3, 10, 0}), 1);
    EXPECT_EQ(std::count(group.begin(), group.end(), Vec3Int{-2, 10, 0}), 0) << "yellow stays out";
    // The start cell is not tested: an empty cell starts a group of its neighbours.
    EXPECT_EQ(Extention::Flood_fill_Six(*map, {-4, 9, 0}, 3).size(), 6u);
}

TEST_F(BoardTest, ColourWeightsFavourTheLowestRows) {
    EXPECT_EQ(Extention::GetBallWeight(*map), std::vector<int32_t>(9, 0));
    Paint("r   .   .   .   .   .   .   .   .   .   .", 2);
    EXPECT_EQ(Extention::GetBallWeight(*map), (std::vector<int32_t>{0, 169, 0, 0, 0, 0, 0, 0, 0}));
    // Lowest row 0: weights (13 - row)^2; row 13 and above give nothing; a
    // yellow cat counts as yellow, a stone and a question mark as nothing.
    map->ClearAllTiles();
    map->SetTile({0, 0, 0}, TileCenter::GetTile(1));
    map->SetTile({1, 0, 0}, TileCenter::GetTile(22));
    map->SetTile({2, 0, 0}, TileCenter::GetTile(10));
    map->SetTile({0, 3, 0}, TileCenter::GetTile(2));
    map->SetTile({0, 12, 0}, TileCenter::GetTile(3));
    map->SetTile({0, 13, 0}, TileCenter::GetTile(4));
    map->SetTile({0, 14, 0}, TileCenter::GetTile(5));
    map->SetTile({1, 1, 0}, TileCenter::GetTile(15));
    EXPECT_EQ(Extention::GetBallWeight(*map), (std::vector<int32_t>{0, 169, 169 + 100, 1, 0, 0, 0, 0, 0}));
}

TEST_F(BoardTest, SupportRunsThroughEveryKindOfTile) {
    struct Case {
        const char* name;
        const char* board;
        int type;
        CellList falling;
    };
    const Case cases[] = {
        {"hangs through a stone",
         R"(
          S   .   .   .   .   .   .   .   .   .   .
            r   .   .   .   .   .   .   .   .   .
          r   .   .   .   .   .   .   .   .   .   .
        )",
         1,
         {}},
        {"touches only an empty top cell", R"(
          .   .   y   .   .   .   .   .   .   .   .
            r   .   .   .   .   .   .   .   .   .
          r   r   .   .   .   .   .   .   .   .   .
        )",
         1, L({{-5, 9, 0}, {-4, 8, 0}, {-5, 8, 0}})},
        {"a swinging board hangs only from (0, 4)", R"(
          r   .   .   .   .   .   .   .   .   .   .
          .
          .
          .
          .
          .   .   .   .   .   y   .   .   .   .   .
            .   .   .   .   .   b   .   .   .   .
          .   .   .   .   .   .   .   .   .   .   .
        )",
         2, L({{-5, 10, 0}})},
        {"a swinging board without its centre", R"(
          .   .   .   .   .   .   .   .   .   .   .
          .
          .
          .
          .
          .   .   .   .   y   .   y   .   .   .   .
            .   .   .   .   .   .   b   .   .   .
        )",
         2, L({{1, 5, 0}, {-1, 5, 0}, {1, 4, 0}})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Paint(c.board);
        EXPECT_EQ(Extention::UnLinkedTileList(*map, c.type), c.falling);
    }
}

TEST_F(BoardTest, RingOrderStartsAtTheCentre) {
    CellList apart = L({{4, 0, 0}, {5, 0, 0}});
    auto groups = Extention::Sort(apart, {0, 5, 0});
    ASSERT_EQ(groups.size(), 3u);
    EXPECT_EQ(groups[0], L({{0, 5, 0}}));
    EXPECT_TRUE(groups[1].empty());
    EXPECT_EQ(groups[2], L({{4, 0, 0}, {5, 0, 0}}));
    EXPECT_EQ(apart, groups[2]) << "the list is consumed down to the remainder";

    // A chain (0,5)-(1,5)-(2,5) with a neighbour of the centre, and one cell apart.
    CellList chain = L({{2, 5, 0}, {9, 9, 0}, {1, 5, 0}, {0, 5, 0}, {0, 4, 0}});
    groups = Extention::Sort(chain, {0, 5, 0});
    ASSERT_EQ(groups.size(), 5u);
    EXPECT_EQ(groups[1], L({{1, 5, 0}, {0, 4, 0}})) << "neighbour order of the centre";
    EXPECT_EQ(groups[2], L({{2, 5, 0}}));
    EXPECT_TRUE(groups[3].empty());
    EXPECT_EQ(groups[4], L({{9, 9, 0}}));
}

// ----- the attach cell

namespace {
// Distance sum of the attach rule, for brute-force checks.
float Sum(const engine::Tilemap& map, Vec3Int c, engine::Vec3 pos, engine::Vec3 target) {
    engine::Vec3 centre = map.GetCellCenterWorld(c);
    return engine::Vec3::Distance(pos, centre) + engine::Vec3::Distance(target, centre);
}
}  // namespace

TEST_F(BoardTest, AttachCellStaysInsideAStandardBoard) {
    Paint(R"(
      r   r   r   r   r   r   r   r   r   r   r
        .   .   .   .   .   .   .   .   .   .
    )");
    // A ball that touched the ceiling above the right end of row 10, and one
    // that ended right of the last cell of odd row 9.
    struct Case {
        engine::Vec3 pos, target;
    };
    const Case cases[] = {
        {Centre(5, 10) + engine::Vec3{0.1f, 0.5f, 0}, Centre(5, 10) + engine::Vec3{0, 0.6f, 0}},
        {Centre(4, 9) + engine::Vec3{0.6f, 0, 0}, Centre(5, 10)},
        {Centre(-5, 10) + engine::Vec3{0, 0.45f, 0}, Centre(-5, 10)},
    };
    for (const Case& c : cases) {
        auto cell = Extention::NearstEmptySavePos(*map, c.pos, c.target, 1);
        ASSERT_TRUE(cell);
        EXPECT_LE(cell->y, 10);
        EXPECT_TRUE(Extention::InStandardBounds(*cell)) << cell->x << "," << cell->y;
        EXPECT_FALSE(map->HasTile(*cell));
    }
    // A swinging board has no bounds: the same ball may settle in column 5 of an odd row.
    auto swung = Extention::NearstEmptySavePos(*map, Centre(4, 9) + engine::Vec3{0.8f, 0, 0}, Centre(5, 10), 2);
    ASSERT_TRUE(swung);
    EXPECT_EQ(*swung, (Vec3Int{5, 9, 0}));
}

TEST_F(BoardTest, AttachCellTakesTheTransparentBallsCell) {
    Paint(R"(
      r   r   r   .   .   .   .   .   .   .   .
        .   T   .   .   .   .   .   .   .   .
    )");
    // Coming from straight below the bubble.
    auto cell = Extention::NearstEmptySavePos(*map, Centre(-4, 9) + engine::Vec3{0, -0.3f, 0}, Centre(-4, 9), 1);
    ASSERT_TRUE(cell);
    EXPECT_EQ(*cell, (Vec3Int{-4, 9, 0}));
}

TEST_F(BoardTest, AttachCellNeverOverwritesWhenAllCandidatesAreTaken) {
    // Every candidate around the landing point is occupied (or out of bounds):
    // the nearest free cell of the board is taken instead of an occupied one.
    Paint(R"(
      r   r   r   r   r   r   r   r   r   r   r
        r   r   r   r   r   r   r   r   r   r
      r   r   r   r   r   r   r   r   r   r   r
        r   r   r   r   r   r   r   r   r   r
      r   r   r   r   r   r   r   r   r   r   r
    )");
    const engine::Vec3 pos = Centre(0, 8), target = Centre(1, 8);
    auto cell = Extention::NearstEmptySavePos(*map, pos, target, 1);
    ASSERT_TRUE(cell);
    EXPECT_FALSE(map->HasTile(*cell));
    EXPECT_TRUE(Extention::InStandardBounds(*cell));
    float best = FLT_MAX;
    for (int y = 4; y <= 10; ++y)
        for (Vec3Int c : Extention::GetLine({0, y, 0}))
            if (!map->HasTile(c)) best = std::min(best, Sum(*map, c, pos, target));
    EXPECT_FLOAT_EQ(Sum(*map, *cell, pos, target), best);
    EXPECT_EQ(cell->y, 5) << "the free row just below the board";

    // A full swinging board with the landing deep inside it: still a free cell, outside it.
    auto swung = Extention::NearstEmptySavePos(*map, pos, target, 2);
    ASSERT_TRUE(swung);
    EXPECT_FALSE(map->HasTile(*swung));
}
