/*
 * Assembles the shooter's objects for a level and wires them to each other through the fields of
 * BulletControl, Line and PrepareShoot. Small helpers make a placed child, a sprite and the two
 * particle effects; Build calls them from the wheel outward to the guide line, the previews and
 * the input surface. The board passed in is shared by the shooter and the markers. Build returns
 * the shooter, with its scene references already set.
 */
#include "src/shooter/shooter_scene.hpp"

#include <fmt/format.h>

#include "engine/core/game_object.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_factory.hpp"
#include "src/shooter/bullet_control.hpp"
#include "src/shooter/key_aim.hpp"
#include "src/shooter/landing_preview.hpp"
#include "src/shooter/prepare_shoot.hpp"

using engine::GameObject;
using engine::Vec3;

namespace {

// A null parent puts the object at the scene root, where localPosition is also its world position.
GameObject* Child(const char* name, GameObject* parent, Vec3 localPosition = {}) {
    GameObject* go = GameObject::Create(name, parent ? &parent->transform() : nullptr);
    go->transform().SetLocalPosition(localPosition);
    return go;
}

// Scales x and y alike and leaves z at 1. The scale is set on `go` itself, so children added to it
// later would be scaled too.
engine::SpriteRenderer* Picture(GameObject* go, const char* sprite, float scale, const char* layer, int order) {
    go->transform().SetLocalScale({scale, scale, 1});
    auto* r = go->AddComponent<engine::SpriteRenderer>(engine::Sprite::Load(sprite));
    r->SetSortingLayerName(layer);
    r->sortingOrder = order;
    return r;
}

// Sparkles circling the wheel's rim.
engine::ParticleSystem* Ring(GameObject* go) {
    auto* ps = go->AddComponent<engine::ParticleSystem>();
    ps->sprite = engine::Sprite::Load("sprites/fx/spark");
    ps->blend = engine::BlendMode::Additive;
    ps->SetSortingLayerName("Default");
    ps->sortingOrder = 3;
    ps->main.loop = true;
    ps->main.startLifetime = {0.5f, 0.9f};
    ps->main.startSpeed = {0.05f, 0.25f};
    ps->main.startSize = {0.12f, 0.26f};
    // At 24 sparks a second living 0.7 s on average, about 17 are alive at once.
    ps->emission.rateOverTime = 24;
    ps->shape.shape = engine::ParticleShapeType::Circle;
    ps->shape.radius = 1.3f;
    // Zero thickness keeps the sparks on the circle's edge, 1.3 units out, instead of filling the
    // disc.
    ps->shape.radiusThickness = 0;
    ps->sizeOverLifetime.enabled = true;
    // A spark grows from nothing to full size in the first 30% of its life and then shrinks away,
    // so it neither pops in nor out.
    ps->sizeOverLifetime.size = engine::Curve{{0, 0}, {0.3f, 1}, {1, 0}};
    return ps;
}

// A burst of light where the laser turns at the wall.
engine::ParticleSystem* Corner(GameObject* go) {
    auto* ps = go->AddComponent<engine::ParticleSystem>();
    ps->sprite = engine::Sprite::Load("sprites/fx/glow");
    ps->blend = engine::BlendMode::Additive;
    ps->SetSortingLayerName("Effect");
    ps->main.loop = true;
    ps->main.startLifetime = {0.25f, 0.45f};
    ps->main.startSpeed = {0.4f, 1.4f};
    ps->main.startSize = {0.3f, 0.6f};
    ps->emission.rateOverTime = 40;
    ps->shape.shape = engine::ParticleShapeType::Circle;
    ps->shape.radius = 0.1f;
    ps->sizeOverLifetime.enabled = true;
    // Starts at full size and shrinks to nothing, which makes the glow look thrown out from the
    // corner.
    ps->sizeOverLifetime.size = engine::Curve::Linear(1, 0);
    return ps;
}

}  // namespace

