// The decision tree of a shot through the real level scene: groups and the
// size rule, cats, bombs, question marks, gems, combo and the scores raised.
#include <algorithm>

#include "engine/core/trace.hpp"
#include "tests/play/level_fixture.hpp"

namespace {
int CountScores(const std::vector<ShowScoreData>& scores, int id, int num) {
    return static_cast<int>(std::count_if(scores.begin(), scores.end(),
                                          [&](const ShowScoreData& s) { return s.id == id && s.num == num; }));
}
}  // namespace

TEST_F(LevelTest, GroupOfTwoErasesNothingAndResetsCombo) {
    Play(Row(), R"(
      r   y   y   y   y   y   y   y   y   y   y
        .   .   .   .   .   .   .   .   .   C
    )");
    play->combo = 3;
    const int before = Balls();
    ShootAt(1, {-5, 10, 0});  // from below: it settles under the red
    ASSERT_TRUE(Resolve());
    EXPECT_EQ(Balls(), before + 1) << "the ball stays";
    EXPECT_EQ(play->combo, 0);
    EXPECT_EQ(Delivered(EventKey::PeatEnergyClean), 1);
    EXPECT_EQ(Delivered(EventKey::PeatEnergyAdd), 0);
    EXPECT_TRUE(Scores().empty());
    EXPECT_EQ(Delivered(EventKey::NextBullet), 1);
}

TEST_F(LevelTest, GroupOfThreeWithAColouredCatIsErased) {
    Play(Row(), R"(
      y   y   y   y   y   y   y   y   y   y   y
        b   Cb  y   y   y   y   y   y   y   C
    )");
    // A blue ball under the blue ball and the blue cat of row 9.
    ShootAt(3, {-5, 9, 0}, {0.5f, 1});
    ASSERT_TRUE(Resolve());
    EXPECT_EQ(Id(-5, 9), 0);
    EXPECT_EQ(Id(-4, 9), 0) << "the blue cat joins its colour's group";
    EXPECT_EQ(play->combo, 1);
    EXPECT_EQ(Delivered(EventKey::PeatEnergyAdd), 1);
    const auto scores = Scores();
    EXPECT_EQ(CountScores(scores, 3, 8 + 2 * 1), 2) << "two blue balls, erased with combo 1";
    EXPECT_EQ(CountScores(scores, 23, 16 + 4 * 1), 1) << "the cat flies off and scores as a cat";
}

TEST_F(LevelTest, PlainCatBesideTheLandingCellIsFreedWithTheBall) {
    Play(Row(), R"(
      y   y   y   y   y   y   y   y   y   y   y
        C   y   y   y   y   y   y   y   y   C
    )");
    // A red ball with no red around lands under the left cat.
    ShootAt(1, {-5, 9, 0}, {0.3f, 1});
    ASSERT_TRUE(Resolve());
    EXPECT_EQ(Id(-5, 9), 0) << "the cat is freed";
    EXPECT_EQ(Balls(), 20) << "cat and ball gone, everything else hangs on";
    EXPECT_EQ(play->combo, 1);
    const auto scores = Scores();
    EXPECT_EQ(CountScores(scores, 12, 20), 1);
    EXPECT_EQ(CountScores(scores, 1, 10), 1);
}

TEST_F(LevelTest, BombBesideALoneBallGoesOff) {
    Play(Row(), R"(
      y   y   y   y   y   y   y   y   y   y   y
        y   B   y   y   y   y   y   y   y   C
      .   .   .   .   .   .   .   .   .   .   .
    )");
    // A red ball (nothing red on the board) lands beside the bomb.
    ShootAt(1, {-4, 9, 0}, {0, 1});
    ASSERT_TRUE(Resolve());
    EXPECT_EQ(Id(-4, 9), 0);
    for (auto [x, y] : {std::pair{-5, 9}, {-3, 9}, {-4, 10}, {-3, 10}}) EXPECT_EQ(Id(x, y), 0) << x << "," << y;
    EXPECT_EQ(Id(-5, 10), 2) << "outside the bomb's ring";
    EXPECT_EQ(play->combo, 1);
    bool shook = false;
    for (const auto& d : log)
        if (d.key == EventKey::ShakeCamera)
            if (auto* s = EventArgAs<float>(d.arg)) shook = shook || *s == 0.1f;
    EXPECT_TRUE(shook) << "an erased bomb shakes the camera";
}

