#pragma once
// The verdict on an edited stage: the game's bot plays it in processes of the
// game (`--headless --no-render --bot`), 20 seeds at each of the skills 1,
// 0.5 and 0.2 at the stage's own shot budget, and as the content tools
// measure a budget, 20 casual games with kGenerousShots; from a background
// thread, so that no frame waits for it. The
// stage is played as the table's last stage from a scratch asset folder that
// holds the table with that row replaced and the board asset. Cancel (or a
// new Start, or destruction) kills the running games.
#include <array>
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "src/core/global_data.hpp"
#include "src/core/level.hpp"
#include "src/core/level_data.hpp"

struct EditorVerdictResult {
    int games = 0, failures = 0;                     // failures: games that did not report
    double winBest = 0, winCasual = 0, winWeak = 0;  // 0..1
    double medianShots = 0;                          // of the casual bot's wins with kGenerousShots; 0 for none
    int budget = 0;                                  // suggested Bullet; 0 when the casual bot never won
    std::array<int, 3> stars{};                      // suggested Star1..Star3; 0s when nothing was won
    std::string like;                                // the shipped stage of the nearest win rates ("6-10")
    double seconds = 0;                              // wall clock of the whole verdict
    int jobs = 0;                                    // games played at a time
    bool Winnable() const { return winBest > 0; }
};

// One game's outcome as the bot reported it.
struct EditorVerdictGame {
    double skill = 1;
    bool generous = false;  // played with EditorVerdict::kGenerousShots
    bool reported = false, won = false;
    int shots = 0, score = 0;
};

class EditorVerdict {
public:
    static constexpr int kSeeds = 20;
    static constexpr std::array<double, 3> kSkills{1.0, 0.5, 0.2};
    static constexpr uint64_t kFirstSeed = 1;
    // The budget the casual bot plays with when the shots a stage needs are measured.
    static constexpr int kGenerousShots = 60;

    // `program`: the game's executable; `scratch`: a folder of the verdict's own.
    EditorVerdict(std::filesystem::path program, std::filesystem::path scratch);
    ~EditorVerdict();
    EditorVerdict(const EditorVerdict&) = delete;
    EditorVerdict& operator=(const EditorVerdict&) = delete;

    // `table`: the level table the stage joins (its last row is replaced);
    // `revision` tells later which board the verdict is of.
    void Start(const Level& row, const Level_Data& board, std::vector<Level> table, uint64_t revision);
    void Cancel();
    bool Running() const { return running_.load(); }
    double Progress() const;  // 0..1 of the games
    uint64_t Revision() const { return revision_; }
    // The verdict once every game has ended; nullopt while running or after a cancel.
    std::optional<EditorVerdictResult> Result() const;
    // The error that stopped a verdict (scratch not writable, no program); empty otherwise.
    std::string Error() const;

    // An asset folder in which the stage is the table's last stage: the
    // table (`table` with its last row replaced) and the board asset. The
    // stage it is played as, or nullopt with the reason in `error`.
    static std::optional<TrueLevel> WriteStageAssets(const std::filesystem::path& dir, const Level& row,
                                                     const Level_Data& board, std::vector<Level> table,
                                                     std::string* error);

    // The summary of finished games (the budget from the generous ones,
    // everything else from the others); `curve` the shipped stages' win rates
    // (stage, casual %, weak %) for the place on the curve; `cappedBudget`
    // applies the 2x cap of the tools (every level but the first).
    struct CurvePoint {
        std::string stage;
        int casual = 0, weak = 0;
    };
    static EditorVerdictResult Summarise(const std::vector<EditorVerdictGame>& games,
                                         const std::vector<CurvePoint>& curve);
    // The shipped curve from the assets (editor/stage_curve.json); empty when it cannot be read.
    static std::vector<CurvePoint> LoadCurve();

private:
    void Work(std::string stage, std::filesystem::path assets, std::filesystem::path generousAssets);

    std::filesystem::path program_, scratch_;
    std::thread worker_;
    std::atomic<bool> running_{false}, cancel_{false};
    std::atomic<int> done_{0}, total_{1};
    uint64_t revision_ = 0;
    std::vector<CurvePoint> curve_;
    mutable std::mutex mutex_;
    std::optional<EditorVerdictResult> result_;
    std::string error_;
};
