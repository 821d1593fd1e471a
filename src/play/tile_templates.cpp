/*
 * Turns the tile catalogue into game objects. RegisterAll walks the loaded catalogue and registers
 * a closure under each distinct template path, and that closure calls Build with its tile. Build
 * picks a function by tile id, which makes the root, adds a behaviour where the tile has one and
 * hangs the pictures below as children. The catalogue must be loaded before RegisterAll, while
 * Build needs only the tile it is given.
 */
#include "src/play/tile_templates.hpp"

#include <fmt/format.h>

#include <map>

#include "engine/core/game_object.hpp"
#include "engine/physics/circle_collider_2d.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/resources/resources.hpp"
#include "engine/ui/animator.hpp"
#include "src/core/game_layers.hpp"
#include "src/core/tile_center.hpp"
#include "src/framework/zel_debug.hpp"
#include "src/play/ball_base.hpp"
#include "src/play/ball_evil.hpp"
#include "src/play/ball_transparent.hpp"

using engine::GameObject;
using engine::SpriteRenderer;
using engine::Transform;

namespace {

GameObject* Root(const ObjTile& tile, Transform* parent, std::string_view tag, bool collider) {
    GameObject* go = GameObject::Create(tile.name, parent);
    go->tag = std::string(tag);
    go->layer = GameLayers::Ball();
    if (collider) go->AddComponent<engine::CircleCollider2D>()->SetRadius(TileTemplates::kBallRadius);
    return go;
}

// The scale sits on the child, so the collider on the root keeps its world radius. It comes to
// 0.99 / 1.2 = 0.825. The renderer is returned so that the caller can tint or keep it.
SpriteRenderer* Picture(GameObject* root, const char* name, const std::string& sprite, int order) {
    GameObject* child = GameObject::Create(name, &root->transform());
    child->transform().SetLocalScale({TileTemplates::kSpriteScale, TileTemplates::kSpriteScale, 1});
    auto* sr = child->AddComponent<SpriteRenderer>(engine::Sprite::Load(sprite));
    sr->SetSortingLayerName(TileTemplates::kSortingLayer);
    sr->sortingOrder = order;
    return sr;
}

GameObject* BuildBall(const ObjTile& tile, Transform* parent) {
    GameObject* go = Root(tile, parent, GameLayers::kTagBall, true);
    go->AddComponent<Ball_Base>();
    Picture(go, "spr", tile.m_Sprite, 0)->color = tile.m_Color;
    return go;
}

GameObject* BuildCat(const ObjTile& tile, Transform* parent) {
    GameObject* go = Root(tile, parent, GameLayers::kTagCat, true);
    go->AddComponent<Ball_Base>();
    Picture(go, "spr", tile.m_Sprite, 0)->color = tile.m_Color;
    return go;
}

// The sprite paths come from the tile id, not from m_Sprite, and m_Color is not applied: id 12
// would load cat_12_tail, cat_12_body and cat_12_eye from sprites/cat.
GameObject* BuildColourCat(const ObjTile& tile, Transform* parent) {
    GameObject* go = Root(tile, parent, GameLayers::kTagCat, true);
    go->AddComponent<Ball_Base>();
    const std::string base = fmt::format("sprites/cat/cat_{}_", tile.id);
    Picture(go, "tail", base + "tail", 0);
    Picture(go, "body", base + "body", 1);
    Picture(go, "eye", base + "eye", 2);
    return go;
}

GameObject* BuildGem(const ObjTile& tile, Transform* parent) {
    GameObject* go = Root(tile, parent, "Untagged", false);
    Picture(go, "spr", tile.m_Sprite, TileTemplates::kGemSortingOrder)->color = tile.m_Color;
    return go;
}

GameObject* BuildTransparent(const ObjTile& tile, Transform* parent) {
    GameObject* go = Root(tile, parent, GameLayers::kTagBall, true);
    go->GetComponent<engine::CircleCollider2D>()->SetIsTrigger(true);
    Picture(go, "spr", tile.m_Sprite, 0)->color = tile.m_Color;
    // A slow breathing of the bubble; Ball_透明 offsets its phase per ball.
    const float s = TileTemplates::kSpriteScale;
    // The clip loops over two halves of 0.8 s and ends at the scale it began with, so the repeat
    // shows no jump. From 0.825 the width peaks near 0.866 while the height drops to 0.792. It
    // addresses the child by name, so "spr" must match the name given to Picture.
    engine::ui::AnimationClip pulse("pulse", 1.6f, true);
    pulse.Scale("spr", 0, 0.8f, {s, s, 1}, {s * 1.05f, s * 0.96f, 1}, engine::Ease::InOutSine)
        .Scale("spr", 0.8f, 0.8f, {s * 1.05f, s * 0.96f, 1}, {s, s, 1}, engine::Ease::InOutSine);
    auto* animator = go->AddComponent<engine::ui::Animator>();
    animator->AddState("pulse", std::move(pulse)).cycleOffsetParameter = Ball_透明::kOffsetParameter;
    go->AddComponent<Ball_透明>()->ani = animator;
    return go;
}

GameObject* BuildEvil(const ObjTile& tile, Transform* parent) {
    GameObject* go = Root(tile, parent, GameLayers::kTagBall, true);
    auto* evil = go->AddComponent<Ball_Evil>();
    evil->nomol_spr = engine::Sprite::Load("sprites/evil/evil_normal");
    evil->eat_spr = engine::Sprite::Load("sprites/evil/evil_eat");
    evil->dead_spr = engine::Sprite::Load("sprites/evil/evil_dead");
    evil->fall_14 = TileTemplates::kFall14Path;
    SpriteRenderer* face = Picture(go, "spr", "sprites/evil/evil_normal", 0);
    face->color = tile.m_Color;
    evil->face = face;
    // The mouth sits a little below the centre of the face.
    GameObject* mouth = GameObject::Create("hl", &go->transform());
    // In root units: 0.18 is about 36% of the 0.495 radius.
    mouth->transform().SetLocalPosition({0, -0.18f, 0});
    evil->hl = &mouth->transform();
    return go;
}

using Builder = GameObject* (*)(const ObjTile&, Transform*);

// An id without a case or range of its own gets the plain ball, so the result is never null and
// Build calls it unchecked.
Builder BuilderFor(int32_t id) {
    switch (id) {
        case TileCenter::ID_透明球: return BuildTransparent;
        case TileCenter::ID_恶魔球: return BuildEvil;
        case TileCenter::ID_Cat:
        case TileCenter::ID_Cat2: return BuildCat;
        case TileCenter::ID_牢笼1:
        case TileCenter::ID_牢笼2: return BuildBall;  // a cage is a plain board tile with its picture
        case TileCenter::ID_宝石: return BuildGem;
        default: break;
    }
    // Both ends count. An id placed between the two gets the cat builder as well, unless a case
    // above catches it first.
    if (id >= TileCenter::ID_红猫 && id <= TileCenter::ID_紫猫) return BuildColourCat;
    return BuildBall;
}

}  // namespace

