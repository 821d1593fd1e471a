// The bot through the whole program: it clicks the level's panels through as
// a player would and ends its run once the level is decided.
#include <fstream>
#include <ostream>

#include "src/bot/bot_player.hpp"
#include "src/framework/game_entry.hpp"
#include "tests/hud/hud_fixture.hpp"

namespace {
// One red shot beside the red pair frees the cat below it.
constexpr const char* kWinnable = R"(
  r   r   .   .   .   .   .   .   .   .   .
    C   .   .   .   .   .   .   .   .   .
)";
// The cat and a red ball are walled in by stones: no shot reaches them, and
// the board never runs out of balls.
constexpr const char* kLosing = R"(
  r   S   S   S   S   S   S   S   S   S   C
    S   S   S   S   S   S   S   S   S   S
)";

struct BotPanelCase {
    const char* name;
    int sub;
    const char* board;
    const char* queue;  // the balls, repeated
    int offers;
    const char* result;
    int shots, taken, declined;
};
void PrintTo(const BotPanelCase& c, std::ostream* os) { *os << c.name; }
}  // namespace

class BotPanelsTest : public HudTest, public testing::WithParamInterface<BotPanelCase> {
protected:
    void TearDown() override {
        HudTest::TearDown();
        BotPlayer::Instance = nullptr;  // its object went with the program's runtime
    }
};

// The first stage's tutorial hint and the third's rating prompt (a three-star
// win) stand before the success panel; an offer is taken while the bot's
// offers allow, then declined, and the failure panel is closed.
TEST_P(BotPanelsTest, ClicksThePanelsThroughToTheResult) {
    const BotPanelCase& c = GetParam();
    Level row = Row(c.sub);
    row.Bullet = 2;
    row.Random = 1;
    row.Queue = c.queue;
    row.Colour = "1:3";
    Play(row, c.board);
    BotPlayer::Options o;
    o.offers = c.offers;
    o.report = metatest::FreshDir("bot_panels") / "report.json";
    BotPlayer::Install(o);
    // The advert for more balls plays to its end (its view closed, as the platform would).
    ASSERT_TRUE(app->RunUntil(
        [] {
            GameEntry::Platform->Implementation()->PressVideoClose();
            return BotPlayer::Instance->finished();
        },
        6000))
        << "the bot never finished; open: success " << UIManager::IsOpen(PanelKey::SuccessPanel) << ", failure "
        << UIManager::IsOpen(PanelKey::FailedPanel) << ", offer " << UIManager::IsOpen(PanelKey::NoBulletPanel) << "; "
        << BotPlayer::Instance->Report().dump();
    std::ifstream in(o.report);
    const nlohmann::json r = nlohmann::json::parse(in, nullptr, false);
    EXPECT_EQ(r.value("result", ""), c.result) << r.dump();
    EXPECT_EQ(r.value("shots", 0), c.shots);
    EXPECT_EQ(r.value("offers_taken", -1), c.taken);
    EXPECT_EQ(r.value("offers_declined", -1), c.declined);
    // Either result panel, closed, leaves for the map through an interstitial.
    EXPECT_EQ(app->Count({"ShowConfigAd", R"(\"mType\":3)"}), 1u);
}

INSTANTIATE_TEST_SUITE_P(Stages, BotPanelsTest,
                         testing::Values(BotPanelCase{"TutorialHint", 1, kWinnable, "1", 0, "won", 1, 0, 0},
                                         BotPanelCase{"RatingPrompt", 3, kWinnable, "1", 0, "won", 1, 0, 0},
                                         BotPanelCase{"OfferDeclined", 6, kLosing, "3", 0, "lost", 2, 0, 1},
                                         BotPanelCase{"OfferTaken", 6, kLosing, "3", 1, "lost", 7, 1, 1}),
                         [](const testing::TestParamInfo<BotPanelCase>& i) { return std::string(i.param.name); });
