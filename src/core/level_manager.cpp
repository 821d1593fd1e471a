/*
 * Loads the level table on demand and resolves a requested stage to the table stage that supplies
 * its row and board asset. Row, colour and asset lookups all pass through RealStage, so they agree
 * on the replacement for a stage above the table.
 */
#include "src/core/level_manager.hpp"

#include <fmt/format.h>

#include "src/core/level_resources.hpp"
#include "src/framework/zel_debug.hpp"

std::shared_ptr<Tables> LevelManager::tb_Level;
std::function<TrueLevel(int, int)> LevelManager::randomStageMapper;

const TbLevel& LevelManager::Tb_Level() {
    // Also reloads after ReleaseLevelData, so a reference obtained before the release should not
    // be kept.
    if (!tb_Level) InitLevelData();
    return tb_Level->TbLevel();
}

void LevelManager::InitLevelData() {
    try {
        // If loading throws, the assignment never happens and a table loaded earlier stays in
        // place.
        tb_Level = LoadData();
    } catch (const LevelDataError& e) {
        ZelDebug::Error(fmt::format("level table not loaded: {}", e.what()));
        throw;
    }
}

void LevelManager::ReleaseLevelData() { tb_Level.reset(); }

std::unique_ptr<Tables> LevelManager::LoadData() {
    return std::make_unique<Tables>([](const std::string&) {
        std::filesystem::path file = LevelResources::Locate(kTablePath, "");
        return Tables::TableFile{LevelResources::ReadFile(file), file.string()};
    });
}

TrueLevel LevelManager::RealStage(int level, int sub_level) {
    // Only complete levels count: with 47 rows MAXLEVEL is 3, so level 4 goes to the mapper even
    // though rows 46 and 47 exist.
    if (level <= GlobalData::MAXLEVEL()) return {level, sub_level};
    if (!randomStageMapper)
        throw LevelDataError(
            fmt::format("stage {}-{} is above the last table level {} and no random-stage "
                        "mapping is installed",
                        level, sub_level, GlobalData::MAXLEVEL()));
    return randomStageMapper(level, sub_level);
}

TbLevel::Row LevelManager::GetMapProprity(int level, int sub_level) {
    TrueLevel real = RealStage(level, sub_level);
    // Stage 2-3 gives 3 + 30 - 15 = 18.
    int id = real.sub_level + real.level * GlobalData::kSubLevels - GlobalData::kSubLevels;
    Tb_Level().Get(id);  // throws the missing-row error
    return Tb_Level().GetOrDefault(id);
}

TbLevel::Row LevelManager::GetCurrentMapData() { return GetMapProprity(GlobalData::level(), GlobalData::sub_level()); }

std::vector<int> LevelManager::GetColors() {
    auto row = GetCurrentMapData();
    std::vector<int> colours;
    // Splitting an empty string yields one empty entry, which would be logged below as a bad
    // colour.
    if (row->Colour.empty()) return colours;
    for (std::string_view part : Level::SplitEntries(row->Colour)) {
        // A bad entry does not stop the rest: "1:x:4" gives 1 and 4.
        if (auto v = Level::ParseEntry(part)) colours.push_back(*v);
        else ZelDebug::Error(fmt::format("level {}: colour entry \"{}\" is not an integer", row->Id, part));
    }
    return colours;
}

std::string LevelManager::CurrentBoardAssetPath() {
    TrueLevel real = RealStage(GlobalData::level(), GlobalData::sub_level());
    return GlobalData::LevelPath(real.level, real.sub_level);
}
