#pragma once
// The bot's model of a board: a copy of the level's board on a scratch
// tilemap of its own, on which a predicted shot is resolved with the game's
// own board queries (Extention: flood fill, cats and specials around the
// landing cell, bomb and lightning chains, support), exactly in the order of
// the level controller's decision tree, but at once and without objects,
// effects or routines.
//
// What it cannot know is left as it is: a question mark keeps its tile (its
// colour is drawn when it is revealed), a transparent ball on the flight
// path stays (it bursts only when the ball passes through it).
//
// The scratch tilemap holds shadow tiles: one per catalogue tile, with the
// same id and asset name but no sprite and no object, so setting a cell
// spawns nothing. Like the catalogue's own tiles they live for the process,
// as tilemaps keep pointers to their tiles. Main thread only.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/core/object.hpp"
#include "engine/tilemap/tilemap.hpp"
#include "src/core/obj_tile.hpp"

namespace engine {
class GameObject;
class Tilemap;
}  // namespace engine

class BotBoard {
public:
    using Cell = engine::Vec3Int;
    using Cells = std::vector<Cell>;

    // Where a shot ends and what it reaches, as the flight and the level
    // controller would find it (worked out on the real board by BotAim).
    struct Landing {
        bool valid = false;     // false: the flight ends on nothing the game resolves (lost or unknown)
        bool dart = false;      // the dart: its line is erased, nothing is placed
        Cell cell{};            // the attach cell
        Cell centre{};          // the cell under the stopping point (a bomb's centre)
        Cells rainbow;          // the rainbow ball's area (a rainbow shot only)
        Cells dartLine;         // the cells the dart crosses (a dart only)
    };

    // What a predicted shot does.
    struct Outcome {
        bool placed = false;    // a ball was set on the board
        bool erasing = false;   // it reached the erase (combo rises)
        int erased = 0;         // tiles erased
        int fallen = 0;         // tiles dropped
        int goalItems = 0;      // cats and cages removed (erased or dropped)
        int gems = 0;           // gems collected (erased over a gem)
        int score = 0;          // points of the erased and dropped tiles
        bool won = false;       // the goal test passes after the shot
        int ballsLeft = 0;      // tiles that count as balls, after
        int goalLeft = 0;       // cats and cages left, after
        int coloursLeft = 0;    // distinct ball colours left, after
        int pairs = 0;          // same-colour neighbours of the placed ball when nothing was erased
        int lowest = 0;         // lowest occupied row after
        std::vector<std::pair<Cell, int32_t>> after;  // the board after, rows ascending then columns
    };

    BotBoard();
    // The scratch tilemap's object goes with the model: a long run makes a
    // bot (and a model) for every stage it plays.
    ~BotBoard();
    BotBoard(const BotBoard&) = delete;
    BotBoard& operator=(const BotBoard&) = delete;

    // Copies the level's board: its tiles, the gem layer, the evil balls'
    // meals so far. `type` is the level's board Type, `gtype`/`gnum` its goal,
    // `gemsSoFar` the gems collected in this attempt, `combo` the combo now.
    void Load(const engine::Tilemap& board, const engine::Tilemap* gems, int type, int gtype, int gnum, int gemsSoFar,
              int combo);
    // Resolves the shot of ball `id` ending at `landing` on a fresh copy of
    // the loaded board.
    Outcome Resolve(const Landing& landing, int32_t id);

    // The tiles of the loaded board, rows ascending then columns.
    const std::vector<std::pair<Cell, int32_t>>& tiles() const { return tiles_; }
    int type() const { return type_; }
    int gtype() const { return gtype_; }
    // The scratch tilemap after the last Resolve (for queries of the bot).
    const engine::Tilemap& scratch() const { return *scratch_; }
    bool IsGem(Cell c) const { return gemCells_.count(c) != 0; }
    const std::unordered_set<Cell, engine::Vec3IntHash>& gemCells() const { return gemCells_; }

private:
    void MakeScratch();
    void Reset();
    // Erases one cell as the per-cell erase does; whether it held a tile.
    bool EraseCell(Cell c, Outcome& out);
    void Erase(const Cells& cells, Outcome& out);
    void Fall(Outcome& out);
    void Finish(Outcome& out, bool placedAlone, Cell cell);
    static ObjTile* Shadow(int32_t id);

    engine::Ref<engine::Tilemap> scratch_;  // on a persistent object of its own
    std::vector<std::pair<Cell, int32_t>> tiles_;
    std::unordered_set<Cell, engine::Vec3IntHash> gemCells_;
    std::unordered_map<Cell, int, engine::Vec3IntHash> evilMeals_;
    int type_ = 1, gtype_ = 1, gnum_ = 0, gemsSoFar_ = 0, combo_ = 0;
};