BulletControl* ShooterScene::Build(engine::Tilemap* map) {
    // The parts made as children of this object are placed relative to (0, kShooterY), so the
    // wheel's pieces at local zero stand at y = -7.
    GameObject* shooterObject = Child("shooter", nullptr, {0, kShooterY, 0});
    auto* shooter = shooterObject->AddComponent<BulletControl>();
    shooterObject->AddComponent<KeyAim>();
    shooter->map = map;
    shooter->material_bullet = engine::PhysicsMaterial2D::Make("material_bullet", 1.0f, 0.0f);

    // The pieces share the "Default" layer and are stacked by order: disc 0, aim light 1, launcher
    // rings 2, sparkles 3. A new piece needs an order that fits between them.
    GameObject* bg = Child("qiu_bg", shooterObject);
    Picture(Child("spr", bg), "sprites/shooter/wheel", 1.15f, "Default", 0);
    shooter->qiu_bg = bg;
    shooter->eff_quan = Ring(Child("eff_quan", shooterObject));
    GameObject* huan1 = Child("huan_1", shooterObject);
    Picture(huan1, "sprites/shooter/ring_1", 1.0f, "Default", 2);
    GameObject* huan2 = Child("huan_2", shooterObject);
    Picture(huan2, "sprites/shooter/ring_2", 1.0f, "Default", 2);
    huan2->SetActive(false);
    shooter->huan_1 = huan1;
    shooter->huan_2 = huan2;
    // The light hangs under a root of its own at slot 0, so turning the root swings the light
    // about the first ball's place.
    GameObject* aim = Child("sheguang_root", shooterObject, BulletControl::bullspos[0]);
    auto* light = Picture(Child("sheguang_spr", aim), "sprites/shooter/aim_light", 1.0f, "Default", 1);
    light->color = {1, 1, 1, 0.85f};
    shooter->sheguang_root = aim;
    shooter->sheguang_spr = light;

    // Kept at the scene root, outside the shooter, so the line's origin is the world's and the
    // offset of -7 does not shift it.
    GameObject* lineObject = Child("line", nullptr);
    auto* line = lineObject->AddComponent<Line>();
    GameObject* dots = Child("tLine", lineObject);
    auto* tween = dots->AddComponent<TweenLine>();
    tween->sp = engine::Sprite::Load("sprites/shooter/dot_0");
    tween->snap = kDotSpacing;
    // Counted in spacings: 2.0 per second at 0.45 units each moves the dots 0.9 world units a
    // second.
    tween->speed = kDotSpeed;
    // Filled in order, so the index in sps equals the number in the sprite's name, from 0 to 7.
    for (int id = 0; id <= 7; ++id)
        tween->sps.push_back(engine::Sprite::Load(fmt::format("sprites/shooter/dot_{}", id)));
    line->tLine = tween;
    auto* laser = Child("rLine", lineObject)->AddComponent<engine::LineRenderer>();
    laser->SetWidth(kLaserWidth, kLaserWidth);
    laser->material.texture = engine::Sprite::Load("sprites/shooter/laser")->texture;
    laser->material.blend = engine::BlendMode::Additive;
    laser->numCapVertices = 4;
    laser->SetSortingLayerName("Effect");
    // Only the renderer is switched off here, while the corner effect below is hidden by its whole
    // object; whoever shows the laser has to turn on both.
    laser->SetEnabled(false);
    line->rLine = laser;
    GameObject* corner = Child("guaijiao", lineObject);
    line->guaijiao = Corner(corner);
    corner->SetActive(false);
    shooter->line = line;

    // The markers and the ghost are placed in world space, so their holders stay at the scene root
    // too. The markers need the same board as the shooter to find the right cells.
    auto* prepare = Child("prepare", nullptr)->AddComponent<PrepareShoot>();
    prepare->map = map;
    Child("landing_preview", nullptr)->AddComponent<LandingPreview>();

    GameObject* canvas = engine::ui::CreateCanvas("ShooterCanvas", kCanvasOrder);
    GameObject* surface = engine::ui::CreateUiObject("drag", &canvas->transform());
    engine::ui::RectTransform* rect = engine::ui::RectOf(surface);
    // Anchors at opposite corners with no extra size stretch the surface over the whole canvas,
    // whatever the window's size.
    rect->anchorMin = {0, 0};
    rect->anchorMax = {1, 1};
    rect->sizeDelta = {0, 0};
    // Fully transparent, yet needed: the image is what a raycast hits, and without it the surface
    // would get no pointer events.
    surface->AddComponent<engine::ui::Image>()->color = {1, 1, 1, 0};
    // DragUI has to sit on the object that holds the image, since KeyAim::TakesKeys compares the
    // raycast's top object with the one DragUI is on.
    shooter->drag = surface->AddComponent<DragUI>();
    return shooter;
}
