/*
 * Checks at which stage each game element first appears, as ElementIntro works it out. The first
 * test loads the built level table, puts its rows in stage order and hands FirstUses a callback
 * that loads the board file of a row; the result must match a fixed list. The second test builds
 * levels and boards in memory, to check UsedBy on its own and to check that elements from tutorial
 * stages are left out. Only the first test needs the generated assets on disk.
 */
#include "src/core/element_intro.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "src/core/board_asset.hpp"
#include "src/core/level_manager.hpp"
#include "src/core/tb_level.hpp"
#include "src/core/tile_center.hpp"

namespace fs = std::filesystem;

namespace {
// Levels and stages count from 1, with 15 stages to a level: stage 3-1 is (3 - 1) * 15 + 1 = 31.
int32_t Id(int level, int sub) { return (level - 1) * 15 + sub; }

// Inverse of Id. One is subtracted before dividing so that a level's last stage stays in that
// level: 30 gives 29 / 15 + 1 = 2 and 29 % 15 + 1 = 15, so "2-15".
std::string StageName(int32_t id) {
    return std::to_string((id - 1) / 15 + 1) + "-" + std::to_string((id - 1) % 15 + 1);
}

MapDataItem At(int32_t tile, int x, int y) { return {tile, {x, y, 0}}; }
}  // namespace

// The built stage table, walked in stage order: which stage introduces what.
TEST(ElementIntro, TheStageTableIntroducesEachElementOnce) {
    const fs::path gen = HEXPOP_GEN_ASSETS;
    std::ifstream in(gen / LevelManager::kTablePath, std::ios::binary);
    ASSERT_TRUE(in) << "no stage table under " << gen;
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    const TbLevel table(bytes, "game_tblevel");
    std::vector<const Level*> rows;
    // These pointers borrow rows that the table owns, so the table has to outlive them.
    for (const TbLevel::Row& r : table.DataList()) rows.push_back(r.get());
    std::sort(rows.begin(), rows.end(), [](const Level* a, const Level* b) { return a->Id < b->Id; });
    const auto boardOf = [&gen](const Level& row) {
        return BoardAsset::LoadFile(gen / "level" /
                                    ("level_" + std::to_string((row.Id - 1) / 15 + 1) + "_" +
                                     std::to_string((row.Id - 1) % 15 + 1) + BoardAsset::kFileExtension));
    };

    using E = ElementIntro;
    const std::vector<E::Introduction> expected = {
        {E::QuestionMark, Id(2, 1)}, {E::SwingingBoard, Id(2, 4)}, {E::Stone, Id(3, 1)},
        {E::Gem, Id(3, 3)},          {E::Bomb, Id(4, 1)},          {E::Cage, Id(4, 3)},
        {E::Lightning, Id(5, 1)},    {E::ColouredCat, Id(5, 3)},   {E::GlassBall, Id(6, 1)},
        {E::BigBomb, Id(6, 4)},      {E::EvilBall, Id(7, 1)},      {E::Rainbow, Id(8, 1)},
        {E::Dart, Id(8, 4)},         {E::SecondCat, Id(9, 1)},     {E::SecondCage, Id(9, 3)},
    };
    const std::vector<E::Introduction> got = E::FirstUses(rows, boardOf);
    // Readable list for the failure message, one stage and element name per line.
    std::string listing;
    for (const E::Introduction& i : got) listing += StageName(i.stageId) + " " + std::string(E::Name(i.element)) + "\n";
    EXPECT_EQ(got, expected) << listing;
    EXPECT_EQ(got.size(), static_cast<size_t>(E::kCount));
    EXPECT_EQ(E::IntroducedBy(got, Id(3, 1)), E::Stone);
    EXPECT_EQ(E::IntroducedBy(got, Id(3, 2)), std::nullopt);
}

// What a stage uses: board, gem layer and queue tiles and the board's kind;
// plain balls and the first cat are no element, and whatever the tutorials
// use gets no introduction.
TEST(ElementIntro, UsesAndTutorials) {
    using E = ElementIntro;
    Level swinging;
    swinging.Id = Id(2, 1);
    swinging.Type = 2;
    swinging.Queue = "1:31:x:30";
    const Level_Data board{
        {At(TileCenter::ID_Cat, 0, 4), At(1, 1, 4), At(TileCenter::ID_紫猫, 2, 4), At(TileCenter::ID_牢笼2, 3, 4)},
        {At(TileCenter::ID_宝石, 0, 3)}};
    // The result does not follow the order of the sources: SecondCage lies on the board, yet comes
    // after Rainbow and Dart, which the queue brings in. The queue entries 1 and x add nothing.
    EXPECT_EQ(E::UsedBy(swinging, board),
              (std::vector<E::Element>{E::SwingingBoard, E::Gem, E::ColouredCat, E::Rainbow, E::Dart, E::SecondCage}));

    Level tutorial;
    tutorial.Id = E::kLastTutorialId;
    Level after;
    after.Id = E::kLastTutorialId + 1;
    const Level_Data stones{{At(TileCenter::ID_石头, 0, 10), At(TileCenter::ID_炸弹1, 1, 10)}, {}};
    const Level_Data more{{At(TileCenter::ID_石头, 0, 10), At(TileCenter::ID_闪电, 1, 10)}, {}};
    const auto got =
        E::FirstUses({&tutorial, &after}, [&](const Level& l) { return l.Id == tutorial.Id ? stones : more; });
    // Stone and bomb already appear in the tutorial stage, so the stone in the next stage is no
    // introduction and only the lightning is left.
    EXPECT_EQ(got, (std::vector<E::Introduction>{{E::Lightning, after.Id}}));
}