TEST_F(LevelTest, ShotBombExplodesWhereItStops) {
    Play(Row(), R"(
      y   y   y   y   y   y   y   y   y   y   y
        y   y   y   y   y   y   y   y   y   C
    )");
    // Stopped in (0, 8), under (-1, 9) and (0, 9): its ring takes those two.
    Report(9, map->GetCellCenterWorld({0, 8, 0}), map->GetInstantiatedObject({0, 9, 0}), {0, 1},
           map->GetCellCenterWorld({0, 9, 0}) - engine::Vec3{0, TileTemplates::kBallRadius, 0});
    ASSERT_TRUE(Resolve());
    EXPECT_EQ(Id(0, 8), 0);
    EXPECT_EQ(Id(0, 9), 0);
    EXPECT_EQ(Id(-1, 9), 0);
    EXPECT_EQ(Id(1, 9), 2);
    EXPECT_EQ(Id(0, 10), 2);
    EXPECT_EQ(play->combo, 1) << "a bomb shot always erases";
}

TEST_F(LevelTest, QuestionMarksTakeOnlyTheLevelsColours) {
    Level row = Row();
    row.Colour = "5:6";
    for (int attempt = 0; attempt < 4; ++attempt) {
        SCOPED_TRACE(attempt);
        Play(row, R"(
          p   p   p   p   ?   ?   p   p   p   p   p
            p   p   p   p   ?   p   p   p   p   C
          p   p   p   p   p   p   p   p   p   p   p
            p   p   p   ?   .   ?   p   p   p   p
        )");
        // A red ball settles in the gap (-1, 7), between the question marks
        // (-2, 7) and (0, 7); those two turn pink or cyan, the far ones stay.
        ShootAt(1, {0, 8, 0}, {0, 1});
        ASSERT_TRUE(Resolve());
        ASSERT_EQ(Id(-1, 7), 1);
        for (int x : {-2, 0}) EXPECT_TRUE(Id(x, 7) == 5 || Id(x, 7) == 6) << "revealed as " << Id(x, 7);
        for (auto [x, y] : {std::pair{-1, 10}, {0, 10}, {-1, 9}}) EXPECT_EQ(Id(x, y), 15);
    }
}

TEST_F(LevelTest, GemUnderACellIsCollectedOnceThenGoneForGood) {
    Level row = Row();
    row.GType = 4;
    row.GNum = 2;
    Play(row, R"(
      y   y   y   y   y   y   y   y   y   y   y
        r   r+  y   y   y   y   y   y   y   y
    )");
    ASSERT_EQ(play->map_钻石->GetUsedCellCount(), 1);
    engine::GameObject* gem = play->map_钻石->GetInstantiatedObject({-4, 9, 0});
    ASSERT_NE(gem, nullptr);
    EXPECT_FALSE(gem->activeSelf()) << "hidden under its ball";
    ShootAt(1, {-5, 9, 0}, {0, 1});  // a third red under the two
    ASSERT_TRUE(Resolve());
    EXPECT_EQ(play->zuanshi_num, 1);
    EXPECT_FALSE(play->map_钻石->HasTile({-4, 9, 0})) << "the collected gem leaves its layer";
    EXPECT_EQ(play->BoardRecord()["gems"].size(), 0u);
    EXPECT_FALSE(GameService::Instance()->IsFinish);
    // Refill the gem's cell and erase it again: nothing more to collect.
    map->SetTile({-4, 9, 0}, TileCenter::GetTile(1));
    map->SetTile({-5, 9, 0}, TileCenter::GetTile(1));
    play->RefreshBaoshi();
    Frames(1);
    ShootAt(1, {-5, 9, 0}, {0, 1});
    ASSERT_TRUE(Resolve());
    EXPECT_EQ(play->zuanshi_num, 1) << "a gem counts once";
    EXPECT_FALSE(GameService::Instance()->IsFinish) << "one gem of two: the goal is not met";
    EXPECT_EQ(Delivered(EventKey::NextBullet), 2) << "both shots asked for a next ball";
}

