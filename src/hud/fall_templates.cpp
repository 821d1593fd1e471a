/*
 * Builds the objects that fly off the board in place of special tiles, and registers a factory for
 * each under its prefab path. RegisterAll hands the resource system small closures that call
 * Build, which picks a builder by tile id. PathOf and the registration loop walk the same list in
 * All, so a path that PathOf returns has a factory once RegisterAll has run.
 */
#include "src/hud/fall_templates.hpp"

#include <fmt/format.h>

#include "engine/core/game_object.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/resources/resources.hpp"
#include "src/core/tile_center.hpp"
#include "src/play/fall_14.hpp"
#include "src/play/fall_cat12.hpp"
#include "src/play/fall_cat19.hpp"
#include "src/play/fall_cat21.hpp"
#include "src/play/tile_templates.hpp"

using engine::GameObject;
using engine::SpriteRenderer;
using engine::Transform;

namespace {

constexpr const char* kSortingLayer = "Effect";

// The picture is a child of root, so the board scale sits on the child and the root's own scale
// stays free. A higher order draws in front within the layer.
SpriteRenderer* Picture(GameObject* root, const char* child, const std::string& sprite, int order) {
    GameObject* go = GameObject::Create(child, &root->transform());
    const float s = TileTemplates::kSpriteScale;
    go->transform().SetLocalScale({s, s, 1});
    auto* sr = go->AddComponent<SpriteRenderer>(engine::Sprite::Load(sprite));
    sr->SetSortingLayerName(kSortingLayer);
    sr->sortingOrder = order;
    return sr;
}

// The id names the object and tags its script, while shownCat picks the picture: a cage's object
// keeps the cage's id but looks like the cat inside.
GameObject* PlainCat(Transform* parent, int32_t id, int32_t shownCat) {
    GameObject* root = GameObject::Create(fmt::format("fall_{}", id), parent);
    auto* fall = root->AddComponent<FallCat12>();
    fall->id = id;
    fall->sprs.push_back(Picture(root, "spr", fmt::format("sprites/tile/tile_{}", shownCat), 0));
    return root;
}

// The three layers share one path stem: id 21 loads cat_21_tail, cat_21_body and cat_21_eye from
// sprites/cat.
GameObject* ColourCat(Transform* parent, int32_t id) {
    GameObject* root = GameObject::Create(fmt::format("fall_{}", id), parent);
    auto* fall = root->AddComponent<FallCat21>();
    fall->id = id;
    const std::string base = fmt::format("sprites/cat/cat_{}_", id);
    fall->spr_weiba = Picture(root, "tail", base + "tail", 0);
    fall->spr_body = Picture(root, "body", base + "body", 1);
    fall->spr_eye = Picture(root, "eye", base + "eye", 2);
    return root;
}

GameObject* Gem(Transform* parent) {
    GameObject* root = GameObject::Create("fall_19", parent);
    root->AddComponent<FallCat19>()->id = TileCenter::ID_宝石;
    Picture(root, "spr", "sprites/tile/tile_19", 0);
    return root;
}

GameObject* Evil(Transform* parent) {
    GameObject* root = GameObject::Create("fall_14", parent);
    root->AddComponent<Fall14>()->id = TileCenter::ID_恶魔球;
    Picture(root, "spr", "sprites/evil/evil_normal", 0);
    return root;
}

// An id without a case becomes a coloured cat, so a new id of another kind needs its own case
// here.
GameObject* Build(int32_t id, Transform* parent) {
    switch (id) {
        case TileCenter::ID_Cat:
        case TileCenter::ID_Cat2: return PlainCat(parent, id, id);
        case TileCenter::ID_牢笼1: return PlainCat(parent, id, TileCenter::ID_Cat);
        case TileCenter::ID_牢笼2: return PlainCat(parent, id, TileCenter::ID_Cat2);
        case TileCenter::ID_宝石: return Gem(parent);
        case TileCenter::ID_恶魔球: return Evil(parent);
        default: return ColourCat(parent, id);
    }
}

}  // namespace

std::string FallTemplates::PathFor(int32_t id) { return fmt::format("{}fall_{}", kPathPrefix, id); }

// Built on the first call and kept from then on, so the returned reference stays valid.
const std::vector<FallTemplates::Entry>& FallTemplates::All() {
    static const std::vector<Entry> entries = [] {
        std::vector<Entry> e;
        for (int32_t id : {12, 13, 17, 18, 19, 21, 22, 23, 24, 25, 26, 27}) e.push_back({id, PathFor(id)});
        return e;
    }();
    return entries;
}

std::optional<std::string> FallTemplates::PathOf(int32_t id) {
    for (const Entry& e : All())
        if (e.id == id) return e.path;
    return std::nullopt;
}

void FallTemplates::RegisterAll() {
    // The closure copies the id, since Build needs it at each later instantiation, after the loop
    // has ended.
    for (const Entry& e : All())
        engine::Resources::RegisterPrefab(e.path, [id = e.id](Transform* p) { return Build(id, p); });
    // Registered outside the list, so PathOf still gives nullopt for this id although its path can
    // be instantiated.
    engine::Resources::RegisterPrefab(PathFor(TileCenter::ID_恶魔球),
                                      [](Transform* p) { return Build(TileCenter::ID_恶魔球, p); });
}
