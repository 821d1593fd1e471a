/*
 * Turns an effect definition, which is plain data, into game objects. Build creates the root,
 * hangs the pictures below it, then adds the particle layers and, at the place the definition asks
 * for, the animator that plays its clip. The ball colour passes through Build to the layers alone,
 * where Resolve mixes it into their tints; pictures keep the colour they are defined with. Nothing
 * is remembered between calls, so the same definition can be built repeatedly with different
 * colours.
 */
#include "src/hud/eff_builder.hpp"

#include <string>
#include <vector>

#include "engine/render/particle_system.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/ui/animation_clip.hpp"
#include "engine/ui/animator.hpp"
#include "src/hud/eff_clip_player.hpp"

namespace eff {

using engine::Color;
using engine::GameObject;
using engine::ParticleSystem;

namespace {

// A negative `lighten` marks a fixed colour and 0 means exactly the ball's colour. With 0.35 a
// ball of (1, 0, 0) gives (1, 0.35, 0.35).
Color Resolve(Tint t, Color ball) {
    if (t.lighten < 0) return t.color;
    return t.lighten > 0 ? Color::Lerp(ball, Color::White(), t.lighten) : ball;
}

void AddLayer(GameObject* root, const LayerDef& d, Color ball) {
    GameObject* go = d.child ? GameObject::Create(d.child, &root->transform()) : root;
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->sprite = engine::Sprite::Load(d.texture);
    ps->blend = d.blend;
    ps->SetSortingLayerName(d.sortingLayer);
    ps->sortingOrder = d.order;

    ps->main.loop = d.loop;
    ps->main.duration = d.duration;
    ps->main.playOnAwake = true;
    ps->main.simulationSpace = d.space;
    ps->main.stopAction = d.stopAction;
    ps->emission.rateOverTime = d.rate;
    if (d.burst > 0)
        ps->emission.bursts.push_back({d.burstAt, d.burst, d.burstMax < 0 ? d.burst : d.burstMax, 1, 0.01f});

    // The table is indexed by the value of Emitter, so its entries must stay in the order of that
    // enum: Disc is 1 and picks Circle. A new Emitter value needs an entry at the same place, or
    // the lookup reads the wrong shape or past the end.
    static constexpr engine::ParticleShapeType kShapes[] = {
        engine::ParticleShapeType::Point, engine::ParticleShapeType::Circle, engine::ParticleShapeType::Box,
        engine::ParticleShapeType::Cone};
    ps->shape.shape = kShapes[static_cast<int>(d.shape)];
    ps->shape.radius = d.radius;
    ps->shape.radiusThickness = d.thickness;
    ps->shape.boxSize = d.box;
    ps->shape.angle = d.angle;
    ps->shape.randomDirection = d.randomDirection || d.shape == Emitter::Box;

    ps->main.startLifetime = d.lifetime;
    ps->main.startSpeed = d.speed;
    ps->main.startSize = d.size;
    ps->main.startColor = Resolve(d.color, ball);
    ps->main.randomBetweenTwoColors = d.twoColors;
    ps->main.startColor2 = Resolve(d.color2, ball);
    ps->main.gravityModifier = d.gravity;
    if (d.drag > 0) {
        ps->drag.enabled = true;
        ps->drag.drag = d.drag;
    }
    // Layers without spin also keep their start rotation, so rings and the bubble's pop picture
    // appear upright.
    if (d.spin.min != 0 || d.spin.max != 0) {
        ps->main.startRotation = {0, 360};
        ps->rotationOverLifetime.enabled = true;
        ps->rotationOverLifetime.angularVelocity = d.spin;
    }
    // Just the first `count` keys are copied. The array has five slots, and the unused ones hold
    // default keys that would otherwise become part of the curve.
    if (d.sizeOverLife.count > 0) {
        ps->sizeOverLifetime.enabled = true;
        ps->sizeOverLifetime.size.SetKeys(std::vector<engine::Curve::Key>(
            d.sizeOverLife.keys.begin(), d.sizeOverLife.keys.begin() + d.sizeOverLife.count));
    }
    // `fadeIn` counts only when `fadeOut` is set as well, and it must not be greater, so that the
    // keys stay in time order. The stone dust, with 0.1 and 0.4, is clear at birth, opaque from
    // 0.1 to 0.4 of its life and clear again at the end. A `fadeOut` of 0, as in the ball trail,
    // fades from birth.
    if (d.fadeOut >= 0) {
        ps->colorOverLifetime.enabled = true;
        const Color opaque{1, 1, 1, 1}, clear{1, 1, 1, 0};
        ps->colorOverLifetime.color =
            d.fadeIn >= 0 ? engine::Gradient{{0, clear}, {d.fadeIn, opaque}, {d.fadeOut, opaque}, {1, clear}}
                          : engine::Gradient{{0, opaque}, {d.fadeOut, opaque}, {1, clear}};
    }
}

void AddPicture(GameObject* root, const PictureDef& d) {
    GameObject* go = GameObject::Create(d.child, &root->transform());
    go->transform().SetLocalPosition(d.pos);
    // One non-zero component is enough to replace `scale` on both axes, so a stretch must give x
    // and y: the one left at 0 would flatten the picture to nothing.
    const bool stretched = d.stretch.x != 0 || d.stretch.y != 0;
    go->transform().SetLocalScale(stretched ? engine::Vec3{d.stretch.x, d.stretch.y, 1}
                                            : engine::Vec3{d.scale, d.scale, 1});
    go->transform().SetLocalRotation(d.rotation);
    auto* sr = go->AddComponent<engine::SpriteRenderer>(engine::Sprite::Load(d.sprite));
    sr->SetSortingLayerName(d.sortingLayer);
    sr->sortingOrder = d.order;
    sr->blend = d.blend;
    sr->color = d.color;
    sr->flipX = d.flipX;
}

void AddClip(GameObject* root, const ClipDef& c) {
    engine::ui::AnimationClip clip("play", c.length, c.loop);
    for (const TrackDef& t : c.tracks) {
        switch (t.kind) {
            case TrackDef::Move: clip.LocalMove(t.target, t.start, t.duration, t.fromPos, t.toPos, t.ease); break;
            case TrackDef::Scale: clip.Scale(t.target, t.start, t.duration, t.from, t.to, t.ease); break;
            case TrackDef::Rotate: clip.Rotate(t.target, t.start, t.duration, t.from, t.to, t.ease); break;
            case TrackDef::Fade: clip.Fade(t.target, t.start, t.duration, t.from, t.to, t.ease); break;
        }
    }
    auto* animator = root->AddComponent<engine::ui::Animator>();
    // The animator state and EffClipPlayer share this string, because the player has to ask for
    // the state under the name it was added with.
    std::string name = "play";
    animator->AddState(name, std::move(clip));
    root->AddComponent<EffClipPlayer>()->state = name;
}

}  // namespace

GameObject* Build(const EffectDef& def, engine::Transform* parent, Color ball) {
    GameObject* root = GameObject::Create(def.name, parent);
    for (const PictureDef& p : def.pictures) AddPicture(root, p);
    // A `clipAfterLayers` of 0 puts the clip before the first layer, and 2 puts it between the
    // second and the third.
    for (size_t i = 0; i < def.layers.size(); ++i) {
        if (static_cast<int>(i) == def.clipAfterLayers && !def.clip.tracks.empty()) AddClip(root, def.clip);
        AddLayer(root, def.layers[i], ball);
    }
    // Covers a clip that belongs after the last layer, and effects without layers, where the loop
    // never runs: for kPrepareMarker 0 >= 0 holds. The loop handles just the smaller values, so a
    // clip is never added twice.
    if (def.clipAfterLayers >= static_cast<int>(def.layers.size()) && !def.clip.tracks.empty()) AddClip(root, def.clip);
    return root;
}

}  // namespace eff
