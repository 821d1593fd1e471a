// hexpop-kill-test: kills the game with SIGKILL at random moments while it
// plays, run after run on one data directory, and checks after every kill
// that the player record on disk loads and is the last save the game began
// or the one before it (a kill during a write leaves the old file whole), so
// progress never goes back further than the last save moment.
//
//   hexpop-kill-test --hexpop PATH [--runs N] [--seed S] [--dir DIR]
//                    [--min-ms A] [--max-ms B] [--first-save-within S] -- GAME-ARGUMENT...
//
// Each run starts PATH with the game arguments ("{stage}" replaced by the
// record's frontier as the last check found it, "1-1" before there is one;
// "{run}" by the run's number) and --data-dir DIR/data --trace DIR/trace-K.jsonl,
// and kills it a random time of A to B ms after the first save its trace
// shows (a run that ends by itself first is checked the same way). A run
// killed without a save of its own would test nothing: one that has saved
// nothing after --first-save-within seconds fails. The game traces every save of the record
// with the text's SHA-256 before it writes it; the check compares that with
// the record on disk. DIR defaults to a new directory on /dev/shm (a memory
// file system) where there is one. Exit status 0 when every check passed;
// the data directory and the traces are kept when one did not.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/sha256.hpp"
#include "engine/storage/atomic_file.hpp"
#include "engine/storage/json_reader.hpp"
#include "src/meta/player_data.hpp"

namespace fs = std::filesystem;

namespace {

struct Options {
    std::string hexpop;
    int runs = 50;
    uint64_t seed = 1;
    std::string dir;
    int minMs = 50, maxMs = 3000;
    double firstSaveWithin = 60;  // seconds of real time from a run's start
    std::vector<std::string> game;
};

struct Save {
    int run;
    int64_t frame;
    std::string sha256;
};

// The saves a run's trace lists, in order. A kill may cut the last line short:
// a line that does not parse is skipped.
std::vector<Save> TracedSaves(const fs::path& trace, int run) {
    std::vector<Save> out;
    std::ifstream in(trace);
    std::string line;
    while (std::getline(in, line)) {
        std::optional<nlohmann::json> j = engine::JsonReader::Parse(line);
        if (!j || !j->is_object() || j->value("kind", "") != "save" || !j->contains("sha256")) continue;
        out.push_back({run, j->value("frame", int64_t{0}), j->value("sha256", "")});
    }
    return out;
}

// Whether the trace so far holds a save line: read on from where the last
// call stopped, whole lines only (the game may be writing the next one).
bool SavedYet(std::ifstream& in, const fs::path& trace, std::string& partial) {
    if (!in.is_open()) in.open(trace);
    if (!in.is_open()) return false;
    in.clear();
    char buffer[4096];
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) partial.append(buffer, static_cast<size_t>(in.gcount()));
    in.clear();
    for (size_t end = partial.find('\n'); end != std::string::npos; end = partial.find('\n')) {
        const std::string line = partial.substr(0, end);
        partial.erase(0, end + 1);
        std::optional<nlohmann::json> j = engine::JsonReader::Parse(line);
        if (j && j->is_object() && j->value("kind", "") == "save") return true;
    }
    return false;
}

// Starts the game with its output in `log`; the child's pid.
pid_t Spawn(const std::vector<std::string>& args, const fs::path& log) {
    pid_t pid = fork();
    if (pid != 0) return pid;
    int fd = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd >= 0) {
        dup2(fd, 1);
        dup2(fd, 2);
        close(fd);
    }
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    std::perror("execv");
    _exit(127);
}

std::string Replace(std::string s, const std::string& from, const std::string& to) {
    for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
        s.replace(at, from.size(), to);
    return s;
}

struct Check {
    bool ok = true;
    std::string why;
    std::optional<PlayerData> record;
};

