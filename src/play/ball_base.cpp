/*
 * Stores where a spawned object stands and caches its physics components for the derived tile
 * behaviours.
 */
#include "src/play/ball_base.hpp"

#include "engine/core/game_object.hpp"

void Ball_Base::SetMap(engine::Vec3Int pos, int32_t _id, engine::Tilemap& map) {
    postion = pos;
    id = _id;
    imap = &map;
    rig2d = gameObject()->GetComponent<engine::Rigidbody2D>();
    mcollider = gameObject()->GetComponent<engine::CircleCollider2D>();
}
