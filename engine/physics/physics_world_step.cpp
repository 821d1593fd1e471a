// PhysicsWorld: the step, write-back, trigger sweep and contact dispatch.
#include <box2d/box2d.h>
#include <box2d/b2_distance.h>

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/physics/collider_2d.hpp"
#include "engine/physics/contact_recorder.hpp"
#include "engine/physics/hinge_joint_2d.hpp"
#include "engine/physics/physics_2d.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigidbody_2d.hpp"

namespace engine {

namespace {
// True for a collider that should no longer receive or cause callbacks, including one still in
// memory but already being destroyed.
bool Gone(const Collider2D* c) { return !c || !c->gameObject() || c->IsDying(); }

// Looks for a touching contact between the two fixtures, sensors included. Walking f's body is
// enough, since a contact is listed on both of its bodies; either fixture may be stored as A.
bool Touching(b2Fixture* f, b2Fixture* g) {
    for (b2ContactEdge* ce = f->GetBody()->GetContactList(); ce; ce = ce->next) {
        b2Contact* c = ce->contact;
        if (!c->IsTouching()) continue;
        if ((c->GetFixtureA() == f && c->GetFixtureB() == g) || (c->GetFixtureA() == g && c->GetFixtureB() == f))
            return true;
    }
    return false;
}

}  // namespace

// Adds a damped spring torque about the hinge. It must run before world_->Step, which integrates
// the accumulated torque and then clears it. A positive springFrequency replaces the stiffness and
// damping set on the joint.
void PhysicsWorld::ApplySpring(const HingeJoint2D& j, b2RevoluteJoint* r) {
    b2Body* a = r->GetBodyA();
    b2Body* b = r->GetBodyB();
    float k = j.springStiffness, c = j.springDamping;
    if (j.springFrequency > 0) {
        // Inertia of the body about the hinge (parallel axis from its centre).
        b2Vec2 arm = b->GetWorldCenter() - r->GetAnchorB();
        // GetInertia is taken about the body origin, so it is first moved to the centre of mass
        // and then out to the hinge. Mass 2, inertia 3 and a centre 1 from the origin give 3 - 2 =
        // 1; an arm of 0.5 then gives 1 + 2 * 0.25 = 1.5.
        b2Vec2 lc = b->GetLocalCenter();
        float iCenter = b->GetInertia() - b->GetMass() * b2Dot(lc, lc);
        float inertia = iCenter + b->GetMass() * b2Dot(arm, arm);
        // Turns frequency and damping ratio into spring constants. With inertia 1.5, 1 Hz and
        // ratio 0.5, w is about 6.28, k about 59.2 and c about 9.42.
        float w = 2.0f * b2_pi * j.springFrequency;
        k = inertia * w * w;
        c = 2.0f * inertia * j.springDampingRatio * w;
    }
    float angle = r->GetJointAngle() - j.restAngle * kDeg2Rad;
    float torque = -k * angle - c * r->GetJointSpeed();
    b->ApplyTorque(torque, true);
    // The opposite torque on body A keeps the pair's total angular momentum unchanged; Box2D
    // ignores it if A is not dynamic.
    a->ApplyTorque(-torque, true);
}

// Runs one step in a fixed order: transforms into bodies, queued forces and moves, springs, the
// Box2D step, then results back to the transforms and events out to the handlers.
void PhysicsWorld::Step(float dt) {
    // IsLocked covers calls from within Box2D's own callbacks; dispatching_ covers handlers run by
    // Dispatch, when the world is no longer locked.
    if (dispatching_ || world_->IsLocked()) {
        Log::Error("Physics step requested from inside a physics callback; ignored");
        return;
    }
    // Also rejects NaN, and protects the divisions by dt below.
    if (!(dt > 0)) return;
    lastDt_ = dt;
    SyncTransforms();

    for (Rigidbody2D* rb : bodies_) {
        b2Body* b = rb->body_;
        if (!b) continue;
        rb->ApplyPending(dt);
        rb->restoreVelocityAfterMove_ = false;
        // A requested move becomes the velocity that would cover it in one step, so the body
        // travels through the solver instead of jumping. From x = 2 to 2.5 with dt 0.02 that is 25
        // units per second.
        if ((rb->movePosition_ || rb->moveRotation_) && b->GetType() != b2_staticBody) {
            rb->velocityBeforeMove_ = {b->GetLinearVelocity().x, b->GetLinearVelocity().y};
            rb->angularBeforeMove_ = b->GetAngularVelocity();
            // A kinematic body gets its earlier velocity back after the step; a dynamic one keeps
            // whatever the solver leaves it with.
            rb->restoreVelocityAfterMove_ = b->GetType() == b2_kinematicBody;
            if (rb->movePosition_) {
                b2Vec2 target{rb->movePosition_->x, rb->movePosition_->y};
                b->SetLinearVelocity((1.0f / dt) * (target - b->GetPosition()));
            }
            if (rb->moveRotation_) {
                b->SetAngularVelocity((*rb->moveRotation_ * kDeg2Rad - b->GetAngle()) / dt);
            }
            // Needed because setting a zero velocity does not wake a sleeping body.
            b->SetAwake(true);
        }
        // Cleared for static bodies too, so a request never outlives the step that saw it.
        rb->movePosition_.reset();
        rb->moveRotation_.reset();
        // WriteBack compares against this pose to tell whether the step moved the body.
        rb->preStepPos_ = {b->GetPosition().x, b->GetPosition().y};
        rb->preStepAngle_ = b->GetAngle();
        rb->waypoints_.clear();
        // Starts the path that SweepTriggers later closes with the end position.
        if (b->IsBullet()) rb->waypoints_.push_back(rb->preStepPos_);
    }
    for (HingeJoint2D* j : joints_)
        if (j->joint_ && j->useSpring) ApplySpring(*j, j->joint_);

    world_->SetGravity({Physics2D::gravity.x, Physics2D::gravity.y});
    world_->Step(dt, Physics2D::velocityIterations, Physics2D::positionIterations);
    ++steps_;

    for (Rigidbody2D* rb : bodies_)
        if (rb->body_ && rb->restoreVelocityAfterMove_) {
            rb->body_->SetLinearVelocity({rb->velocityBeforeMove_.x, rb->velocityBeforeMove_.y});
            rb->body_->SetAngularVelocity(rb->angularBeforeMove_);
            rb->restoreVelocityAfterMove_ = false;
        }
    // The order matters: WriteBack lets handlers see the new transforms, and SweepTriggers records
    // its crossings before Dispatch takes the event list, so they go out in the same step.
    WriteBack();
    SweepTriggers();
    Dispatch();
}

void PhysicsWorld::WriteBack() {
    for (Rigidbody2D* rb : bodies_) {
        b2Body* b = rb->body_;
        GameObject* go = rb->gameObject();
        if (!b || !go || !b->IsEnabled() || b->GetType() == b2_staticBody) continue;
        Vec2 p{b->GetPosition().x, b->GetPosition().y};
        // The exact comparison is deliberate in effect: a body that did not move leaves its
        // transform unwritten, so no rounding creeps in through the degree conversion.
        if (p == rb->preStepPos_ && b->GetAngle() == rb->preStepAngle_) continue;
        Transform& t = go->transform();
        // Physics has no depth, so the transform's own z is kept.
        t.SetPosition(Vec3(p, t.position().z));
        t.SetRotation(b->GetAngle() * kRad2Deg);
        // Keep what the transform reads back, so the next sync sees no external move.
        rb->syncedPos_ = t.position().xy();
        rb->syncedRot_ = t.rotation();
    }
}

// Box2D tests sensors only at the poses between steps, so a fast body can
// jump over a trigger (or a fast trigger over a collider). For every
// continuous body the path it took during the step (start, the impact points
// of the time-of-impact solve, end) is swept against the trigger pairs it
// passed through without touching at either end, and each crossing is
// reported as an enter followed by an exit.
void PhysicsWorld::SweepTriggers() {
    // Pairs already reported, so a fixture crossing the same trigger on two path segments is
    // recorded once.
    std::vector<std::pair<b2Fixture*, b2Fixture*>> crossed;
    for (Rigidbody2D* rb : bodies_) {
        b2Body* body = rb->body_;
        if (!body || !body->IsEnabled() || !body->IsBullet() || body->GetType() != b2_dynamicBody) continue;
        auto& wp = rb->waypoints_;
        wp.push_back({body->GetPosition().x, body->GetPosition().y});
        // The sweep covers translation only; the final rotation is used along the whole path.
        const b2Rot q = body->GetTransform().q;
        for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
            for (size_t i = 0; i + 1 < wp.size(); ++i) {
                b2Vec2 p0{wp[i].x, wp[i].y}, p1{wp[i + 1].x, wp[i + 1].y};
                b2Vec2 d = p1 - p0;
                // Skips segments shorter than about one millionth of a unit, which have no usable
                // direction.
                if (d.LengthSquared() < 1e-12f) continue;
                b2Transform x0(p0, q), x1(p1, q);
                b2AABB a0, a1, box;
                f->GetShape()->ComputeAABB(&a0, x0, 0);
                f->GetShape()->ComputeAABB(&a1, x1, 0);
                // With the rotation fixed, the box around both end poses contains everything the
                // shape passes on a straight segment.
                box.Combine(a0, a1);
                struct Query : b2QueryCallback {
                    std::vector<b2Fixture*> found;
                    bool ReportFixture(b2Fixture* g) override {
                        found.push_back(g);
                        return true;
                    }
                } query;
                world_->QueryAABB(&query, box);
                for (b2Fixture* g : query.found) {
                    // Solid pairs are left to the solver; at least one side must be a sensor.
                    if (g->GetBody() == body || !(f->IsSensor() || g->IsSensor())) continue;
                    if (!recorder_->ShouldCollide(f, g)) continue;
                    auto pair = std::make_pair(f, g);
                    if (std::find(crossed.begin(), crossed.end(), pair) != crossed.end()) continue;
                    // Box2D refreshes its contacts before it moves the bodies, so this mainly
                    // rules out pairs that overlapped at the start; the next test rules out those
                    // overlapping at the end.
                    if (Touching(f, g)) continue;
                    if (b2TestOverlap(f->GetShape(), 0, g->GetShape(), 0, body->GetTransform(),
                                      g->GetBody()->GetTransform()))
                        continue;  // Box2D reports it at the start of the next step
                    // The trigger side is held at its pose after the step while f travels from p0
                    // to p1.
                    b2ShapeCastInput in;
                    in.proxyA.Set(g->GetShape(), 0);
                    in.proxyB.Set(f->GetShape(), 0);
                    in.transformA = g->GetBody()->GetTransform();
                    in.transformB = x0;
                    in.translationB = d;
                    b2ShapeCastOutput out;
                    if (!b2ShapeCast(&out, &in)) continue;
                    crossed.push_back(pair);
                    recorder_->RecordCrossing(ContactRecorder::ColliderOf(f), ContactRecorder::ColliderOf(g));
                }
            }
        }
        wp.clear();
    }
}

