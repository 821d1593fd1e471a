#pragma once
// Small pieces the effect templates are assembled from: particle layers,
// sprites and one animation clip per effect. Units are world units (a board
// ball is 0.99 across) and seconds. Every layer draws on the sorting layer
// "Effect" unless it says otherwise.
#include <string>

#include "engine/core/game_object.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/ui/animation_clip.hpp"

namespace eff {

inline constexpr const char* kSortingLayer = "Effect";

// The root of an effect template.
engine::GameObject* Root(const std::string& name, engine::Transform* parent);

// A particle layer on a new child. `texture` is a sprite resource path
// ("sprites/fx/spark"); the layer plays on activation, once, for `duration` s.
engine::ParticleSystem* Layer(engine::GameObject* root, const char* child, const char* texture,
                              engine::BlendMode blend = engine::BlendMode::Alpha, int order = 0);
// One burst of `count` (to `countMax`) particles at time `at`; no continuous emission.
void Burst(engine::ParticleSystem* ps, int count, int countMax = -1, float at = 0);
// Emits from a disc of `radius` (edge only with thickness 0), outward.
void Disc(engine::ParticleSystem* ps, float radius, float thickness = 1);
// Emits from a box of the given size with random directions.
void Box(engine::ParticleSystem* ps, float w, float h);
// Colour over life: from the start colour to transparent, holding full
// opacity until `hold` (0..1) of the life.
void FadeOut(engine::ParticleSystem* ps, float hold = 0.4f);
// Colour over life: fade in over the first `in` of the life, out from `out`.
void FadeInOut(engine::ParticleSystem* ps, float in = 0.15f, float out = 0.6f);
// Size over life as a list of (time, value) keys.
void SizeCurve(engine::ParticleSystem* ps, engine::Curve curve);
void Spin(engine::ParticleSystem* ps, float minDegPerS, float maxDegPerS);

// A sprite on a new child at `pos` with uniform `scale`.
engine::SpriteRenderer* Picture(engine::GameObject* root, const char* child, const char* sprite, engine::Vec3 pos,
                                float scale, int order = 0, engine::BlendMode blend = engine::BlendMode::Alpha);
// Gives the root an animator playing `clip` from its start on every activation.
void Animate(engine::GameObject* root, engine::ui::AnimationClip clip);

}  // namespace eff
