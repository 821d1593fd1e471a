// The wheel of balls through the real scene: the weighted draw that avoids
// the previous colour, the level row's start modes, the colour changes and
// refills as shots are resolved, swaps and their locks.
#include <algorithm>
#include <array>
#include <map>

#include "engine/core/random.hpp"
#include "tests/shooter/shooter_fixture.hpp"

namespace {
// Stones hold the shots: nothing is erased, yellow stays on the board and
// the cat in the far corner keeps the level from being won.
constexpr const char* kStoneBoard = R"(
  y   y   S   S   S   S   S   S   S   S   C
    y   S   S   S   S   S   S   S   S   S
)";

Level StoneRow(int random = 0, const std::string& queue = "", int bullet = 30) {
    Level row = TestStageRow(4);
    row.Name = "queue";
    row.Bullet = bullet;
    row.Random = random;
    row.Colour = "2";
    row.Queue = queue;
    return row;
}
}  // namespace

TEST_F(ShooterTest, WeightedDrawAvoidsThePreviousColourWhileAnotherIsOffered) {
    ASSERT_NO_FATAL_FAILURE(Start(StoneRow(), kStoneBoard));
    const int32_t last = bc->Bullets().back()->id;
    ASSERT_EQ(last, 2) << "yellow is the board's only colour";
    engine::Random::Seed(7);
    struct Case {
        const char* what;
        std::array<int32_t, 9> weights;
        std::array<double, 9> expected;  // share of the draws per id
    };
    const Case cases[] = {
        {"yellow, the previous colour, is avoided; the rest by weight",
         {0, 100, 300, 0, 600, 0, 0, 0, 0},
         {0, 100.0 / 700, 0, 0, 600.0 / 700, 0, 0, 0, 0}},
        {"a single offered colour is drawn even when it is the previous one",
         {0, 0, 50, 0, 0, 0, 0, 0, 0},
         {0, 0, 1, 0, 0, 0, 0, 0, 0}},
        {"no weight: a uniform plain colour",
         {0, 0, 0, 0, 0, 0, 0, 0, 0},
         {0, 1 / 7.0, 1 / 7.0, 1 / 7.0, 1 / 7.0, 1 / 7.0, 1 / 7.0, 1 / 7.0, 0}},
    };
    constexpr int kDraws = 20000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::array<int, 9> counts{};
        for (int i = 0; i < kDraws; ++i) {
            std::vector<int32_t> list(c.weights.begin(), c.weights.end());
            const int32_t id = bc->GetRandomId(list);
            ASSERT_GE(id, 1);
            ASSERT_LE(id, 8);
            ++counts[static_cast<size_t>(id)];
        }
        for (size_t id = 0; id < 9; ++id)
            EXPECT_NEAR(counts[id] / double(kDraws), c.expected[id], 0.015) << "id " << id;
    }
    // The avoided colour stays zeroed in the list: within one fill the exclusions add up.
    std::vector<int32_t> list{0, 10, 10, 10, 0, 0, 0, 0, 0};
    bc->GetRandomId(list);
    EXPECT_EQ(list[2], 0);
}

TEST_F(ShooterTest, AThirdBallDiffersFromBothWhileColoursLastAndRepeatsWhenOneIsLeft) {
    struct Case {
        const char* board;
        bool threeColours;
    };
    const Case cases[] = {
        {"r  r  r  y  y  y  b  b  b  S  S\n", true},
        {"r  r  r  r  r  b  b  b  b  b  S\n", false},
    };
    for (const Case& c : cases)
        for (uint64_t seed : {1u, 2u, 3u, 4u}) {
            SCOPED_TRACE(c.board);
            SCOPED_TRACE(seed);
            engine::Random::Seed(seed);
            GlobalData::one_more_bullet = true;  // the lucky bag's third ball, drawn after the fill
            ASSERT_NO_FATAL_FAILURE(Start(StoneRow(), c.board));
            const std::vector<int32_t> q = Queue();
            ASSERT_EQ(q.size(), 3u);
            EXPECT_EQ(bc->bull_max, 3);
            EXPECT_NE(q[0], q[1]);
            if (c.threeColours) {
                EXPECT_NE(q[2], q[0]);
                EXPECT_NE(q[2], q[1]);
            } else {
                EXPECT_EQ(q[2], q[1]) << "one colour left in the weights: it is not excluded";
            }
            EXPECT_EQ(bc->Bullets()[2]->transform().localPosition(), BulletControl::bullspos[2]);
        }
}

TEST_F(ShooterTest, StartModesPresetTheFirstBallsFromTheQueue) {
    struct Case {
        int random;
        const char* queue;
        int bullet;
        std::vector<int32_t> wheel;  // the two balls on the wheel (0: any of `from`)
        std::vector<int32_t> left;   // preset ids still to come
        std::vector<int32_t> from;
    };
    const Case cases[] = {
        {2, "3:x:5", 30, {3, 5}, {}, {}},           // non-integers skipped, the rest once
        {1, "1:2", 3, {1, 2}, {1, 2, 1, 2}, {}},    // whole passes up to twice the shots
        {1, "1:2:4", 2, {1, 2}, {4, 1, 2, 4}, {}},  // a pass is never cut short
        {3, "4:6", 30, {0, 0}, {}, {4, 6}},         // two picks with repetition
        {1, "x", 30, {2, 2}, {}, {}},               // nothing to repeat: no preset, and no hang
        {0, "", 30, {2, 2}, {}, {}},                // from the weights: yellow only
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.random) + " " + c.queue);
        ASSERT_NO_FATAL_FAILURE(Start(StoneRow(c.random, c.queue, c.bullet), kStoneBoard));
        const std::vector<int32_t> q = Queue();
        ASSERT_EQ(q.size(), 2u);
        for (size_t i = 0; i < 2; ++i) {
            if (c.wheel[i]) {
                EXPECT_EQ(q[i], c.wheel[i]);
            } else {
                EXPECT_NE(std::find(c.from.begin(), c.from.end(), q[i]), c.from.end()) << q[i];
            }
        }
        EXPECT_EQ(bc->start_bullet, c.left);
        EXPECT_EQ(bc->BallCount, c.bullet);
    }
}

