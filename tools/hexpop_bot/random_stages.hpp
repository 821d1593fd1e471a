#pragma once
// The table stages that random stages (those past the table's last level)
// play, drawn as the player record draws them: the pool of table stages from
// GlobalData::MinStage to the last shuffled by the game's random source, then
// one stage drawn and taken out of it per random stage played, in order. Each
// game of `hexpop-bot run --random` starts from a fresh data directory, so
// without a record of its own every game's first draw would come from the same
// point of its seed's stream and random stage k of seed s would play the same
// table stage for every k. Instead a game gets a record whose pool and earlier
// draws are those of a player who started from its seed and played random
// stages 1..k-1 before it.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <vector>

struct RandomStageDraw {
    int level = 0, subLevel = 0;  // the random stage, past the table
    int stageIndex = 0;           // the table stage it plays, 1-based (level-1)*15+sub
    std::vector<int> poolLeft;    // the record's pool after the draw (never empty)
};

class RandomStages {
public:
    // The draw of random stage `nth` (1 = the first past the table) for seed `seed`,
    // over table stages minStage..maxStage.
    static RandomStageDraw Draw(uint64_t seed, int nth, int tableLevels, int minStage, int maxStage);
    // A player record holding the draw: the game plays draw.stageIndex for the
    // random stage and draws nothing itself.
    static nlohmann::json Record(const RandomStageDraw& draw);
};
