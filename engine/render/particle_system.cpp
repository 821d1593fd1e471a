/*
 * Simulates and draws 2D particles. StepAll passes the frame time to every active system's Step,
 * which moves and ages the living particles, removes the expired ones, and hands the elapsed
 * stretch of the cycle to EmitSegment; that works out how many particles the rate and the bursts
 * owe and calls EmitOne for each. Submit then turns the survivors into triangles. Play resets the
 * clock, the rate remainder and the start delay, which Step and EmitSegment advance. Emission may
 * end well before the last particle dies, and Finish waits for both.
 */
#include "engine/render/particle_system.hpp"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/core/visual_random.hpp"
#include "engine/render/texture_cache.hpp"

namespace engine {

namespace {
constexpr float kGravity = 9.81f;
// Frame steps are floats (1/60 s is not exact): a burst due at 0.25 s or a
// cycle ending at 1 s must not fire a frame early because 15 or 60 steps sum
// to a hair more. Emission intervals are [from - eps, to - eps).
constexpr double kTimeEpsilon = 1e-5;

// In creation order, as the renderers' registry (serials only grow).
std::vector<std::pair<uint64_t, ParticleSystem*>>& Systems() {
    static std::vector<std::pair<uint64_t, ParticleSystem*>> s;
    return s;
}

Vec2 UnitAt(float degrees) { return {std::cos(degrees * kDeg2Rad), std::sin(degrees * kDeg2Rad)}; }
}  // namespace

ParticleSystem::ParticleSystem() { Systems().emplace_back(creationSerial(), this); }
ParticleSystem::~ParticleSystem() {
    // The binary search depends on the list being ordered by serial, which holds because systems
    // are only appended, at construction.
    auto& s = Systems();
    auto it = std::lower_bound(s.begin(), s.end(), creationSerial(),
                               [](const auto& e, uint64_t serial) { return e.first < serial; });
    if (it != s.end() && it->first == creationSerial()) s.erase(it);
}

void ParticleSystem::OnEnable() {
    if (main.playOnAwake) Play(false);
}

// Clearing emitting_ lets a later Play start afresh; left set, Play would return early and resume
// the old cycle. The stop action does not run here.
void ParticleSystem::OnDisable() {
    particles_.clear();
    playing_ = emitting_ = false;
}

void ParticleSystem::Play(bool withChildren) {
    if (withChildren && gameObject()) {
        for (ParticleSystem* ps : gameObject()->GetComponentsInChildren<ParticleSystem>())
            if (ps != this) ps->Play(false);
    }
    // Only emission counts: a system whose emission has ended while particles still live restarts
    // at time 0 and keeps them. Children were started above, even when this system is already
    // running.
    if (emitting_) return;  // already running: keep going, like a second Play on a playing effect
    playing_ = emitting_ = true;
    finished_ = false;
    time_ = 0;
    rateCarry_ = 0;
    delayLeft_ = main.startDelay.Draw();
}

void ParticleSystem::Stop(bool withChildren, ParticleStopBehavior behavior) {
    if (withChildren && gameObject()) {
        for (ParticleSystem* ps : gameObject()->GetComponentsInChildren<ParticleSystem>())
            if (ps != this) ps->Stop(false, behavior);
    }
    // Unless cleared, living particles keep moving in Step until they expire, though playing_ is
    // already false.
    emitting_ = false;
    playing_ = false;
    if (behavior == ParticleStopBehavior::StopEmittingAndClear) particles_.clear();
}

void ParticleSystem::Clear(bool withChildren) {
    if (withChildren && gameObject()) {
        for (ParticleSystem* ps : gameObject()->GetComponentsInChildren<ParticleSystem>())
            if (ps != this) ps->Clear(false);
    }
    particles_.clear();
}

// Needs no Play, since Step moves whatever is alive. maxParticles still applies, and a count of
// zero or less emits nothing.
void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) EmitOne();
}

void ParticleSystem::Simulate(float dt) { Step(dt); }

void ParticleSystem::StepAll(float dt, float realDt) {
    // A snapshot (a step may make or end systems), kept between frames so
    // that stepping allocates nothing once it has grown.
    static std::vector<ParticleSystem*> all;
    all.clear();
    for (auto& [serial, ps] : Systems()) all.push_back(ps);
    for (ParticleSystem* ps : all)
        if (ps->isActiveAndEnabled()) ps->Step(ps->main.useUnscaledTime ? realDt : dt);
}

