/*
 * Holds the edited stage as its fields and a sparse map of cells, with undo and redo kept as whole
 * copies of both. A cell edit works on a copy of the map and hands it to Apply, which records a
 * step only when something differs. Board() turns the cells into level data, and both the source
 * text and the checker's findings are made from that.
 */
#include "src/editor/editor_board.hpp"

#include <algorithm>
#include <cstdio>

#include "src/core/global_data.hpp"
#include "src/core/stage_checker.hpp"
#include "src/core/stage_source.hpp"
#include "src/core/tile_center.hpp"

namespace {
constexpr int32_t kEditorGemId = TileCenter::ID_宝石;

// "... cell (x, y): ..." as the checker names cells.
std::optional<std::pair<int, int>> FindingCell(const std::string& text) {
    const size_t at = text.find("cell (");
    if (at == std::string::npos) return std::nullopt;
    int x = 0, y = 0;
    // Both numbers must be read; text that has "cell (" but no pair after it names no cell.
    if (std::sscanf(text.c_str() + at, "cell (%d, %d)", &x, &y) != 2) return std::nullopt;
    return std::make_pair(x, y);
}

// The checker's line without the place and stage it starts with: the editor
// has one stage and no source lines.
std::string FindingWithoutStageName(const std::string& text) {
    // Cuts through the bracket that closes "(id ", then any colons and spaces: "a (id 12): cell
    // (3, 4): b" becomes "cell (3, 4): b". Text without that bracket comes back whole.
    const size_t id = text.find("(id ");
    if (id == std::string::npos) return text;
    size_t end = text.find(')', id);
    if (end == std::string::npos) return text;
    ++end;
    while (end < text.size() && (text[end] == ':' || text[end] == ' ')) ++end;
    return text.substr(end);
}
}  // namespace

EditorBoard::EditorBoard() : fields_(NewFields()) {}

Level EditorBoard::NewFields() {
    Level l;
    l.Id = 1;
    l.Type = 1;
    l.GType = 1;
    l.GNum = 1;
    l.Star1 = 500;
    l.Star2 = 1000;
    l.Star3 = 1500;
    l.Bullet = 20;
    l.Random = 0;
    l.Colour = "1:2:3";
    return l;
}

EditorCell EditorBoard::At(int column, int row) const {
    auto it = cells_.find({column, row});
    return it == cells_.end() ? EditorCell{} : it->second;
}

// Must run before fields_ or cells_ is overwritten, because it saves them as they stand. The 201st
// step pushes out the oldest, and a new edit ends what could be redone.
void EditorBoard::Push() {
    undo_.push_back({fields_, cells_});
    if (undo_.size() > kHistory) undo_.erase(undo_.begin());
    redo_.clear();
    ++revision_;
}

// Comparing the maps is enough to spot a stroke that changes nothing, so painting a cell with what
// it already holds adds no undo step.
bool EditorBoard::Apply(const std::map<std::pair<int, int>, EditorCell>& cells) {
    if (cells == cells_) return false;
    Push();
    cells_ = cells;
    return true;
}

namespace {
void PaintEditorCell(std::map<std::pair<int, int>, EditorCell>& cells, std::pair<int, int> at,
                     const EditorBrush& brush) {
    EditorCell c = cells.count(at) ? cells[at] : EditorCell{};
    switch (brush.kind) {
        // A tile brush keeps the cell's gem and a gem brush keeps its tile; only erasing resets
        // both.
        case EditorBrush::Tile: c.id = brush.id; break;
        case EditorBrush::Gem: c.gem = true; break;
        case EditorBrush::Erase: c = {}; break;
    }
    // An empty cell must leave the map: kept as an entry, it would make two equal stages compare
    // as different in Apply.
    if (c == EditorCell{}) cells.erase(at);
    else cells[at] = c;
}
}  // namespace

bool EditorBoard::Paint(int column, int row, const EditorBrush& brush) {
    if (!Inside(column, row)) return false;
    auto cells = cells_;
    PaintEditorCell(cells, {column, row}, brush);
    return Apply(cells);
}

bool EditorBoard::FillRow(int row, const EditorBrush& brush) {
    if (row > kTopRow || row < kBottomRow) return false;
    auto cells = cells_;
    // The whole row goes through Apply once, so it is undone in one step.
    for (int x = kLeftColumn; x <= RightColumn(row); ++x) PaintEditorCell(cells, {x, row}, brush);
    return Apply(cells);
}

