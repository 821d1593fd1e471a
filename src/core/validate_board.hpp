#pragma once
// What must hold of a board after every fall, checked in the builds and runs
// that look for faults (HEXPOP_ASSERTS builds, --soak, --monkey): every tile
// inside the row widths (and, hung from row 10, no higher than it), nothing
// left hanging without support, the gem layer holding exactly the gems not yet
// collected, and the goal counters (the level's and the HUD's) matching what
// the board has given up. Pure: the caller gathers the counts.
#include <string>
#include <vector>

#include "src/core/board_cells.hpp"

struct BoardTally {
    int goalType = 1;          // GType: 1-3 cats and cages, 4 gems
    int goalCount = 0;         // GNum
    int goalItemsAtStart = 0;  // cats and cages (goals 1-3) on the board when it was built
    int gemsAtStart = 0;       // cells of the gem layer when the board was built
    int gemsCollected = 0;     // the level's count (zuanshi_num)
    int hudCount = 0;          // what the HUD shows as reached (its goal counter)
};

// The problems found, each a sentence naming the cell or the counts; empty when all holds.
std::vector<std::string> ValidateBoard(const BoardCells& board, const BoardTally& tally);
