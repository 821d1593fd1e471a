// The command line's stage: parsing L-S, checking it against the level data,
// the shot record of the trace and the board dump.
#include <nlohmann/json.hpp>

#include "engine/core/trace.hpp"
#include "engine/storage/atomic_file.hpp"
#include "src/play/stage_command.hpp"
#include "tests/play/level_fixture.hpp"

// Each refused text must also leave an error that names --stage, so that whoever typed it learns
// which option was wrong.
TEST(StageCommandParse, AcceptsLevelDashSubLevel) {
    struct Case {
        const char* text;
        bool ok;
        TrueLevel stage;
    };
    // These are the edges of the range: sub-level 15 passes and 16 does not, and neither number
    // may be 0. The whole text has to match, so a leading space, a sign or a third part refuses
    // it.
    const Case cases[] = {
        {"1-1", true, {1, 1}}, {"12-15", true, {12, 15}}, {"1-16", false, {}}, {"0-3", false, {}},
        {"1-0", false, {}},    {"x", false, {}},          {"2-", false, {}},   {"-2-1", false, {}},
        {"1-1-1", false, {}},  {" 1-1", false, {}},       {"", false, {}},
    };
    for (const Case& c : cases) {
        std::string error;
        auto stage = StageCommand::Parse(c.text, error);
        EXPECT_EQ(stage.has_value(), c.ok) << c.text;
        if (stage) {
            EXPECT_EQ(*stage, c.stage) << c.text;
        } else {
            EXPECT_NE(error.find("--stage"), std::string::npos) << c.text;
        }
    }
}

TEST_F(LevelTest, StageCheckNeedsTheRowAndItsBoard) {
    WriteStage(Row(3), "r   .   .   .   .   .   .   .   .   .   .");
    LevelResources::SetRoots({assetDir()});  // only the test's data
    std::string error;
    EXPECT_TRUE(StageCommand::Check({1, 3}, error)) << error;
    EXPECT_FALSE(StageCommand::Check({1, 4}, error));
    EXPECT_NE(error.find("no board asset"), std::string::npos) << error;
    EXPECT_TRUE(StageCommand::Check({2, 1}, error)) << "beyond the table: a random stage";
    // The same 1-3 that passed above must now fail. The loaded level data is released as well as
    // the roots changed, so that a table already in memory cannot answer for the empty folder.
    LevelResources::SetRoots({assetDir() / "nothing"});
    LevelManager::ReleaseLevelData();
    EXPECT_FALSE(StageCommand::Check({1, 3}, error)) << "no level table at all";
}

TEST_F(LevelTest, EveryResolvedShotWritesItsBoardToTheTrace) {
    std::vector<nlohmann::json> shots;
    const auto file = assetDir() / "shot_trace.jsonl";
    ASSERT_TRUE(engine::Trace::Open(file));
    // The sink sees each trace line as JSON, and other kinds of record may come between, so just
    // those of kind "shot" are kept.
    engine::Trace::SetSink([&](const std::string& line) {
        auto j = nlohmann::json::parse(line);
        if (j.value("kind", "") == "shot") shots.push_back(j);
    });
    Level row = Row();
    row.GType = 4;
    row.GNum = 5;
    Play(row, R"(
      y   y   y   y   y   y   y   y   y   y   y
        r   r+  .   .   .   .   .   .   .   .
    )");
    ShootAt(1, {-5, 9, 0}, {0, 1});
    ASSERT_TRUE(Resolve());
    // The sink writes into the local vector, so it is detached before that goes out of scope. The
    // trace is closed before its file is removed, because some platforms refuse to delete an open
    // file.
    engine::Trace::SetSink(nullptr);
    engine::Trace::Close();
    std::filesystem::remove(file);
    ASSERT_EQ(shots.size(), 1u);
    const nlohmann::json& shot = shots[0]["shot"];
    EXPECT_EQ(shot, play->BoardRecord()) << "the board as it stands after the shot";
    // The eleven yellows of the top row are left; both reds of row 9 and the shot are erased. An
    // entry is column, row, id, so {-5, 10, 2} is the yellow at the left end.
    EXPECT_EQ(shot["board"].size(), 11u);
    EXPECT_EQ(shot["board"][0], nlohmann::json::array({-5, 10, 2})) << "rows ascending, columns ascending";
    EXPECT_EQ(shot["gems"], nlohmann::json::array()) << "the gem collected has left its layer";
    EXPECT_EQ(shot["combo"], 1);
    EXPECT_EQ(shot["zuanshi_num"], 1);
    EXPECT_EQ(shot["one_shoot_count"], 3) << "the three reds of the shot";
    // Written as the fall routine raises NextBullet, which is delivered at the next end of frame.
    EXPECT_EQ(shots[0]["frame"].get<int64_t>() + 1, FramesOf(EventKey::NextBullet).front());

    const auto dump = assetDir() / "dump_board.json";
    std::string error;
    ASSERT_TRUE(StageCommand::DumpBoard(dump, error)) << error;
    // The dump must have the same form as the trace's shot record, so both are compared with
    // BoardRecord.
    EXPECT_EQ(nlohmann::json::parse(*engine::AtomicFile::Read(dump)), play->BoardRecord());
    std::filesystem::remove(dump);
}
