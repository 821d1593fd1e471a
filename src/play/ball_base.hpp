#pragma once
// Base of the behaviours on objects that the board spawns for its tiles
// (balls, cats, cages). SetMap is called by the tile (ObjTile::StartUp) right
// after the board has spawned the object, and records where it stands.
#include <cstdint>

#include "engine/core/math.hpp"
#include "engine/core/object.hpp"
#include "engine/physics/circle_collider_2d.hpp"
#include "engine/physics/rigidbody_2d.hpp"
#include "engine/tilemap/tilemap.hpp"
#include "src/core/event_behaviour.hpp"
#include "src/core/tile_spawn_target.hpp"

class Ball_Base : public EventBehaviour, public TileSpawnTarget {
public:
    int32_t id = 0;                     // tile id
    engine::Vec3Int postion;            // the cell
    engine::Ref<engine::Tilemap> imap;  // the board; reads null once it is gone
    // The object's own body and collider; null when the object has none
    // (board balls carry no body: they sit in the board's).
    engine::Ref<engine::Rigidbody2D> rig2d;
    engine::Ref<engine::CircleCollider2D> mcollider;

    // Records the cell, id and board, and looks up the object's rigid body and circle collider.
    void SetMap(engine::Vec3Int pos, int32_t _id, engine::Tilemap& map) override;
};