// A shot's record counts the tiles it erased or dropped, each once, even when
// the next shot resolves while the cheer of this one still waits (0.5 s).
TEST_F(LevelTest, EachShotsRecordCountsItsOwnErasedAndDroppedBalls) {
    std::vector<int> counts;
    const auto file = assetDir() / "count_trace.jsonl";
    ASSERT_TRUE(engine::Trace::Open(file));
    engine::Trace::SetSink([&](const std::string& line) {
        auto j = nlohmann::json::parse(line);
        if (j.value("kind", "") == "shot") counts.push_back(j["shot"]["one_shoot_count"].get<int>());
    });
    Play(Row(), R"(
      y   y   y   y   y   y   y   y   y   y   y
        C   y   y   r   r   y   y   y   y   C
    )");
    ShootAt(1, {-5, 9, 0}, {0, 1});  // a red under the cat: the red and the cat go
    ASSERT_TRUE(Resolve());
    Frames(20);                      // the first shot's cheer reads its count 30 frames after its fall
    ShootAt(1, {-2, 9, 0}, {0, 1});  // three reds go
    ASSERT_TRUE(Resolve());
    engine::Trace::SetSink(nullptr);
    engine::Trace::Close();
    std::filesystem::remove(file);
    EXPECT_EQ(counts, (std::vector<int>{2, 3}));
}

TEST_F(LevelTest, ComboRaisesTheScoresOfConsecutiveErasingShots) {
    Play(Row(), R"(
      y   y   y   y   y   y   y   y   y   y   y
        r   r   y   y   y   C   y   b   b   y
    )");
    ShootAt(1, {-5, 9, 0}, {0, 1});
    ASSERT_TRUE(Resolve());
    ASSERT_EQ(play->combo, 1);
    log.clear();
    ShootAt(3, {3, 9, 0}, {0, 1});
    ASSERT_TRUE(Resolve());
    EXPECT_EQ(play->combo, 2);
    EXPECT_EQ(CountScores(Scores(), 3, 8 + 2 * 2), 3);
}

TEST_F(LevelTest, FallingBallsScoreWhenTheyLand) {
    Play(Row(), R"(
      y   y   r   y   y   y   y   y   y   y   y
        .   r   .   .   .   .   .   .   .   C
      .   .   b   .   .   .   .   .   .   .   .
    )");
    // A third red beside the two erases them, and the blue below falls.
    ShootAt(1, {-4, 9, 0}, {-1, 1});
    ASSERT_TRUE(RunUntil([&] { return Id(-3, 8) == 0; }));
    const int64_t fell = rt.frameCount();
    const float fromY = map->GetCellCenterWorld({-3, 8, 0}).y;
    EXPECT_EQ(CountScores(Scores(), 1, 10), 3) << "erased balls score at once, with combo 1";
    ASSERT_TRUE(RunUntil([&] { return CountScores(Scores(), 3, 16 + 4 * 1) == 1; }, 300));
    const int64_t scored = rt.frameCount();
    // The blue jumps from its cell to y -5 ± 1 in max(drop / 9, 0.8) s, then
    // its sparkle shows 0.3 s and its shatter 0.5 s before the score.
    const auto scores = Scores();
    const ShowScoreData& blue = *std::find_if(scores.begin(), scores.end(), [](auto& s) { return s.id == 3; });
    EXPECT_NEAR(blue.pos.y, -5.0f, 1.0f);
    const float seconds = std::max((fromY - blue.pos.y) / 9, 0.8f) + 0.3f + 0.5f;
    EXPECT_NEAR(static_cast<double>(scored - fell), seconds * 60, 2.0)
        << fromY << " " << blue.pos.y << " " << fell << " " << scored;
    EXPECT_EQ(Delivered(EventKey::NextBullet), 1);
}

TEST_F(LevelTest, AShotNeverOverwritesABall) {
    Play(Row(), R"(
      y   y   y   y   y   y   y   y   y   y   y
        y   y   y   y   y   y   y   y   y   C
      y   y   y   y   y   y   y   y   y   y   y
    )");
    // A report whose landing point lies deep inside the board (every
    // candidate cell is taken): the ball goes to the nearest free cell.
    std::vector<int32_t> before;
    for (engine::Vec3Int c : map->GetUsedCells()) before.push_back(Id(c.x, c.y));
    engine::GameObject* target = map->GetInstantiatedObject({0, 9, 0});
    Report(1, target->transform().position(), target, {0, 1}, target->transform().position());
    ASSERT_TRUE(Resolve());
    EXPECT_EQ(Balls(), 33);
    size_t i = 0;
    for (engine::Vec3Int c : map->GetUsedCells())
        if (c.y >= 8) {
            EXPECT_EQ(Id(c.x, c.y), before[i++]) << c.x << "," << c.y;
        }
}