bool EditorBoard::Mirror() {
    std::map<std::pair<int, int>, EditorCell> cells;
    // No two cells land on the same place: an even row swaps -5 and 5, an odd row swaps -5 and 4.
    for (const auto& [at, c] : cells_) cells[{MirrorColumn(at.first, at.second), at.second}] = c;
    return Apply(cells);
}

bool EditorBoard::SetFields(const Level& fields) {
    if (fields == fields_) return false;
    Push();
    fields_ = fields;
    return true;
}

bool EditorBoard::Clear() {
    if (cells_.empty() && fields_ == NewFields()) return false;
    Push();
    cells_.clear();
    fields_ = NewFields();
    return true;
}

// The revision goes up here too, not back to its old number, so a result worked out for an earlier
// state cannot match by chance.
void EditorBoard::Restore(Snapshot s) {
    fields_ = std::move(s.fields);
    cells_ = std::move(s.cells);
    ++revision_;
}

bool EditorBoard::Undo() {
    if (undo_.empty()) return false;
    // Push is not used here, as it would clear the redo list being filled.
    redo_.push_back({fields_, cells_});
    Snapshot s = std::move(undo_.back());
    undo_.pop_back();
    Restore(std::move(s));
    return true;
}

bool EditorBoard::Redo() {
    if (redo_.empty()) return false;
    // Needs no trimming: undo and redo only move steps between the two lists, so together they
    // stay within kHistory.
    undo_.push_back({fields_, cells_});
    Snapshot s = std::move(redo_.back());
    redo_.pop_back();
    Restore(std::move(s));
    return true;
}

Level_Data EditorBoard::Board() const {
    // Row by row from the top, left to right: the order the source form is read in.
    std::vector<std::pair<int, int>> order;
    for (const auto& [at, c] : cells_) order.push_back(at);
    std::sort(order.begin(), order.end(),
              [](auto a, auto b) { return a.second != b.second ? a.second > b.second : a.first < b.first; });
    Level_Data d;
    for (auto at : order) {
        const EditorCell& c = cells_.at(at);
        const engine::Vec3Int pos{at.first, at.second, 0};
        // A cell with both a tile and a gem gives one entry in each list.
        if (c.id != 0) d.map_data.push_back({c.id, pos});
        if (c.gem) d.zuanshi_data.push_back({kEditorGemId, pos});
    }
    return d;
}

// Records an undo step even when the loaded stage equals the present one. `dropped` counts
// entries, so a tile and a gem on the same outside cell count as 2.
void EditorBoard::Load(const Level& fields, const Level_Data& board, int* dropped) {
    std::map<std::pair<int, int>, EditorCell> cells;
    int outside = 0;
    for (const MapDataItem& m : board.map_data) {
        if (Inside(m.pos.x, m.pos.y)) cells[{m.pos.x, m.pos.y}].id = m.id;
        else ++outside;
    }
    for (const MapDataItem& g : board.zuanshi_data) {
        if (Inside(g.pos.x, g.pos.y)) cells[{g.pos.x, g.pos.y}].gem = true;
        else ++outside;
    }
    Push();
    fields_ = fields;
    cells_ = std::move(cells);
    if (dropped) *dropped = outside;
}

std::string EditorBoard::ToSource() const { return hexpop_levels::StageSource::Format(fields_, Board()); }

std::optional<std::pair<Level, Level_Data>> EditorBoard::ParseSource(const std::string& text,
                                                                     std::vector<std::string>* errors) {
    // The parser wants the level its file holds: take it from the first header.
    int level = 1;
    const size_t open = text.find('[');
    // A header starting "[7-" gives 7; if no number can be read, level stays 1.
    if (open != std::string::npos) std::sscanf(text.c_str() + open, "[%d-", &level);
    hexpop_levels::SourceSet set = hexpop_levels::StageSource::ParseText(text, "stage", level);
    // Text that parses without errors but holds no stage is made an error, so front() below always
    // has a stage to return.
    if (set.errors.empty() && set.stages.empty()) set.errors.push_back("stage: no stage in the text");
    if (!set.errors.empty()) {
        if (errors) *errors = set.errors;
        return std::nullopt;
    }
    return std::make_pair(set.stages.front().row, set.stages.front().board);
}

std::vector<EditorFinding> EditorBoard::Findings(const TileCenter& tiles) const {
    hexpop_levels::StageChecker checker(tiles);
    std::vector<EditorFinding> out;
    for (const std::string& p :
         checker.CheckStage(fields_, Board(), [](std::optional<int>, const std::string&) { return std::string(); }))
        out.push_back({FindingWithoutStageName(p), FindingCell(p)});
    return out;
}
