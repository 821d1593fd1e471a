#pragma once
// The share code of a stage: one line of text a player can copy and paste,
//   "HXP1:" + base64url (no padding) of [table row][board cells][FNV-1a 32 check]
// The row is the level table's own encoding (Level::Write); the cells are a
// count, then per cell its place in the 20-row grid (as a step from the last
// one, row by row from the top) and (id + 1) * 2 + gem. Codes are canonical:
// decoding a code and encoding the stage again gives the same text.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "src/core/level.hpp"
#include "src/core/level_data.hpp"

struct StageCode {
    static constexpr const char* kPrefix = "HXP1:";

    enum class Error {
        None,
        NotACode,    // does not start with HXP<n>:
        Version,     // HXP<n>: of a version this game does not read
        Character,   // a character outside base64url
        Damaged,     // cut short, check does not match, or not a stage
        OffTheGrid,  // a cell outside the editor's grid
    };
    struct Decoded {
        Error error = Error::None;
        std::string detail;  // English, for logs
        Level fields;
        Level_Data board;
    };

    // Cells outside the editor's grid are left out.
    static std::string Encode(const Level& fields, const Level_Data& board);
    // The code of a payload: its check appended, in base64url after the prefix.
    static std::string Wrap(std::vector<uint8_t> payload);
    // Surrounding white space is ignored.
    static Decoded Decode(std::string_view code);
};
