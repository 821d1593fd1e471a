/*
 * Checks the rules on bare tile ids, the shipped catalogue and the handling of broken ones. The
 * loaded catalogue is state shared by the whole process, so the tests that load one release it
 * before and after. Lookups load it on demand: after a release the next call to GetTile or self
 * reads the file again through the resource roots. The last test relies on this by pointing the
 * roots at a temporary directory and listening to the log.
 */
#include "src/core/tile_center.hpp"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "src/core/level_resources.hpp"

namespace {
// The catalogue comes from the source tree, so the tests do not depend on the directory they are
// started in.
const std::filesystem::path kAssets = std::filesystem::path(HEXPOP_SOURCE_DIR) / "assets";

class TileCenterTest : public ::testing::Test {
protected:
    // Releases first, because an earlier test may have left a catalogue or a failed load behind.
    // If Init fails, the fatal check here keeps the test body from running.
    void SetUp() override {
        TileCenter::Release();
        ASSERT_TRUE(TileCenter::Init(kAssets));
    }
    void TearDown() override { TileCenter::Release(); }
};
}  // namespace

// A coloured cat matches as its ball: 23 gives 3, just as ball 3 does. Ids 20 and 28 end in 0 and
// 8, which are no ball ids, so they give 0, meaning no colour to match.
TEST(TileCenterRules, ColourOfATileForMatching) {
    EXPECT_EQ(TileCenter::CatBall(23), 3);
    EXPECT_EQ(TileCenter::CatBall(3), 3);
    EXPECT_EQ(TileCenter::CatBall(12), 0);
    EXPECT_EQ(TileCenter::CatBall(30), 0);
    EXPECT_EQ(TileCenter::CatBall(-1), 0);
    EXPECT_EQ(TileCenter::CatBall(20), 0);
    EXPECT_EQ(TileCenter::CatBall(28), 0);
    EXPECT_TRUE(TileCenter::IsCat(17));  // cages count as cats
    EXPECT_TRUE(TileCenter::IsCat(27));
    EXPECT_FALSE(TileCenter::IsCat(19));
    EXPECT_FALSE(TileCenter::IsCat(20));
    EXPECT_TRUE(TileCenter::IsBoom(9) && TileCenter::IsBoom(16) && !TileCenter::IsBoom(11));
    // Both ends of the ball range: 7 is the last ball, 8 and 0 lie just outside.
    EXPECT_TRUE(TileCenter::IsBall(7) && !TileCenter::IsBall(8) && !TileCenter::IsBall(0));
}

TEST(TileCenterRules, BallColoursAreParsedAndOutOfRangeIsWhite) {
    EXPECT_EQ(TileCenter::GetBallColor(1), engine::Color::FromBytes(0xFF, 0x0A, 0x00));
    EXPECT_EQ(TileCenter::GetBallColor(7), engine::Color::FromBytes(0x9E, 0x51, 0xFF));
    // 0 and 8 are the nearest ids outside the range; -1 and 1000 show that negative and large ids
    // also fall back to white.
    for (int id : {21, 8, -1, 0, 1000}) EXPECT_EQ(TileCenter::GetBallColor(id), engine::Color::White()) << id;
}

TEST_F(TileCenterTest, ShippedCatalogueHoldsEveryIdWithUniqueNames) {
    TileCenter* c = TileCenter::self();
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(c->MissingIds().empty());
    // Together with the empty list of missing ids this rules out extra entries.
    EXPECT_EQ(c->tiles.size(), TileCenter::AllIds.size());
    for (int id : TileCenter::AllIds) {
        const ObjTile* t = TileCenter::GetTile(id);
        ASSERT_NE(t, nullptr) << id;
        EXPECT_EQ(t->id, id);
        // Looking up by name must return the same object as looking up by id. If two tiles shared
        // a name, one of them would get the other's pointer back and fail.
        EXPECT_EQ(TileCenter::GetTile(t->name), t);
        EXPECT_FALSE(t->m_Sprite.empty());
    }
    EXPECT_EQ(TileCenter::GetTile(20), nullptr);
    EXPECT_EQ(TileCenter::GetTile(-1), nullptr);
    EXPECT_EQ(TileCenter::GetTile("no such tile"), nullptr);
}

TEST_F(TileCenterTest, RandomTilesStayInRange) {
    // A fixed seed makes the draws the same on each run, so the exact sets below cannot fail by
    // chance now and then.
    engine::Random::Seed(7);
    std::set<int> plain, fromList;
    for (int i = 0; i < 2000; ++i) {
        const ObjTile* t = TileCenter::GetRandomTile();
        ASSERT_NE(t, nullptr);
        plain.insert(t->id);
        // The repeated 5 in the list must neither break the draw nor bring in other ids.
        fromList.insert(TileCenter::GetRandomTile({2, 5, 5})->id);
    }
    EXPECT_EQ(plain, (std::set<int>{1, 2, 3, 4, 5, 6, 7}));  // never 8
    EXPECT_EQ(fromList, (std::set<int>{2, 5}));
    EXPECT_EQ(TileCenter::GetRandomTile(std::vector<int32_t>{}), nullptr);
}

