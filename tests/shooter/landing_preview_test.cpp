// The landing preview through the real scene: 200 seeded shots on varied
// boards (hung and swinging, straight and off a wall) each settle in the cell
// the ghost showed while aiming; the ghost waits while the board slides, shows
// nothing for the dart, and nothing exists of it with the switch off.
#include <fmt/format.h>

#include <optional>
#include <string>

#include "engine/core/random.hpp"
#include "src/core/tools.hpp"
#include "src/meta/player_data.hpp"
#include "src/shooter/landing_preview.hpp"
#include "tests/shooter/shooter_fixture.hpp"

namespace {

// Plays real shots and compares the cell the preview reports while the pointer is held with the
// one left in play->last_cell after the shot resolves. The fixture swaps in its own player record
// to control the preview switch, builds level rows and random board texts, and tells when the
// board has stopped moving. Each test calls Start first, then looks up the preview, presses to
// aim, reads the forecast and only then releases, because firing clears it. Both the shooter's
// readiness and the board's stillness matter, since the ghost is withheld while either the board
// or its balls move.
std::string CellText(const std::optional<engine::Vec3Int>& c) {
    return c ? fmt::format("({}, {})", c->x, c->y) : std::string("none");
}

class LandingPreviewTest : public ShooterTest {
protected:
    // The base set-up runs first, so saved_ holds whatever pointer it left. GlobalData then points
    // into this fixture, so TearDown must put the old pointer back before player_ is destroyed. A
    // test that wants the switch off changes player_ before Start.
    void SetUp() override {
        ShooterTest::SetUp();
        saved_ = GlobalData::pData;
        player_.LandingPreviewOn = true;
        GlobalData::pData = &player_;
    }
    void TearDown() override {
        GlobalData::pData = saved_;
        ShooterTest::TearDown();
    }

    // Forty balls outlast the twelve shots the seeded test takes per board, so a board is normally
    // left before its supply runs out.
    static Level Row(bool swinging) {
        Level row = TestStageRow(4);  // a stage without tutorial hints over the board
        row.Name = "preview";
        row.Type = swinging ? 2 : 1;
        row.Bullet = 40;
        row.Colour = "1:2:3:4:5";
        return row;
    }

    // A hung board: 4 to 8 rows from the top, mostly balls of five colours
    // with holes and stones, a cat in the top corner. A swinging one: a blob
    // around the hinge cell (0, 4) with the cat in it.
    static std::string RandomBoard(bool swinging) {
        static const char* kTokens[] = {"r", "y", "b", "g", "p"};
        // One roll from 0 to 99 picks the kind: with holePercent 18, 0 to 17 is a hole, 18 to 21 a
        // stone and 22 to 99 a colour. The upper bound of Range is exclusive, so the second draw
        // stays within the five tokens.
        auto token = [](int holePercent) -> std::string {
            const int roll = engine::Random::Range(0, 100);
            if (roll < holePercent) return ".";
            if (roll < holePercent + 4) return "S";
            return kTokens[engine::Random::Range(0, 5)];
        };
        std::string text = "\n";
        // A swinging board gets y = 10 to 4 here and 3 to 1 from the loop further down, ten rows
        // in all.
        const int rows = swinging ? 7 : engine::Random::Range(4, 9);
        for (int r = 0; r < rows; ++r) {
            const int y = 10 - r;
            // Even rows have 11 cells, x = -5 to 5, and odd rows 10, x = -5 to 4. The two-space
            // indent is half of the four characters a cell takes, which staggers the rows.
            const int width = (y % 2 == 0) ? 11 : 10;
            if (y % 2 != 0) text += "  ";
            for (int x = -5; x < -5 + width; ++x) {
                std::string t;
                if (swinging) {
                    const bool near = std::abs(x) <= 3 && y <= 7 && y >= 1;
                    // Rows 10 to 8 come out as holes, so the blob does not touch the top. The
                    // hinge stone and the cat are placed before any random token is considered, so
                    // neither can turn into a hole.
                    t = !near ? "." : (x == 0 && y == 4) ? "S" : (x == 1 && y == 5) ? "C" : token(15);
                } else {
                    t = (x == -5 && y == 10) ? "C" : token(r == 0 ? 5 : 18);
                }
                text += t + "   ";
            }
            text += "\n";
        }
        if (swinging) {  // the rows 3..1 of the blob
            for (int y = 3; y >= 1; --y) {
                const int width = (y % 2 == 0) ? 11 : 10;
                if (y % 2 != 0) text += "  ";
                for (int x = -5; x < -5 + width; ++x) text += (std::abs(x) <= 3 ? token(15) : ".") + "   ";
                text += "\n";
            }
        }
        return text;
    }

