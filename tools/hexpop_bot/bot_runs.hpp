#pragma once
// Runs of the game's bot, each in a process of its own: `hexpop --headless
// --no-render --bot --stage L-S --seed N --bot-skill S`, with a fresh data
// directory (holding the job's player record, if it has one) and a report
// file in a scratch directory, `jobs` at a time.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

struct BotJob {
    std::string stage;  // "L-S"
    uint64_t seed = 1;
    double skill = 1;
    int offers = 0;
    std::filesystem::path assets;  // a level table and boards of their own; empty: the shipped ones
    nlohmann::json record;         // a player record the game starts from; null: none (a new player)
    std::string tableStage;        // for a random stage, the table stage `record` makes it play
};

struct BotRunResult {
    BotJob job;
    int status = 0;         // the process's exit status (-1: it did not start or was killed)
    nlohmann::json report;  // the bot's report; null when none was written
    double seconds = 0;     // wall clock of the process
};

class BotRuns {
public:
    BotRuns(std::filesystem::path program, std::filesystem::path scratch, int jobs);
    // Runs every job; `progress` is called after each with (done, total).
    std::vector<BotRunResult> Run(const std::vector<BotJob>& jobs,
                                  const std::function<void(size_t, size_t)>& progress = {});

private:
    std::filesystem::path program_, scratch_;
    int jobs_;
};
