/*
 * Describes a catalogue tile to the engine tilemap and tells the object spawned for it where it
 * stands.
 */
#include "src/core/obj_tile.hpp"

#include "engine/core/game_object.hpp"
#include "src/core/tile_spawn_target.hpp"

void ObjTile::GetTileData(engine::Vec3Int /*position*/, engine::Tilemap& /*tilemap*/, engine::TileData& tileData) {
    tileData.sprite = m_Sprite;
    tileData.color = m_Color;
    tileData.gameObject = obj;
    tileData.gameObjectBuilder = nullptr;
    tileData.colliderType = static_cast<engine::TileColliderType>(m_ColliderType);
    tileData.flags = engine::LockColor;
    tileData.transform = engine::TileTransform{};
}

bool ObjTile::StartUp(engine::Vec3Int position, engine::Tilemap& tilemap, engine::GameObject* go) {
    // An object without a TileSpawnTarget is left as it is; the gem template, for one, has only a
    // picture.
    if (go)
        if (auto* target = go->GetComponent<TileSpawnTarget>()) target->SetMap(position, id, tilemap);
    return engine::TileBase::StartUp(position, tilemap, go);
}
