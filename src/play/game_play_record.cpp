// GamePlay: the board record written to the trace after every shot and by --dump-board.
#include "engine/core/trace.hpp"
#include "src/core/extention.hpp"
#include "src/play/game_play.hpp"

nlohmann::json GamePlay::BoardRecord() const {
    using nlohmann::json;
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
    if (engine::Trace::enabled()) engine::Trace::Write("shot", {{"shot", BoardRecord()}});
}
