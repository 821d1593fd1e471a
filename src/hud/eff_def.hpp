#pragma once
// An effect template as data: the pictures, particle layers and the one
// animation clip of an effect, each a plain definition with defaults (fill in
// what differs, pass the whole to eff::Build once). Units are world units (a
// board ball is 0.99 across), seconds and degrees.
//
// eff::Build creates the objects in this order: the pictures, the first
// `clipAfterLayers` layers, the clip's animator on the root, then the other
// layers. The order is part of the look: particle systems step and draw their
// random numbers in creation order.
#include <array>
#include <cstdint>
#include <initializer_list>
#include <span>

#include "engine/core/math.hpp"
#include "engine/render/gradient.hpp"
#include "engine/render/particle_modules.hpp"
#include "engine/render/renderer.hpp"
#include "engine/tween/ease.hpp"

namespace eff {

inline constexpr const char* kSortingLayer = "Effect";
// The blend of glows, sparks and flashes.
inline constexpr engine::BlendMode kAdd = engine::BlendMode::Additive;

// Up to five (time, value) keys of a curve over a particle's life.
struct CurveKeys {
    std::array<engine::Curve::Key, 5> keys{};
    int count = 0;  // 0: no curve
};
constexpr CurveKeys Keys(std::initializer_list<engine::Curve::Key> keys) {
    CurveKeys k;
    for (const engine::Curve::Key& key : keys) k.keys[static_cast<size_t>(k.count++)] = key;
    return k;
}
constexpr CurveKeys Linear(float from, float to) { return Keys({{0, from}, {1, to}}); }

// A start colour: `color`, or with `lighten` >= 0 the colour the effect is
// built for (a ball's) blended that far toward white.
struct Tint {
    engine::Color color = engine::Color::White();
    float lighten = -1;
};
constexpr Tint Ball(float lighten = 0) { return {engine::Color::White(), lighten}; }

enum class Emitter : uint8_t {
    Point,  // from the origin, upward
    Disc,   // outward from a disc of `radius` (the rim only with thickness 0)
    Box,    // from a box of `box`, in random directions
    Cone,   // within `angle` either side of up, from a disc of `radius`
};

// One particle layer: a child object with a ParticleSystem that plays once
// when activated, for `duration`, unless it loops.
struct LayerDef {
    const char* child = nullptr;    // null: on the root object itself
    const char* texture = nullptr;  // sprite resource path ("sprites/fx/spark")
    engine::BlendMode blend = engine::BlendMode::Alpha;
    int order = 0;
    const char* sortingLayer = kSortingLayer;
    bool loop = false;
    engine::SimulationSpace space = engine::SimulationSpace::Local;
    float duration = 1;
    float rate = 0;                // particles per second
    int burst = 0, burstMax = -1;  // one burst of burst..burstMax (-1: exactly burst) particles; 0: none
    float burstAt = 0;
    Emitter shape = Emitter::Point;
    float radius = 0, thickness = 1;
    engine::Vec2 box{1, 1};
    float angle = 25;
    bool randomDirection = false;  // always on for Box
    engine::FloatRange lifetime{5}, speed{5}, size{1};
    Tint color{};
    bool twoColors = false;  // each particle a random blend of color and color2
    Tint color2{};
    float gravity = 0;           // multiple of 9.81 units/s² downward
    float drag = 0;              // fraction of the velocity lost per second; 0: no drag
    engine::FloatRange spin{0};  // degrees per second; non-zero: also a random start rotation
    CurveKeys sizeOverLife{};    // multiplies the start size
    // Opacity over life: fading in until fadeIn (0..1 of the life; < 0: starts
    // opaque), fully opaque until fadeOut, then to transparent (< 0: no fade).
    float fadeIn = -1, fadeOut = -1;
    engine::ParticleStopAction stopAction = engine::ParticleStopAction::None;
};

// A sprite on a child at `pos`, of uniform `scale` unless `stretch` is given.
struct PictureDef {
    const char* child = nullptr;
    const char* sprite = nullptr;
    engine::Vec3 pos{};
    float scale = 1;
    int order = 0;
    engine::BlendMode blend = engine::BlendMode::Alpha;
    engine::Color color = engine::Color::White();
    const char* sortingLayer = kSortingLayer;
    engine::Vec2 stretch{0, 0};  // non-zero: the local scale (x, y)
    float rotation = 0;
    bool flipX = false;
};

// One segment of the effect's clip on the child `target` ("" is the root).
struct TrackDef {
    enum Kind : uint8_t { Move, Scale, Rotate, Fade } kind = Fade;
    const char* target = "";
    float start = 0, duration = 0;
    float from = 0, to = 0;           // Scale, Rotate (degrees), Fade (alpha)
    engine::Vec3 fromPos{}, toPos{};  // Move, in the local space
    engine::Ease ease = engine::Ease::Linear;
};
constexpr TrackDef Fade(const char* target, float start, float duration, float from, float to,
                        engine::Ease ease = engine::Ease::Linear) {
    return {TrackDef::Fade, target, start, duration, from, to, {}, {}, ease};
}
constexpr TrackDef Scale(const char* target, float start, float duration, float from, float to,
                         engine::Ease ease = engine::Ease::Linear) {
    return {TrackDef::Scale, target, start, duration, from, to, {}, {}, ease};
}
constexpr TrackDef Rotate(const char* target, float start, float duration, float from, float to,
                          engine::Ease ease = engine::Ease::Linear) {
    return {TrackDef::Rotate, target, start, duration, from, to, {}, {}, ease};
}
constexpr TrackDef Move(const char* target, float start, float duration, engine::Vec3 from, engine::Vec3 to,
                        engine::Ease ease = engine::Ease::Linear) {
    return {TrackDef::Move, target, start, duration, 0, 0, from, to, ease};
}

// The clip "play", played from its start on every activation; no tracks: no clip.
struct ClipDef {
    float length = 0;
    bool loop = false;
    std::span<const TrackDef> tracks{};
};

struct EffectDef {
    const char* name = nullptr;  // the root's name
    std::span<const PictureDef> pictures{};
    std::span<const LayerDef> layers{};
    ClipDef clip{};
    int clipAfterLayers = 0;
};

}  // namespace eff
