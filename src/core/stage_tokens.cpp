/*
 * Translates between cell tokens and tile ids through one constant table that both directions scan
 * from the front. EntryToId builds on TokenToId, but narrows its results and also takes decimal
 * ids.
 */
#include "src/core/stage_tokens.hpp"

#include <array>
#include <charconv>
#include <utility>
#include <vector>

namespace hexpop_levels {
namespace {
struct TokenId {
    std::string_view token;
    int32_t id;
};
// The size is written out, so an added row must raise 29 too; a size larger than the list would
// leave a blank token with id 0 at the end.
constexpr std::array<TokenId, 29> kTokens = {{
    {".", kNoTile}, {"*", -1},  {"r", 1},   {"y", 2},   {"b", 3},   {"g", 4},   {"p", 5},   {"c", 6},
    {"v", 7},       {"T", 8},   {"B", 9},   {"S", 10},  {"L", 11},  {"C", 12},  {"C2", 13}, {"E", 14},
    {"?", 15},      {"BB", 16}, {"K", 17},  {"K2", 18}, {"Cr", 21}, {"Cy", 22}, {"Cb", 23}, {"Cg", 24},
    {"Cp", 25},     {"Cc", 26}, {"Cv", 27}, {"R", 30},  {"D", 31},
}};
}  // namespace

std::optional<int32_t> TokenToId(std::string_view token) {
    for (const auto& t : kTokens)
        if (t.token == token) return t.id;
    return std::nullopt;
}

std::optional<std::string_view> IdToToken(int32_t id) {
    for (const auto& t : kTokens)
        if (t.id == id) return t.token;
    return std::nullopt;
}

std::vector<int32_t> BoardTileIds() {
    std::vector<int32_t> ids;
    for (const auto& t : kTokens)
        if (t.id != kNoTile) ids.push_back(t.id);
    return ids;
}

std::optional<int32_t> EntryToId(std::string_view entry) {
    // "." and "*" fall through to the number parse, which rejects them.
    if (auto id = TokenToId(entry); id && *id != kNoTile && *id != -1) return id;
    int32_t value = 0;
    auto [ptr, ec] = std::from_chars(entry.data(), entry.data() + entry.size(), value);
    // The parse must use up the whole entry: "12x" stops at the x and gives nullopt, as does a
    // value outside int32_t.
    if (!entry.empty() && ec == std::errc() && ptr == entry.data() + entry.size()) return value;
    return std::nullopt;
}

}  // namespace hexpop_levels
