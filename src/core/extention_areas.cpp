// Extention: the areas of bombs, lightning, the rainbow ball and the dart.
#include <algorithm>

#include "engine/core/game_object.hpp"
#include "engine/physics/collider_2d.hpp"
#include "engine/physics/layer_mask.hpp"
#include "engine/physics/physics_2d.hpp"
#include "engine/tilemap/tilemap.hpp"
#include "src/core/board_rules.hpp"
#include "src/core/extention.hpp"
#include "src/core/game_layers.hpp"
#include "src/core/tile_center.hpp"
#include "src/core/tools.hpp"
#include "src/framework/game_service.hpp"

using Cell = Extention::Cell;
using Cells = Extention::Cells;

namespace {

// Both casts below meet only colliders on this layer.
int32_t BallLayerMask() { return engine::LayerMask::Bit(GameLayers::Ball()); }

}  // namespace

// Pure geometry: the cells may be empty or outside the board, so whoever uses them must check for
// tiles. A line holds 11 cells in an even row and 10 in an odd one.
Cells Extention::AreaOf(int32_t id, Cell cell) {
    switch (id) {
        case TileCenter::ID_炸弹1: {
            auto n = Tools::Neighbors(cell);
            return Cells(n.begin(), n.end());
        }
        case TileCenter::ID_炸弹2: return Tools::AllNeighbors(cell, 2);
        case TileCenter::ID_闪电: return GetLine(cell);
        default: return {};
    }
}

Cells Extention::BoomArea(const engine::Tilemap& map, MapDataItem _center) {
    return BoardRules::BoomArea(BoardCells::Of(map, nullptr, 1), _center.id, _center.pos);
}

Cells Extention::NeighborBoom(const engine::Tilemap& map, const Cells& around_pos) {
    return BoardRules::NeighborBoom(BoardCells::Of(map, nullptr, 1), around_pos);
}

// Finds a colour first, by cast and then by neighbour, and collects the cells of that colour last.
// BulletPos and BulletDirction must already describe the shot's last segment.
Cells Extention::CaiqiuArea(const engine::Tilemap& map, Cell point) {
    Cells result;
    int32_t colour = 0;
    const GameService& service = *GameService::Instance();
    engine::Vec2 dir = engine::Vec2(service.BulletDirction);
    if (engine::RaycastHit2D hit =
            engine::Physics2D::CircleCast(service.BulletPos, kCastRadius, dir, kCaiqiuCastDistance, BallLayerMask())) {
        // Uses the object's position, not the contact point, which lies on the collider's rim and
        // could fall into an adjacent cell.
        Cell hitCell = map.WorldToCell(hit.collider->gameObject()->transform().position());
        auto id = TileId(map, hitCell);
        // A plain ball's id is its colour. Only the first hit is examined; if it is anything else,
        // such as a coloured cat, the colour stays 0 and the neighbours decide.
        if (id && TileCenter::IsBall(*id)) colour = *id;
    }
    if (colour == 0) {
        for (Cell n : Tools::Neighbors(point)) {
            int32_t c = ColourAt(map, n);
            if (c == 0) continue;
            colour = c;
            // This neighbour heads the result; the search in the final loop keeps it from being
            // added twice.
            result.push_back(n);
            break;
        }
    }
    if (colour == 0) return result;
    for (Cell c : GetAllPos(map))
        if (ColourAt(map, c) == colour && std::find(result.begin(), result.end(), c) == result.end())
            result.push_back(c);
    return result;
}

Cells Extention::GetFeiBiaoLine(const engine::Tilemap& map, Cell /*point*/) {
    const GameService& service = *GameService::Instance();
    Cells result;
    for (const engine::RaycastHit2D& hit :
         engine::Physics2D::CircleCastAll(service.BulletPos, kCastRadius, engine::Vec2(service.BulletDirction),
                                          engine::Physics2D::kInfinity, BallLayerMask())) {
        Cell c = map.WorldToCell(hit.collider->gameObject()->transform().position());
        // Several hits can map to one cell, which is kept at its first place. Hits over a cell
        // without a tile are dropped.
        if (map.HasTile(c) && std::find(result.begin(), result.end(), c) == result.end()) result.push_back(c);
    }
    return result;
}
