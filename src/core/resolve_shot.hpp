#pragma once
// The decision of a shot, once, over plain data: the level controller
// (GamePlay::OverShoot) shows its outcome with its routines and events, the
// bot (BotBoard) predicts with it.
//
// The branches, tried in order: no landing, the dart, the bomb, the rainbow
// ball, a ball beside an evil ball, then the match: the ball's colour group,
// the cats around the landing cell (with the landing cell again), the bombs
// and lightning around it with their chains (and the landing cell again);
// the match erases when it lists three cells or more, duplicates counted, or
// when a cat was around. The erase goes ring by ring around its centre; then
// every tile no longer held by the anchors falls.
//
// A gem is collected when the tile over it is erased (not when it falls),
// once: it leaves the board's gems.
//
// Points: an erased cat or cage FallPoints, any other erased tile
// ErasePoints, a dropped tile FallPoints, all at the combo after the shot.
// Draws nothing from the random source (see ShotOutcome).
#include <cstdint>

#include "src/core/board_cells.hpp"
#include "src/core/shot_landing.hpp"
#include "src/core/shot_outcome.hpp"

// `ball` is the shot's tile id, `combo` the combo before the shot.
ShotOutcome ResolveShot(const BoardCells& board, const ShotLanding& landing, int32_t ball, int combo);
