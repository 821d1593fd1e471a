/*
 * Tests the stage tool by calling its command-line entry inside the test process, and its table,
 * parser and checker classes directly. Stage texts or tables are written to a temporary folder,
 * often with one deliberate mistake, then dumped, checked or built, and the exit code and exact
 * parts of the messages are compared. The shipped stages serve as the known good input, both as
 * sources and after a build. Level ids in the expected messages follow (level - 1) * 15 +
 * sub-level. The table test also goes through static state in GlobalData, LevelManager and
 * LevelResources, which it has to reset itself.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <regex>
#include <sstream>

#include "src/core/board_asset.hpp"
#include "src/core/global_data.hpp"
#include "src/core/level_manager.hpp"
#include "src/core/level_resources.hpp"
#include "src/core/tb_level.hpp"
#include "src/core/tile_center.hpp"
#include "tools/hexpop_levels/cli.hpp"
#include "tools/hexpop_levels/stage_builder.hpp"
#include "src/core/stage_checker.hpp"
#include "src/core/stage_source.hpp"

namespace fs = std::filesystem;
using namespace hexpop_levels;

namespace {

const fs::path kSource = HEXPOP_SOURCE_DIR;
const fs::path kStages = kSource / "content/stages";
const fs::path kAssets = kSource / "assets";

// Owns a fresh, empty folder for as long as the object lives. The process id separates test
// programs running side by side and the counter separates folders within one of them.
class TempDir {
public:
    TempDir() {
        static int n = 0;
        path_ =
            fs::temp_directory_path() / ("hexpop_levels_test_" + std::to_string(getpid()) + "_" + std::to_string(n++));
        fs::remove_all(path_);
        fs::create_directories(path_);
    }
    ~TempDir() { fs::remove_all(path_); }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

void WriteBytes(const fs::path& p, const std::vector<uint8_t>& bytes) {
    fs::create_directories(p.parent_path());
    // The unnamed stream closes at the end of this statement, so the file is complete when the
    // function returns.
    std::ofstream(p, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::string ReadText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void WriteText(const fs::path& p, const std::string& text) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
}

struct CliResult {
    int code;
    std::string out, err;
};

// Runs the tool with `args` after the program name and captures its two streams separately, so a
// test can tell on which one a message came out.
CliResult RunTool(std::vector<std::string> args) {
    args.insert(args.begin(), "hexpop-levels");
    std::vector<const char*> argv;
    // The pointers refer to the strings inside `args`, so the program name has to be inserted
    // before this loop; a later insert could move the strings and leave the pointers dangling.
    for (const auto& a : args) argv.push_back(a.c_str());
    std::ostringstream out, err;
    int code = RunCli(static_cast<int>(argv.size()), argv.data(), {"", kAssets.string()}, out, err);
    return {code, out.str(), err.str()};
}

bool Contains(const std::vector<uint8_t>& hay, const std::vector<uint8_t>& needle) {
    return std::search(hay.begin(), hay.end(), needle.begin(), needle.end()) != hay.end();
}

// Rows with the ids 1 to `count` in order and a colour list; the other fields keep their defaults.
// Good enough for table tests, which do not run the stage checker.
std::vector<Level> Rows(int count) {
    std::vector<Level> rows;
    for (int i = 1; i <= count; ++i) {
        Level l;
        l.Id = i;
        l.Colour = "1:2";
        rows.push_back(l);
    }
    return rows;
}

}  // namespace

TEST(HexpopLevelsDump, PrintsEveryRowOfATableWrittenByTheWriter) {
    Level a;
    a.Id = 150;   // 80 96
    a.Name = "";  // 00
    a.Type = 2;
    a.GType = 4;
    a.GNum = 3;
    a.Star1 = 100;
    a.Star2 = 20000;
    a.Star3 = 3000000;
    a.Bullet = 25;
    a.Random = -1;       // F0 FF FF FF FF
    a.Colour = "1:2:3";  // 05 '1' ':' '2' ':' '3'
    a.Queue = "";
    // Copied once `a` is filled in, so the three rows differ only in the fields set below: a name
    // outside ASCII, a Random of 1, and a queue that holds colons and a non-number.
    Level b = a, c = a;
    b.Id = 1;
    b.Name = "héllo";
    c.Id = 2;
    c.Random = 1;
    c.Queue = "3:x:5";
    std::vector<uint8_t> bytes = TbLevel::Serialize({a, b, c});

    ASSERT_FALSE(bytes.empty());
    EXPECT_EQ(bytes[0], 0x03);  // row count 3
    // The first row's id 150 takes two bytes here, and the second is its low byte: 9 * 16 + 6 =
    // 150.
    EXPECT_EQ(bytes[1], 0x80);
    EXPECT_EQ(bytes[2], 0x96);
    EXPECT_EQ(bytes[3], 0x00);  // empty name
    // The -1 of Random is stored as the byte F0 followed by the four bytes of 0xFFFFFFFF.
    EXPECT_TRUE(Contains(bytes, {0xF0, 0xFF, 0xFF, 0xFF, 0xFF}));
    EXPECT_TRUE(Contains(bytes, {0x05, '1', ':', '2', ':', '3'}));

    TempDir dir;
    WriteBytes(dir.path() / "game_tblevel", bytes);
    CliResult r = RunTool({"dump", (dir.path() / "game_tblevel").string()});
    ASSERT_EQ(r.code, 0) << r.err;
    // The whole text is compared, which fixes the field order, the comma after the last field and
    // the row order: id 150 comes out before 1 and 2, so the dump keeps the table's order and does
    // not sort.
    EXPECT_EQ(r.out,
              "{ id:150,name:,type:2,gType:4,gNum:3,star1:100,star2:20000,star3:3000000,bullet:25,random:-1,"
              "colour:1:2:3,queue:,}\n"
              "{ id:1,name:héllo,type:2,gType:4,gNum:3,star1:100,star2:20000,star3:3000000,bullet:25,random:-1,"
              "colour:1:2:3,queue:,}\n"
              "{ id:2,name:,type:2,gType:4,gNum:3,star1:100,star2:20000,star3:3000000,bullet:25,random:1,"
              "colour:1:2:3,queue:3:x:5,}\n");
}

TEST(HexpopLevelsDump, TruncatedAndDuplicateTablesFailNamingFileAndOffset) {
    TempDir dir;
    std::vector<uint8_t> bytes = TbLevel::Serialize(Rows(2));
    // One byte short, the last row ends too early while the row count still promises two.
    bytes.pop_back();
    fs::path file = dir.path() / "cut";
    WriteBytes(file, bytes);
    CliResult r = RunTool({"dump", file.string()});
    EXPECT_NE(r.code, 0);
    EXPECT_TRUE(r.out.empty());  // nothing of a broken table is printed
    EXPECT_NE(r.err.find(file.string()), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("byte offset"), std::string::npos) << r.err;

    std::vector<Level> dup = Rows(3);
    // The third row repeats the first row's id. The bytes are well formed this time, so the
    // failure has to come from the id check and not from reading.
    dup[2].Id = 1;
    WriteBytes(file, TbLevel::Serialize(dup));
    r = RunTool({"dump", file.string()});
    EXPECT_NE(r.code, 0);
    EXPECT_NE(r.err.find("duplicate level id 1"), std::string::npos) << r.err;
}

TEST(HexpopLevelsTable, MaxLevelAndMaxStageFor150And160Rows) {
    // Only whole levels of fifteen stages count. 160 rows are 10 levels with 10 rows over, so the
    // last stage stays 150, and 14 rows do not make up a single level.
    for (auto [rows, maxLevel, maxStage] : {std::tuple{150, 10, 150}, std::tuple{160, 10, 150}, std::tuple{14, 0, 0}}) {
        TempDir dir;
        WriteBytes(dir.path() / LevelManager::kTablePath, TbLevel::Serialize(Rows(rows)));
        LevelResources::SetRoots({dir.path()});
        // The table and both maxima are static and outlive a round. They are cleared here so that
        // the numbers below come from the table just written.
        LevelManager::ReleaseLevelData();
        GlobalData::maxLevel = 0;
        GlobalData::maxStage = 0;
        EXPECT_EQ(GlobalData::MAXLEVEL(), maxLevel) << rows;
        EXPECT_EQ(GlobalData::MaxStage(), maxStage) << rows;
        // Drops this round's table before its folder is deleted, so the next round or a later test
        // does not meet it.
        LevelManager::ReleaseLevelData();
    }
    GlobalData::maxLevel = 0;
    GlobalData::maxStage = 0;
}

TEST(HexpopLevelsCheck, ShippedStagesPassAsSourcesAndAsBuiltData) {
    CliResult src = RunTool({"check", kStages.string()});
    EXPECT_EQ(src.code, 0) << src.out << src.err;

    TempDir out;
    // `check` accepts a folder of sources as well as a folder of built data, so the build output
    // goes through the same command as the sources above.
    CliResult built = RunTool({"build", kStages.string(), out.path().string()});
    ASSERT_EQ(built.code, 0) << built.err;
    CliResult data = RunTool({"check", out.path().string()});
    EXPECT_EQ(data.code, 0) << data.out << data.err;

    // The built table and boards agree with the sources.
    SourceSet set = StageSource::LoadDir(kStages);
    ASSERT_TRUE(set.errors.empty());
    // Guards the loop below: with few or no stages loaded it would pass without comparing much.
    ASSERT_GE(set.stages.size(), 150u);
    TbLevel table(LevelResources::ReadFile(out.path() / LevelManager::kTablePath), "built");
    // Equal sizes together with the lookup by id below rule out extra rows in the table.
    ASSERT_EQ(table.DataList().size(), set.stages.size());
    std::set<int> goals;
    bool swinging = false;
    for (const SourceStage& s : set.stages) {
        EXPECT_EQ(table.Get(s.row.Id), s.row);
        // Turns the id back into level and sub-level for the file name: id 37 is 3-7, since 2 * 15
        // + 7 = 37, and its board is level/level_3_7.json.
        TrueLevel t = GlobalData::ConvertLevelID2TrueLevel(s.row.Id);
        EXPECT_EQ(BoardAsset::LoadFile(out.path() / (GlobalData::LevelPath(t.level, t.sub_level) + ".json")), s.board);
        goals.insert(s.row.GType);
        swinging |= s.row.Type == 2;
    }
    // Coverage of the shipped content as a whole: each goal type from 1 to 4 and at least one
    // board of Type 2 must occur in it.
    EXPECT_EQ(goals, (std::set<int>{1, 2, 3, 4}));
    EXPECT_TRUE(swinging);
}

// Gives each test its own copy of the shipped stage texts to damage. The framework builds a new
// fixture object per test, so edits do not carry over and the shipped files stay as they are.
class BrokenStage : public ::testing::Test {
protected:
    void SetUp() override {
        for (const auto& e : fs::directory_iterator(kStages))
            if (e.path().extension() == ".txt") fs::copy_file(e.path(), dir.path() / e.path().filename());
    }
    // Replaces the first occurrence of `from` after the header of `stage` in level_NN.txt.
    void Edit(int level, const std::string& stage, const std::string& from, const std::string& to) {
        char name[32];
        std::snprintf(name, sizeof name, "level_%02d.txt", level);
        fs::path p = dir.path() / name;
        std::string text = ReadText(p);
        size_t at = text.find(stage);
        // A fatal assertion in a helper ends the helper and not the calling test: the failure is
        // recorded, and the test goes on with the text unedited.
        ASSERT_NE(at, std::string::npos);
        // The search starts at the stage's header, so equal text in an earlier stage is passed
        // over. It does not stop at the next header, so `from` must be text that the stage itself
        // contains.
        size_t hit = text.find(from, at);
        ASSERT_NE(hit, std::string::npos);
        text.replace(hit, from.size(), to);
        WriteText(p, text);
    }
    // One-based line of the first match: the number of line breaks before it, plus one. The needle
    // must occur in the text.
    static int LineOf(const std::string& text, const std::string& needle) {
        size_t at = text.find(needle);
        return 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<long>(at), '\n'));
    }
    TempDir dir;
};

TEST_F(BrokenStage, EveryProblemIsReportedWithItsStageCellAndLine) {
    // 1-1's bottom row (row 7) "    r   r   C   r ...": turn the cat at (-3, 7) into a stone out of
    // its colour list... and a second problem on another stage: a missing centre on a swinging board.
    Edit(1, "[1-1]", "  r   r   C   r", "  r   r   S   r");  // cats no longer match GNum 2
    Edit(1, "[1-1]", "Colour: r y b", "Colour: r y b 9");    // 9 is not a colour
    Edit(2, "[2-4]", "  C  ", "  .  ");                      // centre (0, 4) emptied
    // The problems of both files have to appear in the output of this single run.
    CliResult r = RunTool({"check", dir.path().string()});
    EXPECT_NE(r.code, 0);
    const std::string& o = r.out;
    EXPECT_NE(o.find("stage 1-1 (id 1) GNum: goal count 2 but the board holds 1 cat(s)"), std::string::npos) << o;
    EXPECT_NE(o.find("stage 1-1 (id 1) Colour: 9 is not a ball colour 1..7"), std::string::npos) << o;
    EXPECT_NE(o.find("stage 2-4 (id 19): swinging board without a tile in its centre cell (0, 4)"), std::string::npos)
        << o;
    // Lines point into the edited file.
    std::string l1 = ReadText(dir.path() / "level_01.txt");
    // The line number is counted in the edited text rather than written as a constant, so lines
    // added to the shipped file do not break the test.
    std::string colourLine = "level_01.txt:" + std::to_string(LineOf(l1, "Colour: r y b 9")) + ":";
    EXPECT_NE(o.find(colourLine), std::string::npos) << o;
}

TEST_F(BrokenStage, CellOutsideTheBoardAndUnknownTokenPointAtTheRow) {
    // An eleventh cell on an odd row and an unknown token are source errors with their line.
    Edit(1, "[1-2]", "    C   y", "    C   Z");
    CliResult r = RunTool({"check", dir.path().string()});
    EXPECT_NE(r.code, 0);
    std::string l1 = ReadText(dir.path() / "level_01.txt");
    // Columns count from -5, so the second token of a row is column -4, and row 9 lies just below
    // the top row 10.
    std::string where =
        "level_01.txt:" + std::to_string(LineOf(l1, "    C   Z")) + ": unknown cell token \"Z\" at cell (-4, 9)";
    EXPECT_NE(r.out.find(where), std::string::npos) << r.out;

    // Build refuses and leaves the output alone.
    TempDir out;
    // A file that was there before shows that a refused build does not clear the output folder
    // either.
    WriteText(out.path() / "keep.txt", "x");
    CliResult b = RunTool({"build", dir.path().string(), out.path().string()});
    EXPECT_NE(b.code, 0);
    EXPECT_FALSE(fs::exists(out.path() / LevelManager::kTablePath));
    EXPECT_TRUE(fs::exists(out.path() / "keep.txt"));
}

// Found by fuzzing the parser: (level − 1) × 15 + sub-level overflowed for a
// header naming a level near 2^31.
TEST(HexpopLevelsSource, AHeaderBeyondTheTablesIdsIsAnErrorOnItsLine) {
    // 143165578 is the first level whose sub-level 1 no longer fits a signed 32-bit id: 143165577
    // * 15 + 1 = 2147483656, nine above the maximum 2147483647. The level before it gives
    // 2147483641, which still fits.
    for (const char* header : {"[2000000000-1]", "[143165578-1]"}) {
        hexpop_levels::SourceSet set = hexpop_levels::StageSource::ParseText(
            std::string("# a stage\n") + header + "\nType: 1\nboard:\n", "level_01.txt", 1);
        EXPECT_TRUE(set.stages.empty()) << header;
        bool named = false;
        for (const std::string& e : set.errors)
            named |= e.rfind("level_01.txt:2: stage ", 0) == 0 && e.find("has no level id") != std::string::npos;
        EXPECT_TRUE(named) << header;
    }
}

TEST(HexpopLevelsCheck, BrokenBoardAssetInBuiltDataNamesStageAndCell) {
    TempDir out;
    ASSERT_EQ(RunTool({"build", kStages.string(), out.path().string()}).code, 0);
    fs::path board = out.path() / "level/level_3_7.json";
    Level_Data data = BoardAsset::LoadFile(board);
    // Odd rows hold ten cells, columns -5 to 4, so this one tile must bring two separate messages.
    data.map_data.push_back({99, {5, 9, 0}});   // unknown id, and column 5 on an odd row
    data.map_data.push_back({1, {0, -20, 0}});  // hangs from nothing
    WriteText(board, BoardAsset::ToJson(data));
    // A position with a single number cannot be loaded as a board, so stage 4-1 is reported with
    // the file and the JSON element instead of a cell.
    WriteText(out.path() / "level/level_4_1.json", "{\"map_data\": [ {\"id\": 1, \"pos\": [0]} ]}");

    CliResult r = RunTool({"check", out.path().string()});
    EXPECT_NE(r.code, 0);
    const std::string& o = r.out;
    EXPECT_NE(o.find("stage 3-7 (id 37) cell (5, 9): tile id 99 is not in the tile catalogue"), std::string::npos) << o;
    EXPECT_NE(o.find("stage 3-7 (id 37) cell (5, 9): outside the board"), std::string::npos) << o;
    EXPECT_NE(o.find("stage 3-7 (id 37) cell (0, -20): ball_red (1) is not connected to row 10"), std::string::npos)
        << o;
    EXPECT_NE(o.find("stage 4-1 (id 46): " + (out.path() / "level/level_4_1.json").string() + ": map_data[0]"),
              std::string::npos)
        << o;
    // Problems elsewhere do not hide the others: exactly these stages are reported.
    std::regex stageRe("stage (\\d+-\\d+) ");
    std::set<std::string> stages;
    // Stage 3-7 has several lines in the output; the set folds them into one name, leaving the
    // list of stages complained about.
    for (std::sregex_iterator it(o.begin(), o.end(), stageRe), end; it != end; ++it) stages.insert((*it)[1]);
    EXPECT_EQ(stages, (std::set<std::string>{"3-7", "4-1"}));
}

// Calls the checker directly with a row and a board made in memory. The row asks for 2 gems and
// the board has 1, so each case brings that problem as well, whatever its queue looks like.
TEST(HexpopLevelsCheck, RowRulesOfTheQueueAndGoals) {
    TileCenter tiles = TileCenter::LoadFile(kAssets / "tile_asset/0.tile_center.json");
    StageChecker checker(tiles);
    Level row;
    row.Id = 7;
    row.GType = 4;
    row.GNum = 2;
    row.Star1 = 1, row.Star2 = 2, row.Star3 = 3;
    row.Bullet = 10;
    row.Colour = "1:2";
    Level_Data board;
    board.map_data = {{1, {0, 10, 0}}, {2, {1, 10, 0}}};
    board.zuanshi_data = {{19, {0, 10, 0}}};
    // Stands in for the lookup of a problem's place, since there is no source file to point into.
    auto where = [](std::optional<int>, const std::string&) { return std::string("here"); };
    // Random decides how Queue is judged: 0 wants none, 1 wants a non-empty one and 3 wants
    // integers throughout. The last case is the accepted one, where 31 may be shot.
    struct Case {
        int random;
        std::string queue;
        std::string expect;  // empty: only the gem problem
    } cases[] = {
        {1, "", "Random 1 needs a non-empty Queue"},
        {3, "1:x", "entry \"x\" is not an integer (Random 3 needs every entry to be one)"},
        {2, "1:30:12", "12 cannot be shot"},
        {0, "1", "Queue is only used with Random 1, 2 or 3"},
        {2, "1:31", ""},
    };
    for (const Case& c : cases) {
        row.Random = c.random;
        row.Queue = c.queue;
        auto problems = checker.CheckStage(row, board, where);
        std::string all;
        for (auto& p : problems) all += p + "\n";
        EXPECT_NE(all.find("goal type 4 asks for 2 gems but the gem layer holds 1"), std::string::npos) << all;
        // For the accepted queue the count matters: exactly one problem, the gem one, means that
        // the queue itself drew no complaint.
        if (c.expect.empty()) EXPECT_EQ(problems.size(), 1u) << all;
        else EXPECT_NE(all.find(c.expect), std::string::npos) << c.random << " " << c.queue << "\n" << all;
    }
}

// A level of fifteen stages that pass, with stage 1-3's fields or board
// replaced: build refuses what check refuses, with the same lines.
TEST(HexpopLevelsBuild, RefusesWhatCheckRejectsWithTheCheckersLines) {
    // Builds the text of one stage. `fields` joins the header before the board, and `board`
    // continues below the two fixed rows 10 and 9, where the single C satisfies GNum 1.
    auto stage = [](int sub, const std::string& fields, const std::string& board) {
        return "[1-" + std::to_string(sub) +
               "]\nType: 1\nGType: 1\nGNum: 1\nStar1: 10\nStar2: 20\nStar3: 30\nColour: r y b\n" + fields +
               "board:\n  y   y   b   b   r   r   r   b   b   y   y\n    .   .   .   .   C   .   .   .   .   .\n" +
               board + "\n";
    };
    std::string deep;
    // Rows 8 down to -4990 are 4999 rows, which with the two fixed ones makes 5001. Below zero,
    // row % 2 gives -1 for odd rows, which still counts as true, so the change between ten and
    // eleven cells stays in step.
    for (int row = 8; row >= -4990; --row)
        deep +=
            row % 2 ? "    r   r   r   r   r   r   r   r   r   r\n" : "  r   r   r   r   r   r   r   r   r   r   r\n";
    struct Case {
        const char* what;
        std::string fields, board;
        std::string line;  // a part of the checker's line for stage 1-3
    } cases[] = {
        {"one shot", "Bullet: 1\n", "", "stage 1-3 (id 3) Bullet: 1 shots; the wheel loads 2 balls"},
        {"a queue of cats and evil balls", "Bullet: 9\nRandom: 1\nQueue: C:E\n", "",
         "stage 1-3 (id 3) Queue: 12 cannot be shot"},
        {"5,000 rows", "Bullet: 9\n", deep, "stage 1-3 (id 3): the board reaches down to row -4990"},
    };
    for (const Case& c : cases) {
        TempDir src, out;
        std::string text;
        for (int sub = 1; sub <= 15; ++sub)
            text += sub == 3 ? stage(3, c.fields, c.board) : stage(sub, "Bullet: 9\n", "");
        WriteText(src.path() / "level_01.txt", text);
        CliResult check = RunTool({"check", src.path().string()});
        // Both commands end with 1, but check prints the problem lines to its output stream and
        // build to its error stream.
        EXPECT_EQ(check.code, 1) << c.what;
        EXPECT_NE(check.out.find(c.line), std::string::npos) << c.what << "\n" << check.out;
        CliResult build = RunTool({"build", src.path().string(), out.path().string()});
        EXPECT_EQ(build.code, 1) << c.what;
        EXPECT_NE(build.err.find(c.line), std::string::npos) << c.what << "\n" << build.err;
        EXPECT_NE(build.err.find("build refused"), std::string::npos) << c.what << "\n" << build.err;
        // A refusal must come before anything is written, so neither the table nor the board
        // folder may exist.
        EXPECT_FALSE(fs::exists(out.path() / LevelManager::kTablePath)) << c.what;
        EXPECT_FALSE(fs::exists(out.path() / "level")) << c.what;
    }
    // The same level with a good stage 1-3 builds.
    TempDir src, out;
    std::string text;
    // The counterpart to the cases above: it shows that they were refused for stage 1-3 and not
    // for something in the text all stages share.
    for (int sub = 1; sub <= 15; ++sub) text += stage(sub, "Bullet: 9\n", "");
    WriteText(src.path() / "level_01.txt", text);
    CliResult good = RunTool({"build", src.path().string(), out.path().string()});
    EXPECT_EQ(good.code, 0) << good.err;
}
