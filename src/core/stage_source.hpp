#pragma once
// Stage sources: one text file per level (content/stages/level_NN.txt) with
// its fifteen stages, each a block of "Key: value" fields and a board drawn
// as hexagonal rows from row 10 downward. Format in content/stages/README.md.
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "src/core/level.hpp"
#include "src/core/level_data.hpp"

namespace hexpop_levels {

struct SourceStage {
    Level row;
    Level_Data board;
    std::string file;                       // file name used in messages
    int headerLine = 0;                     // line of "[L-S]"
    std::map<std::string, int> fieldLines;  // field key -> line
    std::map<int, int> rowLines;            // board row index -> line

    // "file:line" of a cell's board row, of a field, or of the header.
    std::string Where(std::optional<int> boardRow = std::nullopt, const std::string& field = {}) const;
};

struct SourceSet {
    std::vector<SourceStage> stages;  // in Id order when the set is complete
    std::vector<std::string> errors;  // "file:line: message", every one found
};

class StageSource {
public:
    static constexpr int kSubLevels = 15;
    static constexpr int kTopRow = 10;

    // Parses one level file's text. `level` is the level the file name
    // declares; stages of another level are errors.
    static SourceSet ParseText(const std::string& text, const std::string& fileName, int level);
    // Every level_NN.txt of `dir`: levels must run 1..N without gaps and each
    // hold sub-levels 1..15 in order.
    static SourceSet LoadDir(const std::filesystem::path& dir);
    // One stage in the source form: its "[L-S]" header, the fields and the
    // board from row 10 down to its lowest tile or gem. ParseText reads back
    // the same row and board (board items in row order).
    static std::string Format(const Level& row, const Level_Data& board);
    // The level number of a "level_NN.txt" file name; nullopt for other names.
    static std::optional<int> LevelOfFileName(const std::string& fileName);
};

}  // namespace hexpop_levels