// ----- dispatch ---------------------------------------------------------------

void PhysicsWorld::Dispatch() {
    dispatching_ = true;
    // Swapped, so both lists keep their storage from step to step.
    dispatchEvents_.clear();
    // Events recorded while handlers run land in the recorder's emptied list and wait for the next
    // Dispatch, so the list being walked here does not change.
    std::swap(dispatchEvents_, recorder_->events);
    for (const RecordedContact& e : dispatchEvents_) DeliverContact(e);
    dispatchEvents_.clear();
    dispatching_ = false;
}

// Tells both sides of one recorded event, a first. An earlier handler in the same dispatch may
// have destroyed a collider, hence the check before anything else.
void PhysicsWorld::DeliverContact(const RecordedContact& e) {
    Collider2D* a = e.a.Get();
    Collider2D* b = e.b.Get();
    if (Gone(a) || Gone(b)) return;
    const bool trigger = e.kind == RecordedContact::TriggerEnter || e.kind == RecordedContact::TriggerExit;
    const bool enter = e.kind == RecordedContact::CollisionEnter || e.kind == RecordedContact::TriggerEnter;

    auto deliver = [&](Collider2D* self, Collider2D* other, bool selfIsA) {
        // The recipients are gathered up front as Refs, because a handler may add or remove
        // components while the calls are being made.
        std::vector<Ref<Behaviour>> recipients;
        auto collect = [&recipients](GameObject* go) {
            for (auto& comp : go->components())
                if (auto* bh = dynamic_cast<Behaviour*>(comp.get())) recipients.emplace_back(bh);
        };
        collect(self->gameObject());
        // A child collider also notifies the object that holds its body; the comparison prevents a
        // double call when both are the same object.
        if (Rigidbody2D* rb = self->attachedRigidbody(); rb && rb->gameObject() != self->gameObject())
            collect(rb->gameObject());
        Collision2D col;
        if (!trigger) {
            col.collider = other;
            col.otherCollider = self;
            col.rigidbody = other->attachedRigidbody();
            col.otherRigidbody = self->attachedRigidbody();
            col.gameObject = other->gameObject();
            if (enter) {
                col.relativeVelocity = selfIsA ? e.relativeVelocity : -e.relativeVelocity;
                // The sides receive opposite normals: a recorded (0, 1) reaches a's handlers as
                // (0, -1) and b's as (0, 1). Exit events carry no contacts or velocity.
                Vec2 n = selfIsA ? -e.normal : e.normal;
                for (int i = 0; i < e.pointCount; ++i)
                    col.contacts.push_back({e.points[i], n, e.separations[i], other, self});
            }
        }
        for (auto& r : recipients) {
            // A handler may have destroyed either party outright.
            if (!e.a.Get() || !e.b.Get()) return;
            Behaviour* bh = r.Get();
            // Skips a behaviour destroyed by an earlier handler or one not currently marked as
            // enabled.
            if (!bh || !bh->enabledCalled_) continue;
            switch (e.kind) {
                case RecordedContact::CollisionEnter: bh->OnCollisionEnter2D(col); break;
                case RecordedContact::CollisionExit: bh->OnCollisionExit2D(col); break;
                case RecordedContact::TriggerEnter: bh->OnTriggerEnter2D(other); break;
                case RecordedContact::TriggerExit: bh->OnTriggerExit2D(other); break;
            }
        }
    };
    deliver(a, b, true);
    if (!e.a.Get() || !e.b.Get()) return;
    deliver(b, a, false);
}

}  // namespace engine
