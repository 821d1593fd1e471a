// The bot against the real level scene: its prediction of a shot against
// the real flight and resolution, a stage with one winning shot, and that it
// presses only while the shooter accepts a shot.
#include <filesystem>
#include <fstream>

#include "engine/app/runtime.hpp"
#include "engine/core/game_object.hpp"
#include "engine/scene/scene.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_factory.hpp"
#include "src/bot/bot_aim.hpp"
#include "src/bot/bot_board.hpp"
#include "src/bot/bot_player.hpp"
#include "src/shooter/shot_press.hpp"
#include "tests/shooter/shooter_fixture.hpp"

namespace {
Level BotRow(int sub, int bullets, const char* colours, const char* queue = "") {
    Level row = TestStageRow(sub);
    row.Name = "bot";
    row.Bullet = bullets;
    row.Colour = colours;
    row.Random = *queue ? 1 : 0;
    row.Queue = queue;
    return row;
}

std::vector<std::pair<engine::Vec3Int, int32_t>> BoardOf(const engine::Tilemap& map) {
    std::vector<std::pair<engine::Vec3Int, int32_t>> cells;
    for (engine::Vec3Int c : map.GetUsedCells()) cells.emplace_back(c, Extention::TileId(map, c).value_or(0));
    return cells;
}
}  // namespace

class BotTest : public ShooterTest {
protected:
    void TearDown() override {
        ShooterTest::TearDown();
        BotPlayer::Instance = nullptr;  // its object went with the test's runtime
    }
    BotPlayer* InstallBot(double skill, uint64_t seed) {
        BotPlayer::Options o;
        o.skill = skill;
        o.seed = seed;
        o.report = assetDir() / "report.json";
        return BotPlayer::Install(o);
    }
    nlohmann::json ReportFile() {
        std::ifstream in(assetDir() / "report.json");
        return nlohmann::json::parse(in, nullptr, false);
    }
};

