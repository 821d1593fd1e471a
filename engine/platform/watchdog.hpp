#pragma once
// Fails a long unattended run (a monkey, a soak) that stops making progress.
//
// Two kinds of stop are caught:
//   - no frame ends for `hangSeconds` of real time: a thread of its own
//     watches a heartbeat the main thread gives after every frame, and when
//     it stops it prints the report (what the main thread last described)
//     and ends the process with kHangExitStatus — the main thread may be
//     stuck in a loop that never returns, so nothing else could report it;
//   - a check reports that the game is stuck (a panel that can never be
//     closed, a lock never released): the checks run after every frame, on
//     the main thread, and the first report makes AfterFrame() answer false.
//
// Checks belong to whoever knows what "stuck" means for their part; the
// engine registers none.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace engine {

class Watchdog {
public:
    static constexpr int kHangExitStatus = 4;
    // Empty while all is well; otherwise why the run is stuck.
    using Check = std::function<std::string()>;

    // `hangSeconds` <= 0: no hang thread (the checks still run).
    explicit Watchdog(double hangSeconds = 60);
    ~Watchdog();
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;

    void AddCheck(std::string name, Check check);
    // What a report says about the run (the scene, the last input), asked
    // after every frame so the hang thread has it without touching the game.
    void SetDescription(std::function<std::string()> describe) { describe_ = std::move(describe); }

    // After every frame (main thread): the heartbeat, then the checks. False
    // once a check has failed; failure() says which and why.
    bool AfterFrame();
    const std::string& failure() const { return failure_; }
    int64_t beats() const { return beats_.load(); }

private:
    void Watch();

    double hangSeconds_;
    std::vector<std::pair<std::string, Check>> checks_;
    std::function<std::string()> describe_;
    std::string failure_;
    std::atomic<int64_t> beats_{0};
    std::mutex mutex_;  // guards description_ and stop_
    std::condition_variable wake_;
    std::string description_;
    bool stop_ = false;
    std::thread thread_;
};

}  // namespace engine
