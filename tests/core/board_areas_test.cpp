// Areas of bombs, lightning, the rainbow ball and the dart, chains included.
#include <algorithm>

#include "src/framework/game_service.hpp"
#include "tests/core/board_fixture.hpp"

using engine::Vec3Int;

namespace {
int Count(const CellList& cells, Vec3Int c) { return static_cast<int>(std::count(cells.begin(), cells.end(), c)); }

class BoardAreasTest : public BoardTest {
protected:
    // The last aiming segment: from `from` toward `to` (world points).
    void Aim(engine::Vec3 from, engine::Vec3 to) {
        GameService::Instance()->BulletPos = from.xy();
        GameService::Instance()->BulletDirction = (to - from).Normalized();
    }
    void TearDown() override {
        GameService::ResetForTests();
        BoardTest::TearDown();
    }
};
}  // namespace

TEST_F(BoardAreasTest, BombAloneTakesOnlyItsCell) {
    Paint(R"(
      .   .   .   .   .   .   .   .   .   .   .
        .   .   .   B   .   .   .   .   .   .
    )");
    EXPECT_EQ(Extention::BoomArea(*map, {9, {-2, 9, 0}}), (CellList{{-2, 9, 0}}));
}

TEST_F(BoardAreasTest, AdjacentBombsExplodeOnceEach) {
    Paint(R"(
      r   r   r   r   .   .   .   .   .   .   .
        r   B   B   r   .   .   .   .   .   .
      r   r   r   r   r   .   .   .   .   .   .
    )");
    CellList area = Extention::BoomArea(*map, {9, {-4, 9, 0}});
    // Both bombs' rings: every occupied cell around either bomb, once each.
    std::set<std::pair<int, int>> distinct;
    for (Vec3Int c : area) distinct.insert({c.x, c.y});
    EXPECT_EQ(distinct.size(), area.size()) << "no cell twice";
    EXPECT_EQ(Count(area, {-3, 9, 0}), 1) << "the second bomb is reached";
    EXPECT_EQ(Count(area, {-2, 9, 0}), 1) << "and explodes: its right neighbour goes";
    EXPECT_EQ(Count(area, {-2, 10, 0}), 1);
    EXPECT_EQ(Count(area, {-5, 10, 0}), 0) << "out of both rings";
}

TEST_F(BoardAreasTest, BigBombChainsThroughLightningRows) {
    // A full board of rows 10..4; the big bomb at (0, 7) reaches the
    // lightning at (2, 7), whose row holds another lightning at (-5, 7)...
    // and a bomb 1 on row 4 is reached by nothing.
    Paint(R"(
      r   r   r   r   r   r   r   r   r   r   r
        r   r   r   r   r   r   r   r   r   r
      r   r   r   r   r   r   r   r   r   r   r
        r   r   r   r   r   BB  r   L   r   r
      r   r   r   r   r   r   r   r   r   r   r
        r   r   r   r   r   r   r   r   r   r
      B   r   r   r   r   r   r   r   r   r   r
    )");
    // Row 7 is odd: the big bomb is at column 0, lightning at column 2.
    ASSERT_EQ(Id(0, 7), 16);
    ASSERT_EQ(Id(2, 7), 11);
    CellList area = Extention::BoomArea(*map, {16, {0, 7, 0}});
    for (Vec3Int c : Extention::GetLine({0, 7, 0})) EXPECT_EQ(Count(area, c), 1) << "row 7, column " << c.x;
    EXPECT_EQ(area.size(), 19u + 10u - 5u) << "19 cells around the bomb plus the rest of row 7";
    EXPECT_EQ(Count(area, {-5, 4, 0}), 0);
    // Started from a lightning ball on an odd row: columns -5..4 only.
    CellList line = Extention::BoomArea(*map, {11, {2, 7, 0}});
    EXPECT_EQ(Count(line, {5, 7, 0}), 0);
    EXPECT_GE(line.size(), 19u) << "the big bomb in the row goes off too";
}

