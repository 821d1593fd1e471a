#pragma once
// The tables of a bot run: per stage and skill, the win rate, the shots used,
// the score quartiles, the stars and the cats and gems freed, as JSON and as
// a readable text table.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "bot_runs.hpp"

struct SkillStats {
    double skill = 0;
    int runs = 0, wins = 0, failures = 0;  // failures: no report, or a run that did not decide the stage
    double winRate = 0;
    double shotsMean = 0, shotsWonMean = 0;                          // over all runs, over the won ones
    double scoreQ1 = 0, scoreMedian = 0, scoreQ3 = 0, scoreMax = 0;  // over the won runs
    int stars[4] = {0, 0, 0, 0};                                     // won runs by stars earned (lost runs count as 0)
    double goalFreedMean = 0, gemsMean = 0;
    double predictedCells = 0;   // share of shots whose attach cell was foreseen
    double predictedBoards = 0;  // share of shots whose board after was foreseen
    double secondsMean = 0;      // wall clock per run
};

struct StageStats {
    std::string stage;
    int level = 0, subLevel = 0;
    int bullets = 0, gtype = 0, gnum = 0;
    int star1 = 0, star2 = 0, star3 = 0;
    std::vector<SkillStats> skills;  // in the order asked
};

class BotTable {
public:
    // Groups the runs by stage (in the order first met) and skill.
    static std::vector<StageStats> Summarise(const std::vector<BotRunResult>& runs, const std::vector<double>& skills);
    static nlohmann::json ToJson(const std::vector<StageStats>& stages);
    static std::vector<StageStats> FromJson(const nlohmann::json& j);
    // Markdown table, one row per stage.
    static std::string ToText(const std::vector<StageStats>& stages);
};
