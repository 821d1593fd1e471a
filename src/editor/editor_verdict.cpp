/*
 * Has child processes of the game play a stage and turns their reports into win rates, a shot
 * budget, star thresholds and a comparable stage. Start joins any earlier worker, writes two asset
 * folders that differ in Bullet, and runs Work on a new thread. Work keeps up to one child per
 * core alive, reads each report once its process exits, and gives the outcomes to Summarise.
 * Progress and state pass through atomics, result_ and error_ under mutex_.
 */
#include "src/editor/editor_verdict.hpp"

#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/log.hpp"
#include "engine/resources/resources.hpp"
#include "engine/storage/atomic_file.hpp"
#include "src/core/board_asset.hpp"
#include "src/core/global_data.hpp"
#include "src/core/level_manager.hpp"
#include "src/core/stage_balance.hpp"
#include "src/core/tb_level.hpp"

extern char** environ;

namespace fs = std::filesystem;

namespace {
struct VerdictRun {
    pid_t pid = 0;
    fs::path dir;
    double skill = 1;
    bool generous = false;
};

struct VerdictJob {
    double skill = 1;
    uint64_t seed = 1;
    bool generous = false;
};

std::string VerdictSkillArg(double v) {
    std::ostringstream s;
    s << v;
    return s.str();
}

// Anything but a normal exit with status 0 and a result of "won" or "lost" leaves reported false.
// Summarise counts that as a failure and not as a lost game, so a crash does not lower the win
// rate.
EditorVerdictGame ReadVerdictGame(const VerdictRun& run, int wstatus) {
    EditorVerdictGame g;
    g.skill = run.skill;
    g.generous = run.generous;
    std::ifstream in(run.dir / "report.json");
    if (!in || !WIFEXITED(wstatus) || WEXITSTATUS(wstatus) != 0) return g;
    // Parse exceptions are off: bad JSON gives a discarded value that fails is_object. An
    // exception leaving the worker thread would end the program.
    nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    if (!j.is_object()) return g;
    const std::string result = j.value("result", "");
    if (result != "won" && result != "lost") return g;
    g.reported = true;
    g.won = result == "won";
    g.shots = j.value("shots", 0);
    g.score = j.value("score", 0);
    return g;
}
}  // namespace

EditorVerdict::EditorVerdict(fs::path program, fs::path scratch)
    : program_(std::move(program)), scratch_(std::move(scratch)), curve_(LoadCurve()) {}

// Destroying a joinable std::thread calls std::terminate, and the worker uses this object's
// members.
EditorVerdict::~EditorVerdict() { Cancel(); }

// Blocks until the worker has killed and reaped its games. cancel_ is cleared only after the join,
// or the worker could miss the request; left set, it would stop the next Start's worker at once.
void EditorVerdict::Cancel() {
    cancel_ = true;
    if (worker_.joinable()) worker_.join();
    cancel_ = false;
    running_ = false;
}

double EditorVerdict::Progress() const {
    const int total = std::max(1, total_.load());
    return std::clamp(static_cast<double>(done_.load()) / total, 0.0, 1.0);
}

std::optional<EditorVerdictResult> EditorVerdict::Result() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return result_;
}

std::string EditorVerdict::Error() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return error_;
}

void EditorVerdict::Start(const Level& row, const Level_Data& board, std::vector<Level> table, uint64_t revision) {
    Cancel();
    {
        std::lock_guard<std::mutex> lock(mutex_);
        result_.reset();
        error_.clear();
    }
    revision_ = revision;
    done_ = 0;
    // 20 * (3 + 1) = 80: one batch per skill and one generous batch, matching the queue in Work.
    total_ = kSeeds * static_cast<int>(kSkills.size() + 1);
    std::error_code ec;
    fs::remove_all(scratch_, ec);
    const fs::path assets = scratch_ / "assets";
    std::string error;
    const fs::path generous = scratch_ / "assets-generous";
    Level generousRow = row;
    generousRow.Bullet = kGenerousShots;
    const std::optional<TrueLevel> at = WriteStageAssets(assets, row, board, table, &error);
    if (!at || !WriteStageAssets(generous, generousRow, board, std::move(table), &error)) {
        std::lock_guard<std::mutex> lock(mutex_);
        error_ = error;
        return;
    }
    // Set before the thread exists; set afterwards, it could overwrite the false that Work stores
    // when it ends.
    running_ = true;
    worker_ = std::thread(&EditorVerdict::Work, this, std::to_string(at->level) + "-" + std::to_string(at->sub_level),
                          assets, generous);
}

