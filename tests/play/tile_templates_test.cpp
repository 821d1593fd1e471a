/*
 * Checks the ball templates by spawning them as a board does: an id is looked up as a tile, the
 * tile is set on a tilemap cell, and the object the map instantiates there is examined. The
 * fixture registers the templates before each test, so a test can spawn straight away. The tests
 * cover sprites, layers, colliders, the data handed to the ball component, the behaviour of the
 * evil and transparent balls, and what a circle cast meets. Asset roots, sprite cache and tile
 * catalogue are shared by the whole process, so set-up and tear-down reset them around each test.
 */
#include "src/play/tile_templates.hpp"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/app/runtime.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/physics/circle_collider_2d.hpp"
#include "engine/physics/layer_mask.hpp"
#include "engine/physics/physics_2d.hpp"
#include "engine/physics/physics_types.hpp"
#include "engine/render/sprite.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/resources/resources.hpp"
#include "engine/tilemap/grid.hpp"
#include "engine/tilemap/tilemap.hpp"
#include "src/core/eventcenter.hpp"
#include "src/core/game_layers.hpp"
#include "src/core/level_resources.hpp"
#include "src/core/tile_center.hpp"
#include "src/hud/fall_templates.hpp"
#include "src/play/ball_evil.hpp"
#include "src/play/ball_transparent.hpp"

using namespace engine;

namespace {

class TileTemplatesTest : public ::testing::Test {
protected:
    void SetUp() override {
        const std::vector<std::filesystem::path> roots = {std::filesystem::path(HEXPOP_SOURCE_DIR) / "assets",
                                                          HEXPOP_GEN_ASSETS};
        Resources::SetRoots(roots);
        // Saved before being replaced, since tests that run later in the same process may rely on
        // the earlier level roots.
        savedLevelRoots = LevelResources::Roots();
        LevelResources::SetRoots(roots);
        Sprite::ClearCache();
        TileCenter::Release();
        // Added before RegisterAll, so errors logged during registration are collected too. The
        // listener captures this fixture, which is why TearDown must remove it before the fixture
        // is destroyed.
        errorToken = Log::AddListener([this](std::string_view text, std::string_view, LogType type) {
            if (type == LogType::Error) errors.emplace_back(text);
        });
        ASSERT_TRUE(TileTemplates::RegisterAll());
        auto* grid = GameObject::Create("Grid");
        // A cell is 0.99 wide, twice the ball radius of 0.495, so balls in neighbouring cells of a
        // row just touch.
        grid->AddComponent<Grid>()->cellSize = {0.99f, 0.99f, 0};
        map = GameObject::Create("map", &grid->transform())->AddComponent<Tilemap>();
    }
    void TearDown() override {
        Log::RemoveListener(errorToken);
        Resources::ClearPrefabs();
        // Drops the catalogue along with any change a test made to it, such as the template name
        // overwritten in TwoTilesNamingOneTemplateIsAnError.
        TileCenter::Release();
        LevelResources::SetRoots(savedLevelRoots);
        Resources::SetRoots({});
        Sprite::ClearCache();
    }
    // Setting a tile on a used cell replaces the object there, so loops can spawn id after id in
    // one cell, but a pointer from an earlier call must not be used afterwards. Callers check the
    // result for null.
    GameObject* Spawn(int32_t id, Vec3Int cell) {
        map->SetTile(cell, TileCenter::GetTile(id));
        return map->GetInstantiatedObject(cell);
    }

    Runtime rt;
    Tilemap* map = nullptr;
    std::vector<std::string> errors;
    int errorToken = 0;
    std::vector<std::filesystem::path> savedLevelRoots;
};

// Coloured cats are numbered 20 plus the colour's ball id: blue is 3, and the blue cat's body
// sprite is cat_23_body. Both ends of the range count.
bool IsColouredCat(int32_t id) { return id >= 21 && id <= 27; }

}  // namespace

