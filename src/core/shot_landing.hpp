#pragma once
// Where a shot ends and what it reaches, as the flight finds it: the input of
// ResolveShot besides the board and the ball. The level controller fills it
// from the flight that ended; the bot from the guide ray (BotAim).
#include <vector>

#include "engine/core/math.hpp"

struct ShotLanding {
    using Cell = engine::Vec3Int;
    using Cells = std::vector<Cell>;

    bool valid = false;  // false: the flight ends on nothing the board resolves (lost, or no target)
    bool dart = false;   // the dart: its line is erased, nothing is placed
    Cell cell{};         // the attach cell
    Cell centre{};       // the cell under the stopping point (a bomb's centre)
    Cells rainbow;       // the rainbow ball's area (a rainbow shot only)
    // The cells the dart crosses, erased in this order; empty when they were
    // erased in flight already (the level controller's case).
    Cells dartLine;
};
