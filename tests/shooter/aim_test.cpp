// Aiming: the guide ray with at most one bounce, the dotted line's trimming,
// the laser form, the preview markers of the special balls and the input
// surface's limit at bottomy.
#include <cmath>

#include "src/core/tools.hpp"
#include "engine/platform/input_script.hpp"
#include "src/shooter/prepare_shoot.hpp"
#include "src/shooter/shooter_script.hpp"
#include "tests/shooter/shooter_fixture.hpp"

namespace {
constexpr const char* kTopRows = R"(
  r   r   r   r   r   y   y   y   y   y   C
    b   b   b   b   b   g   g   g   g   g
)";

Level AimRow() {
    Level row = TestStageRow(4);
    row.Colour = "1:2:3:4";
    return row;
}

int ShownMarkers(bool active) {
    int n = 0;
    for (engine::GameObject* go : engine::GameObject::FindGameObjectsWithTag("Untagged"))
        if (auto* item = go->GetComponent<PrepareItem>())
            n += (active ? item->obj_active : item->obj_disactive) &&
                 (active ? item->obj_active : item->obj_disactive)->activeSelf();
    return n;
}
}  // namespace

TEST_F(ShooterTest, GuideRayEndsOnTheFirstBallOrAtTheSecondWall) {
    ASSERT_NO_FATAL_FAILURE(Start(AimRow(), kTopRows));
    const engine::Vec3 o = Launcher();
    GameService& service = *GameService::Instance();
    const float wall = LevelScene::kFieldHalfWidth - 0.1f;  // the ray's circle touching a side wall

    // Straight at a ball: two points, the ball is the target, the ray is the shot's.
    std::vector<engine::Vec3> ray = bc->GetRayCastPoss(o, Direction(90));
    ASSERT_EQ(ray.size(), 2u);
    ASSERT_TRUE(bc->t_gameobj);
    EXPECT_EQ(bc->t_gameobj->tag, "ball");
    EXPECT_EQ(service.BulletPos, o.xy());

    // Off the right wall onto a ball: three points, bouncing at the wall.
    ray = bc->GetRayCastPoss(o, Direction(60));
    ASSERT_EQ(ray.size(), 3u);
    EXPECT_NEAR(ray[1].x, wall, 1e-3f);
    ASSERT_TRUE(bc->t_gameobj);
    EXPECT_EQ(service.BulletPos, ray[1].xy()) << "the segment that reached the ball";
    EXPECT_NEAR(service.BulletDirction.x, -Direction(60).x, 1e-5f) << "mirrored";
    EXPECT_NEAR(service.BulletDirction.y, Direction(60).y, 1e-5f);

    // So flat that it bounces off both walls: it ends on the second, with no target.
    ray = bc->GetRayCastPoss(o, Direction(15));
    ASSERT_EQ(ray.size(), 3u);
    EXPECT_NEAR(ray[1].x, wall, 1e-3f);
    EXPECT_NEAR(ray[2].x, -wall, 1e-3f);
    EXPECT_FALSE(bc->t_gameobj);

    // The dart's line stops at the wall, keeping the target it had.
    Eventcenter::Triggle(EventKey::ChangeBullet, EventArg(int32_t{TileCenter::ID_飞镖}));
    bc->GetRayCastPoss(o, Direction(90));
    engine::GameObject* before = bc->t_gameobj.Get();
    ray = bc->GetRayCastPoss(o, Direction(60));
    ASSERT_EQ(ray.size(), 2u);
    EXPECT_NEAR(ray[1].x, wall, 1e-3f);
    EXPECT_EQ(bc->t_gameobj.Get(), before);
    EXPECT_EQ(service.BulletPos, o.xy());
}

