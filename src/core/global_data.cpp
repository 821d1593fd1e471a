/*
 * Keeps the process-wide play state and converts between stage pairs and table ids. The current
 * level and sub-level go through the bound accessors when present and otherwise through the stored
 * fallbacks, while the table sizes are counted from LevelManager's table on first use.
 */
#include "src/core/global_data.hpp"

#include <fmt/format.h>

#include "src/core/level_manager.hpp"

int GlobalData::maxStage = 0;
int GlobalData::maxLevel = 0;
PlayerData* GlobalData::pData = nullptr;
bool GlobalData::is_unlock_new_level = false;
bool GlobalData::other_three_bullet = false;
bool GlobalData::one_more_bullet = false;
bool GlobalData::line_renderer = false;
std::shared_ptr<OneLevel> GlobalData::leveldata;
std::optional<TrueLevel> GlobalData::frontierAtStart;
int GlobalData::RemanentBalls = 0;
GlobalData::ProgressBinding GlobalData::progress;
int GlobalData::storedLevel_ = 1;
int GlobalData::storedSubLevel_ = 1;

// Each accessor is tested on its own at every call, so a value stored before binding is not
// carried over to the bound record.
int GlobalData::level() { return progress.getLevel ? progress.getLevel() : storedLevel_; }
void GlobalData::set_level(int value) {
    if (progress.setLevel) progress.setLevel(value);
    else storedLevel_ = value;
}
int GlobalData::sub_level() { return progress.getSubLevel ? progress.getSubLevel() : storedSubLevel_; }
void GlobalData::set_sub_level(int value) {
    if (progress.setSubLevel) progress.setSubLevel(value);
    else storedSubLevel_ = value;
}

int GlobalData::MaxStage() {
    if (maxStage == 0) {
        int rows = static_cast<int>(LevelManager::Tb_Level().DataList().size());
        // Integer division drops an incomplete last level: 47 rows give 45. Below 15 rows the
        // result is 0, which also means "not computed", so the next call counts again.
        maxStage = rows / kSubLevels * kSubLevels;
    }
    return maxStage;
}

int GlobalData::MAXLEVEL() {
    if (maxLevel == 0) {
        int rows = static_cast<int>(LevelManager::Tb_Level().DataList().size());
        maxLevel = rows / kSubLevels;
    }
    return maxLevel;
}

std::string GlobalData::level_path() { return LevelPath(level(), sub_level()); }

std::string GlobalData::LevelPath(int level, int sub_level) {
    return fmt::format("level/level_{}_{}", level, sub_level);
}

TrueLevel GlobalData::ConvertLevelID2TrueLevel(int levelID) {
    int sub = levelID % kSubLevels;
    // The last sub-level leaves remainder 0: id 30 becomes sub-level 15 of level 2, and id 31
    // sub-level 1 of level 3.
    if (sub == 0) sub = kSubLevels;
    return {(levelID - sub) / kSubLevels + 1, sub};
}

int GlobalData::ConvertTrueLevel2LevelID(TrueLevel t) { return (t.level - 1) * kSubLevels + t.sub_level; }

void GlobalData::Clear() {
    other_three_bullet = false;
    one_more_bullet = false;
    line_renderer = false;
}
