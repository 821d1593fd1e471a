#pragma once
// hexpop --headless --soak N: N stages in a row in one process, each through
// the real scenes as a player goes: the loading screen's start button, the
// map's frontier sub-level (its start dialog and its start button; the heart
// refill's advert when no heart is left), the stage, its end, back to the map.
// Between frames the soak looks at the scene and the panels and taps what a
// player would tap, through engine::Input. In the stage it leaves the playing
// to the player in charge (see `player`); with none, it leaves the stage
// after leaveAfterSeconds by the back key and the exit dialog (a real way out
// that costs a heart).
//
// Every frame's wall time and the process's memory (ResourceMeter, sampled
// every tenth frame and at each stage's end) are measured per stage; one JSON
// line per stage goes to `report` when given, and Summary() compares the
// first stages with the last. A watchdog with the game's StuckChecks fails
// a run that stops making progress.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

namespace engine {
struct HeadlessOptions;
}

class SoakCommand {
public:
    struct Options {
        int stages = 10;
        double leaveAfterSeconds = 20;  // game time in a stage when no player plays it
        std::filesystem::path report;   // JSON lines, one per stage; empty: none
        double hangSeconds = 300;       // real time without a frame that counts as a hang
    };

    // Who plays a stage: called once when each stage starts; true when it
    // takes the stage over (and then ends it: a result panel back to the map).
    static std::function<bool()> player;

    // Hooks the soak in between the run's frames (until quit). Call with the
    // current Runtime, before the runner is made.
    static void Install(const Options& options, engine::HeadlessOptions& headless);
    // The figures so far; empty when Install was not called.
    static std::string Summary();
    // Whether N stages were played (the run may have ended before).
    static bool Complete();
    static void Reset();
};
