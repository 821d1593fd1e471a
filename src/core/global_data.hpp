#pragma once
// Static run-time state shared by the map, the level scene and the result
// panels: which stage is being played, table sizes, the attempt record, the
// lucky-bag prize flags and the per-shot counters. Lives for the process.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "src/core/one_level.hpp"

class PlayerData;

// A stage named by its pair: level (from 1) and sub-level (1..15).
struct TrueLevel {
    int level = 1;
    int sub_level = 1;
    bool operator==(const TrueLevel&) const = default;
};

class GlobalData {
public:
    static constexpr int kSubLevels = 15;
    static constexpr int MinStage = 20;  // lowest stage handed out as a random stage

    static int maxStage;  // cache of MaxStage(); 0 = not computed
    static int maxLevel;  // cache of MAXLEVEL(); 0 = not computed

    // The player's persistent record; owned by the player-record module, null
    // until it is loaded.
    static PlayerData* pData;
    static bool is_unlock_new_level;
    // The progress frontier as it stood when the current attempt began
    // (PrepareAttempt); nothing for a stage entered without one (tests, tools).
    static std::optional<TrueLevel> frontierAtStart;
    static bool other_three_bullet;
    static bool one_more_bullet;
    static bool line_renderer;
    // Result record of the stage being played.
    static std::shared_ptr<OneLevel> leveldata;
    static int RemanentBalls;

    // The current level and sub-level are fields of the player record. The
    // player-record module binds these accessors to pData when it loads it;
    // while unbound (tools, tests, before the load) the values are kept here.
    struct ProgressBinding {
        std::function<int()> getLevel;
        std::function<void(int)> setLevel;
        std::function<int()> getSubLevel;
        std::function<void(int)> setSubLevel;
        // The stored result of a sub-level (level, sub_level).
        std::function<OneLevel(int, int)> getResult;
        // The progress frontier (unlock_level, unlock_sublevel).
        std::function<TrueLevel()> getFrontier;
    };
    static ProgressBinding progress;

    static int level();
    static void set_level(int value);
    static int sub_level();
    static void set_sub_level(int value);

    // Table rows rounded down to a multiple of 15; computed on first use from
    // the level table and never recomputed (reset maxStage to 0 to force it).
    static int MaxStage();
    // Table rows / 15, rounded down; cached likewise.
    static int MAXLEVEL();

    // "level/level_{0}_{1}" for the current level and sub-level.
    static std::string level_path();
    static std::string LevelPath(int level, int sub_level);

    static TrueLevel ConvertLevelID2TrueLevel(int levelID);
    static int ConvertTrueLevel2LevelID(TrueLevel trueLevel);

    // Starts the current stage: leveldata becomes a copy of its stored result
    // with the stars cleared and the score 0, then the level scene "2.level"
    // is loaded (through the first or the second scene-change screen once the
    // scene flow provides them; directly until then).
    static void LoadLevel(bool is_canvas_one);
    // LoadLevel's first half: the attempt record alone (no scene change), and
    // frontierAtStart.
    static void PrepareAttempt();
    // Scene change through a transition screen; bound by the scene flow.
    static std::function<void(const std::string& scene, bool is_canvas_one)> sceneChanger;

    // Resets the three lucky-bag prize flags.
    static void Clear();

private:
    static int storedLevel_;
    static int storedSubLevel_;
};
