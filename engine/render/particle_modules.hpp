#pragma once
// Settings of a ParticleSystem, grouped the way effects are authored: main,
// emission, shape, and the over-lifetime modules. Plain values; edit them at
// any time (a start colour changed while playing applies to new particles).
#include <vector>

#include "engine/core/math.hpp"
#include "engine/core/visual_random.hpp"
#include "engine/render/gradient.hpp"

namespace engine {

// A constant or a uniform random value between two constants (drawn from engine::VisualRandom).
struct FloatRange {
    float min = 0, max = 0;
    constexpr FloatRange() = default;
    constexpr FloatRange(float v) : min(v), max(v) {}  // NOLINT: a constant reads naturally as a range
    constexpr FloatRange(float lo, float hi) : min(lo), max(hi) {}
    float Draw() const { return min == max ? min : VisualRandom::Range(min, max); }
};

enum class SimulationSpace : uint8_t { Local, World };
enum class ParticleStopAction : uint8_t { None, Disable, Destroy };
enum class ParticleStopBehavior : uint8_t { StopEmitting, StopEmittingAndClear };
enum class ParticleShapeType : uint8_t { Point, Circle, Cone, Box };

struct ParticleBurst {
    float time = 0;  // seconds into the cycle
    int minCount = 10, maxCount = 10;
    int cycles = 1;  // 0: repeat every `interval` until the end of the duration
    float interval = 0.01f;
};

struct ParticleMainModule {
    float duration = 5.0f;
    bool loop = true;
    FloatRange startDelay{0};
    FloatRange startLifetime{5};
    FloatRange startSpeed{5};     // world units per second
    FloatRange startSize{1};      // world units across
    FloatRange startRotation{0};  // degrees, counter-clockwise
    Color startColor = Color::White();
    // When set, each particle's start colour is a random blend of startColor and startColor2.
    bool randomBetweenTwoColors = false;
    Color startColor2 = Color::White();
    float gravityModifier = 0;  // multiple of 9.81 units/s² downwards, in world space
    SimulationSpace simulationSpace = SimulationSpace::Local;
    bool playOnAwake = true;  // plays whenever the object becomes active
    int maxParticles = 1000;
    bool useUnscaledTime = false;
    float simulationSpeed = 1;
    ParticleStopAction stopAction = ParticleStopAction::None;
};

struct ParticleEmissionModule {
    bool enabled = true;
    float rateOverTime = 10;  // particles per second
    std::vector<ParticleBurst> bursts;
};

// Emission shape in the object's local space. Directions start from local +y
// (up) for point, cone and box; circle emits outward.
struct ParticleShapeModule {
    bool enabled = true;
    ParticleShapeType shape = ParticleShapeType::Cone;
    float radius = 1;
    float radiusThickness = 1;  // 0: from the rim only, 1: the whole disc
    float angle = 25;           // cone: half the spread in degrees
    float arc = 360;            // circle: degrees counter-clockwise from local +x
    Vec2 boxSize{1, 1};
    Vec2 position{};
    float rotation = 0;  // degrees, turns the whole shape
    bool randomDirection = false;
};

struct ParticleSizeOverLifetime {
    bool enabled = false;
    Curve size = Curve::Linear(1, 0);  // multiplies the start size
};

struct ParticleColorOverLifetime {
    bool enabled = false;
    Gradient color = Gradient::Between(Color::White(), Color{1, 1, 1, 0});  // multiplies the start colour
};

struct ParticleRotationOverLifetime {
    bool enabled = false;
    FloatRange angularVelocity{0};  // degrees per second
};

struct ParticleDragModule {
    bool enabled = false;
    float drag = 1;  // fraction of the velocity lost per second
};

}  // namespace engine
