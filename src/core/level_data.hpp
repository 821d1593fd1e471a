#pragma once
// Content of a stage's board asset "level/level_{level}_{sub}": the tiles of
// the board and of the gem layer beneath it, each a tile id at a cell.
#include <cstdint>
#include <vector>

#include "engine/core/math.hpp"

struct MapDataItem {
    // Tile id; -1 in map_data stands for a random ball of the level's colours.
    int32_t id = 0;
    // Cell: column x, row y (10 is the top row), z always 0.
    engine::Vec3Int pos;
    bool operator==(const MapDataItem&) const = default;
};

struct Level_Data {
    std::vector<MapDataItem> map_data;
    std::vector<MapDataItem> zuanshi_data;  // the gem layer
    bool operator==(const Level_Data&) const = default;
};
