// Setting, replacing and clearing tiles and the objects they spawn.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/runtime.hpp"
#include "engine/core/game_object.hpp"
#include "engine/resources/resources.hpp"
#include "engine/tilemap/grid.hpp"
#include "engine/tilemap/tilemap.hpp"

using namespace engine;

namespace {
// Remembers where its object stood when it woke.
struct WakeProbe : Behaviour {
    Vec3 wokeAt;
    void Awake() override { wokeAt = transform().position(); }
};

// A tile that gets its object one of two ways: with a prefab path it leaves the lookup to the map,
// and without one it hands over a builder. It also logs each StartUp call, so tests can count how
// often the map started it and with which object. The map receives a plain pointer, and tests
// compare that pointer to identify the tile.
struct BallTile : TileBase {
    std::string prefab;
    Color tint = Color::White();
    int flags = LockColor;
    // The cell and object of each StartUp call, in call order. The object is null when the prefab
    // could not be built.
    std::vector<std::pair<Vec3Int, GameObject*>> startups;
    explicit BallTile(std::string n, std::string p = "") : prefab(std::move(p)) { name = std::move(n); }
    void GetTileData(Vec3Int, Tilemap&, TileData& d) override {
        d.sprite = "sprites/" + name;
        d.color = tint;
        d.flags = flags;
        if (!prefab.empty()) d.gameObject = prefab;
        else
            d.gameObjectBuilder = [n = name](Transform* parent) {
                // The builder captures a copy of the name, so it does not depend on the tile when
                // it runs. It sets no position either; putting the object in its cell is left to
                // the map.
                auto* go = GameObject::Create(n, parent);
                go->AddComponent<WakeProbe>();
                return go;
            };
    }
    bool StartUp(Vec3Int cell, Tilemap& tm, GameObject* go) override {
        startups.emplace_back(cell, go);
        // Logged first, then passed on, so the base class still decides the return value.
        return TileBase::StartUp(cell, tm, go);
    }
};

class TilemapTiles : public ::testing::Test {
protected:
    void SetUp() override {
        board = GameObject::Create("board");
        // Lifting the board makes local and world centres differ by 3.9 in y, so a mix-up of the
        // two spaces cannot go unnoticed.
        board->transform().SetPosition({0, 3.9f, 0});
        auto* grid = board->AddComponent<Grid>();
        grid->cellSize = {0.99f, 0.99f, 0};
        grid->rowSpacing = 0.8573666f;
        map = GameObject::Create("map", &board->transform())->AddComponent<Tilemap>();
    }
    // Prefabs are registered through static calls, not on the fixture, so they are cleared here to
    // keep one test's templates out of the next. The runtime is still alive at this point because
    // members are destroyed after TearDown.
    void TearDown() override { Resources::ClearPrefabs(); }
    Runtime rt;
    GameObject* board = nullptr;
    Tilemap* map = nullptr;
};
}  // namespace

TEST_F(TilemapTiles, SetSpawnsReplacesAndClears) {
    BallTile red("red"), blue("blue");
    const Vec3Int cell{2, 9, 0};
    map->SetTile(cell, &red);
    ASSERT_TRUE(map->HasTile(cell));
    EXPECT_EQ(map->GetTile(cell), &red);
    EXPECT_EQ(map->GetTile<BallTile>(cell), &red);
    GameObject* first = map->GetInstantiatedObject(cell);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->transform().parent(), &map->transform());
    EXPECT_EQ(first->transform().localPosition(), map->GetCellCenterLocal(cell));
    // The builder adds the probe without placing the object, so this holds only if the map has put
    // the object in its cell before Awake runs.
    EXPECT_EQ(first->GetComponent<WakeProbe>()->wokeAt, map->GetCellCenterWorld(cell)) << "woke in its cell";
    ASSERT_EQ(red.startups.size(), 1u);
    EXPECT_EQ(red.startups[0].second, first);
    EXPECT_EQ(map->GetSprite(cell), "sprites/red");

    // The same tile again: data refreshed, object kept.
    map->SetTile(cell, &red);
    EXPECT_EQ(map->GetInstantiatedObject(cell), first);
    // Still one StartUp: setting the same tile again neither rebuilds nor restarts the object.
    EXPECT_EQ(red.startups.size(), 1u);

    // Another tile: the old object goes at the end of the frame, a new one stands in the cell.
    Ref<GameObject> old = first;
    map->SetTile(cell, &blue);
    GameObject* second = map->GetInstantiatedObject(cell);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_EQ(second->name, "blue");
    // Destruction is deferred. The replaced object is only marked here, and the Ref turns false
    // once the next frame has ended.
    EXPECT_TRUE(old->IsDestroyRequested());
    rt.Frame(1.0 / 60);
    EXPECT_FALSE(old);
    EXPECT_FALSE(map->ContainsTile(&red));
    EXPECT_TRUE(map->ContainsTile(&blue));

    // Clearing.
    Ref<GameObject> secondRef = second;
    map->SetTile(cell, nullptr);
    EXPECT_FALSE(map->HasTile(cell));
    EXPECT_EQ(map->GetInstantiatedObject(cell), nullptr);
    rt.Frame(1.0 / 60);
    EXPECT_FALSE(secondRef);
    map->SetTile({9, 9, 0}, nullptr);  // clearing an empty cell is harmless
}