TEST_F(ShooterTest, NextBulletRecoloursVanishedColoursKeepsSpecialsAndTipsAtTen) {
    // Yellow, then a red (absent from the board), then the dart.
    ASSERT_NO_FATAL_FAILURE(Start(StoneRow(2, "2:1:31", 11), kStoneBoard));
    ASSERT_EQ(Queue(), (std::vector<int32_t>{2, 1}));
    Fire(90);
    ASSERT_NE(AwaitShootOver(), nullptr);
    ASSERT_TRUE(RunUntil([this] { return Ready(); }));
    EXPECT_EQ(Queue(), (std::vector<int32_t>{2, 31})) << "the red changed colour, the dart came from the preset";
    EXPECT_EQ(bc->BallCount, 10);
    EXPECT_EQ(panels, (std::vector<std::string>{"LeftTipPanel:Only 10 balls left!"}));

    Fire(90);
    ASSERT_NE(AwaitShootOver(), nullptr);
    ASSERT_TRUE(RunUntil([this] { return Ready(); }));
    ASSERT_EQ(Queue().size(), 2u);
    EXPECT_EQ(Queue()[0], 31) << "a special ball keeps its id";
    EXPECT_EQ(panels.size(), 1u) << "the tip shows once, at ten balls, not at nine";
}

TEST_F(ShooterTest, OutOfBallsGreysTheBoardOffersBallsAndTheAdvertRefills) {
    ASSERT_NO_FATAL_FAILURE(Start(StoneRow(0, "", 2), kStoneBoard));
    Fire(80);
    ASSERT_NE(AwaitShootOver(), nullptr);
    ASSERT_TRUE(RunUntil([this] { return Ready(); }));
    EXPECT_EQ(bc->BallCount, 1);
    EXPECT_EQ(Queue().size(), 1u) << "one ball left: none is added";
    Fire(100);
    ASSERT_NE(AwaitShootOver(), nullptr);
    ASSERT_TRUE(RunUntil([this] { return Delivered(EventKey::MapToGrey) > 0; }));
    EXPECT_FALSE(bc->canshoot);
    EXPECT_TRUE(bc->Bullets().empty());
    EXPECT_EQ(panels, (std::vector<std::string>{"NoBulletPanel"}));

    // The advert was watched: five more balls from the current board.
    log.clear();
    Eventcenter::Triggle(EventKey::NoBulletWatchVideoBack);
    Frames(2);
    EXPECT_EQ(bc->BallCount, 5);
    EXPECT_EQ(Queue(), (std::vector<int32_t>{2, 2}));
    EXPECT_TRUE(bc->canshoot);
    ASSERT_EQ(Delivered(EventKey::BullNumChange), 1);
}

TEST_F(ShooterTest, SwapsTurnTheWheelUnlessLockedAndTheSpecialBallLocksThemUntilTheNextShot) {
    ASSERT_NO_FATAL_FAILURE(Start(StoneRow(2, "1:2:3:4"), kStoneBoard));
    auto swap = [this] {
        Eventcenter::Triggle(EventKey::ShiftBullet);
        Frames(1);
    };
    swap();
    EXPECT_EQ(Queue(), (std::vector<int32_t>{2, 1}));
    Frames(15);
    EXPECT_EQ(bc->Bullets()[0]->transform().localPosition(), BulletControl::bullspos[0]) << "the wheel turned";
    GameService::Instance()->IsFinish = true;
    swap();
    EXPECT_EQ(Queue(), (std::vector<int32_t>{2, 1})) << "no swap once the level is finishing";
    GameService::Instance()->IsFinish = false;

    // The charge meter's special ball: shooting reopens, swapping stays locked.
    Eventcenter::Triggle(EventKey::PrepareChangeBullet);
    Frames(1);
    EXPECT_FALSE(bc->canshoot);
    Eventcenter::Triggle(EventKey::ChangeBullet, EventArg(int32_t{16}));
    EXPECT_EQ(Queue(), (std::vector<int32_t>{16, 1}));
    EXPECT_TRUE(bc->canshoot);
    swap();
    EXPECT_EQ(Queue(), (std::vector<int32_t>{16, 1})) << "locked until the next shot";

    Fire(90);
    EXPECT_TRUE(bc->can_shift) << "the shot unlocked swapping";
    EXPECT_TRUE(bc->awaiting_next);
    // A special ball arriving while the shot flies does not let a second ball go.
    Eventcenter::Triggle(EventKey::ChangeBullet, EventArg(int32_t{30}));
    EXPECT_FALSE(bc->canshoot);
    ASSERT_NE(AwaitShootOver(), nullptr);
    ASSERT_TRUE(RunUntil([this] { return Ready(); }));
    EXPECT_EQ(Queue(), (std::vector<int32_t>{30, 3}));
    EXPECT_FALSE(bc->can_shift);
}
