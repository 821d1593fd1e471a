#pragma once
// Object templates of the board's tiles, registered with
// engine::Resources::RegisterPrefab under the paths the catalogue's `obj`
// fields name. One template per tile: the template shows that tile's sprite.
//
// Layout of every template:
//   root   tag, layer "Ball", CircleCollider2D of kBallRadius (none for the
//          gem), the behaviour (Ball_Base or a kind of it); scale 1, so that
//          radii and scales set by the shooter are in world units
//   "spr"  SpriteRenderer on sorting layer "Ball" at kSpriteScale (the tile
//          art is larger than a cell); the coloured cats have "tail" < "body"
//          < "eye" instead, the evil ball also a mouth "hl"
//
// Tags: "ball" for balls, bombs, stones and cages; "Cat1" for the cats (a
// shot stops on them, the preview markers ignore them). The transparent
// ball's collider is a trigger. The gem lies in the gem layer under the
// cells, so it has no collider and draws below the balls.
#include <string>

#include "src/core/obj_tile.hpp"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

class TileTemplates {
public:
    // World radius of a board ball: half the board's column pitch (0.99).
    static constexpr float kBallRadius = 0.495f;
    // Tile art: a 128 px frame holding a ball of radius 60 px at 100 px per
    // unit, i.e. 1.2 units across; this scale makes it 2 × kBallRadius.
    static constexpr float kSpriteScale = 2 * kBallRadius / 1.2f;
    static constexpr const char* kSortingLayer = "Ball";
    static constexpr int kGemSortingOrder = -10;
    // The evil ball's fly-away template.
    static constexpr const char* kFall14Path = "prefab/fall_ball/fall_14";

    // Defines the game's layers and registers the template of every tile of
    // the loaded catalogue that names one. False (with an error per problem)
    // when the catalogue cannot be loaded or two tiles name the same template.
    static bool RegisterAll();
    // Builds the object of one tile, as its registered template does.
    static engine::GameObject* Build(const ObjTile& tile, engine::Transform* parent);
};
