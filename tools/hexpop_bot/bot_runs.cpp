/*
 * Runs a list of jobs as child processes, up to a fixed number at once, and returns the results in
 * the order of the jobs, whatever order they finish in. One loop fills the free places with new
 * processes, then blocks until a child ends, collects its report and deletes its directory. The
 * map from process id to job links the two halves, and a job counts as done when its process has
 * ended or could not be started.
 */
#include "bot_runs.hpp"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <map>
#include <sstream>

extern char** environ;

namespace fs = std::filesystem;

namespace {
struct Running {
    size_t index;
    fs::path dir;
    std::chrono::steady_clock::time_point started;
};

// Stream formatting keeps the argument short: 0.5 becomes "0.5", where std::to_string would give
// "0.500000".
std::string Number(double v) {
    std::ostringstream s;
    s << v;
    return s.str();
}
}  // namespace

// At least one place is kept, since with none the loop in Run could never start a job.
BotRuns::BotRuns(fs::path program, fs::path scratch, int jobs)
    : program_(std::move(program)), scratch_(std::move(scratch)), jobs_(std::max(1, jobs)) {}

std::vector<BotRunResult> BotRuns::Run(const std::vector<BotJob>& jobs,
                                       const std::function<void(size_t, size_t)>& progress) {
    std::vector<BotRunResult> results(jobs.size());
    std::map<pid_t, Running> running;
    size_t next = 0, done = 0;
    fs::create_directories(scratch_);
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    // Output and error stream of the children go to /dev/null; what a run has to tell comes back
    // through its report file.
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
    auto finish = [&](pid_t pid, int wstatus) {
        // A copy, because the erase on the next line destroys the map's entry.
        Running r = running.at(pid);
        running.erase(pid);
        BotRunResult& out = results[r.index];
        out.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1;
        out.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - r.started).count();
        std::ifstream in(r.dir / "report.json");
        // Parsing without exceptions yields a discarded value for a broken or cut-off file, which
        // is turned into null below, the same as no report.
        if (in) out.report = nlohmann::json::parse(in, nullptr, false);
        if (out.report.is_discarded()) out.report = nullptr;
        std::error_code ec;
        fs::remove_all(r.dir, ec);
        ++done;
        if (progress) progress(done, jobs.size());
    };
    while (done < jobs.size()) {
        while (next < jobs.size() && static_cast<int>(running.size()) < jobs_) {
            const BotJob& job = jobs[next];
            results[next].job = job;
            const fs::path dir = scratch_ / ("run-" + std::to_string(next));
            fs::create_directories(dir);
            if (!job.record.is_null()) {
                // The name PlayerDataManager::datafile gives the record in its data directory.
                fs::create_directories(dir / "data");
                std::ofstream(dir / "data" / "data.json") << job.record.dump() << "\n";
            }
            std::vector<std::string> args{program_.string(), "--headless",
                                          "--no-render",     "--bot",
                                          "--stage",         job.stage,
                                          "--seed",          std::to_string(job.seed),
                                          "--bot-skill",     Number(job.skill),
                                          "--bot-offers",    std::to_string(job.offers),
                                          "--bot-report",    (dir / "report.json").string(),
                                          "--data-dir",      (dir / "data").string()};
            if (!job.assets.empty()) {
                args.push_back("--assets");
                args.push_back(job.assets.string());
            }
            // posix_spawn wants a null-terminated array of char pointers. They point into the
            // strings of args, so args must not change from here until the call.
            std::vector<char*> argv;
            for (std::string& a : args) argv.push_back(a.data());
            argv.push_back(nullptr);
            pid_t pid = 0;
            const auto started = std::chrono::steady_clock::now();
            // A job that cannot be started is counted as done at once; otherwise the outer loop
            // would wait for it without end.
            if (posix_spawn(&pid, program_.c_str(), &quiet, nullptr, argv.data(), environ) != 0) {
                results[next].status = -1;
                ++done;
                ++next;
                continue;
            }
            running[pid] = {next, dir, started};
            ++next;
        }
        // Reached with nothing running when the last starts all failed; there is then no child to
        // wait for.
        if (running.empty()) continue;
        int wstatus = 0;
        const pid_t pid = waitpid(-1, &wstatus, 0);
        // waitpid(-1) returns any child of this process, so ids that are not in the map are
        // ignored.
        if (pid > 0 && running.count(pid)) finish(pid, wstatus);
    }
    posix_spawn_file_actions_destroy(&quiet);
    return results;
}
