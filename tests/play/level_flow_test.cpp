// The level controller through the real scene: the opening move and the
// board's placement, edges, goal tests, the winning sequence, the sweeps
// around the out-of-balls offer, dead lines and restart.
#include <cmath>

#include "engine/render/sprite_renderer.hpp"
#include "src/play/dead_line.hpp"
#include "tests/play/level_fixture.hpp"

namespace {
// Height of one board row in world units: a board whose lowest row is -2 is raised by two of these
// above kRootY.
constexpr float kSnap = 0.8573666f;
// Where the root rests when no ball lies below row 0.
constexpr float kRootY = 3.9f;

float RootY(const GamePlay* play) { return play->root_rans->transform().localPosition().y; }

// Reads the first sprite of the ball's object or its children, inactive ones included; the cell
// must hold a ball. An object without a sprite gives the clear colour, which is not the white the
// tests look for.
engine::Color SpriteColour(const engine::Tilemap& map, engine::Vec3Int c) {
    engine::GameObject* go = map.GetInstantiatedObject(c);
    auto sprites = go->GetComponentsInChildren<engine::SpriteRenderer>(true);
    return sprites.empty() ? engine::Color::Clear() : sprites.front()->color;
}
}  // namespace

TEST_F(LevelTest, OpeningMoveRaisesTheBoardIntoPlace) {
    Level row = Row();
    Play(row, R"(
      r   r   r   r   r   r   r   r   r   r   r
      .
      .
      .
      .
      .
      .
      r   .   .   .   .   .   .   .   .   .   .
    )");
    // Lowest row 3: the root stops at rooty, 3.9 units above where it started.
    EXPECT_FLOAT_EQ(RootY(play), kRootY);
    // The first line of the board text is row 10 and the eighth is row 3, so 10 - 3 + 1 = 8 rows,
    // empty ones in between included.
    EXPECT_EQ(play->initLine, 8);
    EXPECT_EQ(play->GetTileHeight(), 8);
    const engine::Vec3 row10 = map->GetCellCenterWorld({0, 10, 0});
    EXPECT_NEAR(row10.y + TileTemplates::kBallRadius, play->top->transform().position().y - 0.5f, 1e-4f)
        << "row 10 hangs from the ceiling";
    EXPECT_EQ(play->top->tag, "ball") << "shots stick to the ceiling of a hung board";
    EXPECT_EQ(play->bottom->tag, "Finish");
    EXPECT_NE(play->obj_deadline->GetComponent<DeadLine>(), nullptr);
    EXPECT_EQ(play->left->GetComponent<DeadLine>(), nullptr) << "only a swinging board's edges are dead lines";
}

TEST_F(LevelTest, OpeningMoveDurationIsRaisedWithInitMap) {
    // Lowest row -2: the root rises to 3.9 + 2 * snap, at 0.1 s per unit.
    std::string board = "r   .   .   .   .   .   .   .   .   .   .\n";
    // Even rows have 11 cells and odd rows 10. The parity test also holds below zero, since -1 % 2
    // is -1 and so counts as true.
    for (int y = 9; y >= -2; --y)
        board += y % 2 ? "  r   .   .   .   .   .   .   .   .   .\n" : "r   .   .   .   .   .   .   .   .   .   .\n";
    Level row = Row();
    // Watch the raises of the start-up, which Play clears from the log.
    std::vector<float> durations;
    std::vector<bool> lineTop;
    Eventcenter::Add(EventKey::INITMAP, -100, [&](const EventArg& a) { durations.push_back(*EventArgAs<float>(a)); });
    Eventcenter::Add(EventKey::LineTopEnable, -101,
                     [&](const EventArg& a) { lineTop.push_back(*EventArgAs<bool>(a)); });
    Play(row, board);
    ASSERT_EQ(durations.size(), 1u);
    const float end = kRootY + 2 * kSnap;
    // 3.9 + 2 * 0.857 is about 5.615 units, which at 0.1 s each make 0.561 s.
    EXPECT_NEAR(durations[0], end / 5 * 0.5f, 1e-5f);
    ASSERT_EQ(lineTop.size(), 1u);
    EXPECT_TRUE(lineTop[0]) << "the board reaches below row 0";
    EXPECT_NEAR(RootY(play), end, 1e-4f);
}

