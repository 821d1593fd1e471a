#pragma once
// One entry of the tile catalogue: what can stand in a board cell, and the
// engine tilemap's tile for it.
//
// The sprite and the spawned object are named by resource path
// ("sprites/ball/ball_1", "prefabs/ball/ball_1"); the object templates are
// registered by TileTemplates. Tiles live in the loaded TileCenter for the
// whole process, so tilemaps may hold pointers to them.
#include <cstdint>
#include <string>

#include "engine/core/math.hpp"
#include "engine/tilemap/tile_base.hpp"

class ObjTile : public engine::TileBase {
public:
    // Values of m_ColliderType, as the engine's tilemap understands them.
    static constexpr int kColliderNone = 0;
    static constexpr int kColliderSprite = 1;
    static constexpr int kColliderGrid = 2;

    // `name` (inherited) is the asset name: unique in the catalogue and what
    // GetTile(name) matches.
    int32_t id = 0;
    // Sprite drawn in the cell (resource path).
    std::string m_Sprite;
    // Tint applied to m_Sprite; the tilemap must not override it.
    engine::Color m_Color = engine::Color::White();
    // Template of the object spawned in the cell (resource path); empty = none.
    std::string obj;
    int m_ColliderType = kColliderSprite;

    // Sprite, tint, spawned template, collider type, LockColor and the identity transform.
    void GetTileData(engine::Vec3Int position, engine::Tilemap& tilemap, engine::TileData& tileData) override;
    // Tells the spawned object's Ball_Base (its TileSpawnTarget) the cell, id
    // and board, then performs the default start-up.
    bool StartUp(engine::Vec3Int position, engine::Tilemap& tilemap, engine::GameObject* go) override;
};
