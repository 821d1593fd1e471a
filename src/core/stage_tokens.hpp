#pragma once
// The short cell tokens of stage sources and the tile ids they stand for.
// A board token may carry the suffix "+": a gem lies in the gem layer under
// that cell. See content/stages/README.md for the table.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hexpop_levels {

inline constexpr int32_t kNoTile = 0;  // "." : the cell is empty
inline constexpr char kGemSuffix = '+';

// Tile id of a board token without its gem suffix: kNoTile for ".", -1 for
// "*", nullopt for an unknown token.
std::optional<int32_t> TokenToId(std::string_view token);

// The board token of a tile id (kNoTile gives "."); nullopt for an id no token names.
std::optional<std::string_view> IdToToken(int32_t id);
// Every tile id a board token names, in the table's order: -1 (random ball), the colours, then the rest.
std::vector<int32_t> BoardTileIds();

// A queue or colour entry: a token or a decimal id.
std::optional<int32_t> EntryToId(std::string_view entry);

}  // namespace hexpop_levels