GameObject* TileTemplates::Build(const ObjTile& tile, Transform* parent) { return BuilderFor(tile.id)(tile, parent); }

bool TileTemplates::RegisterAll() {
    // A failed Define makes the result false, but the templates are still registered.
    bool ok = GameLayers::Define();
    TileCenter* center = TileCenter::self();
    if (!center) {
        ZelDebug::Error("tile templates: the tile catalogue is not loaded");
        return false;
    }
    std::map<std::string, const ObjTile*> seen;
    for (const ObjTile& tile : center->tiles) {
        if (tile.obj.empty()) continue;
        // The first tile to name a path keeps it. A later one is reported and skipped without
        // ending the loop, so three tiles sharing a path give two errors. The stored pointers
        // refer into the catalogue's list and serve only this loop.
        auto [it, fresh] = seen.emplace(tile.obj, &tile);
        if (!fresh) {
            ZelDebug::Error(fmt::format("tile templates: tiles \"{}\" and \"{}\" both name the template \"{}\"",
                                        it->second->name, tile.name, tile.obj));
            ok = false;
            continue;
        }
        // The builder keeps its own copy: the catalogue may be released and reloaded.
        engine::Resources::RegisterPrefab(tile.obj, [copy = tile](Transform* parent) { return Build(copy, parent); });
    }
    return ok;
}