TEST_F(TileTemplatesTest, EveryCatalogueSpriteAndTemplateResolves) {
    for (const ObjTile& t : TileCenter::self()->tiles) {
        EXPECT_TRUE(Resources::FindFile(t.m_Sprite, {".png"})) << t.name << ": " << t.m_Sprite;
        EXPECT_TRUE(Resources::HasPrefab(t.obj)) << t.name << ": " << t.obj;
        GameObject* go = Spawn(t.id, {0, 0, 0});
        ASSERT_NE(go, nullptr) << t.name;
        auto renderers = go->GetComponentsInChildren<SpriteRenderer>(true);
        EXPECT_FALSE(renderers.empty()) << t.name;
        for (SpriteRenderer* sr : renderers) {
            ASSERT_TRUE(sr->sprite) << t.name;
            // A sprite whose image was not found can still be a non-null object, so the pointer
            // check above is not enough and the missing flag is tested as well.
            EXPECT_FALSE(sr->sprite->missing) << t.name << ": " << sr->sprite->name;
            EXPECT_EQ(sr->sortingLayerName(), "Ball") << t.name;
        }
    }
    // The message is built on failure alone, so errors.front() is not evaluated while the list is
    // empty.
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(TileTemplatesTest, EveryIdSpawnsWithItsTagLayerAndCollider) {
    for (int32_t id : TileCenter::AllIds) {
        SCOPED_TRACE(id);
        GameObject* go = Spawn(id, {1, 2, 0});
        ASSERT_NE(go, nullptr);
        EXPECT_EQ(go->layer, LayerMask::NameToLayer("Ball"));
        auto* collider = go->GetComponent<CircleCollider2D>();
        if (id == TileCenter::ID_宝石) {
            // Gems lie under the cells: shots and casts must pass them.
            EXPECT_EQ(collider, nullptr);
            EXPECT_EQ(go->tag, "Untagged");
            continue;
        }
        ASSERT_NE(collider, nullptr);
        EXPECT_FLOAT_EQ(collider->radius(), 0.495f);
        // The transparent ball is the one trigger: a shot enters it instead of being stopped by
        // it, while the other balls are solid.
        EXPECT_EQ(collider->isTrigger(), id == TileCenter::ID_透明球);
        const bool cat = id == TileCenter::ID_Cat || id == TileCenter::ID_Cat2 || IsColouredCat(id);
        EXPECT_EQ(go->tag, cat ? "Cat1" : "ball");
        EXPECT_NE(go->GetComponent<Ball_Base>(), nullptr);
        // The object stands at the cell centre, unscaled (the shooter sets world radii on it).
        EXPECT_EQ(go->transform().localScale(), Vec3(1, 1, 1));
        Vec3 centre = map->GetCellCenterWorld({1, 2, 0});
        EXPECT_NEAR(go->transform().position().x, centre.x, 1e-5f);
        EXPECT_NEAR(go->transform().position().y, centre.y, 1e-5f);
    }
}

TEST_F(TileTemplatesTest, ColouredCatsStackTailBodyEye) {
    GameObject* go = Spawn(TileCenter::ID_蓝猫, {0, 0, 0});
    ASSERT_NE(go, nullptr);
    auto order = [&](const char* child) {
        Transform* t = go->transform().Find(child);
        return t ? t->gameObject()->GetComponent<SpriteRenderer>()->sortingOrder : -100;
    };
    // A higher sorting order is drawn on top, so the tail lies behind the body and the eyes in
    // front. The comparison is strict because equal orders would leave open which part covers the
    // other.
    EXPECT_LT(order("tail"), order("body"));
    EXPECT_LT(order("body"), order("eye"));
    EXPECT_EQ(go->transform().Find("body")->gameObject()->GetComponent<SpriteRenderer>()->sprite->name,
              "sprites/cat/cat_23_body");
}

TEST_F(TileTemplatesTest, StartUpHandsCellIdAndBoardToTheBall) {
    // The cells mix negative and positive columns, odd and even rows and a row below zero, so a
    // swapped or clamped coordinate would show up in postion.
    const Vec3Int cells[] = {{-5, 10, 0}, {4, 9, 0}, {0, -1, 0}};
    const int32_t ids[] = {TileCenter::ID_红球, TileCenter::ID_恶魔球, TileCenter::ID_透明球};
    for (int i = 0; i < 3; ++i) {
        GameObject* go = Spawn(ids[i], cells[i]);
        ASSERT_NE(go, nullptr);
        auto* ball = go->GetComponent<Ball_Base>();
        ASSERT_NE(ball, nullptr);
        EXPECT_EQ(ball->postion, cells[i]);
        EXPECT_EQ(ball->id, ids[i]);
        EXPECT_EQ(ball->imap.Get(), map);
        EXPECT_EQ(ball->mcollider.Get(), go->GetComponent<CircleCollider2D>());
        EXPECT_EQ(ball->rig2d.Get(), nullptr);  // board balls sit in the board's body
    }
    // The tile's data reaches the cell, with the colour locked.
    EXPECT_EQ(map->GetSprite(cells[0]), "sprites/ball/ball_1");
    EXPECT_NE(map->GetTileFlags(cells[0]) & LockColor, 0);
    // With LockColor set, the map must ignore this grey: the cell stays white.
    map->SetColor(cells[0], Color{0.5f, 0.5f, 0.5f, 1});
    EXPECT_EQ(map->GetColor(cells[0]), Color::White());
    // Replacing the tile replaces the object and tells the new one.
    map->SetTile(cells[0], TileCenter::GetTile(TileCenter::ID_蓝球));
    // The id goes from red's to blue's, which shows that the start-up data reached the new ball
    // and was not left over from the old one.
    EXPECT_EQ(map->GetInstantiatedObject(cells[0])->GetComponent<Ball_Base>()->id, TileCenter::ID_蓝球);
}

TEST_F(TileTemplatesTest, EvilBallSwitchesFacesByName) {
    auto* evil = Spawn(TileCenter::ID_恶魔球, {0, 0, 0})->GetComponent<Ball_Evil>();
    ASSERT_NE(evil, nullptr);
    ASSERT_NE(evil->hl, nullptr);
    EXPECT_EQ(evil->face->sprite->name, "sprites/evil/evil_normal");
    EXPECT_TRUE(evil->ShowFace("eat"));
    EXPECT_EQ(evil->face->sprite->name, "sprites/evil/evil_eat");
    EXPECT_TRUE(evil->ShowFace("dead"));
    EXPECT_EQ(evil->face->sprite->name, "sprites/evil/evil_dead");
    // An unknown name returns false and leaves the current face alone, so "dead" from the step
    // before must still be showing.
    EXPECT_FALSE(evil->ShowFace("angry"));
    EXPECT_EQ(evil->face->sprite->name, "sprites/evil/evil_dead");
    EXPECT_TRUE(evil->ShowFace("normal"));
    EXPECT_EQ(evil->face->sprite->name, "sprites/evil/evil_normal");
    EXPECT_EQ(evil->fall_14, FallTemplates::PathFor(TileCenter::ID_恶魔球));
}

TEST_F(TileTemplatesTest, TransparentBallBurstsOnlyForShotsAndTheBottomEdge) {
    GameObject* go = Spawn(TileCenter::ID_透明球, {0, 0, 0});
    auto* bubble = go->GetComponent<Ball_透明>();
    ASSERT_NE(bubble, nullptr);
    std::vector<Ball_透明*> bursts;
    // The event carries a Ref to the ball. The pointer form of any_cast gives null for another
    // type instead of throwing, so a wrong argument fails the assertion. The handler fills a local
    // vector and is therefore removed at the end of the test.
    Eventcenter::Add(EventKey::MapCellEmpty, 1, [&](const EventArg& arg) {
        auto* ref = std::any_cast<Ref<Ball_透明>>(&arg);
        ASSERT_NE(ref, nullptr);
        bursts.push_back(ref->Get());
    });
    rt.Frame(1.0 / 60);
    float offset = bubble->ani->GetFloat(Ball_透明::kOffsetParameter);
    EXPECT_GE(offset, 0.0f);
    EXPECT_LE(offset, 1.0f);

    // Calls the trigger handler directly, so no real overlap is needed and the tag alone decides
    // the outcome. The frame afterwards gives a queued event time to reach the handler above.
    auto touch = [&](const char* tag) {
        auto* other = GameObject::Create("other");
        other->tag = tag;
        auto* c = other->AddComponent<CircleCollider2D>();
        bubble->OnTriggerEnter2D(c);
        rt.Frame(1.0 / 60);
    };
    touch("ball");
    touch("wall");
    EXPECT_TRUE(bursts.empty());
    touch("bullet");
    touch("Finish");
    // "ball" and "wall" reported nothing; "bullet" and "Finish" gave one report each. A report
    // does not itself remove the ball: nothing here empties the cell, so the same bubble can
    // report twice.
    ASSERT_EQ(bursts.size(), 2u);
    EXPECT_EQ(bursts[0], bubble);
    Eventcenter::Remove(EventKey::MapCellEmpty);
}

TEST_F(TileTemplatesTest, TwoTilesNamingOneTemplateIsAnError) {
    TileCenter* c = TileCenter::self();
    // SetUp has already registered the catalogue successfully, so this shared name is the one
    // thing that can make the second call fail.
    c->FindTile(TileCenter::ID_黄球)->obj = c->FindTile(TileCenter::ID_红球)->obj;
    EXPECT_FALSE(TileTemplates::RegisterAll());
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors.back().find("both name the template"), std::string::npos) << errors.back();
}

