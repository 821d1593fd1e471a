#pragma once
// hexpop --headless --soak N: N stages in a row in one process, each through
// the real scenes as a player goes: the loading screen's start button, the
// map's frontier sub-level (its button where a press reaches it on screen,
// else the map's Play button, else the map dragged towards it; then its start
// dialog and its start button; the heart refill's advert when no heart is
// left), the stage, its end, back to the map.
// Between frames the soak looks at the scene and the panels and taps what a
// player would tap, through engine::Input. Each stage is played by a bot of
// its own (BotPlayer, made when the stage starts and destroyed when it ends;
// its counts go into the stage's line). A won stage moves the frontier, so the
// run goes through the stage table and on into the random stages beyond it. A
// stage the bot gives up on is left after leaveAfterSeconds by the back key
// and the exit dialog (a real way out that costs a heart).
//
// Every frame's wall time and the process's memory (ResourceMeter, sampled
// every tenth frame and at each stage's end) are measured per stage; one JSON
// line per stage goes to `report` when given, and Summary() compares the
// first stages with the last. A watchdog with the game's StuckChecks fails
// a run that stops making progress, and one in which no stage has started
// for a minute of game time since the last one ended (or the run began).
#include <cstdint>
#include <filesystem>
#include <string>

namespace engine {
struct HeadlessOptions;
}

class SoakCommand {
public:
    struct Options {
        int stages = 10;
        double leaveAfterSeconds = 20;  // game time in a stage, at least, before a stage the bot gave up is left
        std::filesystem::path report;   // JSON lines, one per stage; empty: none
        double hangSeconds = 300;       // real time without a frame that counts as a hang
        double botSkill = 1;            // 0 (casual) to 1 (the bot at its best)
        uint64_t seed = 1;              // the bot of stage k is seeded with seed + k
    };

    // Hooks the soak in between the run's frames (until quit). Call with the
    // current Runtime, before the runner is made.
    static void Install(const Options& options, engine::HeadlessOptions& headless);
    // The figures so far; empty when Install was not called.
    static std::string Summary();
    // Whether N stages were played (the run may have ended before).
    static bool Complete();
    static void Reset();
};
