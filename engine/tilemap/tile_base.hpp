#pragma once
// What can stand in a tilemap cell. A tile is an asset shared by every cell
// that shows it: the tilemap stores a non-owning pointer, so tiles must outlive
// the tilemaps they are set on (catalogues keep them for the process).
//
// When a tile is set on a cell, the tilemap asks it for the cell's TileData
// (GetTileData), spawns the object template it names as a child of the
// tilemap at the cell centre, and then calls StartUp with that object.
#include <functional>
#include <string>

#include "engine/core/math.hpp"

namespace engine {

class GameObject;
class Tilemap;
class Transform;

enum TileFlags : int {
    TileFlagsNone = 0,
    LockColor = 1 << 0,      // SetColor on the tilemap leaves the tile's colour alone
    LockTransform = 1 << 1,  // the tile's transform is not changed from the tilemap
};

enum class TileColliderType { None = 0, Sprite = 1, Grid = 2 };

// Offset, rotation and scale of the cell's sprite and spawned object, relative to the cell centre.
struct TileTransform {
    Vec3 position{};
    float rotation = 0;  // degrees
    Vec3 scale{1, 1, 1};
    bool operator==(const TileTransform&) const = default;
};

struct TileData {
    std::string sprite;  // resource path of the sprite drawn in the cell; empty: none
    Color color = Color::White();
    TileTransform transform;
    // Object spawned in the cell: a template (prefab) path for Resources::Instantiate,
    // or a builder, which wins when both are given. Neither: no object.
    std::string gameObject;
    std::function<GameObject*(Transform* parent)> gameObjectBuilder;
    int flags = TileFlagsNone;
    TileColliderType colliderType = TileColliderType::Sprite;
};

class TileBase {
public:
    virtual ~TileBase() = default;
    // Fills `data` for `cell` of `tilemap`; `data` arrives at its defaults.
    virtual void GetTileData(Vec3Int cell, Tilemap& tilemap, TileData& data) = 0;
    // Called after the cell's object (null when the tile spawns none) has been
    // created and woken. Returns whether the tile started up.
    virtual bool StartUp(Vec3Int cell, Tilemap& tilemap, GameObject* go);
    // Asset name, for lookups and logs.
    std::string name;
};

}  // namespace engine