TEST_F(TileTemplatesTest, CastsOnTheBallLayerMeetBoardBallsNotGems) {
    // Column 0 from below: a gem (no collider), then a bubble (a trigger), then a red ball.
    Spawn(TileCenter::ID_宝石, {0, 2, 0});
    GameObject* bubble = Spawn(TileCenter::ID_透明球, {0, 4, 0});
    GameObject* red = Spawn(TileCenter::ID_红球, {0, 6, 0});
    const int32_t ballMask = LayerMask::GetMask({GameLayers::kBall});
    // A zero mask would select no layer, and the cast below would then fail for a reason unrelated
    // to the balls.
    ASSERT_NE(ballMask, 0);
    auto hits = Physics2D::CircleCastAll({0, -5}, 0.1f, {0, 1}, 100, ballMask);
    std::vector<GameObject*> solid;
    for (const auto& h : hits)
        if (!h.collider->isTrigger()) solid.push_back(h.collider->gameObject());
    ASSERT_FALSE(solid.empty());
    // The gem gives no hit and the bubble is filtered out as a trigger, so the first solid hit is
    // the red ball, although it is the farthest of the three.
    EXPECT_EQ(solid.front(), red);
    bool bubbleSeen = false;
    for (const auto& h : hits) bubbleSeen |= h.collider->gameObject() == bubble;
    // Whether the bubble is among the hits depends on the engine-wide trigger setting, so the test
    // follows that setting instead of fixing an answer.
    EXPECT_EQ(bubbleSeen, Physics2D::queriesHitTriggers);
    // Touching balls one cell apart: the cast meets the ball's surface 0.495 below its centre.
    const float centre = map->GetCellCenterWorld({0, 6, 0}).y;
    for (const auto& h : hits)
        if (h.collider->gameObject() == red) {
            // The centroid is the centre of the cast circle at contact, so both radii are
            // subtracted: 0.495 + 0.1 puts it 0.595 below the ball's centre.
            EXPECT_NEAR(h.centroid.y, centre - 0.495f - 0.1f, 1e-3f);
        }
}
