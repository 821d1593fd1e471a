/*
 * Covers the level data path from bytes to lookups: the compact integer and string coding, the
 * level table built on it, the conversion between level ids and level/stage pairs, the table as
 * LevelManager finds it on disk, and the JSON board format. Serialize and the byte writer produce
 * the input for the loader, and damaged copies of that input check the error texts. LevelManager,
 * LevelResources and GlobalData keep static state, so the disk tests share a fixture that resets
 * it between tables and after each test.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <fstream>

#include "src/core/board_asset.hpp"
#include "src/core/global_data.hpp"
#include "src/core/level_byte_reader.hpp"
#include "src/core/level_byte_writer.hpp"
#include "src/core/level_manager.hpp"
#include "src/core/level_resources.hpp"
#include "src/core/tb_level.hpp"

namespace fs = std::filesystem;

namespace {
// Takes ints so that hex values and character literals can be mixed in one list without narrowing
// errors.
std::vector<uint8_t> Bytes(std::initializer_list<int> v) {
    std::vector<uint8_t> out;
    for (int b : v) out.push_back(static_cast<uint8_t>(b));
    return out;
}

// Returns the load error, or an empty string when the table loads. Only LevelDataError is caught,
// so an exception of another type fails the calling test.
std::string ErrorOf(const std::vector<uint8_t>& bytes) {
    try {
        TbLevel t(bytes, "tbl");
        return {};
    } catch (const LevelDataError& e) {
        return e.what();
    }
}

// Fills in the id and the text fields and leaves the others at the defaults of Level, which the
// ToString check below spells out.
Level Row(int id) {
    Level l;
    l.Id = id;
    l.Name = "n" + std::to_string(id);
    l.Colour = "2:5:5";
    l.Queue = "1:2";
    return l;
}

// A level table written under a temporary resource root for LevelManager.
class TableOnDisk : public ::testing::Test {
protected:
    // Can be called again within a test to swap the table. The reset comes last, so the next
    // lookup reads the new file instead of rows loaded earlier.
    void Install(const std::vector<Level>& rows) {
        // The process id keeps test processes that run at the same time out of each other's
        // directory.
        root_ = fs::temp_directory_path() / ("hexpop_core_table_" + std::to_string(getpid()));
        fs::create_directories(root_ / "luban/outputData");
        auto bytes = TbLevel::Serialize(rows);
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before anything reads it.
        std::ofstream(root_ / LevelManager::kTablePath, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        LevelResources::SetRoots({root_});
        Reset();
    }
    // Zero marks the two sizes as not yet computed; a nonzero value would be returned as it is,
    // even for a different table.
    static void Reset() {
        LevelManager::ReleaseLevelData();
        LevelManager::randomStageMapper = nullptr;
        GlobalData::maxLevel = 0;
        GlobalData::maxStage = 0;
    }
    // The stage goes back to 1-1 and the directory is removed, so no later test sees this table or
    // its stage.
    void TearDown() override {
        Reset();
        GlobalData::set_level(1);
        GlobalData::set_sub_level(1);
        fs::remove_all(root_);
    }
    fs::path root_;
};
}  // namespace

// The leading bits of the first byte give the length, its remaining bits are the highest part of
// the value, and the bytes that follow are big-endian. 0x80 0x96 is a two-byte form: 0x00 then
// 0x96, or 150. 0xC1 0x02 0x03 is a three-byte form whose header contributes 1, giving 0x10203. A
// header from 0xF0 up is followed by all four bytes of the value.
TEST(LevelBytes, CompactIntegersOfTheFileFormat) {
    struct Case {
        std::vector<uint8_t> bytes;
        int64_t value;
    } cases[] = {
        {Bytes({0x03}), 3},
        {Bytes({0x80, 0x96}), 150},
        {Bytes({0xF0, 0xFF, 0xFF, 0xFF, 0xFF}), -1},
        {Bytes({0xFF, 0x80, 0x00, 0x00, 0x00}), INT32_MIN},  // low bits of a 5-byte header are ignored
        {Bytes({0xC1, 0x02, 0x03}), 0x10203},
        {Bytes({0xE1, 0x02, 0x03, 0x04}), 0x1020304},
    };
    for (const Case& c : cases) {
        LevelByteReader r(c.bytes, "t");
        EXPECT_EQ(r.ReadInt(), c.value);
        // Nothing may be left over: a wrong length would shift every field read after this one.
        EXPECT_EQ(r.Remaining(), 0u);
    }
    // A string is a compact integer length followed by that many bytes: length 0 with nothing
    // after it, then length 5 and the five characters.
    const std::vector<uint8_t> strings = Bytes({0x00, 0x05, '1', ':', '2', ':', '3'});
    LevelByteReader s(strings, "t");
    EXPECT_EQ(s.ReadString(), "");
    EXPECT_EQ(s.ReadString(), "1:2:3");
}

TEST(LevelBytes, WriterUsesTheShortestFormAndRoundTrips) {
    // The values sit on both sides of each size limit, for example 0x3FFF, the last to fit two
    // bytes, and 0x4000, the first to need three.
    for (int64_t v : {0LL, 0x7FLL, 0x80LL, 0x3FFFLL, 0x4000LL, 0x1FFFFFLL, 0x200000LL, 0xFFFFFFFLL, 0x10000000LL, -1LL,
                      (long long)INT32_MIN, (long long)INT32_MAX}) {
        LevelByteWriter w;
        w.WriteInt(static_cast<int32_t>(v));
        uint32_t u = static_cast<uint32_t>(v);
        // The forms carry 7, 14, 21, 28 or 32 bits. The size is chosen on the unsigned value, so a
        // negative number has its top bit set and takes five bytes: -1 becomes 0xFFFFFFFF.
        size_t expect = u < 0x80 ? 1 : u < 0x4000 ? 2 : u < 0x200000 ? 3 : u < 0x10000000 ? 4 : 5;
        EXPECT_EQ(w.Bytes().size(), expect) << v;
        LevelByteReader r(w.Bytes(), "t");
        EXPECT_EQ(r.ReadInt(), static_cast<int32_t>(v));
    }
}

TEST(TbLevelLoad, RowsRoundTripAndTextFormIsExact) {
    std::vector<Level> rows = {Row(1), Row(2), Row(150)};
    rows[1].Random = -1;
    rows[2].Name = "";
    TbLevel t(TbLevel::Serialize(rows), "tbl");
    ASSERT_EQ(t.DataList().size(), 3u);
    EXPECT_EQ(*t.DataList()[2], rows[2]);
    // The subscript looks up by level id, while DataList is indexed by position: id 2 is the
    // second row, the one given Random = -1.
    EXPECT_EQ(t[2].Random, -1);
    // A missing id gives null here, whereas Get throws.
    EXPECT_EQ(t.GetOrDefault(3), nullptr);
    EXPECT_THROW(t.Get(3), LevelDataError);
    EXPECT_EQ(
        rows[1].ToString(),
        "{ id:2,name:n2,type:1,gType:1,gNum:0,star1:0,star2:0,star3:0,bullet:0,random:-1,colour:2:5:5,queue:1:2,}");
}

TEST(TbLevelLoad, EveryTruncationAndDuplicateIdsFail) {
    // Id 300 is above 0x7F and takes two bytes, so some of the cuts fall inside an integer as well
    // as between fields and inside strings.
    std::vector<uint8_t> bytes = TbLevel::Serialize({Row(1), Row(300)});
    for (size_t n = 0; n < bytes.size(); ++n) {
        std::string e = ErrorOf(std::vector<uint8_t>(bytes.begin(), bytes.begin() + static_cast<long>(n)));
        EXPECT_NE(e.find("tbl: truncated at byte offset"), std::string::npos) << n << ": " << e;
    }
    // The uncut table loads, so the failures above come from the cuts alone.
    EXPECT_EQ(ErrorOf(bytes), "");
    // A string length that runs past the end names the offset of the string.
    EXPECT_NE(ErrorOf(Bytes({0x01, 0x01, 0x09, 'a'})).find("byte offset 2: string of 9 byte(s) has only 1"),
              std::string::npos);
    // The repeated id is not next to its twin, so comparing neighbouring rows would miss it.
    EXPECT_NE(ErrorOf(TbLevel::Serialize({Row(4), Row(5), Row(4)})).find("duplicate level id 4"), std::string::npos);
    // A huge row count with no rows fails instead of allocating.
    EXPECT_NE(ErrorOf(Bytes({0xF0, 0xFF, 0xFF, 0xFF, 0xFF})).find("truncated"), std::string::npos);
}

TEST(GlobalDataIds, LevelIdConversions) {
    EXPECT_EQ(GlobalData::ConvertLevelID2TrueLevel(15), (TrueLevel{1, 15}));
    EXPECT_EQ(GlobalData::ConvertLevelID2TrueLevel(16), (TrueLevel{2, 1}));
    EXPECT_EQ(GlobalData::ConvertLevelID2TrueLevel(150), (TrueLevel{10, 15}));
    EXPECT_EQ(GlobalData::ConvertTrueLevel2LevelID({3, 7}), 37);
    // Both directions must agree across level borders: 15 is 1-15 and 16 is 2-1.
    for (int id = 1; id <= 200; ++id)
        EXPECT_EQ(GlobalData::ConvertTrueLevel2LevelID(GlobalData::ConvertLevelID2TrueLevel(id)), id);
    GlobalData::other_three_bullet = GlobalData::one_more_bullet = GlobalData::line_renderer = true;
    GlobalData::Clear();
    EXPECT_FALSE(GlobalData::other_three_bullet || GlobalData::one_more_bullet || GlobalData::line_renderer);
    EXPECT_EQ(GlobalData::MinStage, 20);
    EXPECT_EQ(GlobalData::pData, nullptr);
}

TEST_F(TableOnDisk, SizesAreCachedAndCurrentRowAndColours) {
    std::vector<Level> rows;
    // Ten whole levels of 15 stages make 150 rows. The ten rows beyond that do not fill a level,
    // so they count towards neither MAXLEVEL nor MaxStage.
    for (int i = 1; i <= 160; ++i) rows.push_back(Row(i));
    rows[36].Colour = "2:5:5";
    Install(rows);
    EXPECT_EQ(GlobalData::MAXLEVEL(), 10);
    EXPECT_EQ(GlobalData::MaxStage(), 150);
    // Cached: a smaller table after a release does not change them.
    Install({Row(1)});
    // Install has just zeroed the sizes, so they are put back by hand. MAXLEVEL then returns 10
    // although the table holds a single row, which shows that a nonzero size is not recomputed.
    GlobalData::maxLevel = 10;
    GlobalData::maxStage = 150;
    EXPECT_EQ(GlobalData::MAXLEVEL(), 10);
    Install(rows);

    GlobalData::set_level(3);
    GlobalData::set_sub_level(7);
    EXPECT_EQ(GlobalData::level_path(), "level/level_3_7");
    // Stage 3-7 is id (3 - 1) * 15 + 7 = 37.
    EXPECT_EQ(LevelManager::GetCurrentMapData()->Id, 37);
    EXPECT_EQ(LevelManager::GetColors(), (std::vector<int>{2, 5, 5}));

    // Above MAXLEVEL the random-stage mapping decides; without it the lookup fails loudly.
    GlobalData::set_level(11);
    // The stage is now 11-7, id 157, and the table does have that row. The error therefore comes
    // from the absent mapping and not from an absent row.
    EXPECT_THROW(LevelManager::GetCurrentMapData(), LevelDataError);
    LevelManager::randomStageMapper = [](int, int) { return TrueLevel{2, 5}; };
    // The mapping sends any stage to 2-5, which is id 15 + 5 = 20. The board path below has to use
    // the same mapped stage, or the rules of one stage would be paired with the board of another.
    EXPECT_EQ(LevelManager::GetCurrentMapData()->Id, 20);
    EXPECT_EQ(LevelManager::CurrentBoardAssetPath(), "level/level_2_5");
}

TEST_F(TableOnDisk, MissingOrBrokenTableRaisesAndKeepsNothing) {
    Install({Row(1)});
    auto bytes = TbLevel::Serialize({Row(1), Row(2)});
    // Cuts into the last row, so the first row is still readable; the load must fail as a whole
    // all the same.
    bytes.erase(bytes.end() - 3, bytes.end());
    std::ofstream(root_ / LevelManager::kTablePath, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    try {
        LevelManager::Tb_Level();
        ADD_FAILURE();
    } catch (const LevelDataError& e) {
        EXPECT_NE(std::string(e.what()).find("game_tblevel: truncated at byte offset"), std::string::npos) << e.what();
    }
    fs::remove(root_ / LevelManager::kTablePath);
    // With the file gone, a second call can only succeed on rows kept from the failed load, so it
    // has to throw again.
    EXPECT_THROW(LevelManager::Tb_Level(), LevelDataError);
}

TEST(BoardAssetFormat, RoundTripAndClearErrors) {
    Level_Data d;
    // Cell (0, 4) is used in both lists: the two layers are stored separately and may overlap.
    d.map_data = {{-1, {-5, 10, 0}}, {12, {0, 4, 0}}};
    d.zuanshi_data = {{19, {0, 4, 0}}};
    EXPECT_EQ(BoardAsset::Parse(BoardAsset::ToJson(d), "b"), d);
    // An absent list reads as an empty one. A misspelt key is an error instead, as a case below
    // shows, since it would otherwise pass for an empty board.
    EXPECT_EQ(BoardAsset::Parse("{}", "b"), Level_Data{});
    struct Case {
        const char* json;
        const char* expect;
    } cases[] = {
        {"{\"map_data\": [ {\"id\": 1, \"pos\": [1, 2, 3]} ]}", "b: map_data[0]: cell z must be 0"},
        {"{\"zuanshi_data\": [ {\"id\": 19} ]}", "b: zuanshi_data[0]: \"pos\""},
        {"{\"map_data\": [ {\"id\": \"1\", \"pos\": [1, 2]} ]}", "b: map_data[0]: \"id\" must be an integer"},
        {"{\"mapdata\": []}", "unknown key \"mapdata\""},
        {"{\"map_data\": [", "b: JSON syntax error"},
        // A number beyond a double: the parser throws out_of_range, not parse_error.
        {"{\"map_data\": [ {\"id\": 1, \"pos\": [1e309, 2]} ]}",
         "b: unreadable JSON: [json.exception.out_of_range.406]"},
    };
    // Each message has to name the faulty entry or key, and errors raised by the JSON library must
    // arrive as LevelDataError too; another exception type would escape the catch and fail the
    // test.
    for (const Case& c : cases) {
        try {
            BoardAsset::Parse(c.json, "b");
            ADD_FAILURE() << c.json;
        } catch (const LevelDataError& e) {
            EXPECT_NE(std::string(e.what()).find(c.expect), std::string::npos) << e.what();
        }
    }
}