void ParticleSystem::Step(float frameDt) {
    // A system stopped and cleared between steps is caught here, so its stop action runs on the
    // next Step, and finished_ keeps it from running again.
    if (particles_.empty() && !emitting_) {
        playing_ = false;
        if (!finished_) Finish();
        return;
    }
    const float dt = std::max(0.0f, frameDt * main.simulationSpeed);

    // Move and age what is alive.
    Vec2 gravity{0, -kGravity * main.gravityModifier};
    if (main.simulationSpace == SimulationSpace::Local)
        gravity = Rotate(gravity, -transform().rotation());  // gravity stays world-down
    // The factor is held at 0 so that a long step stops a particle instead of reversing it: drag 3
    // over 0.5 s would give -0.5.
    const float damp = drag.enabled ? std::max(0.0f, 1.0f - drag.drag * dt) : 1.0f;
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity = (p.velocity + gravity * dt) * damp;
        p.position += p.velocity * dt;
        p.rotation += p.angularVelocity * dt;
    }
    // Removal comes before emission so that expired particles free their places under maxParticles
    // in the same step.
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

    // Emit.
    if (emitting_ && dt > 0) {
        double step = dt;
        // The delay uses up only its part of the step: with 0.01 s left and a step of 0.016 s,
        // 0.006 s still emits.
        if (delayLeft_ > 0) {
            double used = std::min(delayLeft_, step);
            delayLeft_ -= used;
            step -= used;
        }
        if (step > 0) {
            // The lower bound keeps the loop below finite, as each further pass subtracts duration
            // from `to`.
            const double duration = std::max(1e-3f, main.duration);
            double from = time_, to = time_ + step;
            // One step may cross cycle ends. With duration 1, time_ 0.9 and a step of 0.3, the
            // segments are 0.9 to 1 and 0 to 0.2, and time_ ends at 0.2.
            while (emitting_) {
                EmitSegment(from, std::min(to, duration));
                if (to < duration - kTimeEpsilon) {
                    time_ = to;
                    break;
                }
                if (!main.loop) {
                    time_ = duration;
                    emitting_ = false;
                    break;
                }
                from = 0;  // the next cycle: its bursts fire again
                to -= duration;
                time_ = 0;
            }
        }
    }
    if (!emitting_ && particles_.empty()) {
        playing_ = false;
        if (!finished_) Finish();
    }
}

void ParticleSystem::EmitSegment(double from, double to) {
    if (!emission.enabled) return;
    // Rate: whole particles owed over the segment (the epsilon keeps 30/s at 1/60 s exact).
    rateCarry_ += std::max(0.0f, emission.rateOverTime) * (to - from);
    int n = static_cast<int>(std::floor(rateCarry_ + 1e-6));
    // The fraction carries over: 90 per second at 1/60 s owes 1.5, emits 1 and keeps 0.5, so the
    // next step emits 2. The clamp is needed because the epsilon can round n up past the carry.
    rateCarry_ = std::max(0.0, rateCarry_ - n);
    for (int i = 0; i < n; ++i) EmitOne();
    for (const ParticleBurst& b : emission.bursts) {
        const int cycles = b.cycles > 0 ? b.cycles : 1 << 20;
        const double interval = std::max(1e-4f, b.interval);
        const double skip = (from - kTimeEpsilon - b.time) / interval;  // repeats already past
        // Jumps close to the first repeat due instead of counting from 0. With time 0, interval
        // 0.25 and from 1, skip is just under 4, so k starts at 3; that repeat is passed over
        // below and k = 4 fires.
        int k = skip > 0 ? static_cast<int>(std::min<double>(cycles, std::floor(skip))) : 0;
        for (; k < cycles; ++k) {
            double t = b.time + k * interval;
            // A burst on the segment's end is left to the next segment, so it cannot fire twice.
            // As `to` never exceeds the duration, a burst timed at the duration or later does not
            // fire.
            if (t >= to - kTimeEpsilon) break;
            if (t < from - kTimeEpsilon) continue;
            int count = b.minCount >= b.maxCount ? b.minCount : VisualRandom::Range(b.minCount, b.maxCount + 1);
            for (int i = 0; i < count; ++i) EmitOne();
        }
    }
}

