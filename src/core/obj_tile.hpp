#pragma once
// One entry of the tile catalogue: what can stand in a board cell.
//
// This is the data of the tile asset as stored in the catalogue file. Sprites
// and spawned objects are named by resource path text ("sprites/ball/ball_1",
// "prefabs/ball/ball_1"); resolving them to engine resources, and the tilemap
// hooks that paint a cell and spawn its object, belong to the tilemap side and
// are layered on this record.
#include <cstdint>
#include <string>

#include "engine/core/math.hpp"

class ObjTile {
public:
    // Values of m_ColliderType, as the engine's tilemap understands them.
    static constexpr int kColliderNone = 0;
    static constexpr int kColliderSprite = 1;
    static constexpr int kColliderGrid = 2;

    int32_t id = 0;
    // Asset name; unique in the catalogue and what GetTile(name) matches.
    std::string name;
    // Sprite drawn in the cell (resource path).
    std::string m_Sprite;
    // Tint applied to m_Sprite; the tilemap must not override it.
    engine::Color m_Color = engine::Color::White();
    // Template of the object spawned in the cell (resource path); empty = none.
    std::string obj;
    int m_ColliderType = kColliderSprite;
};