// Shot after shot, the board the bot predicts from the guide ray (its
// attach cell, erase, cats, drops, a bomb's area) is the board the real
// flight and resolution leave.
TEST_F(BotTest, PredictionMatchesTheRealFlightAndResolution) {
    Level row = BotRow(4, 30, "1:2:3", "1:9:2:3:2:1:3");
    ASSERT_NO_FATAL_FAILURE(Start(row, R"(
      r   r   y   y   b   b   r   r   y   y   b
        y   r   r   b   y   y   b   r   r   y
      b   .   C   y   .   b   r   .   b   y   .
        .   .   y   .   .   r   .   .   b   .
    )"));
    BotBoard model;
    int shots = 0;
    for (float degrees : {90.0f, 62.0f, 118.0f, 75.0f, 40.0f, 135.0f, 100.0f}) {
        if (GameService::Instance()->IsFinish) break;
        ASSERT_TRUE(RunUntil([this] { return Ready(); }, 900)) << "the shooter never took the shot at " << degrees;
        const int32_t id = bc->Bullets().front()->id;
        engine::Vec2 press;
        ASSERT_TRUE(BotAim::PressFor(*bc, degrees, press));
        const engine::Vec3 d = ShotPress::AimedDirection(ShotPress::Origin(*bc), press);
        model.Load(*map, play->map_钻石.Get(), play->MapType(), row.GType, row.GNum, play->zuanshi_num, play->combo);
        const BotBoard::Landing landing = BotAim::LandingOf(*bc, *play, d, false);
        ASSERT_TRUE(landing.valid) << degrees;
        const BotBoard::Outcome predicted = model.Resolve(landing, id);
        engine::Input::PointerDown(press);
        Frames(1);
        engine::Input::PointerUp(press);
        Frames(1);
        ASSERT_TRUE(Resolve()) << degrees;
        // (On a win, before the winning routine takes the first tile a frame later.)
        EXPECT_EQ(BoardOf(*map), predicted.after) << "shot of " << id << " at " << degrees << " degrees";
        EXPECT_EQ(GameService::Instance()->IsFinish, predicted.won) << degrees;
        ++shots;
    }
    EXPECT_GE(shots, 3);
}

// The only cell beside the cat is (4, 9), under stones: the bot finds the
// one aim that lands there and wins with its first ball.
TEST_F(BotTest, WinsAStageWithOneWinningShot) {
    Play(BotRow(7, 2, "1", "1"), R"(
      S   S   S   S   S   S   S   S   S   S   C
        S   S   S   S   S   S   S   S   S   .
    )");
    InstallBot(1, 3);
    ASSERT_TRUE(RunUntil([] { return BotPlayer::Instance->finished(); }, 2400)) << "the bot never finished";
    const nlohmann::json r = ReportFile();
    EXPECT_EQ(r.value("result", ""), "won") << r.dump();
    EXPECT_EQ(r.value("shots", 0), 1) << r.dump();
    EXPECT_EQ(r.value("goal_freed", 0), 1);
}

// A bot removed leaves no object behind (its board model is plain data): a
// long run installs a bot for every stage it plays.
TEST_F(BotTest, LeavesNoObjectBehindWhenRemoved) {
    Play(BotRow(7, 2, "1", "1"), R"(
      S   S   S   S   S   S   S   S   S   S   C
        S   S   S   S   S   S   S   S   S   .
    )");
    auto persistent = [] {
        std::vector<std::string> names;
        for (engine::GameObject* root : engine::Runtime::Current().persistentScene().GetRootGameObjects())
            names.push_back(root->name);
        return names;
    };
    const std::vector<std::string> before = persistent();
    BotPlayer* bot = InstallBot(1, 3);
    Frames(2);
    engine::Object::Destroy(bot->gameObject());
    Frames(2);
    EXPECT_EQ(persistent(), before);
}

// While a panel covers the launcher the bot waits; every press it makes is a
// shot the shooter takes (the balls left fall by one per press).
TEST_F(BotTest, PressesOnlyWhenTheShooterAcceptsTheShot) {
    Level row = BotRow(6, 6, "1:2:3");
    row.GType = 4;  // a goal the stage cannot meet: the bot plays every ball
    row.GNum = 99;
    Play(row, R"(
      r   r   y   y   b   b   r   r   y   y   b
        y   r   r   b   y   y   b   r   r   y
    )");
    engine::GameObject* canvas = engine::ui::CreateCanvas("cover", 100);
    engine::GameObject* cover = engine::ui::CreateUiObject("panel", &canvas->transform());
    engine::ui::RectTransform* rect = engine::ui::RectOf(cover);
    rect->anchorMin = {0, 0};
    rect->anchorMax = {1, 1};
    rect->sizeDelta = {0, 0};
    cover->AddComponent<engine::ui::Image>();
    bc = BulletControl::Instance;
    InstallBot(1, 1);
    ASSERT_TRUE(RunUntil([this] { return ShotPress::Accepting(*bc); }, 600));
    Frames(120);
    EXPECT_EQ(bc->BallCount, 6) << "the bot fired through the panel";
    engine::Object::Destroy(canvas);
    int presses = 0, refused = 0;
    bool wasDown = false;
    ASSERT_TRUE(RunUntil(
        [&] {
            // A press goes down in a frame, the shot leaves on its release.
            const bool down = engine::Input::GetMouseButton(0);
            if (down && !wasDown) {
                ++presses;
                if (!ShotPress::Accepting(*bc)) ++refused;
            }
            wasDown = down;
            return BotPlayer::Instance->finished();
        },
        6000));
    EXPECT_EQ(refused, 0);
    EXPECT_EQ(presses, 6);
    EXPECT_EQ(bc->BallCount, 0);
    EXPECT_EQ(ReportFile().value("shots", 0), 6);
    EXPECT_EQ(ReportFile().value("result", ""), "lost");
}