    // Looked up by name on each call; null when the object or its component is absent. Fetch it
    // again after every Start.
    LandingPreview* Preview() const {
        engine::GameObject* go = engine::GameObject::Find("landing_preview");
        return go ? go->GetComponent<LandingPreview>() : nullptr;
    }
    // The board's root and every ball at rest, its pictures too (the landing's shake over).
    bool BoardStill() const {
        if (engine::Tweens::IsTweening(play->root_rans->transform())) return false;
        for (engine::Vec3Int c : map->GetUsedCells()) {
            engine::GameObject* go = map->GetInstantiatedObject(c);
            if (!go) continue;
            if (engine::Tweens::IsTweening(go->transform())) return false;
            // The children are checked apart from the ball, as a picture can still be tweening
            // when its parent is at rest.
            for (int i = 0; i < go->transform().childCount(); ++i)
                if (engine::Tweens::IsTweening(*go->transform().GetChild(i))) return false;
        }
        return true;
    }

    PlayerData player_;
    PlayerData* saved_ = nullptr;
};

}  // namespace

TEST_F(LandingPreviewTest, TwoHundredSeededShotsSettleWhereTheGhostStood) {
    // Seeded once for the whole run: boards and angles draw from the same sequence, so an added or
    // removed draw changes everything after it.
    engine::Random::Seed(17);
    int shots = 0, bounced = 0, swung = 0, settled = 0, wrong = 0;
    for (int board = 0; shots < 200 && board < 60; ++board) {
        // Boards 3, 7, 11 and so on swing, one in four.
        const bool swinging = board % 4 == 3;
        const std::string text = RandomBoard(swinging);
        SCOPED_TRACE(fmt::format("board {}{}:{}", board, swinging ? " (swinging)" : "", text));
        ASSERT_NO_FATAL_FAILURE(Start(Row(swinging), text));
        LandingPreview* preview = Preview();
        ASSERT_NE(preview, nullptr);
        for (int k = 0; k < 12 && shots < 200; ++k) {
            // Finishing the level also ends the wait, so the next line has to tell that apart from
            // being ready. A timeout moves on to the next board.
            if (!RunUntil([&] { return GameService::Instance()->IsFinish || (Ready() && BoardStill()); }, 900)) break;
            if (GameService::Instance()->IsFinish || bc->BallCount <= 0) break;
            const float degrees = engine::Random::Range(20.0f, 160.0f);
            // Cleared so that a shot which settles nowhere reads as none, not as the previous
            // shot's cell.
            play->last_cell.reset();
            Press(Direction(degrees));
            const std::optional<engine::Vec3Int> shown = preview->cell();
            // A straight guide line has two points; a third is the turn at a wall.
            const bool bounce = bc->points.size() == 3;
            if (shown) {
                ASSERT_NE(preview->ghost(), nullptr);
                EXPECT_TRUE(preview->ghost()->activeSelf());
                EXPECT_NEAR(
                    engine::Vec3::Distance(preview->ghost()->transform().position(), map->GetCellCenterWorld(*shown)),
                    0, 1e-4f);
            }
            Release();
            ASSERT_TRUE(Resolve()) << "the shot at " << degrees << "° was never resolved";
            ++shots;
            bounced += bounce;
            swung += swinging;
            settled += play->last_cell.has_value();
            // Two empty values count as a match, so a shot forecast to settle nowhere passes if it
            // does just that. The minimum on settled below keeps such shots from carrying the
            // test.
            if (shown != play->last_cell) {
                ++wrong;
                ADD_FAILURE() << "shot " << shots << " at " << degrees << "°: the ghost stood in " << CellText(shown)
                              << ", the ball settled in " << CellText(play->last_cell);
            }
        }
    }
    // Fails if the 60 boards run out before 200 shots; the minimums after it make sure that each
    // kind of shot was really exercised.
    EXPECT_EQ(shots, 200);
    EXPECT_EQ(wrong, 0);
    EXPECT_GE(bounced, 40) << "off a wall";
    EXPECT_GE(shots - bounced, 40) << "straight";
    EXPECT_GE(swung, 20) << "at swinging boards";
    EXPECT_GE(settled, 180);
    RecordProperty("bounced", bounced);
    RecordProperty("swinging", swung);
    RecordProperty("settled", settled);
}