// Each text must make Parse throw a LevelDataError whose message holds both the source name and
// the reason.
TEST(TileCenterLoad, BadCataloguesAreRejectedWithTheirSource) {
    struct Case {
        const char* json;
        const char* expect;
    } cases[] = {
        {"{\"tiles\": [ {\"id\": 1, \"name\": \"a\"}, {\"id\": 1, \"name\": \"b\"} ]}", "duplicate tile id 1"},
        {"{\"tiles\": [ {\"id\": 20, \"name\": \"a\"} ]}", "unknown tile id 20"},
        {"{\"tiles\": [ {\"id\": 1, \"name\": \"a\", \"m_Color\": \"red\"} ]}", "m_Color"},
        {"{\"tiles\": [ {\"id\": 1, \"name\": \"a\"}, {\"id\": 2, \"name\": \"a\"} ]}", "used twice"},
        {"{\"tiles\": [ {\"id\": 1} ", "JSON syntax error"},
        {"{\"tiles\": [ {\"id\": 1e309, \"name\": \"a\"} ]}", "unreadable JSON"},  // out_of_range, not parse_error
        {"[]", "\"tiles\" array"},
    };
    for (const Case& c : cases) {
        try {
            // The second argument is just the name used in messages; no such file is read.
            TileCenter::Parse(c.json, "cat.json");
            // Reached when Parse accepts the text. An exception of another type is not caught here
            // and fails the test too, which is how the number 1e309, too large for a double, is
            // covered.
            ADD_FAILURE() << c.json;
        } catch (const LevelDataError& e) {
            std::string m = e.what();
            EXPECT_NE(m.find("cat.json"), std::string::npos) << m;
            EXPECT_NE(m.find(c.expect), std::string::npos) << m;
        }
    }
    // Clears the catalogue before Init is tried on a directory that does not exist; the release
    // afterwards keeps that failed load from reaching later tests.
    TileCenter::Release();
    EXPECT_FALSE(TileCenter::Init(std::filesystem::path("/nonexistent")));
    TileCenter::Release();
}

// A catalogue that is missing or broken is read and reported once, however
// often tiles are asked for; one with a few bad tiles is used without them.
TEST(TileCenterLoad, ProblemsAreReportedOnceAndWhatCouldBeReadIsUsed) {
    namespace fs = std::filesystem;
    // The process id keeps test runs that go on at the same time out of each other's directory.
    const fs::path root = fs::temp_directory_path() / ("hexpop_tile_center_" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "tile_asset");
    const std::vector<fs::path> savedRoots = LevelResources::Roots();
    LevelResources::SetRoots({root});
    std::vector<std::string> errors;
    // Collects the errors and passes over other log types, so the count below is of error reports
    // alone.
    int token = engine::Log::AddListener([&](std::string_view t, std::string_view, engine::LogType k) {
        if (k == engine::LogType::Error) errors.emplace_back(t);
    });
    const fs::path file = root / "tile_asset" / "0.tile_center.json";
    struct Case {
        const char* name;
        std::optional<std::string> text;  // none: no file
        bool usable;
        const char* reported;
    };
    const Case cases[] = {
        {"missing", std::nullopt, false, "not found"},
        {"not JSON", std::string("{\"tiles\": [ {\"id\": 1"), false, "JSON syntax error"},
        {"nested too deeply", "{\"tiles\": " + std::string(1000, '[') + std::string(1000, ']') + "}", false,
         "nested deeper"},
        {"two bad tiles",
         std::string(R"({"tiles": [{"id": 1, "name": "red"}, {"id": "2", "name": "yellow"},)"
                     R"( {"id": 3, "name": "blue", "m_Color": "blue"}, {"id": 4, "name": "green"}]})"),
         true, "2 unusable tile(s)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Forgets the previous row's catalogue and its report, so this row's first lookup reads
        // the file afresh.
        TileCenter::Release();
        fs::remove(file);
        if (c.text) std::ofstream(file) << *c.text;
        errors.clear();
        // Fifteen lookups by three different routes, which together may log one error.
        for (int i = 0; i < 5; ++i) {
            TileCenter::GetTile(1);
            TileCenter::GetTile("red");
            TileCenter::self();
        }
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(c.reported), std::string::npos) << errors[0];
        EXPECT_EQ(TileCenter::self() != nullptr, c.usable);
        if (c.usable) {
            // Entries 1 and 4 are sound. Entry 2 has its id as a string and entry 3 a colour that
            // cannot be read, so both are left out without losing the others.
            EXPECT_NE(TileCenter::GetTile(1), nullptr);
            EXPECT_NE(TileCenter::GetTile(4), nullptr);
            EXPECT_EQ(TileCenter::GetTile(2), nullptr);
            EXPECT_EQ(TileCenter::GetTile(3), nullptr);
            // The report counts entries from zero: tiles[1] is the one with id "2", tiles[2] the
            // one with id 3.
            EXPECT_NE(errors[0].find("tiles[1]"), std::string::npos);
            EXPECT_NE(errors[0].find("tiles[2]"), std::string::npos);
        }
    }
    engine::Log::RemoveListener(token);
    TileCenter::Release();
    // The roots are shared by the process, so later tests need the saved ones back.
    LevelResources::SetRoots(savedRoots);
    fs::remove_all(root);
}
