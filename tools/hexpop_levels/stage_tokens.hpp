#pragma once
// The short cell tokens of stage sources and the tile ids they stand for.
// A board token may carry the suffix "+": a gem lies in the gem layer under
// that cell. See content/stages/README.md for the table.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace hexpop_levels {

inline constexpr int32_t kNoTile = 0;  // "." : the cell is empty
inline constexpr char kGemSuffix = '+';

// Tile id of a board token without its gem suffix: kNoTile for ".", -1 for
// "*", nullopt for an unknown token.
std::optional<int32_t> TokenToId(std::string_view token);

// A queue or colour entry: a token or a decimal id.
std::optional<int32_t> EntryToId(std::string_view entry);

}  // namespace hexpop_levels