TEST_F(LevelTest, PlacementFollowsTheLowestRow) {
    Play(Row(), R"(
      r   r   r   r   r   r   r   r   r   r   r
    )");
    ASSERT_FLOAT_EQ(RootY(play), kRootY);
    EXPECT_FLOAT_EQ(play->SetMapPos(false), 0) << "no move takes no time";
    // Two rows below row 0 appear: a move of 2 * snap = 1.7146 units takes 0.17 s.
    map->SetTile({0, -1, 0}, TileCenter::GetTile(1));
    map->SetTile({0, -2, 0}, TileCenter::GetTile(1));
    // SetMapPos measures the board anew on each call and returns the length of the move it starts,
    // which the frames then carry out.
    EXPECT_NEAR(play->SetMapPos(false), 0.17146f, 1e-4f);
    // 0.17146 s is 10.3 frames, so the eleventh completes the move.
    Frames(11);
    EXPECT_NEAR(RootY(play), kRootY + 2 * kSnap, 1e-4f);
    // They clear again: the root comes down, never below rooty.
    map->SetTile({0, -1, 0}, nullptr);
    map->SetTile({0, -2, 0}, nullptr);
    play->SetMapPos(false);
    Frames(12);
    EXPECT_FLOAT_EQ(RootY(play), kRootY);
}

TEST_F(LevelTest, SwingingBoardIsPlacedOnceAndHangsFromItsCentre) {
    Level row = Row();
    row.Type = 2;
    Play(row, R"(
      .
      .
      .
      .
      .
      .   .   .   .   .   y   .   .   .   .   .
        .   .   .   .   y   C   .   .   .   .
      .   .   .   .   .   y   .   .   .   .   .
    )");
    const float y = RootY(play);
    map->SetTile({0, -3, 0}, TileCenter::GetTile(1));
    // An ordinary board would rise three rows, about 2.57 units, for this ball in row -3. Here the
    // call still reports 0.4 s, yet the root stays put.
    EXPECT_FLOAT_EQ(play->SetMapPos(false), 0.4f);
    // 30 frames are 0.5 s, so a move of 0.4 s would have ended by now and would show in the next
    // check.
    Frames(30);
    EXPECT_FLOAT_EQ(RootY(play), y) << "a swinging board is placed only once";
    EXPECT_EQ(play->top->tag, "wall") << "the ceiling of a swinging board bounces shots";
    for (auto* edge : {play->top.Get(), play->left.Get(), play->right.Get(), play->obj_deadline.Get()})
        EXPECT_NE(edge->GetComponent<DeadLine>(), nullptr) << edge->name;
    EXPECT_EQ(play->rig_map->bodyType(), engine::RigidbodyType2D::Dynamic);
}

