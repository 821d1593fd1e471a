// The board's hexagonal layout: cell centres, the neighbour convention (odd
// rows half a cell to the right), and world <-> cell round trips on a board
// that moves and turns.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/app/runtime.hpp"
#include "engine/core/game_object.hpp"
#include "engine/tilemap/grid.hpp"
#include "engine/tilemap/tilemap.hpp"

using namespace engine;

namespace {
constexpr float kPitch = 0.99f;
constexpr float kRow = 0.8573666f;

// Every cell of an 11-column board from row 10 down to row -6.
std::vector<Vec3Int> BoardCells() {
    std::vector<Vec3Int> cells;
    for (int y = 10; y >= -6; --y) {
        int last = Grid::IsOddRow(y) ? 4 : 5;
        for (int x = -5; x <= last; ++x) cells.push_back({x, y, 0});
    }
    return cells;
}

class HexLayout : public ::testing::Test {
protected:
    void SetUp() override {
        root = GameObject::Create("root");
        auto* gridObj = GameObject::Create("grid", &root->transform());
        grid = gridObj->AddComponent<Grid>();
        grid->cellSize = {kPitch, kPitch, 0};
        grid->rowSpacing = kRow;
        map = GameObject::Create("map", &gridObj->transform())->AddComponent<Tilemap>();
    }
    Runtime rt;
    GameObject* root = nullptr;
    Grid* grid = nullptr;
    Tilemap* map = nullptr;
};
}  // namespace

TEST_F(HexLayout, CentresAndNeighbourConvention) {
    EXPECT_EQ(map->CellToLocal({0, 0, 0}), Vec3(0, 0, 0));
    Vec3 odd = map->CellToLocal({0, 9, 0});
    EXPECT_NEAR(odd.x, 0.495f, 1e-6f);
    EXPECT_NEAR(odd.y, 9 * kRow, 1e-5f);
    Vec3 negOdd = map->CellToLocal({2, -1, 0});
    EXPECT_NEAR(negOdd.x, 2.5f * kPitch, 1e-6f) << "row -1 is odd";

    // The six neighbour offsets of even and odd rows all lie one ball diameter away.
    const Vec3Int even[6] = {{-1, 0}, {1, 0}, {0, 1}, {0, -1}, {-1, 1}, {-1, -1}};
    const Vec3Int oddN[6] = {{-1, 0}, {1, 0}, {0, 1}, {0, -1}, {1, 1}, {1, -1}};
    for (Vec3Int base : {Vec3Int{0, 10, 0}, Vec3Int{0, 9, 0}, Vec3Int{2, -1, 0}}) {
        const Vec3Int* table = Grid::IsOddRow(base.y) ? oddN : even;
        for (int i = 0; i < 6; ++i) {
            float d = Vec3::Distance(map->GetCellCenterLocal(base), map->GetCellCenterLocal(base + table[i]));
            EXPECT_NEAR(d, kPitch, 1e-4f) << base.x << "," << base.y << " neighbour " << i;
        }
    }
}

TEST_F(HexLayout, EveryBoardCellRoundTripsThroughTheWorld) {
    struct Pose {
        Vec3 position;
        float rotation;
        Vec3 scale;
    };
    // At rest, then moved and turned by 30° (a swinging board), then also scaled.
    for (Pose pose :
         {Pose{{}, 0, {1, 1, 1}}, Pose{{0.7f, 3.9f, 0}, 30, {1, 1, 1}}, Pose{{-2.0f, 1.5f, 0}, -30, {0.8f, 0.8f, 1}}}) {
        SCOPED_TRACE(pose.rotation);
        root->transform().SetPosition(pose.position);
        root->transform().SetRotation(pose.rotation);
        root->transform().SetLocalScale(pose.scale);
        for (Vec3Int cell : BoardCells()) {
            Vec3 c = map->GetCellCenterWorld(cell);
            ASSERT_EQ(map->WorldToCell(c), cell);
            EXPECT_EQ(map->CellToWorld(cell), c);
            // Anywhere within 0.45 of the centre (the cell's inscribed radius is 0.495).
            for (int k = 0; k < 8; ++k) {
                Vec2 off = Rotate({0.45f * pose.scale.x, 0}, 45.0f * k + pose.rotation);
                ASSERT_EQ(map->WorldToCell(c + Vec3(off)), cell) << cell.x << "," << cell.y << " dir " << k;
            }
            Vec3 local = map->GetCellCenterLocal(cell);
            ASSERT_EQ(map->LocalToCell(local), cell);
            Vec3 back = map->WorldToLocal(c);
            EXPECT_NEAR(back.x, local.x, 1e-4f);
            EXPECT_NEAR(back.y, local.y, 1e-4f);
        }
    }
}

TEST(GridLayout, RectangleCellsAndDerivedRowPitch) {
    Runtime rt;
    auto* g = GameObject::Create("g")->AddComponent<Grid>();
    g->cellLayout = Grid::CellLayout::Rectangle;
    g->cellSize = {2, 1, 0};
    EXPECT_EQ(g->CellToLocal({1, 1, 0}), Vec3(2, 1, 0));
    EXPECT_EQ(g->CellCenterLocal({1, 1, 0}), Vec3(3, 1.5f, 0));
    EXPECT_EQ(g->LocalToCell({-0.1f, 0.9f, 0}), (Vec3Int{-1, 0, 0}));
    g->cellLayout = Grid::CellLayout::Hexagon;
    g->cellSize = {1, 1.2f, 0};
    EXPECT_NEAR(g->rowPitch(), 0.9f, 1e-6f);
}
