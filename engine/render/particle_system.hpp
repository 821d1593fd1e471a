#pragma once
// A particle effect: bursts and continuous emission from a shape, simulated in
// world or local space, drawn as textured quads (alpha or additive blending).
//
// Simulation advances once per frame in the tween phase (the render system
// registers that hook), with the scaled delta time, or the real one when
// main.useUnscaledTime is set. In a step, live particles move and age first,
// then new ones are emitted at age 0; a burst at time t fires in the step whose
// interval [previous time, new time) contains t. Every random draw comes from
// engine::VisualRandom, in a fixed order, so seeded runs replay exactly and
// effects never move the game's draws (engine::Random).
//
// Lifecycle: with main.playOnAwake the system plays each time it becomes
// enabled and active; disabling it clears it. isPlaying stays true after a
// non-looping system's duration until its last particle dies; Stop ends it at once.
#include <vector>

#include "engine/render/particle_modules.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/sprite.hpp"

namespace engine {

struct Particle {
    Vec2 position;  // in the simulation space
    Vec2 velocity;
    float age = 0, lifetime = 1;
    float startSize = 1;
    float rotation = 0, angularVelocity = 0;  // degrees, degrees per second
    Color startColor = Color::White();
};

class ParticleSystem : public Renderer {
public:
    ParticleSystem();
    ~ParticleSystem() override;

    ParticleMainModule main;
    ParticleEmissionModule emission;
    ParticleShapeModule shape;
    ParticleSizeOverLifetime sizeOverLifetime;
    ParticleColorOverLifetime colorOverLifetime;
    ParticleRotationOverLifetime rotationOverLifetime;
    ParticleDragModule drag;
    SpritePtr sprite;  // null: a soft round dot
    BlendMode blend = BlendMode::Alpha;

    void Play(bool withChildren = true);
    void Stop(bool withChildren = true, ParticleStopBehavior behavior = ParticleStopBehavior::StopEmitting);
    void Clear(bool withChildren = true);
    // Emits `count` particles now, playing or not.
    void Emit(int count);
    // Advances this system alone by `dt` seconds (the frame hook calls Step for all).
    void Simulate(float dt);

    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return emitting_; }
    bool isStopped() const { return !playing_ && particles_.empty(); }
    bool IsAlive() const { return emitting_ || !particles_.empty(); }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    float time() const { return static_cast<float>(time_); }
    const std::vector<Particle>& particles() const { return particles_; }

    void OnEnable() override;
    void OnDisable() override;
    void Submit(DrawList& list, const RenderContext& ctx) override;

    // Advances every enabled, active system (creation order).
    static void StepAll(float dt, float realDt);

private:
    void Step(float dt);
    void EmitSegment(double from, double to);
    void EmitOne();
    void Finish();

    std::vector<Particle> particles_;
    std::vector<DrawVertex> scratch_;
    double time_ = 0;       // seconds into the current cycle
    double delayLeft_ = 0;  // start delay still to wait
    double rateCarry_ = 0;  // fraction of a particle owed by the emission rate
    bool playing_ = false, emitting_ = false, finished_ = true;
};

}  // namespace engine
