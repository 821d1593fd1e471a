#include "engine/tilemap/tile_base.hpp"

namespace engine {

bool TileBase::StartUp(Vec3Int /*cell*/, Tilemap& /*tilemap*/, GameObject* /*go*/) { return true; }

}  // namespace engine
