#pragma once
// The stage being edited: the cells of the board's hex grid (rows 10 down to
// kBottomRow, odd rows one cell shorter and half a cell to the right) with
// their tile and gem, the table row's fields, and the history of edits for
// undo and redo. Pure data: no scene, no files.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "src/core/level.hpp"
#include "src/core/level_data.hpp"

class TileCenter;

struct EditorCell {
    int32_t id = 0;  // 0: empty; -1: a random ball of the stage's colours
    bool gem = false;
    bool operator==(const EditorCell&) const = default;
};

// What a paint stroke puts in a cell.
struct EditorBrush {
    enum Kind { Tile, Gem, Erase } kind = Tile;
    int32_t id = 1;  // for Tile
};

// One of the checker's problems, with the cell it names, if any.
struct EditorFinding {
    std::string text;
    std::optional<std::pair<int, int>> cell;  // (column, row)
};

class EditorBoard {
public:
    static constexpr int kTopRow = 10, kBottomRow = -9, kLeftColumn = -5;
    static constexpr size_t kHistory = 200;  // undo steps kept

    EditorBoard();

    static int RightColumn(int row) { return row % 2 != 0 ? 4 : 5; }
    static bool Inside(int column, int row) {
        return row <= kTopRow && row >= kBottomRow && column >= kLeftColumn && column <= RightColumn(row);
    }
    // The cell the left/right mirror maps (column, row) to.
    static int MirrorColumn(int column, int row) { return row % 2 != 0 ? -column - 1 : -column; }

    EditorCell At(int column, int row) const;
    const Level& Fields() const { return fields_; }

    // Each edit returns whether it changed the stage; a change is one undo step.
    bool Paint(int column, int row, const EditorBrush& brush);
    bool FillRow(int row, const EditorBrush& brush);
    bool Mirror();
    bool SetFields(const Level& fields);
    bool Clear();  // an empty board with the fields of a new stage
    bool Undo();
    bool Redo();
    bool CanUndo() const { return !undo_.empty(); }
    bool CanRedo() const { return !redo_.empty(); }
    // Rises with every change (edits, undo, redo, loads): work done for an
    // older revision is stale.
    uint64_t Revision() const { return revision_; }

    Level_Data Board() const;
    // Replaces the stage (one undo step); cells outside the grid are dropped
    // and reported in `dropped`.
    void Load(const Level& fields, const Level_Data& board, int* dropped = nullptr);

    // The stage in the source form (content/stages/README.md).
    std::string ToSource() const;
    // The first stage of a source text; nullopt with the parser's messages in
    // `errors` when the text is not one.
    static std::optional<std::pair<Level, Level_Data>> ParseSource(const std::string& text,
                                                                   std::vector<std::string>* errors);

    // The checker's findings on the stage as it stands.
    std::vector<EditorFinding> Findings(const TileCenter& tiles) const;

    // Fields of a new stage: hung board, free the cats, three colours.
    static Level NewFields();

private:
    struct Snapshot {
        Level fields;
        std::map<std::pair<int, int>, EditorCell> cells;
    };
    void Push();
    void Restore(Snapshot s);
    bool Apply(const std::map<std::pair<int, int>, EditorCell>& cells);

    Level fields_;
    std::map<std::pair<int, int>, EditorCell> cells_;  // (column, row) -> non-empty cells only
    std::vector<Snapshot> undo_, redo_;
    uint64_t revision_ = 0;
};