// The record on disk against the saves traced so far.
Check CheckRecord(const fs::path& data, const std::vector<Save>& saves) {
    Check c;
    auto fail = [&](std::string why) {
        c.ok = false;
        c.why = std::move(why);
        return c;
    };
    std::string error;
    std::optional<std::string> text = engine::AtomicFile::Read(data / "settings.json", &error);
    if (!text) {
        if (!error.empty()) return fail("the settings file cannot be read: " + error);
        if (!saves.empty()) return fail("the settings file is gone after " + std::to_string(saves.size()) + " save(s)");
        return c;  // killed before anything was saved
    }
    std::optional<nlohmann::json> store = engine::JsonReader::Parse(*text, &error);
    if (!store || !store->is_object()) return fail("the settings file is not a JSON object (" + error + "): torn?");
    auto user = store->find("user_data");
    if (user == store->end()) {
        if (!saves.empty())
            return fail("the settings file holds no record after " + std::to_string(saves.size()) + " save(s)");
        return c;
    }
    if (!user->is_string()) return fail("user_data is not a text");
    std::vector<std::string> problems;
    c.record = PlayerData::FromJson(user->get<std::string>(), &error, &problems);
    if (!c.record) return fail("the record does not load: " + error);
    if (!problems.empty()) return fail("the record loads with damaged fields: " + problems.front());
    const std::string digest = engine::Sha256::Hex(engine::Sha256::Hash(user->get<std::string>()));
    if (saves.empty()) return fail("a record is on disk but no save was traced");
    // The last save may not have reached the disk when the kill came; the one
    // before it must have.
    const Save& last = saves.back();
    if (digest == last.sha256) return c;
    if (saves.size() >= 2 && digest == saves[saves.size() - 2].sha256) return c;
    for (size_t i = saves.size(); i-- > 0;)
        if (saves[i].sha256 == digest)
            return fail("the record on disk is the save of run " + std::to_string(saves[i].run) + " frame " +
                        std::to_string(saves[i].frame) + ", " + std::to_string(saves.size() - 1 - i) +
                        " save(s) before the last (run " + std::to_string(last.run) + " frame " +
                        std::to_string(last.frame) + ")");
    return fail("the record on disk is none of the traced saves (last: run " + std::to_string(last.run) + " frame " +
                std::to_string(last.frame) + ")");
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App cli{"hexpop-kill-test - kills the game while it plays and checks the saved record after every kill"};
    Options o;
    cli.add_option("--hexpop", o.hexpop, "The game program")->required()->check(CLI::ExistingFile);
    cli.add_option("--runs", o.runs, "Runs, each ended by SIGKILL (default 50)")->check(CLI::PositiveNumber);
    cli.add_option("--seed", o.seed, "Seed of the kill times (default 1)");
    cli.add_option("--dir", o.dir, "Working directory (default: a new one on /dev/shm or in /tmp)");
    cli.add_option("--min-ms", o.minMs, "Earliest kill, ms after the run's first save (default 50)")
        ->check(CLI::NonNegativeNumber);
    cli.add_option("--max-ms", o.maxMs, "Latest kill, ms after the run's first save (default 3000)")
        ->check(CLI::NonNegativeNumber);
    cli.add_option("--first-save-within", o.firstSaveWithin,
                   "Seconds a run may take to its first save before the test fails (default 60)")
        ->check(CLI::PositiveNumber);
    cli.add_option("game", o.game, "The game's arguments, after --")->required();
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return cli.exit(e);
    }
    if (o.maxMs < o.minMs) {
        std::fprintf(stderr, "error: --max-ms is below --min-ms\n");
        return 2;
    }
    fs::path dir = o.dir;
    if (dir.empty()) {
        std::error_code ec;
        fs::path base = fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
        dir = base / ("hexpop-kill-" + std::to_string(getpid()));
    }
    fs::remove_all(dir);
    fs::create_directories(dir / "data");
    const fs::path hexpop = fs::absolute(o.hexpop);

    std::mt19937_64 rng(o.seed);
    std::vector<Save> saves;
    std::string stage = "1-1";
    int endedByThemselves = 0, failures = 0, ran = 0;
    std::vector<size_t> savesPerKill;  // the saves each killed run made
    for (int run = 1; run <= o.runs; ++run) {
        ran = run;
        std::vector<std::string> args = {hexpop.string()};
        for (const std::string& a : o.game)
            args.push_back(Replace(Replace(a, "{stage}", stage), "{run}", std::to_string(run)));
        const fs::path trace = dir / ("trace-" + std::to_string(run) + ".jsonl");
        for (std::string a :
             {std::string("--data-dir"), (dir / "data").string(), std::string("--trace"), trace.string()})
            args.push_back(std::move(a));
        const int killMs = std::uniform_int_distribution<int>(o.minMs, o.maxMs)(rng);
        const pid_t pid = Spawn(args, dir / ("run-" + std::to_string(run) + ".log"));
        if (pid < 0) {
            std::perror("fork");
            return 1;
        }
        int status = 0;
        bool exited = false, saved = false;
        const auto started = std::chrono::steady_clock::now();
        const auto noSaveBy = started + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                            std::chrono::duration<double>(o.firstSaveWithin));
        auto until = noSaveBy;
        std::ifstream watched;
        std::string partial;
        while (std::chrono::steady_clock::now() < until) {
            if (waitpid(pid, &status, WNOHANG) == pid) {
                exited = true;
                break;
            }
            if (!saved && SavedYet(watched, trace, partial)) {
                saved = true;
                until = std::chrono::steady_clock::now() + std::chrono::milliseconds(killMs);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        if (!exited) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
        } else {
            ++endedByThemselves;
        }
        const std::vector<Save> traced = TracedSaves(trace, run);
        saves.insert(saves.end(), traced.begin(), traced.end());
        Check c = CheckRecord(dir / "data", saves);
        const char* how = exited ? "ended by itself" : "killed";
        if (!exited && traced.empty()) {
            ++failures;
            std::printf("run %d: no save in %.0f s of running (see %s): the game stopped playing\n", run,
                        o.firstSaveWithin, (dir / ("run-" + std::to_string(run) + ".log")).c_str());
            break;
        }
        if (!exited) savesPerKill.push_back(traced.size());
        if (!c.ok) {
            ++failures;
            std::printf("run %d (%s after %d ms, %zu save(s) in it): FAILED: %s\n", run, how, killMs, traced.size(),
                        c.why.c_str());
            break;
        }
        if (exited && WIFEXITED(status) && WEXITSTATUS(status) != 0) {
            ++failures;
            std::printf("run %d: the game exited with status %d (see %s)\n", run, WEXITSTATUS(status),
                        (dir / ("run-" + std::to_string(run) + ".log")).c_str());
            break;
        }
        if (c.record) stage = std::to_string(c.record->unlock_level) + "-" + std::to_string(c.record->unlock_sublevel);
        std::printf("run %d (%s %d ms after its first save): %zu save(s); the record loads, frontier %s\n", run, how,
                    killMs, traced.size(), stage.c_str());
    }
    std::sort(savesPerKill.begin(), savesPerKill.end());
    const std::string perKill = savesPerKill.empty() ? std::string("none killed")
                                                     : "saves per killed run " + std::to_string(savesPerKill.front()) +
                                                           " to " + std::to_string(savesPerKill.back()) + ", median " +
                                                           std::to_string(savesPerKill[savesPerKill.size() / 2]);
    std::printf(
        "kill test: %d run(s), %d killed, %d ended by themselves, %zu save(s) traced (%s), %s\n", ran,
        ran - endedByThemselves, endedByThemselves, saves.size(), perKill.c_str(),
        failures ? "FAILED" : "every killed run had saved, every record loaded and was at most one save behind");
    if (failures) {
        std::printf("kept in %s\n", dir.c_str());
        return 1;
    }
    fs::remove_all(dir);
    return 0;
}
