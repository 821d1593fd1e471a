/*
 * Assembles effects out of child objects under one root. Layer makes a quiet one-shot particle
 * system, and the shape, burst and curve helpers then change that same system in place, so a
 * caller can still overwrite single fields afterwards. Pictures are plain sprites, which a clip
 * given to Animate can move by child name.
 */
#include "src/hud/eff_builder.hpp"

#include "engine/ui/animator.hpp"
#include "src/hud/eff_clip_player.hpp"

namespace eff {

using engine::GameObject;
using engine::ParticleSystem;

GameObject* Root(const std::string& name, engine::Transform* parent) { return GameObject::Create(name, parent); }

ParticleSystem* Layer(GameObject* root, const char* child, const char* texture, engine::BlendMode blend, int order) {
    GameObject* go = GameObject::Create(child, &root->transform());
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->sprite = engine::Sprite::Load(texture);
    ps->blend = blend;
    ps->SetSortingLayerName(kSortingLayer);
    ps->sortingOrder = order;
    // These defaults give a layer that plays once, moves with its root and emits nothing until
    // Burst or a rate is added.
    ps->main.loop = false;
    ps->main.duration = 1.0f;
    ps->main.playOnAwake = true;
    ps->main.simulationSpace = engine::SimulationSpace::Local;
    ps->emission.rateOverTime = 0;
    ps->shape.shape = engine::ParticleShapeType::Point;
    ps->shape.radius = 0;
    return ps;
}

void Burst(ParticleSystem* ps, int count, int countMax, float at) {
    ps->emission.rateOverTime = 0;
    // A negative `countMax` means a fixed count: Burst(ps, 8) emits 8, Burst(ps, 11, 13) emits 11
    // to 13. Bursts are appended, so a second call adds to the first.
    ps->emission.bursts.push_back({at, count, countMax < 0 ? count : countMax, 1, 0.01f});
}

void Disc(ParticleSystem* ps, float radius, float thickness) {
    ps->shape.shape = engine::ParticleShapeType::Circle;
    ps->shape.radius = radius;
    ps->shape.radiusThickness = thickness;
}

void Box(ParticleSystem* ps, float w, float h) {
    ps->shape.shape = engine::ParticleShapeType::Box;
    ps->shape.boxSize = {w, h};
    ps->shape.randomDirection = true;
}

void FadeOut(ParticleSystem* ps, float hold) {
    ps->colorOverLifetime.enabled = true;
    // With `hold` 0 the first two keys coincide and the fade starts at once.
    ps->colorOverLifetime.color = engine::Gradient{{0, {1, 1, 1, 1}}, {hold, {1, 1, 1, 1}}, {1, {1, 1, 1, 0}}};
}

void FadeInOut(ParticleSystem* ps, float in, float out) {
    ps->colorOverLifetime.enabled = true;
    ps->colorOverLifetime.color =
        engine::Gradient{{0, {1, 1, 1, 0}}, {in, {1, 1, 1, 1}}, {out, {1, 1, 1, 1}}, {1, {1, 1, 1, 0}}};
}

void SizeCurve(ParticleSystem* ps, engine::Curve curve) {
    ps->sizeOverLifetime.enabled = true;
    ps->sizeOverLifetime.size = std::move(curve);
}

void Spin(ParticleSystem* ps, float minDegPerS, float maxDegPerS) {
    // A random starting angle keeps particles of one burst from looking like copies.
    ps->main.startRotation = {0, 360};
    ps->rotationOverLifetime.enabled = true;
    ps->rotationOverLifetime.angularVelocity = {minDegPerS, maxDegPerS};
}

engine::SpriteRenderer* Picture(GameObject* root, const char* child, const char* sprite, engine::Vec3 pos, float scale,
                                int order, engine::BlendMode blend) {
    GameObject* go = GameObject::Create(child, &root->transform());
    go->transform().SetLocalPosition(pos);
    go->transform().SetLocalScale({scale, scale, 1});
    auto* sr = go->AddComponent<engine::SpriteRenderer>(engine::Sprite::Load(sprite));
    sr->SetSortingLayerName(kSortingLayer);
    sr->sortingOrder = order;
    sr->blend = blend;
    return sr;
}

void Animate(GameObject* root, engine::ui::AnimationClip clip) {
    auto* animator = root->AddComponent<engine::ui::Animator>();
    std::string name = "play";
    animator->AddState(name, std::move(clip));
    // The player must carry the same state name as the animator, hence the shared variable. Call
    // this once per root, since each call adds both components again.
    root->AddComponent<EffClipPlayer>()->state = name;
}

}  // namespace eff
