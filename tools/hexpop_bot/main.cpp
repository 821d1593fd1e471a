// hexpop-bot: the game's bot over many stages and seeds, in parallel
// processes of the game, and the tables and plot of what it measured.
//
//   hexpop-bot run [--stages 1-1,2-3|1-1:3-15] [--source FILE|DIR] [--random N]
//                  [--seeds N] [--first-seed N] [--skills 1,0.4] [-j N] [--offers N] [--out DIR]
//                  [--min-win RATE]
//   hexpop-bot plot bot.json curve.png
//
// `run` writes OUT/bot.json (per stage and skill: runs, win rate, shots,
// score quartiles, stars, cats and gems freed, how often the prediction held;
// and every run's report, with the table stage a random stage played) and
// OUT/table.md. Random stage k of seed s plays the table stage that a player
// starting from seed s meets as the k-th random stage (random_stages.hpp).
// With --min-win it exits 1 when a stage's win rate at the first skill is
// below RATE, or a run failed.
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <thread>

#include "bot_plot.hpp"
#include "bot_runs.hpp"
#include "bot_table.hpp"
#include "engine/storage/atomic_file.hpp"
#include "random_stages.hpp"
#include "src/core/global_data.hpp"
#include "src/core/tb_level.hpp"

namespace fs = std::filesystem;

namespace {
// Stage ids run from 1 through all levels without a gap, 15 to a level; the conversions below rest
// on this.
constexpr int kSubLevels = 15;

// Id 33 gives sub-level 32 % 15 + 1 = 3 and level (33 - 3) / 15 + 1 = 3, so "3-3". Ids start at 1.
std::string StageName(int id) {
    const int sub = (id - 1) % kSubLevels + 1;
    return std::to_string((id - sub) / kSubLevels + 1) + "-" + std::to_string(sub);
}

// The inverse of StageName: "2-3" gives 15 + 3 = 18. The smallest id is 1, which leaves 0 free to
// mean that the text is not a stage.
int StageId(const std::string& s) {
    int level = 0, sub = 0;
    char dash = 0;
    if (std::sscanf(s.c_str(), "%d%c%d", &level, &dash, &sub) != 3 || dash != '-' || level < 1 || sub < 1 ||
        sub > kSubLevels)
        return 0;
    return (level - 1) * kSubLevels + sub;
}

// The rows of the level table under `data` (the built assets).
std::vector<int> TableIds(const fs::path& data, std::string& error) {
    const fs::path file = data / "luban" / "outputData" / "game_tblevel";
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "no level table at " + file.string();
        return {};
    }
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The table's constructor may throw on bytes it cannot read; the caller gets the message in
    // error and an empty list instead.
    try {
        TbLevel table(bytes, file.string());
        std::vector<int> ids;
        for (const TbLevel::Row& r : table.DataList()) ids.push_back(r->Id);
        // Run takes back() as the last stage of the table, so the ids have to be in order.
        std::sort(ids.begin(), ids.end());
        return ids;
    } catch (const std::exception& e) {
        error = e.what();
        return {};
    }
}

// "1-1,2-3" or "1-1:3-15" (ranges of ids) or a mix.
std::vector<int> ParseStages(const std::string& list, std::string& error) {
    std::vector<int> ids;
    std::stringstream ss(list);
    std::string part;
    while (std::getline(ss, part, ',')) {
        // Without a colon substr takes the whole part, and the range below is that single stage.
        const size_t colon = part.find(':');
        const int a = StageId(part.substr(0, colon));
        const int b = colon == std::string::npos ? a : StageId(part.substr(colon + 1));
        // A range may cross levels: "1-14:2-2" is the ids 14 to 17. One bad part rejects the whole
        // list. Ids past the table's end pass here, and Run plays them as random stages.
        if (!a || !b || b < a) {
            error = "--stages: '" + part + "' is not a stage L-S or a range L-S:L-S";
            return {};
        }
        for (int id = a; id <= b; ++id) ids.push_back(id);
    }
    return ids;
}