void ParticleSystem::EmitOne() {
    // Particles over the limit are dropped, not postponed: a burst of 50 with 30 places free
    // yields 30.
    if (static_cast<int>(particles_.size()) >= std::max(0, main.maxParticles)) return;
    Vec2 pos{}, dir{0, 1};
    if (shape.enabled) {
        switch (shape.shape) {
            case ParticleShapeType::Point: break;
            case ParticleShapeType::Circle: {
                float inner = 1.0f - Clamp01(shape.radiusThickness);
                // The square root spreads particles evenly by area: with thickness 1, a draw of
                // 0.25 gives half the radius, which encloses a quarter of the disc. With thickness
                // 0, inner is 1 and r is the rim.
                float r = shape.radius * std::sqrt(Lerp(inner * inner, 1.0f, VisualRandom::Value()));
                dir = UnitAt(VisualRandom::Range(0.0f, shape.arc));
                pos = dir * r;
                break;
            }
            case ParticleShapeType::Cone: {
                if (shape.radius > 1e-4f) {
                    // One draw sets both place and lean, so the centre goes straight up and t = 1
                    // leans by the full angle.
                    float t = VisualRandom::Range(-1.0f, 1.0f);
                    pos = {t * shape.radius, 0};
                    dir = Rotate({0, 1}, -t * shape.angle);  // rims lean outward
                } else {
                    dir = Rotate({0, 1}, VisualRandom::Range(-shape.angle, shape.angle));
                }
                break;
            }
            case ParticleShapeType::Box:
                pos = {VisualRandom::Range(-0.5f, 0.5f) * shape.boxSize.x,
                       VisualRandom::Range(-0.5f, 0.5f) * shape.boxSize.y};
                break;
        }
        if (shape.randomDirection) dir = UnitAt(VisualRandom::Range(0.0f, 360.0f));
        // The position turns about the shape's origin before the offset is added, so the offset
        // itself is not rotated.
        pos = Rotate(pos, shape.rotation) + shape.position;
        dir = Rotate(dir, shape.rotation);
    }
    Particle p;
    // Submit divides the age by the lifetime, so it must stay above zero.
    p.lifetime = std::max(1e-3f, main.startLifetime.Draw());
    Vec2 vel = dir * main.startSpeed.Draw();
    p.startSize = main.startSize.Draw();
    p.rotation = main.startRotation.Draw();
    p.angularVelocity = rotationOverLifetime.enabled ? rotationOverLifetime.angularVelocity.Draw() : 0;
    p.startColor = main.randomBetweenTwoColors ? Color::Lerp(main.startColor, main.startColor2, VisualRandom::Value())
                                               : main.startColor;
    // World particles take the object's transform once, at birth, and stay behind when it moves;
    // local ones get it in Submit each time. The speed is turned but not scaled, and the size
    // follows the x scale alone.
    if (main.simulationSpace == SimulationSpace::World) {
        const Transform& t = transform();
        p.position = t.TransformPoint(Vec3(pos)).xy();
        vel = Rotate(vel, t.rotation());
        p.startSize *= std::fabs(t.lossyScale().x);
        p.rotation += t.rotation();
    } else {
        p.position = pos;
    }
    p.velocity = vel;
    particles_.push_back(p);
}

void ParticleSystem::Finish() {
    finished_ = true;
    switch (main.stopAction) {
        case ParticleStopAction::None: break;
        case ParticleStopAction::Disable: gameObject()->SetActive(false); break;
        case ParticleStopAction::Destroy: Object::Destroy(gameObject()); break;
    }
}

void ParticleSystem::Submit(DrawList& list, const RenderContext& ctx) {
    if (particles_.empty()) return;
    const Affine2D m =
        main.simulationSpace == SimulationSpace::World ? ctx.worldToDraw : ctx.worldToDraw * transform().LocalToWorld();
    TextureId tex;
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    if (sprite) {
        tex = sprite->texture;
        sprite->UvBounds(u0, v0, u1, v1);
    } else {
        tex = TextureCache::SoftGlow(64);
    }
    scratch_.clear();
    scratch_.reserve(particles_.size() * 6);
    for (const Particle& p : particles_) {
        float t = Clamp01(p.age / p.lifetime);
        float size = p.startSize * (sizeOverLifetime.enabled ? sizeOverLifetime.size.Evaluate(t) : 1.0f);
        Color c = colorOverLifetime.enabled ? p.startColor * colorOverLifetime.color.Evaluate(t) : p.startColor;
        if (size <= 0 || c.a <= 0) continue;
        Vec2 ax = Rotate({size * 0.5f, 0}, p.rotation), ay = Rotate({0, size * 0.5f}, p.rotation);
        // Top-left, top-right, bottom-right, bottom-left as seen on screen.
        Vec2 tl = m.Apply(Vec3(p.position - ax + ay)).xy(), tr = m.Apply(Vec3(p.position + ax + ay)).xy();
        Vec2 br = m.Apply(Vec3(p.position + ax - ay)).xy(), bl = m.Apply(Vec3(p.position - ax - ay)).xy();
        DrawVertex q[4] = {{tl, c, {u0, v0}}, {tr, c, {u1, v0}}, {br, c, {u1, v1}}, {bl, c, {u0, v1}}};
        // Two triangles share the diagonal from top-left to bottom-right, six vertices per
        // particle as reserved above.
        for (int i : {0, 1, 2, 0, 2, 3}) scratch_.push_back(q[i]);
    }
    // All particles go out as one command, oldest first, so newer ones draw over older ones.
    list.AddTriangles(scratch_.data(), static_cast<uint32_t>(scratch_.size()), tex, DrawLayer(ctx), sortingOrder,
                      blend);
}

}  // namespace engine
