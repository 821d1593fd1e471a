/*
 * Turns the live tilemap into plain board data and reports what a shot would do to it. Load must
 * run first, and again whenever the board, gem count or combo has changed, since Resolve works
 * only from that snapshot. Resolve is const, so several shots can be tried against one Load.
 */
#include "src/bot/bot_board.hpp"

#include <algorithm>
#include <climits>
#include <set>

#include "engine/core/game_object.hpp"
#include "engine/tilemap/tilemap.hpp"
#include "src/core/board_rules.hpp"
#include "src/core/extention.hpp"
#include "src/core/resolve_shot.hpp"
#include "src/core/tile_center.hpp"
#include "src/core/tools.hpp"
#include "src/play/ball_evil.hpp"

void BotBoard::Load(const engine::Tilemap& board, const engine::Tilemap* gems, int type, int gtype, int gnum,
                    int gemsSoFar, int combo) {
    type_ = type;
    gtype_ = gtype;
    gnum_ = gnum;
    gemsSoFar_ = gemsSoFar;
    combo_ = combo;
    board_ = BoardCells::Of(board, gems, type);
    tiles_.assign(board_.tiles().begin(), board_.tiles().end());
    for (const auto& [c, id] : tiles_)
        if (id == TileCenter::ID_恶魔球)
            if (engine::GameObject* go = board.GetInstantiatedObject(c))
                if (auto* evil = go->GetComponent<Ball_Evil>()) board_.SetEvilMeals(c, evil->count);
    // The same object is loaded again for later decisions, so gem cells of the previous board must
    // go first.
    gemCells_.clear();
    for (Cell c : board_.gems()) gemCells_.insert(c);
}

// Needs out.gems already filled in, as the goal test reads it.
void BotBoard::Finish(Outcome& out, const ShotOutcome& shot) const {
    int balls = 0, goal = 0, low = INT32_MAX;
    std::set<int32_t> colours;
    out.after.assign(shot.after.tiles().begin(), shot.after.tiles().end());
    for (const auto& [c, id] : out.after) {
        if (std::find(Extention::BallID.begin(), Extention::BallID.end(), id) != Extention::BallID.end()) ++balls;
        if (TileCenter::IsCat(id)) ++goal;
        // Colour 0 is skipped and repeats merge: colours 3, 3, 0 and 5 give 2.
        if (const int32_t colour = TileCenter::CatBall(id)) colours.insert(colour);
        low = std::min(low, c.y);
    }
    out.ballsLeft = balls;
    out.goalLeft = goal;
    out.coloursLeft = static_cast<int>(colours.size());
    // An emptied board has no lowest row and reports 10, the top row BotBrain searches.
    out.lowest = low == INT32_MAX ? 10 : low;
    // Adds this shot's gems to those collected before it: 3 so far and 2 now test as 5.
    out.won = BoardRules::GoalMet(shot.after, gtype_, gnum_, gemsSoFar_ + out.gems);
    // A ball that stayed: how many of its colour it touches.
    if (shot.kind == ShotOutcome::Kind::Match && !shot.erasing && shot.after.HasTile(shot.cell)) {
        const int32_t colour = shot.after.ColourAt(shot.cell);
        for (Cell n : Tools::Neighbors(shot.cell))
            if (colour && shot.after.ColourAt(n) == colour) ++out.pairs;
    }
}

BotBoard::Outcome BotBoard::Resolve(const Landing& landing, int32_t id) const {
    const ShotOutcome shot = ResolveShot(board_, landing, id, combo_);
    Outcome out;
    out.placed = shot.placed;
    out.erasing = shot.erasing;
    out.erased = static_cast<int>(shot.erased.size());
    out.fallen = static_cast<int>(shot.fallen.size());
    out.goalItems = shot.goalItems;
    out.gems = shot.gems;
    out.score = shot.score();
    Finish(out, shot);
    return out;
}