std::optional<TrueLevel> EditorVerdict::WriteStageAssets(const fs::path& dir, const Level& row, const Level_Data& board,
                                                         std::vector<Level> table, std::string* error) {
    Level stage = row;
    stage.Id = 0;
    // The stage takes over the table's highest Id, whatever Id the row had: with Ids 1, 2 and 3 it
    // replaces row 3. An empty table gains it as Id 1.
    for (const Level& l : table) stage.Id = std::max(stage.Id, l.Id);
    if (stage.Id == 0) {
        stage.Id = 1;
        table.push_back(stage);
    }
    for (Level& l : table)
        if (l.Id == stage.Id) l = stage;
    const TrueLevel at = GlobalData::ConvertLevelID2TrueLevel(stage.Id);
    const std::vector<uint8_t> bytes = TbLevel::Serialize(table);
    const std::string json = BoardAsset::ToJson(board);
    if (!engine::AtomicFile::Write(dir / LevelManager::kTablePath,
                                   {reinterpret_cast<const char*>(bytes.data()), bytes.size()}, error) ||
        !engine::AtomicFile::Write(dir / (GlobalData::LevelPath(at.level, at.sub_level) + BoardAsset::kFileExtension),
                                   json, error))
        return std::nullopt;
    return at;
}

void EditorVerdict::Work(std::string stage, fs::path assets, fs::path generousAssets) {
    // One game per core this process may run on.
    cpu_set_t cpus;
    CPU_ZERO(&cpus);
    const int allowed = sched_getaffinity(0, sizeof cpus, &cpus) == 0 ? CPU_COUNT(&cpus) : 0;
    // hardware_concurrency is the fallback and may itself return 0, so jobs is at least 1; with 0
    // no game would start and the loop below would not end.
    const int jobs = std::max(1, allowed > 0 ? allowed : static_cast<int>(std::thread::hardware_concurrency()));
    const auto started = std::chrono::steady_clock::now();
    // The generous games first: they are the longest.
    std::vector<VerdictJob> queue;
    // Each batch uses seeds 1 to 20, so the skills are compared on the same seeds.
    for (int s = 0; s < kSeeds; ++s) queue.push_back({0.5, kFirstSeed + static_cast<uint64_t>(s), true});
    for (double skill : kSkills)
        for (int s = 0; s < kSeeds; ++s) queue.push_back({skill, kFirstSeed + static_cast<uint64_t>(s), false});
    std::vector<EditorVerdictGame> games;
    std::vector<VerdictRun> running;
    size_t next = 0;
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
    std::string failure;
    while (!cancel_ && (next < queue.size() || !running.empty())) {
        while (!cancel_ && next < queue.size() && static_cast<int>(running.size()) < jobs) {
            const auto [skill, seed, generous] = queue[next];
            VerdictRun run;
            run.skill = skill;
            run.generous = generous;
            // The queue index keeps the folders of parallel games apart.
            run.dir = scratch_ / ("game-" + std::to_string(next));
            std::error_code ec;
            fs::create_directories(run.dir / "data", ec);
            std::vector<std::string> args{program_.string(), "--headless",
                                          "--no-render",     "--bot",
                                          "--stage",         stage,
                                          "--seed",          std::to_string(seed),
                                          "--bot-skill",     VerdictSkillArg(skill),
                                          "--bot-report",    (run.dir / "report.json").string(),
                                          "--data-dir",      (run.dir / "data").string(),
                                          "--assets",        (generous ? generousAssets : assets).string()};
            // The pointers reach into args, which must stay unchanged until the spawn; the list
            // has to end with a null pointer.
            std::vector<char*> argv;
            for (std::string& a : args) argv.push_back(a.data());
            argv.push_back(nullptr);
            ++next;
            if (posix_spawn(&run.pid, program_.c_str(), &quiet, nullptr, argv.data(), environ) != 0) {
                // The game is recorded as unreported and counted as done, so progress still
                // reaches the total.
                failure = "cannot start " + program_.string();
                games.push_back({skill, generous});
                ++done_;
                continue;
            }
            running.push_back(run);
        }
        bool reaped = false;
        for (auto it = running.begin(); it != running.end();) {
            int wstatus = 0;
            // WNOHANG returns 0 for a child still running, so a slow game does not hold up the
            // others.
            if (waitpid(it->pid, &wstatus, WNOHANG) == it->pid) {
                games.push_back(ReadVerdictGame(*it, wstatus));
                std::error_code ec;
                fs::remove_all(it->dir, ec);
                ++done_;
                it = running.erase(it);
                reaped = true;
            } else {
                ++it;
            }
        }
        // Sleeps only when nothing ended; otherwise the freed slots are filled at once.
        if (!reaped) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // Holds entries only after a cancel. The blocking waitpid leaves no zombie and no game still
    // writing into the scratch folder when a new Start deletes it.
    for (const VerdictRun& r : running) {
        kill(r.pid, SIGKILL);
        int wstatus = 0;
        waitpid(r.pid, &wstatus, 0);
    }
    posix_spawn_file_actions_destroy(&quiet);
    if (!cancel_) {
        EditorVerdictResult result = Summarise(games, curve_);
        result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        result.jobs = jobs;
        // Published before running_ turns false, so a caller that sees the run end finds it here.
        // When every game failed, both a result and an error are set.
        std::lock_guard<std::mutex> lock(mutex_);
        result_ = result;
        if (result.failures == result.games) error_ = failure.empty() ? "no game reported" : failure;
    }
    running_ = false;
}

EditorVerdictResult EditorVerdict::Summarise(const std::vector<EditorVerdictGame>& games,
                                             const std::vector<CurvePoint>& curve) {
    EditorVerdictResult r;
    r.games = static_cast<int>(games.size());
    std::array<int, 3> played{}, won{};
    std::vector<double> casualShots, generousShots, lowerScores, bestScores;
    for (const EditorVerdictGame& g : games) {
        if (!g.reported) {
            ++r.failures;
            continue;
        }
        // Generous wins feed only the shot measurement: counted with the others, their different
        // budget would distort the win rates and star scores.
        if (g.generous) {
            if (g.won) generousShots.push_back(g.shots);
            continue;
        }
        // Slots 0, 1 and 2 stand for the skills 1, 0.5 and 0.2, in the order rate() is called.
        const size_t k = g.skill >= 1 ? 0 : g.skill >= 0.5 ? 1 : 2;
        ++played[k];
        if (!g.won) continue;
        ++won[k];
        if (k == 1) casualShots.push_back(g.shots);
        (k == 0 ? bestScores : lowerScores).push_back(g.score);
    }
    // 13 wins in 20 reported games give 0.65; a skill with no reported game gives 0 instead of
    // dividing by zero.
    auto rate = [&](size_t k) { return played[k] ? static_cast<double>(won[k]) / played[k] : 0.0; };
    r.winBest = rate(0);
    r.winCasual = rate(1);
    r.winWeak = rate(2);
    // Measured as the content tools measure it; without generous games, at the stage's own budget.
    const bool anyGenerous = std::any_of(games.begin(), games.end(), [](const auto& g) { return g.generous; });
    const std::vector<double>& measured = anyGenerous ? generousShots : casualShots;
    r.medianShots = StageBalance::Quantile(measured, 0.5);
    r.budget = StageBalance::Budget(measured);
    if (!lowerScores.empty() || !bestScores.empty()) r.stars = StageBalance::StarThresholds(lowerScores, bestScores);
    // Distance is a sum of percentage points: with win rates 0.6 and 0.25, a stage listed at 55
    // and 30 is 5 + 5 = 10 away. The strict comparison keeps the first of equally near stages, and
    // an empty curve leaves like empty.
    double nearest = 1e9;
    for (const CurvePoint& p : curve) {
        const double d = std::abs(p.casual - 100 * r.winCasual) + std::abs(p.weak - 100 * r.winWeak);
        if (d < nearest) {
            nearest = d;
            r.like = p.stage;
        }
    }
    return r;
}

std::vector<EditorVerdict::CurvePoint> EditorVerdict::LoadCurve() {
    std::vector<CurvePoint> out;
    auto text = engine::Resources::LoadText("editor/stage_curve", {".json"});
    if (!text) return out;
    nlohmann::json j = nlohmann::json::parse(*text, nullptr, false);
    // Indexing a non-const object adds a missing "stages" as null, which fails the array test.
    // is_object has to come first, because indexing a number or text by key throws.
    if (!j.is_object() || !j["stages"].is_array()) {
        engine::Log::Warning("editor/stage_curve.json is not a list of stages; the verdict names no stage like it");
        return out;
    }
    for (const auto& s : j["stages"])
        if (s.is_object() && s["stage"].is_string() && s["casual"].is_number() && s["weak"].is_number())
            out.push_back({s["stage"].get<std::string>(), s["casual"].get<int>(), s["weak"].get<int>()});
    return out;
}