// Keeps the order given, which matters later: the first skill is the one --min-win tests and the
// one behind the table's freed and foreseen columns.
std::vector<double> ParseSkills(const std::string& list, std::string& error) {
    std::vector<double> skills;
    std::stringstream ss(list);
    std::string part;
    while (std::getline(ss, part, ',')) {
        char* end = nullptr;
        const double v = std::strtod(part.c_str(), &end);
        // This catches an empty part, as in "1,,0.5", then text after the number. The range test
        // is written as a negation so that NaN, which fails both comparisons, is rejected too.
        if (end == part.c_str() || *end || !(v >= 0 && v <= 1)) {
            error = "--skills: '" + part + "' is not a skill from 0 to 1";
            return {};
        }
        skills.push_back(v);
    }
    // An empty list makes getline yield no part at all, so the loop reports nothing and the error
    // has to be set here.
    if (skills.empty()) error = "--skills: none given";
    return skills;
}

// Parses the options, then either draws the plot or goes through the run: find the stages, build
// the job list, play it, summarise, write both files and judge the win rates. The result is the
// exit status: 2 for unusable option values found here, 1 for a step that failed or a missed
// --min-win, 0 otherwise. Errors in the command line itself get CLI11's own status.
int Run(int argc, char** argv) {
    CLI::App cli{"hexpop-bot - the bot over many stages and seeds, and the tables of what it measured"};
    cli.require_subcommand(1);
    std::string stages, source, skillsText = "1,0.5", out = "bot-results", program = HEXPOP_BOT_PROGRAM,
                                levels = HEXPOP_BOT_LEVELS, data = HEXPOP_BOT_DEFAULT_DATA;
    int seeds = 20, firstSeed = 1, random = 0, offers = 0;
    // hardware_concurrency may return 0 when the number of cores is unknown, so at least one game
    // runs at a time.
    int jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    // A negative rate means that no win rate is asked for, which leaves 0 usable as a real limit.
    double minWin = -1;
    CLI::App* run = cli.add_subcommand("run", "Play stages with the bot and write OUT/bot.json and OUT/table.md");
    run->add_option("--stages", stages, "Stages: L-S, ranges L-S:L-S, comma-separated (default: the whole table)");
    run->add_option("--source", source, "A stage source file (level_NN.txt) or folder, compiled and played instead");
    run->add_option("--random", random, "Also play this many random stages beyond the table (levels after the last)");
    run->add_option("--seeds", seeds, "Seeds per stage and skill (default 20)");
    run->add_option("--first-seed", firstSeed, "The first seed (default 1): seeds run from it, --seeds of them");
    run->add_option("--skills", skillsText,
                    "Bot skills, comma-separated (default 1,0.5: its best and a casual player)");
    run->add_option("-j,--jobs", jobs, "Games at a time (default: the number of cores)");
    run->add_option("--offers", offers, "Out-of-balls offers the bot takes per game (default 0)");
    run->add_option("--out", out, "Folder for bot.json and table.md (default bot-results)");
    run->add_option("--min-win", minWin, "Exit 1 when a stage's win rate at the first skill is below this (0..1)");
    run->add_option("--hexpop", program, "The game program")->capture_default_str();
    run->add_option("--levels", levels, "The level compiler, for --source")->capture_default_str();
    run->add_option("--data", data, "Built level data holding the shipped table")->capture_default_str();
    std::string plotIn, plotOut;
    CLI::App* plot = cli.add_subcommand("plot", "Draw win rate and mean shots by stage from a bot.json into a PNG");
    plot->add_option("json", plotIn, "bot.json of a run")->required();
    plot->add_option("png", plotOut, "the picture to write")->required();
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // Asking for help also arrives as a ParseError; exit prints the fitting text and returns
        // the status, 0 for help.
        return cli.exit(e);
    }

    if (*plot) {
        std::ifstream in(plotIn);
        // With exceptions turned off, bad text gives a discarded value, so a missing file and a
        // damaged one both end in the message below.
        const nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
        if (!in || j.is_discarded() || !j.contains("stages")) {
            std::fprintf(stderr, "error: %s is not a bot.json\n", plotIn.c_str());
            return 1;
        }
        std::string why;
        if (!BotPlot::Write(BotTable::FromJson(j["stages"]), plotOut, why)) {
            std::fprintf(stderr, "error: %s\n", why.c_str());
            return 1;
        }
        return 0;
    }

    std::string why;
    const std::vector<double> skills = ParseSkills(skillsText, why);
    if (!why.empty() || seeds < 1 || firstSeed < 1 || jobs < 1 || random < 0 || offers < 0) {
        std::fprintf(stderr, "error: %s\n",
                     why.empty() ? "--seeds, --first-seed, --jobs must be 1 or more; --random, --offers 0 or more"
                                 : why.c_str());
        return 2;
    }
    // The process id in the name keeps two runs of the tool at the same time out of each other's
    // files.
    const fs::path scratch = fs::temp_directory_path() / ("hexpop-bot-" + std::to_string(getpid()));
    fs::path assets;
    fs::path tableData = data;
    std::set<int> sourceLevels;
    if (!source.empty()) {
        // A file replaces its level among the shipped sources; a folder is the whole set.
        fs::path src = source;
        if (fs::is_regular_file(src)) {
            const fs::path copy = scratch / "stages";
            fs::create_directories(copy);
            for (const auto& e : fs::directory_iterator(HEXPOP_BOT_STAGE_SOURCES))
                if (e.path().extension() == ".txt") fs::copy_file(e.path(), copy / e.path().filename());
            // The folder already holds the shipped file of that name when a level is replaced, and
            // copy_file would fail without overwrite_existing.
            fs::copy_file(src, copy / src.filename(), fs::copy_options::overwrite_existing);
            // Remembers which level was replaced, so that by default only its stages are played:
            // level_07.txt gives 7, the ids 91 to 105.
            int level = 0;
            if (std::sscanf(src.filename().string().c_str(), "level_%d.txt", &level) == 1) sourceLevels.insert(level);
            src = copy;
        }
        assets = scratch / "assets";
        const std::string cmd = "\"" + levels + "\" build \"" + src.string() + "\" \"" + assets.string() + "\"";
        if (std::system(cmd.c_str()) != 0) {
            std::fprintf(stderr, "error: %s could not be compiled\n", source.c_str());
            return 1;
        }
        // The compiled set may hold other stages than the shipped table, so the ids are read from
        // what the games will play.
        tableData = assets;
    }
    std::vector<int> table = TableIds(tableData, why);
    if (table.empty()) {
        std::fprintf(stderr, "error: %s\n", why.c_str());
        return 1;
    }
    std::vector<int> ids;
    // An explicit --stages wins, then the level of a single source file. The whole table is the
    // default only without --random, so --random 10 alone plays just the ten random stages.
    if (!stages.empty()) {
        ids = ParseStages(stages, why);
        if (!why.empty()) {
            std::fprintf(stderr, "error: %s\n", why.c_str());
            return 2;
        }
    } else if (!sourceLevels.empty()) {
        for (int id : table)
            if (sourceLevels.count((id - 1) / kSubLevels + 1)) ids.push_back(id);
    } else if (random == 0) {
        ids = table;
    }
    // Random stages have no row in the table; they take the ids after the last one, which is how
    // the job loop tells them apart.
    for (int i = 1; i <= random; ++i) ids.push_back(table.back() + i);

    std::vector<BotJob> jobList;
    // A last id of 45 gives 44 / 15 + 1 = 3 levels, so the first random stage, id 46, is 4-1.
    const int tableLevels = (table.back() - 1) / kSubLevels + 1;
    for (int id : ids)
        for (double skill : skills)
            for (int seed = firstSeed; seed < firstSeed + seeds; ++seed) {
                BotJob job{StageName(id), static_cast<uint64_t>(seed), skill, offers, assets, nullptr, ""};
                // The distance from the table's last id is the number of the random stage, counted
                // from 1. The draw depends on the seed, so the same random stage may play
                // different table stages under different seeds; tableStage notes which one it was.
                if (id > table.back()) {
                    const RandomStageDraw draw = RandomStages::Draw(job.seed, id - table.back(), tableLevels,
                                                                    GlobalData::MinStage, table.back());
                    job.record = RandomStages::Record(draw);
                    job.tableStage = StageName(draw.stageIndex);
                }
                jobList.push_back(std::move(job));
            }
    BotRuns runner(program, scratch / "runs", jobs);
    const auto t0 = std::chrono::steady_clock::now();
    const std::vector<BotRunResult> results = runner.Run(jobList, [](size_t done, size_t total) {
        // The carriage return rewrites one progress line; the last call always prints, even when
        // the total is no multiple of 100.
        if (done % 100 == 0 || done == total) std::fprintf(stderr, "\r%zu/%zu games", done, total);
    });
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    std::fprintf(stderr, "\n");
    // With an error_code a failed cleanup does not throw, which would lose the results before they
    // are written.
    std::error_code ec;
    fs::remove_all(scratch, ec);

    const std::vector<StageStats> summary = BotTable::Summarise(results, skills);
    nlohmann::json runs = nlohmann::json::array();
    double cpu = 0;
    int failed = 0;
    for (const BotRunResult& r : results) {
        cpu += r.seconds;
        // Narrower than the failures of the table: a game that ended with status 0 and reported
        // "unfinished" or "timeout" is counted there but not here.
        if (r.status != 0 || !r.report.is_object()) ++failed;
        runs.push_back({{"stage", r.job.stage},
                        {"seed", r.job.seed},
                        {"skill", r.job.skill},
                        {"status", r.status},
                        {"seconds", r.seconds},
                        {"report", r.report}});
        // Present only for random stages, so its absence marks a run of the table stage itself.
        if (!r.job.tableStage.empty()) runs.back()["table_stage"] = r.job.tableStage;
    }
    // The plot command reads back only "stages"; the config and the single runs are there to trace
    // a figure to its games.
    nlohmann::json doc{{"config",
                        {{"seeds", seeds},
                         {"first_seed", firstSeed},
                         {"skills", skills},
                         {"offers", offers},
                         {"jobs", jobs},
                         {"source", source},
                         {"games", results.size()},
                         {"wall_seconds", wall},
                         {"game_seconds_sum", cpu},
                         {"failed", failed}}},
                       {"stages", BotTable::ToJson(summary)},
                       {"runs", runs}};
    fs::create_directories(out);
    // The second file is not tried when the first fails, so why holds the message of the write
    // that went wrong.
    if (!engine::AtomicFile::Write(fs::path(out) / "bot.json", doc.dump(1) + "\n", &why) ||
        !engine::AtomicFile::Write(fs::path(out) / "table.md", BotTable::ToText(summary), &why)) {
        std::fprintf(stderr, "error: %s\n", why.c_str());
        return 1;
    }
    // Time per game is the sum of the games' own times over their number, not a share of the wall
    // time: 400 games of 3 s, 8 at a time, take about 150 s but show 3.00.
    std::fprintf(stderr, "%zu games in %.1f s wall (%d at a time), %.2f s per game; %d failed; %s\n", results.size(),
                 wall, jobs, results.empty() ? 0.0 : cpu / static_cast<double>(results.size()), failed, out.c_str());
    // Judged after both files are written, so the figures are there to look at even when the
    // status is 1.
    if (minWin >= 0) {
        int below = 0;
        // The test is strict, so 12 wins of 20 pass at 0.6. Failed runs count as not won and pull
        // the rate down.
        for (const StageStats& st : summary)
            if (!st.skills.empty() && st.skills.front().winRate < minWin) {
                std::fprintf(stderr, "stage %s: the bot won %d of %d at skill %g (below %.0f%%)\n", st.stage.c_str(),
                             st.skills.front().wins, st.skills.front().runs, st.skills.front().skill, 100 * minWin);
                ++below;
            }
        // Failed games change the exit status only here, under --min-win; otherwise they show just
        // in the counts.
        if (below || failed) return 1;
    }
    return 0;
}
}  // namespace

int main(int argc, char** argv) { return Run(argc, argv); }
