#pragma once
// The bot's model of a board: a copy of the level's board as plain data
// (BoardCells), on which a predicted shot is resolved by the game's own rule
// (ResolveShot), at once and without objects, effects or routines.
//
// What it cannot know is left as it is: a question mark keeps its tile (its
// colour is drawn when it is revealed), a transparent ball on the flight
// path stays (it bursts only when the ball passes through it).
#include <cstdint>
#include <unordered_set>
#include <vector>

#include "engine/core/math.hpp"
#include "src/core/board_cells.hpp"
#include "src/core/shot_landing.hpp"
#include "src/core/shot_outcome.hpp"

namespace engine {
class Tilemap;
}  // namespace engine

class BotBoard {
public:
    using Cell = engine::Vec3Int;
    using Cells = std::vector<Cell>;

    // Where a shot ends and what it reaches, as the flight and the level
    // controller would find it (worked out on the real board by BotAim).
    using Landing = ShotLanding;

    // What a predicted shot does.
    struct Outcome {
        bool placed = false;   // a ball was set on the board
        bool erasing = false;  // it reached the erase (combo rises)
        int erased = 0;        // tiles erased
        int fallen = 0;        // tiles dropped
        int goalItems = 0;     // cats and cages removed (erased or dropped)
        int gems = 0;          // gems collected (erased over a gem)
        int score = 0;         // points of the erased and dropped tiles
        bool won = false;      // the goal test passes after the shot
        int ballsLeft = 0;     // tiles that count as balls, after
        int goalLeft = 0;      // cats and cages left, after
        int coloursLeft = 0;   // distinct ball colours left, after
        int pairs = 0;         // same-colour neighbours of the placed ball when nothing was erased
        int lowest = 0;        // lowest occupied row after
        std::vector<std::pair<Cell, int32_t>> after;  // the board after, rows ascending then columns
    };

    // Copies the level's board: its tiles, the gem layer, the evil balls'
    // meals so far. `type` is the level's board Type, `gtype`/`gnum` its goal,
    // `gemsSoFar` the gems collected in this attempt, `combo` the combo now.
    void Load(const engine::Tilemap& board, const engine::Tilemap* gems, int type, int gtype, int gnum, int gemsSoFar,
              int combo);
    // Resolves the shot of ball `id` ending at `landing` on the loaded board
    // (which stays as loaded).
    Outcome Resolve(const Landing& landing, int32_t id) const;

    // The tiles of the loaded board, rows ascending then columns.
    const std::vector<std::pair<Cell, int32_t>>& tiles() const { return tiles_; }
    int type() const { return type_; }
    int gtype() const { return gtype_; }
    bool IsGem(Cell c) const { return gemCells_.count(c) != 0; }
    const std::unordered_set<Cell, engine::Vec3IntHash>& gemCells() const { return gemCells_; }

private:
    void Finish(Outcome& out, const ShotOutcome& shot) const;

    BoardCells board_;
    std::vector<std::pair<Cell, int32_t>> tiles_;
    std::unordered_set<Cell, engine::Vec3IntHash> gemCells_;
    int type_ = 1, gtype_ = 1, gnum_ = 0, gemsSoFar_ = 0, combo_ = 0;
};
