#pragma once
// What "stuck" means for the game, as checks for an engine::Watchdog over an
// unattended run (the monkey, the soak): each reports a state that no input
// can ever leave.
//   level:   a stage neither decided nor taking shots for kLevelStallSeconds
//            of game time (the shooter waits for something that never comes)
//   panel:   a panel (UIManager) open without a break for kPanelStuckSeconds
//            of game time under the monkey's taps and back-key presses
//   advert lock: a full-screen advert refused while the lock had been held
//            longer than its forced-unlock time (the lock must give way)
//   board:   the board after a fall broke its rules (ValidateBoard; Install
//            switches GamePlay's check on, in every build)
#include "engine/platform/watchdog.hpp"

class StuckChecks {
public:
    static constexpr double kLevelStallSeconds = 90;
    static constexpr double kPanelStuckSeconds = 180;

    // Adds the checks to `dog`, and makes the advert lock's clock follow the
    // run's own (1/60 s a frame headless), so its 30 s forced unlock comes
    // after 30 s of the run as on a device. Needs a current Runtime for the
    // whole run; Uninstall gives the lock its own clock back.
    static void Install(engine::Watchdog& dog);
    static void Uninstall();
};
