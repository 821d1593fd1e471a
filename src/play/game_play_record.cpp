// GamePlay: the board record written to the trace after every shot and by
// --dump-board, and the check of the board after every fall.
#include <fmt/format.h>
#include <fmt/ranges.h>

#include "engine/core/assert.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/trace.hpp"
#include "src/core/extention.hpp"
#include "src/core/validate_board.hpp"
#include "src/hud/game_ui_panel.hpp"
#include "src/play/game_play.hpp"

namespace {
constexpr const char* kHudPath = "Canvas/GameUIPanel";
}  // namespace

nlohmann::json GamePlay::BoardRecord() const {
    using nlohmann::json;
    // Made as arrays explicitly, so an empty board or a missing layer is written as [] and not as
    // null.
    json board = json::array(), gems = json::array();
    // GetUsedCells lists rows ascending, columns ascending within a row.
    if (map)
        for (Cell c : map->GetUsedCells()) board.push_back({c.x, c.y, Extention::TileId(*map, c).value_or(0)});
    if (map_钻石)
        for (Cell c : map_钻石->GetUsedCells()) gems.push_back({c.x, c.y});
    return json{{"board", std::move(board)},
                {"gems", std::move(gems)},
                {"combo", combo},
                {"zuanshi_num", zuanshi_num},
                {"one_shoot_count", one_shoot_count}};
}

void GamePlay::TraceShot() const {
    // Tested first so that the walk over both layers is spared while tracing is off.
    if (engine::Trace::enabled()) engine::Trace::Write("shot", {{"shot", BoardRecord()}});
}

#if defined(HEXPOP_ASSERTS) && HEXPOP_ASSERTS
bool GamePlay::checkBoards = true;
#else
bool GamePlay::checkBoards = false;
#endif
std::string GamePlay::boardFault;

// Fall calls this once the loose tiles are gone and before it tests the goal, so the counts
// compared belong to a settled board. Without a stage row there is no goal to compare with, and
// the check is skipped.
void GamePlay::CheckBoard() {
    if (!checkBoards || !map || !mapEntity) return;
    BoardTally tally;
    tally.goalType = mapEntity->GType;
    tally.goalCount = mapEntity->GNum;
    tally.goalItemsAtStart = goalItemsAtStart;
    tally.gemsAtStart = gemsAtStart;
    tally.gemsCollected = zuanshi_num;
    // The HUD is optional: if its object or panel is not found, hudCount keeps the default
    // BoardTally gives it.
    if (engine::GameObject* hud = engine::GameObject::Find(kHudPath))
        if (auto* panel = hud->GetComponent<GameUIPanel>()) tally.hudCount = panel->catnum;
    const std::vector<std::string> problems = ValidateBoard(Board(), tally);
    if (problems.empty()) return;
    const std::string line =
        fmt::format("stage {}-{}, the board after a fall: {}", CurLevel, CurSubLevel, fmt::join(problems, "; "));
    // Logged and stored before the assert, which may end the process. Every faulty fall is logged,
    // but boardFault keeps the first, as later faults may only follow from it.
    engine::Log::Error(line);
    if (boardFault.empty()) boardFault = line;
    HEXPOP_ASSERT(problems.empty() && "the board after a fall breaks its rules (the line above says how)");
}
