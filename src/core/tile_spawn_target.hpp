#pragma once
// What a tile's spawned object implements to learn where it stands. The
// board's tiles (ObjTile) hand the cell, tile id and board to it right after
// spawning; Ball_Base is the game's implementation. Declared here so that the
// catalogue does not depend on the level-play behaviours (and tools that read
// the catalogue link without them).
#include <cstdint>

#include "engine/core/math.hpp"

namespace engine {
class Tilemap;
}

class TileSpawnTarget {
public:
    virtual ~TileSpawnTarget() = default;
    virtual void SetMap(engine::Vec3Int pos, int32_t _id, engine::Tilemap& map) = 0;
};
