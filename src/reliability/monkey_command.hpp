#pragma once
// hexpop --headless --monkey SECONDS: random input from engine::Monkey for
// that many seconds of game time, in whatever scenes and panels it leads to,
// watched by an engine::Watchdog with the game's StuckChecks. The run ends
// when the time is up, or earlier when the game quits by itself (the monkey
// confirmed a quit, or pressed Esc where nothing answers it); the watchdog
// ends it with an error when the game is stuck, or the process with status
// engine::Watchdog::kHangExitStatus when no frame ends for hangSeconds of
// real time. Summary() is the line printed at the end:
//   monkey: 412 events (taps 270, 160 aimed; drags 58; back 30; focus 4) over 60.0 s; scenes 0.start, 2.level; ended:
//   time up; conditions ...
//
// Each run also plays under conditions drawn from its seed, as a tester would
// set up a device: the network offline, adverts answered failed or not
// ready, every stage started with only a few shots, and a gesture mix that
// leans to drags (which fire shots). Most runs draw the plain conditions.
#include <cstdint>
#include <string>

namespace engine {
struct HeadlessOptions;
}

class MonkeyCommand {
public:
    struct Options {
        double seconds = 60;       // game time
        uint64_t seed = 1;         // of the monkey's own generator
        double hangSeconds = 120;  // real time without a frame that counts as a hang
        // Draw the run's conditions from the seed; false: online, the
        // simulated answer left alone, every stage's own shots.
        bool varyConditions = true;
    };

    // Sets the run's length and hooks the monkey and the watchdog in between
    // its frames. Call with the current Runtime, before the runner is made.
    static void Install(const Options& options, engine::HeadlessOptions& headless);
    // After the run (empty when Install was not called).
    static std::string Summary();
    static void Reset();
};