TEST_F(LevelTest, GoalTests) {
    // One goal and board per case. gtype and gnum go into the level row, while gems is the number
    // already collected when the goal is checked.
    struct Case {
        const char* name;
        int gtype, gnum, gems;
        const char* board;
        bool won;
    };
    // Goal 2 holds once no cage is left, whatever balls remain, and goal 4 once the collected gems
    // reach gnum. A board without balls passes goal 1 even with a cat on it, and an unknown goal
    // is not met while a ball is left.
    const Case cases[] = {
        {"cage and balls left", 2, 1, 0, "r   K   .   .   .   .   .   .   .   .   .", false},
        {"balls left, no cage", 2, 1, 0, "r   r   .   .   .   .   .   .   .   .   .", true},
        {"a cat but no ball", 1, 1, 0, "C   S   .   .   .   .   .   .   .   .   .", true},
        {"a coloured cat is a ball and a cat", 3, 1, 0, "Cr  .   .   .   .   .   .   .   .   .   .", false},
        {"two gems of three", 4, 3, 2, "r   C   .   .   .   .   .   .   .   .   .", false},
        {"three gems of three", 4, 3, 3, "r   C   .   .   .   .   .   .   .   .   .", true},
        {"unknown goal", 7, 1, 0, "r   .   .   .   .   .   .   .   .   .   .", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Level row = Row();
        row.GType = c.gtype;
        row.GNum = c.gnum;
        Play(row, c.board);
        play->zuanshi_num = c.gems;
        EXPECT_EQ(play->CheckGameComplete(), c.won);
    }
}

TEST_F(LevelTest, TileHeightCountsTheRowsSpanned) {
    Play(Row(), R"(
      .   .   .   .   .   .   .   .   .   .   r
      .
      .
      .
      .
      .
      r   .   .   .   .   .   .   .   .   .   .
    )");
    // Rows 10 and 4 hold the only balls; the five empty rows between them count too, 10 - 4 + 1 =
    // 7.
    EXPECT_EQ(play->GetTileHeight(), 7);
    play->initLine = 7;
    map->SetTile({-5, 4, 0}, nullptr);
    EXPECT_DOUBLE_EQ(play->GetResidualOfLine(), 0.1) << "1 / 7 = 0.142 to one decimal";
    play->initLine = 8;
    map->SetTile({0, 9, 0}, TileCenter::GetTile(1));  // rows 10 and 9: 2 / 8
    EXPECT_DOUBLE_EQ(play->GetResidualOfLine(), 0.2) << "0.25 rounds half to even";
    // Zero would be the divisor here, so the method has to answer without dividing.
    play->initLine = 0;
    EXPECT_DOUBLE_EQ(play->GetResidualOfLine(), 0) << "no measured start, nothing left to report";
}

TEST_F(LevelTest, WinningSequenceTakesTheFirstFiveBallsFrameByFrame) {
    // Cells removed from the board in each frame.
    auto removalsPerFrame = [this](int frames) {
        std::vector<int> out;
        int before = Balls();
        for (int i = 0; i < frames; ++i) {
            Frames(1);
            out.push_back(before - Balls());
            before = Balls();
        }
        return out;
    };
    Play(Row(), R"(
      r   y   b   .   .   .   .   .   .   .   .
    )");
    play->StartCoroutine(play->GameComplete());
    // The routine sets the flag before its first wait, so it already holds with no frame run.
    EXPECT_TRUE(GameService::Instance()->IsFinish);
    EXPECT_EQ(removalsPerFrame(4), (std::vector<int>{1, 1, 1, 0}));

    std::string board;
    for (int y = 10; y >= 8; --y)
        board += (y % 2 ? "  " : "") + std::string("r y b r y b r y b r") + (y % 2 ? "\n" : " y\n");
    Play(Row(), board);
    ASSERT_EQ(Balls(), 32);
    map->SetTile({5, 10, 0}, nullptr);
    map->SetTile({5, 8, 0}, nullptr);  // 30 balls
    play->StartCoroutine(play->GameComplete());
    // One ball goes in each of the first four frames; the fifth takes its one ball and the
    // remaining 25 together, 26 in all.
    EXPECT_EQ(removalsPerFrame(6), (std::vector<int>{1, 1, 1, 1, 26, 0}));
}

TEST_F(LevelTest, WinningSequenceWaitsForTheFallsThenHandsOverToTheBonus) {
    Play(Row(), R"(
      r   y   b   .   .   .   .   .   .   .   .
    )");
    play->StartCoroutine(play->GameComplete());
    const int64_t start = rt.frameCount();
    ASSERT_TRUE(RunUntil([&] { return Delivered(EventKey::GameCompleted_ShootBullet) > 0; }, 300));
    // The last ball left in frame 3; its fall of max(drop / 9, 0.8) s is the
    // longest; then one end of frame.
    const double fall = FallCenter::max_time;
    EXPECT_GE(fall, 0.8);
    EXPECT_NEAR(static_cast<double>(rt.frameCount() - start), 3 + fall * 60 + 1, 2.0);
    EXPECT_EQ(Scores().size(), 0u) << "the falling balls have not all landed";
    const int64_t bonus = rt.frameCount();
    ASSERT_TRUE(RunUntil([&] { return Delivered(EventKey::ShakeCamera) > 0; }, 200));
    EXPECT_NEAR(static_cast<double>(rt.frameCount() - bonus), 90, 1.0) << "1.5 s later the camera shakes";
    EXPECT_FALSE(play->map_钻石->gameObject()->activeSelf()) << "the gem layer is hidden";
}

TEST_F(LevelTest, LastBallErasedEndsTheLevelWithoutANextBall) {
    Play(Row(), R"(
      r   r   .   .   .   .   .   .   .   .   .
    )");
    // Goal 1: no cat on the board already, so the first resolved shot wins.
    ShootAt(1, {-4, 10, 0}, {0, 1});
    // No NextBullet comes here, so Resolve returns through its other condition, IsFinish.
    ASSERT_TRUE(Resolve());
    EXPECT_TRUE(GameService::Instance()->IsFinish);
    // Extra frames, so that a NextBullet raised late would reach the log.
    Frames(10);
    EXPECT_EQ(Delivered(EventKey::NextBullet), 0);
    EXPECT_EQ(Balls(), 0);
}

TEST_F(LevelTest, BoardGreysAndWhitensRowByRowExceptOnTheFirstStage) {
    Level row = Row(2);
    Play(row, R"(
      r   r   .   .   .   .   .   .   .   .   .
        y   .   .   .   .   .   .   .   .   .
    )");
    Eventcenter::Triggle(EventKey::MapToGrey);
    Frames(7);  // row 9 after 0.1 s, row 10 after 0.2 s
    EXPECT_EQ(SpriteColour(*map, {-5, 9, 0}), Extention::kGrey);
    EXPECT_EQ(SpriteColour(*map, {-5, 10, 0}), engine::Color::White()) << "the sweep goes up a row per 0.1 s";
    // 13 frames in all are 0.217 s, just past the step at 0.2 s that reaches row 10.
    Frames(6);
    EXPECT_EQ(SpriteColour(*map, {-5, 10, 0}), Extention::kGrey);
    // Watching the advert: five more balls drawn from the colours on the board, then white again.
    Eventcenter::Triggle(EventKey::NoBulletWatchVideoBack);
    Frames(1);
    ASSERT_EQ(Delivered(EventKey::ReInBullet), 1);
    for (const Delivery& d : log)
        if (d.key == EventKey::ReInBullet) {
            auto* data = EventRecord<ReInBulletData>(d.arg);
            ASSERT_NE(data, nullptr);
            EXPECT_EQ(data->count, 5);
            // Indexed by ball id, with the number of such balls on the board: two reds at 1 and
            // one yellow at 2.
            EXPECT_EQ(data->ids, (std::vector<int32_t>{0, 2, 1, 0, 0, 0, 0, 0, 0}));
        }
    Frames(20);
    EXPECT_EQ(SpriteColour(*map, {-5, 9, 0}), engine::Color::White());

    Play(Row(1), R"(
      r   r   .   .   .   .   .   .   .   .   .
    )");
    Eventcenter::Triggle(EventKey::MapToGrey);
    // Half a second is well past the 0.2 s in which the sweep above reached row 10.
    Frames(30);
    EXPECT_EQ(SpriteColour(*map, {-5, 10, 0}), engine::Color::White()) << "stage 1-1 never greys";
}

TEST_F(LevelTest, TutorialColourKeepsOnlyItsBallsBright) {
    Play(Row(), R"(
      r   y   b   .   .   .   .   .   .   .   .
    )");
    Eventcenter::Triggle(EventKey::XSYD_WhiteWithID, EventArg(int32_t{2}));
    // The delay is 0.5 s, or 30 frames: 29 frames are 0.483 s and 31 are 0.517 s, so the two
    // checks stand on either side of it.
    Frames(29);
    EXPECT_EQ(SpriteColour(*map, {-5, 10, 0}), engine::Color::White()) << "half a second later";
    Frames(2);
    EXPECT_EQ(SpriteColour(*map, {-5, 10, 0}), Extention::kGrey);
    EXPECT_EQ(SpriteColour(*map, {-4, 10, 0}), engine::Color::White());
    // No ball has id -1; sending it turns the greyed balls white again within the same 31 frames.
    Eventcenter::Triggle(EventKey::XSYD_WhiteWithID, EventArg(int32_t{-1}));
    Frames(31);
    EXPECT_EQ(SpriteColour(*map, {-5, 10, 0}), engine::Color::White());
}

TEST_F(LevelTest, DeadLineRemovesTheBallThereAndWhatHungFromIt) {
    Play(Row(), R"(
      r   y   y   y   y   y   y   y   y   y   y
        b   .   .   .   .   .   .   .   .   C
      g   .   .   .   .   .   .   .   .   .   .
    )");
    // The event carries a world position, from which the controller finds the cell. TriggleLater
    // delivers it at the end of the frame, so the removal needs the one frame below.
    Eventcenter::TriggleLater(EventKey::BallTouchDeadLine, EventArg(map->GetCellCenterWorld({-5, 9, 0})));
    Frames(1);
    EXPECT_EQ(Id(-5, 9), 0);
    EXPECT_EQ(Id(-5, 8), 0) << "the green below lost its hold";
    EXPECT_EQ(Id(-5, 10), 1);
    const auto scores = Scores();
    ASSERT_EQ(scores.size(), 1u) << "the blue scores at once; the green when it lands";
    EXPECT_EQ(scores[0].id, 3);
}

TEST_F(LevelTest, RestartLoadsTheLevelAgain) {
    Play(Row(), R"(
      r   y   .   .   .   .   .   .   .   .   .
    )");
    // Kept before the restart, which replaces the controller that play points to. Ids are compared
    // because a new object could have the old address.
    const int32_t first = play->GetInstanceID();
    Eventcenter::Triggle(EventKey::Restart);
    // Instance may be null between the two scenes, so it is tested before its id is read.
    ASSERT_TRUE(RunUntil([&] { return GamePlay::Instance && GamePlay::Instance->GetInstanceID() != first; }, 10));
}
