/*
 * Stores a body's settings and passes them on to the Box2D body whenever one exists. Without a
 * body, setters keep the values and getters fall back to stored values or the game object's
 * transform. Forces wait in a queue and moves in optional targets, both consumed by
 * PhysicsWorld::Step. Angles are degrees on the outside and radians in Box2D. Changes that disturb
 * the mass data set massDirty_ rather than fixing it on the spot.
 */
#include "engine/physics/rigidbody_2d.hpp"

#include <box2d/box2d.h>

#include "engine/core/game_object.hpp"
#include "engine/physics/physics_world.hpp"

namespace engine {

namespace {
b2BodyType ToBox2d(RigidbodyType2D t) {
    switch (t) {
        case RigidbodyType2D::Dynamic: return b2_dynamicBody;
        case RigidbodyType2D::Kinematic: return b2_kinematicBody;
        case RigidbodyType2D::Static: return b2_staticBody;
    }
    // Reached only by a value outside the enumeration.
    return b2_dynamicBody;
}
}  // namespace

// Registers with the world but creates no Box2D body, so body_ has to be checked before use
// throughout.
Rigidbody2D::Rigidbody2D() {
    world_ = &PhysicsWorld::Get();
    world_->Add(this);
}

// The world may already be gone, or be a different one from the world joined at construction; in
// both cases there is nothing to leave.
Rigidbody2D::~Rigidbody2D() {
    if (PhysicsWorld* w = PhysicsWorld::Existing(); w && w == world_) w->Remove(this);
}

void Rigidbody2D::SetBodyType(RigidbodyType2D t) {
    if (t == type_) return;
    type_ = t;
    if (body_) {
        body_->SetType(ToBox2d(t));
        // Box2D recomputes mass from the fixtures when the type changes, which discards the mass
        // set here.
        massDirty_ = true;
    }
}

void Rigidbody2D::SetMass(float m) {
    // Keeps mass above zero; 0, negative values and NaN all become 1e-6.
    mass_ = m > 1e-6f ? m : 1e-6f;
    massDirty_ = true;
}

float Rigidbody2D::inertia() const {
    if (!body_) return 0;
    b2Vec2 c = body_->GetLocalCenter();
    // Box2D reports inertia about the body origin; subtracting mass times squared offset moves it
    // to the centre of mass. Inertia 5, mass 2 and offset 1 give 3.
    return body_->GetInertia() - body_->GetMass() * b2Dot(c, c);
}

Vec2 Rigidbody2D::worldCenterOfMass() const {
    if (!body_) return position();
    b2Vec2 c = body_->GetWorldCenter();
    return {c.x, c.y};
}

void Rigidbody2D::SetGravityScale(float s) {
    gravityScale_ = s;
    if (body_) body_->SetGravityScale(s);
}

void Rigidbody2D::SetDrag(float d) {
    // Negative damping would add speed instead of removing it.
    drag_ = d < 0 ? 0 : d;
    if (body_) body_->SetLinearDamping(drag_);
}

void Rigidbody2D::SetAngularDrag(float d) {
    angularDrag_ = d < 0 ? 0 : d;
    if (body_) body_->SetAngularDamping(angularDrag_);
}

Vec2 Rigidbody2D::velocity() const {
    // velocity_ holds the last value set, not the simulated one, so it serves only while there is
    // no body.
    if (!body_) return velocity_;
    b2Vec2 v = body_->GetLinearVelocity();
    return {v.x, v.y};
}

void Rigidbody2D::SetVelocity(Vec2 v) {
    velocity_ = v;
    if (body_) body_->SetLinearVelocity({v.x, v.y});
}

float Rigidbody2D::angularVelocity() const {
    if (!body_) return angularVelocity_;
    return body_->GetAngularVelocity() * kRad2Deg;
}

void Rigidbody2D::SetAngularVelocity(float degPerSecond) {
    angularVelocity_ = degPerSecond;
    if (body_) body_->SetAngularVelocity(degPerSecond * kDeg2Rad);
}

// Queues first and then flushes, so anything queued before the body existed is applied first.
// Without a body the entry waits for a later Step.
void Rigidbody2D::AddForce(Vec2 force, ForceMode2D mode) {
    pending_.push_back({force, {}, false, false, 0, mode});
    if (body_) ApplyPending(0);
}

void Rigidbody2D::AddForceAtPosition(Vec2 force, Vec2 worldPoint, ForceMode2D mode) {
    pending_.push_back({force, worldPoint, true, false, 0, mode});
    if (body_) ApplyPending(0);
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
    pending_.push_back({{}, {}, false, true, torque, mode});
    if (body_) ApplyPending(0);
}

void Rigidbody2D::ApplyPending(float /*dt*/) {
    // Forces go into Box2D's accumulator, which the next Step integrates over
    // its dt and then clears: a Force lasts exactly one step.
    if (!body_ || type_ != RigidbodyType2D::Dynamic) {
        // The queue is dropped only when a body exists; before that it is kept, as the body may
        // yet be dynamic.
        if (body_) pending_.clear();  // kinematic and static bodies ignore forces
        return;
    }
    // A Force acts over the step, an impulse at once: on mass 2, an impulse of 4 adds 2 to the
    // speed, while a force of 4 over 0.02 adds 0.04. The true arguments wake a sleeping body.
    for (const auto& p : pending_) {
        if (p.torque) {
            if (p.mode == ForceMode2D::Force) body_->ApplyTorque(p.torqueValue, true);
            else body_->ApplyAngularImpulse(p.torqueValue, true);
        } else if (p.atPoint) {
            b2Vec2 f{p.force.x, p.force.y}, at{p.point.x, p.point.y};
            if (p.mode == ForceMode2D::Force) body_->ApplyForce(f, at, true);
            else body_->ApplyLinearImpulse(f, at, true);
        } else {
            b2Vec2 f{p.force.x, p.force.y};
            if (p.mode == ForceMode2D::Force) body_->ApplyForceToCenter(f, true);
            else body_->ApplyLinearImpulseToCenter(f, true);
        }
    }
    // Step calls this again, so leftovers would be applied twice.
    pending_.clear();
}

void Rigidbody2D::SetCollisionDetectionMode(CollisionDetectionMode2D m) {
    detection_ = m;
    // The bullet flag also makes Step record the body's path for SweepTriggers.
    if (body_) body_->SetBullet(m == CollisionDetectionMode2D::Continuous);
}

void Rigidbody2D::SetFreezeRotation(bool f) {
    freezeRotation_ = f;
    if (body_) {
        body_->SetFixedRotation(f);
        // Changing fixed rotation makes Box2D recompute the mass data too.
        massDirty_ = true;
    }
}

// Takes effect in the next Step; until then position() returns the old place, and a second call
// replaces the first.
void Rigidbody2D::MovePosition(Vec2 worldPosition) { movePosition_ = worldPosition; }
void Rigidbody2D::MoveRotation(float degrees) { moveRotation_ = degrees; }

void Rigidbody2D::SetSimulated(bool s) { simulated_ = s; }

Vec2 Rigidbody2D::position() const {
    if (body_) return {body_->GetPosition().x, body_->GetPosition().y};
    return gameObject() ? gameObject()->transform().position().xy() : Vec2{};
}

float Rigidbody2D::rotation() const {
    if (body_) return body_->GetAngle() * kRad2Deg;
    return gameObject() ? gameObject()->transform().rotation() : 0.0f;
}

bool Rigidbody2D::IsAwake() const { return body_ ? body_->IsAwake() : true; }
void Rigidbody2D::WakeUp() {
    if (body_) body_->SetAwake(true);
}

void Rigidbody2D::SetSharedMaterial(std::shared_ptr<PhysicsMaterial2D> m) { material_ = std::move(m); }

}  // namespace engine