TEST_F(BoardAreasTest, NeighborBoomSetsOffEverySpecialAround) {
    Paint(R"(
      r   r   r   r   r   r   .   .   .   .   .
        r   L   .   B   r   .   .   .   .   .
      r   r   r   r   r   r   .   .   .   .   .
    )");
    EXPECT_TRUE(Extention::NeighborBoom(*map, {{-5, 10, 0}, {-5, 8, 0}}).empty());
    CellList around = {{-4, 9, 0}, {-2, 9, 0}, {-3, 10, 0}};
    CellList area = Extention::NeighborBoom(*map, around);
    EXPECT_EQ(area[0], (Vec3Int{-4, 9, 0}));
    EXPECT_EQ(area[1], (Vec3Int{-2, 9, 0}));
    // The bomb (listed last) goes first: its ring follows, then the row of the lightning.
    EXPECT_EQ(area[2], (Vec3Int{-1, 9, 0})) << "the bomb's right neighbour";
    EXPECT_EQ(Count(area, {-5, 9, 0}), 1) << "the lightning's row";
}

TEST_F(BoardAreasTest, RainbowTakesTheColourTheCastMeetsFirst) {
    Paint(R"(
      y   y   y   y   y   y   y   y   y   y   y
        r   r   r   r   y   r   r   r   r   r
      b   b   b   b   .   b   b   b   b   b   b
    )");
    // Aimed straight up just right of the empty cell (-1, 8), the cast meets
    // the yellow (-1, 9) before the red (-2, 9), although the rainbow stops
    // at (-1, 8), whose first coloured neighbour is blue.
    Aim({Centre(-1, 8).x + 0.09f, -5, 0}, {Centre(-1, 8).x + 0.09f, 0, 0});
    CellList area = Extention::CaiqiuArea(*map, {-1, 8, 0});
    EXPECT_EQ(area.size(), 12u) << "every yellow ball of the board";
    for (Vec3Int c : area) EXPECT_EQ(Id(c.x, c.y), 2);
}

TEST_F(BoardAreasTest, RainbowFallsBackOnTheFirstColouredNeighbour) {
    Paint(R"(
      .   r   b   .   .   .   .   .   .   .   r
        S   .   .   .   .   .   .   .   .   .
    )");
    // Aimed straight at the stone: a cast that meets a stone gives no colour.
    // Around the landing cell (-4, 9) the red (-4, 10) is listed before the
    // blue (-3, 10).
    Aim({Centre(-5, 9).x, -5, 0}, Centre(-5, 9));
    CellList area = Extention::CaiqiuArea(*map, {-4, 9, 0});
    ASSERT_FALSE(area.empty());
    EXPECT_EQ(area.front(), (Vec3Int{-4, 10, 0})) << "the neighbour that gave the colour comes first";
    EXPECT_EQ(area.size(), 2u) << "the two reds";
    // Only a cage and a stone around, and the cast meets nothing.
    Paint(R"(
      .   .   .   .   .   .   .   .   .   .   .
        .   .   .   .   .   .   .   .   K   .
      .   .   .   .   .   .   .   .   .   S   .
    )");
    Aim({-4, -5, 0}, {-4, -6, 0});
    EXPECT_TRUE(Extention::CaiqiuArea(*map, {4, 9, 0}).empty());
}

TEST_F(BoardAreasTest, DartLineListsTheBallsOnThePathInOrder) {
    Paint(R"(
      r   .   .   .   .   .   .   .   .   .   .
        y   .   .   .   .   .   .   .   .   .
      b   .   g   .   .   .   .   .   .   .   .
    )");
    // Straight up the left column: blue (-5, 8), then red (-5, 10); the
    // yellow of the odd row sits half a cell right and is grazed too.
    Aim({Centre(-5, 8).x, -5, 0}, Centre(-5, 10));
    CellList line = Extention::GetFeiBiaoLine(*map, {0, 0, 0});
    ASSERT_EQ(line.size(), 3u);
    EXPECT_EQ(line[0], (Vec3Int{-5, 8, 0}));
    EXPECT_EQ(line[1], (Vec3Int{-5, 9, 0}));
    EXPECT_EQ(line[2], (Vec3Int{-5, 10, 0}));
}