TEST(TweenLine, TrimsToWholeSpacingsAndRunsTheDotsAlongTheLine) {
    engine::Runtime rt;
    auto* dots = engine::GameObject::Create("line")->AddComponent<TweenLine>();
    dots->snap = 1;
    struct Case {
        std::vector<engine::Vec3> points;
        int dots;
        engine::Vec3 end;  // the trimmed last point
    };
    const Case cases[] = {
        {{{0, 0, 0}, {10, 0, 0}}, 9, {9, 0, 0}},                // one spacing short
        {{{0, 0, 0}, {10.5f, 0, 0}}, 10, {10, 0, 0}},           // half a spacing short
        {{{0, 0, 0}, {6, 0, 0}, {6, 4.5f, 0}}, 10, {6, 4, 0}},  // a bounce: trimmed on its last segment
        {{{0, 0, 0}, {0.5f, 0, 0}}, 0, {0, 0, 0}},              // shorter than a spacing: no dot
        {{{1, 1, 0}}, 0, {1, 1, 0}},                            // a single point
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.points.size() * 100 + c.dots);
        dots->SetPosition(c.points, false);
        EXPECT_EQ(dots->max_num, c.dots);
        EXPECT_FLOAT_EQ(dots->length, static_cast<float>(c.dots));
        EXPECT_NEAR(engine::Vec3::Distance(dots->positions.back(), c.end), 0, 1e-5f);
        int shown = 0;
        for (const auto& s : dots->sprs) shown += s->gameObject()->activeSelf();
        EXPECT_EQ(shown, c.dots);
    }
    // Dots sit one spacing apart along the line, shifted by the running phase.
    dots->SetPosition({{0, 0, 0}, {6, 0, 0}, {6, 4.5f, 0}}, false);
    rt.Frame(0.1);
    const float phase = dots->Speed();
    EXPECT_NEAR(engine::Vec3::Distance(dots->sprs[3]->transform().position(), {3 + phase, 0, 0}), 0, 1e-4f);
    EXPECT_NEAR(engine::Vec3::Distance(dots->sprs[7]->transform().position(), {6, 1 + phase, 0}), 0, 1e-4f);
    EXPECT_NEAR(engine::Vec3::Distance(dots->Lerp(0.5f), {5, 0, 0}), 0, 1e-5f);
}

TEST_F(ShooterTest, LaserFormGrowsAtTheStartAndShowsItsCornerAtTheBounce) {
    GlobalData::line_renderer = true;
    ASSERT_NO_FATAL_FAILURE(Start(AimRow(), kTopRows));
    ASSERT_TRUE(bc->line->isLineRenderer);
    EXPECT_FALSE(bc->huan_1->activeSelf());
    EXPECT_TRUE(bc->huan_2->activeSelf());
    EXPECT_FALSE(GlobalData::line_renderer) << "the prize is applied once";
    // The lucky bag's laser grows straight up from the launcher to the board in half a second.
    engine::LineRenderer* laser = bc->line->rLine.Get();
    const std::vector<engine::Vec3> up = bc->GetRayCastPoss(Launcher(), {0, 1, 0});
    Frames(31);
    ASSERT_TRUE(laser->enabled());
    ASSERT_EQ(laser->positionCount(), 2);
    EXPECT_NEAR(laser->GetPosition(0).y, BulletControl::first_bullet_pos.y, 1e-4f);
    const float reach = up.back().y - BulletControl::first_bullet_pos.y;
    EXPECT_NEAR(laser->GetPosition(1).y, BulletControl::first_bullet_pos.y + reach * Line::kLaserOvershoot, 1e-3f);

    Press(Direction(60));
    ASSERT_EQ(bc->points.size(), 3u);
    ASSERT_EQ(laser->positionCount(), 3);
    const engine::Vec3 a = bc->points[1], b = bc->points[2];
    EXPECT_NEAR(engine::Vec3::Distance(laser->GetPosition(2), a + (b - a) * 1.05f), 0, 1e-4f) << "into the ball";
    ASSERT_TRUE(bc->line->guaijiao->gameObject()->activeSelf());
    EXPECT_NEAR(engine::Vec3::Distance(bc->line->guaijiao->transform().position(), a), 0, 1e-4f);
    EXPECT_FALSE(bc->line->tLine->gameObject()->activeSelf()) << "no dots in the laser form";
    Release();
    EXPECT_FALSE(laser->enabled());
    EXPECT_FALSE(bc->line->guaijiao->gameObject()->activeSelf());
}