TEST_F(LandingPreviewTest, TheGhostWaitsForTheBoardAndShowsNothingForTheDart) {
    ASSERT_NO_FATAL_FAILURE(Start(Row(false), R"(
      r   r   r   r   r   y   y   y   y   y   C
        b   b   b   b   b   g   g   g   g   g
    )"));
    LandingPreview* preview = Preview();
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->ghost(), nullptr) << "made when first shown";
    Press(Direction(80));
    ASSERT_TRUE(preview->cell());
    // The board fills rows 10 and 9, so the first free row is 8.
    EXPECT_EQ(preview->cell()->y, 8) << "under the second row";
    // The board slides (as after a shot): the ghost waits for it.
    engine::Tweens::LocalMoveY(play->root_rans->transform(), play->root_rans->transform().localPosition().y - 1, 0.5f);
    Frames(1);
    EXPECT_FALSE(preview->cell());
    EXPECT_FALSE(preview->ghost()->activeSelf());
    // The pointer is still held and no new press is made: the forecast has to return by itself
    // after the half-second slide.
    Frames(40);
    EXPECT_TRUE(preview->cell()) << "back once the board stands";
    Release();
    EXPECT_FALSE(preview->cell()) << "hidden once fired";
    ASSERT_TRUE(Resolve());

    // The balls around the landing still shake: aimed at once, the ghost waits for them.
    ASSERT_TRUE(RunUntil([this] { return Ready(); }));
    // Ready() looks only at the shooter, so this confirms the balls are still moving; otherwise
    // the check after the press would prove nothing.
    ASSERT_FALSE(BoardStill());
    Press(Direction(100));
    EXPECT_FALSE(preview->cell());
    ASSERT_TRUE(RunUntil([this] { return BoardStill(); }, 300));
    // Gives the preview a frame to notice that the board has come to rest.
    Frames(1);
    EXPECT_TRUE(preview->cell());
    Release();
    ASSERT_TRUE(Resolve());

    ASSERT_TRUE(RunUntil([this] { return Ready() && BoardStill(); }, 300));
    Eventcenter::Triggle(EventKey::ChangeBullet, EventArg(int32_t{TileCenter::ID_飞镖}));
    Press(Direction(90));
    EXPECT_FALSE(preview->cell()) << "the dart settles nowhere";
    Release();
}

TEST_F(LandingPreviewTest, WithTheSwitchOffNothingIsForecastOrMade) {
    // Set before Start, so the scene is built with the switch already off. The component is still
    // there to ask, but it holds no cell and no ghost object is created even while aiming.
    player_.LandingPreviewOn = false;
    ASSERT_NO_FATAL_FAILURE(Start(Row(false), R"(
      r   r   r   r   r   y   y   y   y   y   C
    )"));
    Press(Direction(70));
    EXPECT_FALSE(Preview()->cell());
    EXPECT_EQ(Preview()->ghost(), nullptr);
    EXPECT_EQ(engine::GameObject::Find("landing_ghost"), nullptr);
    Release();
}
