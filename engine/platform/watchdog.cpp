/*
 * Counts finished frames and ends the process when the count stands still too long. AfterFrame, on
 * the main thread, stores a description and raises beats_, then runs the checks; Watch compares
 * beats_ on its own thread. The mutex covers what both sides share besides the atomic count.
 */
#include "engine/platform/watchdog.hpp"

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace engine {

Watchdog::Watchdog(double hangSeconds) : hangSeconds_(hangSeconds) {
    if (hangSeconds_ > 0) thread_ = std::thread([this] { Watch(); });
}

Watchdog::~Watchdog() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
}

void Watchdog::AddCheck(std::string name, Check check) { checks_.emplace_back(std::move(name), std::move(check)); }

bool Watchdog::AfterFrame() {
    if (describe_) {
        // Called before the lock is taken: a describe_ that hung while holding it would keep Watch
        // from waking to report.
        std::string d = describe_();
        std::lock_guard lock(mutex_);
        description_ = std::move(d);
    }
    beats_.fetch_add(1);
    if (!failure_.empty()) return false;
    for (auto& [name, check] : checks_) {
        std::string why = check();
        if (!why.empty()) {
            failure_ = name + ": " + why;
            return false;
        }
    }
    return true;
}

void Watchdog::Watch() {
    using Clock = std::chrono::steady_clock;
    const auto limit = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(hangSeconds_));
    int64_t seen = beats_.load();
    auto since = Clock::now();
    std::unique_lock lock(mutex_);
    while (!stop_) {
        // Polls five times a second; a false wake-up does no harm, since stop_, the count and the
        // time are looked at again.
        wake_.wait_for(lock, std::chrono::milliseconds(200));
        if (stop_) return;
        const int64_t now = beats_.load();
        if (now != seen) {
            seen = now;
            since = Clock::now();
            continue;
        }
        if (Clock::now() - since < limit) continue;
        // The main thread is stuck inside a frame: report from here and end
        // the process, since nothing on that thread will ever run again.
        std::fprintf(stderr, "error: watchdog: no frame ended for %.0f s (after %lld frames); %s\n", hangSeconds_,
                     static_cast<long long>(seen), description_.c_str());
        std::fflush(stderr);
        // Skips destructors and exit handlers, which could wait for the stuck thread.
        std::_Exit(kHangExitStatus);
    }
}

}  // namespace engine