TEST_F(ShooterTest, BombPreviewMarksItsAreaAndABelowTheLimitDragHidesIt) {
    // Row 10 full, row 9 with a gap on the left: the bomb's two rings hold empty cells too.
    ASSERT_NO_FATAL_FAILURE(Start(AimRow(), R"(
      r   r   r   r   r   y   y   y   y   y   C
        .   .   b   b   b   g   g   g   g   g
    )"));
    struct Case {
        int32_t id;
        int markers;
    };
    for (Case c : {Case{TileCenter::ID_炸弹2, 19}, Case{TileCenter::ID_炸弹1, 0}}) {
        SCOPED_TRACE(c.id);
        Eventcenter::Triggle(EventKey::ChangeBullet, EventArg(c.id));
        Press(Direction(96));
        Frames(1);
        const engine::Vec3Int landing = map->WorldToCell(bc->points.back());
        int occupied = 0;
        for (engine::Vec3Int cell : Tools::AllNeighbors(landing, 2)) occupied += map->HasTile(cell);
        EXPECT_EQ(ShownMarkers(true) + ShownMarkers(false), c.markers);
        if (c.markers) {
            EXPECT_EQ(ShownMarkers(true), occupied);
            EXPECT_GT(ShownMarkers(false), 0) << "empty cells in their inactive look";
            // Dragged down below the launcher's limit: line and markers go; back up, they return.
            engine::Input::PointerMove(Screen(Launcher() + engine::Vec3{0.6f, 0.2f, 0}));
            Frames(1);
            EXPECT_EQ(ShownMarkers(true) + ShownMarkers(false), 0);
            EXPECT_TRUE(bc->line->tLine->fadeAni.IsActive()) << "the dots fade out";
            engine::Input::PointerMove(Screen(Launcher() + Direction(96) * 3.0f));
            Frames(1);
            EXPECT_EQ(ShownMarkers(true) + ShownMarkers(false), c.markers);
        }
        // Released over the launcher's limit: nothing is fired, the markers go.
        engine::Input::PointerUp(Screen(Launcher() + engine::Vec3{0, 0.1f, 0}));
        Frames(1);
        EXPECT_EQ(ShownMarkers(true) + ShownMarkers(false), 0);
        EXPECT_TRUE(bc->canshoot) << "a release at or below bottomy does not fire";
    }
}

// The shooter's script lines take only numbers a float or an int holds: the
// rest is an error on the line, before anything runs.
TEST(ShooterScriptLines, OutOfRangeNumbersAreErrorsOnTheirLine) {
    ShooterScript::Register();
    EXPECT_TRUE(engine::InputScript::Parse("{\"shoot\": {\"cell\": [-5, 10]}}\n{\"shoot\": {\"at\": [1.5, 9]}}"));
    const std::pair<const char*, const char*> bad[] = {
        {"{\"shoot\": {\"at\": [1e300, 0]}}", "line 1: \"shoot\": \"at\" must be [X, Y]"},
        {"\n{\"shoot\": {\"cell\": [-9223372036854775808, 0]}}",
         "line 2: \"shoot\": \"cell\" must be [X, Y], two integers"},
        {"{\"shoot\": {\"cell\": [18446744073709551615, 0]}}", "\"cell\" must be"},
        {"{\"shoot\": {\"cell\": [1001, 0]}}", "from -1000 to 1000"},
    };
    for (auto [text, why] : bad) {
        std::string error;
        EXPECT_FALSE(engine::InputScript::Parse(text, &error)) << text;
        EXPECT_NE(error.find(why), std::string::npos) << error;
    }
}
