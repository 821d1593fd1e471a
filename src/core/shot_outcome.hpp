#pragma once
// What one shot does to the board, as decided by ResolveShot: which branch
// it took, what is placed, erased (ring by ring) and dropped, the gems, goal
// tiles and points it brings, the combo after it and the board it leaves.
//
// Question marks stay question marks here: their colours are drawn from the
// game's random source only when the level controller reveals them (around
// the landing cell, then around every erased cell, ring by ring), so
// `erased` and `after` name them by the question mark's id.
#include <cstdint>
#include <vector>

#include "src/core/board_cells.hpp"

struct ShotOutcome {
    using Cell = BoardCells::Cell;
    using Cells = BoardCells::Cells;

    // The branches of a shot, in the order they are tried.
    enum class Kind {
        Lost,     // no landing: only what is unsupported falls
        Dart,     // the dart's line is erased, nothing placed
        Bomb,     // placed; its area goes (combo rises)
        Rainbow,  // not placed; every ball of its colour turns rainbow and goes (combo rises)
        Evil,     // placed beside an evil ball, which eats it (and may fly off)
        Match,    // placed; its colour group, cats around and specials around go if big enough
    };

    // One tile taken off the board.
    struct Removed {
        Cell cell{};
        int32_t id = 0;    // the tile it held before the shot
        bool gem = false;  // a gem was collected from under it
        bool operator==(const Removed&) const = default;
    };

    Kind kind = Kind::Lost;
    Cell cell{};             // the landing cell
    Cell centre{};           // the centre of the rings: a bomb's stopping cell, else the landing cell
    bool placed = false;     // the ball was set on `cell`
    Cell evil{};             // Evil: the evil ball that eats it
    bool evilFlies = false;  // Evil: it has eaten enough and leaves its cell
    // Match: whether a group of fewer than three (duplicates counted) stays;
    // a landing beside a cat erases at any size.
    bool sizeRule = false;
    bool erasing = false;         // the erase ran: combo rose (a Match that stays sets combo to 0)
    Cells area;                   // what the erase goes over, as listed (cells may repeat)
    std::vector<Cells> rings;     // `area` in rings around `centre` (Extention::Sort), the order of the erase
    std::vector<Removed> erased;  // tiles erased, in erase order (a dart: the line's order)
    std::vector<Removed> fallen;  // tiles dropped afterwards, in fall order
    int gems = 0;                 // gems collected
    int goalItems = 0;            // cats and cages taken off (erased or dropped)
    int erasePoints = 0;          // points of the erased tiles
    int fallPoints = 0;           // points of the dropped tiles
    int combo = 0;                // the combo after the shot
    BoardCells after;             // the board after the shot

    int score() const { return erasePoints + fallPoints; }
    // The per-shot tally: tiles erased or dropped, each once.
    int count() const { return static_cast<int>(erased.size() + fallen.size()); }

    // Points of one tile at a combo (FallCenter raises these).
    static int FallPoints(int combo) { return 16 + 4 * combo; }
    static int ErasePoints(int combo) { return 8 + 2 * combo; }
};
