/*
 * Turns Box2D's contact callbacks into entries appended to `events`, and unhooks colliders and
 * hinges from fixtures and joints that go down with a body. The way back to engine objects is the
 * user data pointer PhysicsWorld stores when it creates a fixture, body or joint. A contact with a
 * sensor on either side is recorded as a trigger event without geometry; other beginnings also
 * carry points, normal and relative velocity.
 */
#include "engine/physics/contact_recorder.hpp"

#include <algorithm>

#include "engine/core/game_object.hpp"
#include "engine/physics/collider_2d.hpp"
#include "engine/physics/hinge_joint_2d.hpp"
#include "engine/physics/physics_2d.hpp"
#include "engine/physics/rigidbody_2d.hpp"

namespace engine {

Collider2D* ContactRecorder::ColliderOf(const b2Fixture* f) {
    return f ? reinterpret_cast<Collider2D*>(const_cast<b2Fixture*>(f)->GetUserData().pointer) : nullptr;
}

namespace {
Rigidbody2D* BodyOf(const b2Body* b) {
    // Null for the ground body and for a static collider's own body, which PhysicsWorld creates
    // without user data.
    return b ? reinterpret_cast<Rigidbody2D*>(const_cast<b2Body*>(b)->GetUserData().pointer) : nullptr;
}
}  // namespace

void ContactRecorder::BeginContact(b2Contact* contact) {
    b2Fixture* fa = contact->GetFixtureA();
    b2Fixture* fb = contact->GetFixtureB();
    RecordedContact e{};
    e.a = ColliderOf(fa);
    e.b = ColliderOf(fb);
    if (fa->IsSensor() || fb->IsSensor()) {
        e.kind = RecordedContact::TriggerEnter;
        events.push_back(e);
        return;
    }
    e.kind = RecordedContact::CollisionEnter;
    b2WorldManifold wm;
    contact->GetWorldManifold(&wm);
    int n = contact->GetManifold()->pointCount;
    e.pointCount = std::min(n, 2);
    e.normal = {wm.normal.x, wm.normal.y};
    for (int i = 0; i < e.pointCount; ++i) {
        e.points[i] = {wm.points[i].x, wm.points[i].y};
        e.separations[i] = wm.separations[i];
    }
    b2Body* ba = fa->GetBody();
    b2Body* bb = fb->GetBody();
    // A manifold without points leaves wm.points unset, so the velocity is then taken midway
    // between the two centres of mass.
    b2Vec2 p = e.pointCount > 0 ? wm.points[0] : 0.5f * (ba->GetWorldCenter() + bb->GetWorldCenter());
    b2Vec2 rv = ba->GetLinearVelocityFromWorldPoint(p) - bb->GetLinearVelocityFromWorldPoint(p);
    e.relativeVelocity = {rv.x, rv.y};
    events.push_back(e);
    // Under continuous collision a bullet touches during the time-of-impact
    // solve, where it stands at the impact: keep that corner of its path.
    for (b2Body* b : {ba, bb})
        if (b->IsBullet())
            if (Rigidbody2D* rb = BodyOf(b)) rb->waypoints_.push_back({b->GetPosition().x, b->GetPosition().y});
}

void ContactRecorder::EndContact(b2Contact* contact) {
    // Box2D also ends contacts that never touched (AABB pairs); it only calls us for touching ones.
    b2Fixture* fa = contact->GetFixtureA();
    b2Fixture* fb = contact->GetFixtureB();
    RecordedContact e{};
    e.kind = (fa->IsSensor() || fb->IsSensor()) ? RecordedContact::TriggerExit : RecordedContact::CollisionExit;
    e.a = ColliderOf(fa);
    e.b = ColliderOf(fb);
    events.push_back(e);
}

bool ContactRecorder::ShouldCollide(b2Fixture* a, b2Fixture* b) { return LayersCollide(a, b); }

bool ContactRecorder::LayersCollide(const b2Fixture* a, const b2Fixture* b) {
    Collider2D* ca = ColliderOf(a);
    Collider2D* cb = ColliderOf(b);
    // A fixture without a collider, or a collider without an object, has no layer to look up and
    // collides with nothing.
    if (!ca || !cb || !ca->gameObject() || !cb->gameObject()) return false;
    return !Physics2D::GetIgnoreLayerCollision(ca->gameObject()->layer, cb->gameObject()->layer);
}

void ContactRecorder::SayGoodbye(b2Joint* joint) {
    // Box2D frees the joint right after this call; a cleared joint_ makes the next SyncJoint build
    // a new one if the hinge is still wanted.
    if (auto* h = reinterpret_cast<HingeJoint2D*>(joint->GetUserData().pointer)) h->joint_ = nullptr;
}

void ContactRecorder::SayGoodbye(b2Fixture* fixture) {
    if (Collider2D* c = ColliderOf(fixture)) {
        std::erase(c->fixtures_, fixture);
        // The body fields go only with the last fixture, since a collider can have several pieces
        // and gets one call for each. The emptied state makes SyncCollider rebuild.
        if (c->fixtures_.empty()) {
            c->geoms_.clear();
            c->fixtureBody_ = nullptr;
            c->attached_ = nullptr;
        }
    }
}

void ContactRecorder::RecordCrossing(Collider2D* a, Collider2D* b) {
    RecordedContact e{};
    e.kind = RecordedContact::TriggerEnter;
    e.a = a;
    e.b = b;
    events.push_back(e);
    e.kind = RecordedContact::TriggerExit;
    events.push_back(e);
}

}  // namespace engine
