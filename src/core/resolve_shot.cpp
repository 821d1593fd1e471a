/*
 * Works out a shot as plain data: ResolveShot copies the board into the outcome, picks one branch
 * from the landing and the ball, and lets that branch change the copy. The helpers share the
 * ShotOutcome and alter its `after` board, tallies and lists in place, so order matters: the combo
 * is settled before points are added, and the erase comes before Fall, which looks for tiles left
 * unsupported by it. The caller's board stays as it was.
 */
#include "src/core/resolve_shot.hpp"

#include "src/core/board_rules.hpp"
#include "src/core/extention.hpp"
#include "src/core/tile_center.hpp"

using Cell = ShotOutcome::Cell;
using Cells = ShotOutcome::Cells;

namespace {
constexpr int kEvilMeals = 2;  // the evil ball flies off once it has eaten more than this

void Append(Cells& to, const Cells& from) { to.insert(to.end(), from.begin(), from.end()); }

// Takes the tile off `c` (if any) and books it as erased.
void EraseCell(ShotOutcome& out, Cell c) {
    BoardCells& board = out.after;
    std::optional<int32_t> id = board.TileId(c);
    if (!id) return;  // a repeated cell, or emptied meanwhile
    board.Clear(c);
    ShotOutcome::Removed removed{c, *id, board.HasGem(c)};
    if (removed.gem) {
        out.gems += 1;
        board.ClearGem(c);  // collected once
    }
    if (TileCenter::IsCat(*id)) {
        out.goalItems += 1;
        out.erasePoints += ShotOutcome::FallPoints(out.combo);
    } else {
        out.erasePoints += ShotOutcome::ErasePoints(out.combo);
    }
    out.erased.push_back(removed);
}

// The erase ring by ring around the centre; combo rises.
void EraseArea(ShotOutcome& out) {
    out.erasing = true;
    // Raised before the points are added: from combo 0, three plain balls bring 3 x 10, and a ball
    // that drops afterwards brings 20.
    out.combo += 1;
    // Sort is handed a copy, so `area` stays as listed, repeats included.
    Cells list = out.area;
    out.rings = Extention::Sort(list, out.centre);
    for (const Cells& ring : out.rings)
        for (Cell c : ring) EraseCell(out, c);
}

// The list of unsupported cells is complete before the loop clears the first one. Reading the tile
// id without a test relies on each listed cell still holding a tile.
void Fall(ShotOutcome& out) {
    for (Cell c : BoardRules::Unlinked(out.after)) {
        const int32_t id = *out.after.TileId(c);
        out.after.Clear(c);
        if (TileCenter::IsCat(id)) out.goalItems += 1;
        out.fallPoints += ShotOutcome::FallPoints(out.combo);
        out.fallen.push_back({c, id, false});
    }
}

void Match(ShotOutcome& out, int32_t ball) {
    const BoardCells& board = out.after;
    const Cell cell = out.cell;
    Cells group = BoardRules::FloodFill(board, cell, ball);
    Cells cats = BoardRules::Around(board, cell, {TileCenter::ID_Cat});
    // A cat nearby switches the size rule off, so even a lone ball is erased with it. Listing the
    // landing cell again adds no points, because EraseCell skips a cell that is already empty.
    out.sizeRule = cats.empty();
    if (!cats.empty()) cats.push_back(cell);
    Append(group, cats);
    const Cells specials =
        BoardRules::Around(board, cell, {TileCenter::ID_炸弹1, TileCenter::ID_炸弹2, TileCenter::ID_闪电});
    if (!specials.empty()) {
        Cells extra = BoardRules::NeighborBoom(board, specials);
        extra.push_back(cell);
        Append(group, extra);
    }
    out.area = std::move(group);
    if (out.sizeRule && out.area.size() < 3) {
        out.combo = 0;
        return;
    }
    EraseArea(out);
}
}  // namespace

ShotOutcome ResolveShot(const BoardCells& board, const ShotLanding& landing, int32_t ball, int combo) {
    ShotOutcome out;
    out.after = board;
    out.combo = combo;
    out.cell = landing.cell;
    out.centre = landing.cell;
    if (!landing.valid) {
        out.kind = ShotOutcome::Kind::Lost;
    } else if (landing.dart) {
        out.kind = ShotOutcome::Kind::Dart;
        for (Cell c : landing.dartLine) EraseCell(out, c);
    } else if (TileCenter::IsBoom(ball)) {
        out.kind = ShotOutcome::Kind::Bomb;
        out.after.SetTile(landing.cell, ball);
        out.placed = true;
        out.centre = landing.centre;
        out.area = BoardRules::BoomArea(out.after, ball, landing.centre);
        EraseArea(out);
    } else if (TileCenter::IsCaiQiu(ball)) {
        out.kind = ShotOutcome::Kind::Rainbow;
        out.area = landing.rainbow;
        EraseArea(out);
    } else {
        out.after.SetTile(landing.cell, ball);
        out.placed = true;
        const Cells evil = BoardRules::Around(out.after, landing.cell, {TileCenter::ID_恶魔球});
        if (!evil.empty()) {
            out.kind = ShotOutcome::Kind::Evil;
            out.evil = evil.front();
            out.after.Clear(landing.cell);
            // Adds this ball to the meals the board has on record: with two eaten before, 3 > 2
            // and the evil ball leaves.
            out.evilFlies = out.after.EvilMeals(out.evil) + 1 > kEvilMeals;
            if (out.evilFlies) out.after.Clear(out.evil);
        } else {
            out.kind = ShotOutcome::Kind::Match;
            Match(out, ball);
        }
    }
    Fall(out);
    return out;
}