TEST_F(TilemapTiles, BoundsCountsAndClearAll) {
    BallTile red("red"), blue("blue");
    map->SetTile({-5, 10, 0}, &red);
    map->SetTile({5, 10, 0}, &red);
    map->SetTile({0, 4, 0}, &blue);
    // Tiles are counted once however many cells they fill: red and blue make 2, while the cells
    // make 3.
    EXPECT_EQ(map->GetUsedTilesCount(), 2);
    EXPECT_EQ(map->GetUsedCellCount(), 3);
    // Columns -5 to 5 and rows 4 to 10, both ends included, give a size of 11 by 7. The depth is
    // 1, not 0, for a single layer.
    BoundsInt b = map->cellBounds();
    EXPECT_EQ(b.position, (Vec3Int{-5, 4, 0}));
    EXPECT_EQ(b.size, (Vec3Int{11, 7, 1}));
    EXPECT_EQ(map->GetUsedCells().front(), (Vec3Int{0, 4, 0})) << "lowest row first";

    map->SetTile({0, 4, 0}, nullptr);
    EXPECT_EQ(map->cellBounds().size.y, 7) << "bounds only shrink when compressed";
    // Only row 10 is left, so the height drops from 7 to 1. The width stays 11 because the two red
    // cells are at its ends.
    map->CompressBounds();
    EXPECT_EQ(map->cellBounds().position, (Vec3Int{-5, 10, 0}));
    EXPECT_EQ(map->cellBounds().size, (Vec3Int{11, 1, 1}));
    EXPECT_EQ(map->GetUsedTilesCount(), 1);

    std::vector<Ref<GameObject>> spawned;
    map->ForEachTile([&](Vec3Int, const TileData&, GameObject* go) { spawned.emplace_back(go); });
    ASSERT_EQ(spawned.size(), 2u);
    // Unlike clearing a single cell, this empties the bounds at once, with no call to
    // CompressBounds.
    map->ClearAllTiles();
    EXPECT_EQ(map->GetUsedCellCount(), 0);
    EXPECT_TRUE(map->cellBounds().empty());
    rt.Frame(1.0 / 60);
    for (auto& r : spawned) EXPECT_FALSE(r);
}

TEST_F(TilemapTiles, PrefabTemplatesColourLockAndRefresh) {
    Resources::RegisterPrefab("prefabs/ball", [](Transform* parent) {
        auto* go = GameObject::Create("ball(prefab)", parent);
        go->transform().SetLocalScale({2, 2, 1});
        return go;
    });
    BallTile fromPrefab("p", "prefabs/ball");
    // No prefab is registered under this path, so the build fails while the tile itself stays
    // valid.
    BallTile missing("m", "prefabs/none");
    map->SetTile({1, 1, 0}, &fromPrefab);
    GameObject* go = map->GetInstantiatedObject({1, 1, 0});
    ASSERT_NE(go, nullptr);
    EXPECT_EQ(go->name, "ball(prefab)");
    // The map moves the spawned object into its cell but leaves the template's own scale alone.
    EXPECT_EQ(go->transform().localScale(), Vec3(2, 2, 1));
    map->SetTile({2, 1, 0}, &missing);
    EXPECT_TRUE(map->HasTile({2, 1, 0})) << "the tile is set even when its object cannot be built";
    EXPECT_EQ(map->GetInstantiatedObject({2, 1, 0}), nullptr);
    ASSERT_EQ(missing.startups.size(), 1u);
    // StartUp still runs for a tile without an object, so an override must accept a null pointer.
    EXPECT_EQ(missing.startups[0].second, nullptr);

    map->SetColor({1, 1, 0}, Color::Black());
    EXPECT_EQ(map->GetColor({1, 1, 0}), Color::White()) << "LockColor keeps the tile's tint";
    // The lock belongs to the cell's copy of the tile data, so clearing it here lets the same
    // SetColor call through.
    map->SetTileFlags({1, 1, 0}, TileFlagsNone);
    map->SetColor({1, 1, 0}, Color::Black());
    EXPECT_EQ(map->GetColor({1, 1, 0}), Color::Black());

    fromPrefab.tint = Color::Grey();
    // Refreshing asks the tile for its data again, so the grey tint replaces the black set by
    // hand. The object survives because the prefab path has not changed.
    map->RefreshTile({1, 1, 0});
    EXPECT_EQ(map->GetColor({1, 1, 0}), Color::Grey());
    EXPECT_EQ(map->GetInstantiatedObject({1, 1, 0}), go) << "same template, same object";
}

TEST_F(TilemapTiles, SpawnedObjectsFollowTheMovingBoard) {
    BallTile red("red");
    // Even and odd rows, a left and a right edge, and a negative odd row, so the half-cell shift
    // is covered on both sides of row 0.
    std::vector<Vec3Int> cells = {{0, 4, 0}, {-5, 10, 0}, {4, 9, 0}, {3, -1, 0}};
    for (auto c : cells) map->SetTile(c, &red);
    board->transform().SetPosition({1, 2, 0});
    board->transform().SetRotation(30);
    for (auto c : cells) {
        Vec3 objAt = map->GetInstantiatedObject(c)->transform().position();
        Vec3 centre = map->GetCellCenterWorld(c);
        EXPECT_NEAR(objAt.x, centre.x, 1e-5f);
        EXPECT_NEAR(objAt.y, centre.y, 1e-5f);
        // The way back must find the same cell through the board's inverse move and turn, not just
        // a nearby position.
        EXPECT_EQ(map->WorldToCell(objAt), c);
    }
}

TEST_F(TilemapTiles, ObjectsMovedOutOfTheMapGoWithIt) {
    BallTile red("red");
    map->SetTile({0, 4, 0}, &red);
    Ref<GameObject> cage = map->GetInstantiatedObject({0, 4, 0});
    // The object is now a sibling of the map, so destroying the map's children would miss it. The
    // map has to remember what it spawned and destroy that itself.
    cage->transform().SetParent(&board->transform());  // kept upright outside the turning map
    Object::Destroy(map->gameObject());
    rt.Frame(1.0 / 60);
    EXPECT_FALSE(cage);
}
