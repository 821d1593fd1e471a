/*
 * Mirrors the scene's rigidbodies, colliders and hinges into a b2World and keeps the two in step.
 * Components register through Add and leave through Remove; SyncTransforms then creates, updates
 * or drops their Box2D counterparts by comparing the scene with the values applied last time. It
 * works in a fixed order: bodies, colliders, masses, joints, because fixtures need a body to sit
 * on, mass depends on the fixtures, and joint anchors are measured against placed bodies. Changes
 * to a body's fixtures are gathered in reshaped_ or massDirty_, so its mass is worked out once per
 * sync. Box2D objects point back to their components through user data, so a component has to be
 * removed before it dies.
 */
#include "engine/physics/physics_world.hpp"

#include <box2d/box2d.h>

#include <algorithm>

#include "engine/app/runtime.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/physics/collider_2d.hpp"
#include "engine/physics/contact_recorder.hpp"
#include "engine/physics/hinge_joint_2d.hpp"
#include "engine/physics/physics_2d.hpp"
#include "engine/physics/rigidbody_2d.hpp"

namespace engine {

namespace {
// Not an owner: the world lives in the hook added by Get, and its destructor clears this pointer.
PhysicsWorld* g_world = nullptr;

b2Vec2 B2(Vec2 v) { return {v.x, v.y}; }

// Map from `col`'s local space to the frame of the body on `owner`: the body
// frame is the owner's world position and rotation without scale, so the
// owner's accumulated scale stays in the shapes. Built from local values only,
// so it does not change while the body moves (no rounding churn on a
// swinging board).
Affine2D ToBodyFrame(const Transform& col, const Transform& owner) {
    // With col equal to owner the loop does not run and only the scale remains. For a child at
    // local x = 3 under an owner of scale 2, neither rotated and the child unscaled, the point x =
    // 0.5 becomes 3.5 and then 7.
    Affine2D m;
    for (const Transform* t = &col; t && t != &owner; t = t->parent())
        m = Affine2D::TRS(t->localPosition(), t->localRotation(), t->localScale()) * m;
    return Affine2D::TRS({}, 0, owner.lossyScale()) * m;
}

// The caller lends one shape of each kind and the result points at the one filled in, so all three
// must outlive its use.
b2Shape* MakeShape(const ShapeGeom& g, b2CircleShape& c, b2PolygonShape& p, b2EdgeShape& e) {
    switch (g.kind) {
        case ShapeGeom::Circle:
            c.m_p = B2(g.p[0]);
            c.m_radius = g.radius;
            return &c;
        case ShapeGeom::Polygon: {
            b2Vec2 pts[8];
            for (int i = 0; i < g.count; ++i) pts[i] = B2(g.p[i]);
            p.Set(pts, g.count);
            return &p;
        }
        case ShapeGeom::Edge: e.SetTwoSided(B2(g.p[0]), B2(g.p[1])); return &e;
    }
    return nullptr;
}

// Edits the shape in place, which keeps the fixture and its contacts. The casts rely on the
// fixture having been made from the same kind of piece. Box2D is not told of the change: the
// caller has to refresh the broad phase and the body's mass.
void Reshape(b2Fixture* f, const ShapeGeom& g) {
    b2Shape* s = f->GetShape();
    switch (g.kind) {
        case ShapeGeom::Circle: {
            auto* c = static_cast<b2CircleShape*>(s);
            c->m_p = B2(g.p[0]);
            c->m_radius = g.radius;
            break;
        }
        case ShapeGeom::Polygon: {
            b2Vec2 pts[8];
            for (int i = 0; i < g.count; ++i) pts[i] = B2(g.p[i]);
            static_cast<b2PolygonShape*>(s)->Set(pts, g.count);
            break;
        }
        case ShapeGeom::Edge: static_cast<b2EdgeShape*>(s)->SetTwoSided(B2(g.p[0]), B2(g.p[1])); break;
    }
}

}  // namespace

PhysicsWorld::Surface PhysicsWorld::SurfaceOf(const Collider2D* c, const Rigidbody2D* rb) {
    // The collider's own material wins, then the one of its body; with neither, the surface has no
    // bounce and the same friction as a default PhysicsMaterial2D.
    const PhysicsMaterial2D* m = c->sharedMaterial().get();
    if (!m && rb) m = rb->sharedMaterial().get();
    if (!m) return {0.0f, 0.4f};
    return {m->bounciness, m->friction};
}

// ----- lifetime ---------------------------------------------------------------

PhysicsWorld& PhysicsWorld::Get() {
    Runtime& rt = Runtime::Current();
    // A world made for another Runtime is not reused. It stays alive in that Runtime's hook while
    // g_world moves on to the new one.
    if (g_world && g_world->runtime_ == &rt) return *g_world;
    // The hook owns the world, so it is torn down with the Runtime's hooks,
    // after the scenes (and with them every physics component) are gone.
    std::shared_ptr<PhysicsWorld> w(new PhysicsWorld(&rt));
    g_world = w.get();
    rt.AddHook(HookSlot::PhysicsWorld, [w](float dt, float) {
        if (Physics2D::autoSimulation) w->Step(dt);
    });
    return *g_world;
}

// Does not create a world, so callers must expect null before the first Get and after the world is
// torn down.
PhysicsWorld* PhysicsWorld::Existing() { return g_world; }

PhysicsWorld::PhysicsWorld(Runtime* rt) : runtime_(rt) {
    world_ = std::make_unique<b2World>(B2(Physics2D::gravity));
    recorder_ = std::make_unique<ContactRecorder>();
    world_->SetContactListener(recorder_.get());
    world_->SetContactFilter(recorder_.get());
    world_->SetDestructionListener(recorder_.get());
    // An empty static body at the origin, which stands in as the other side of hinges pinned to
    // the world.
    b2BodyDef gd;
    gd.type = b2_staticBody;
    ground_ = world_->CreateBody(&gd);
    // Starting from the current version spares the first sync a needless refilter.
    matrixVersion_ = Physics2D::matrixVersion();
}

PhysicsWorld::~PhysicsWorld() {
    // Anything still registered outlived its Runtime's scenes; cut it loose
    // before Box2D frees the memory its pointers lead to.
    for (Rigidbody2D* rb : bodies_) {
        rb->body_ = nullptr;
        rb->world_ = nullptr;
    }
    for (Collider2D* c : colliders_) {
        c->fixtures_.clear();
        c->geoms_.clear();
        c->fixtureBody_ = c->ownBody_ = nullptr;
        c->attached_ = nullptr;
        c->world_ = nullptr;
    }
    for (HingeJoint2D* j : joints_) {
        j->joint_ = nullptr;
        j->world_ = nullptr;
    }
    world_->SetDestructionListener(nullptr);
    world_->SetContactListener(nullptr);
    world_.reset();
    // By now g_world may already name a newer world of another Runtime, which must not be cleared.
    if (g_world == this) g_world = nullptr;
}

int PhysicsWorld::bodyCount() const { return world_->GetBodyCount(); }

void PhysicsWorld::Add(Rigidbody2D* rb) {
    bodies_.push_back(rb);
    // Invalidates the result cached in each collider by BodyOf, so that colliders below this
    // object find the new body at the next sync.
    ++bodiesVersion_;
}
void PhysicsWorld::Add(Collider2D* c) { colliders_.push_back(c); }
void PhysicsWorld::Add(HingeJoint2D* j) { joints_.push_back(j); }

void PhysicsWorld::Remove(Rigidbody2D* rb) {
    std::erase(bodies_, rb);
    ++bodiesVersion_;
    // The set holds raw pointers; a stale one could match a later body allocated at the same
    // address.
    reshaped_.erase(rb);
    if (rb->body_) {
        // Box2D takes the fixtures and joints with the body and says goodbye
        // to each, which detaches the colliders and joints.
        world_->DestroyBody(rb->body_);
        rb->body_ = nullptr;
    }
    rb->world_ = nullptr;
}

void PhysicsWorld::Remove(Collider2D* c) {
    std::erase(colliders_, c);
    // Fixtures go first, while the body they sit on still exists; that may be the ownBody_
    // destroyed next.
    DestroyFixtures(c);
    if (c->ownBody_) {
        world_->DestroyBody(c->ownBody_);
        c->ownBody_ = nullptr;
    }
    c->world_ = nullptr;
}

void PhysicsWorld::Remove(HingeJoint2D* j) {
    std::erase(joints_, j);
    if (j->joint_) {
        world_->DestroyJoint(j->joint_);
        j->joint_ = nullptr;
    }
    j->world_ = nullptr;
}

void PhysicsWorld::DestroyFixtures(Collider2D* c) {
    // Box2D calls SayGoodbye only for fixtures it deletes along with a body, not for this direct
    // call. The list therefore does not change during the loop, and the fields have to be reset by
    // hand below.
    for (b2Fixture* f : c->fixtures_) c->fixtureBody_->DestroyFixture(f);
    // Losing a piece changes the body's mass distribution. A collider that had no fixtures leaves
    // its body alone, so repeated calls cost nothing.
    if (!c->fixtures_.empty() && c->attached_) {
        c->attached_->massDirty_ = true;
        reshaped_.insert(c->attached_);
    }
    c->fixtures_.clear();
    c->geoms_.clear();
    c->fixtureBody_ = nullptr;
    c->attached_ = nullptr;
}

// ----- sync -------------------------------------------------------------------

void PhysicsWorld::SyncTransforms() {
    // Box2D forbids creating, destroying or moving bodies while it is inside a step or callback. A
    // call from there returns with nothing synced.
    if (world_->IsLocked()) return;
    SyncBodies();
    // Existing contacts keep their old filter result until they are flagged; Refilter makes Box2D
    // ask ShouldCollide again.
    if (Physics2D::matrixVersion() != matrixVersion_) {
        matrixVersion_ = Physics2D::matrixVersion();
        for (Collider2D* c : colliders_)
            for (b2Fixture* f : c->fixtures_) f->Refilter();
    }
    // Index loop: syncing never adds colliders, but keep it robust.
    for (size_t i = 0; i < colliders_.size(); ++i) SyncCollider(colliders_[i]);
    // Box2D recomputes a body's mass from its shapes when a fixture is added or destroyed, which
    // overwrites the configured mass. It is put back here, after the last collider has been
    // synced.
    for (Rigidbody2D* rb : bodies_)
        if (rb->body_ && (rb->massDirty_ || reshaped_.count(rb))) ApplyMass(rb);
    reshaped_.clear();
    for (size_t i = 0; i < joints_.size(); ++i) SyncJoint(joints_[i]);
}

void PhysicsWorld::SyncBodies() {
    for (Rigidbody2D* rb : bodies_) {
        GameObject* go = rb->gameObject();
        if (!go) continue;
        // An unwanted body is still created, but disabled, so colliders can attach to it and
        // switching it on later needs no rebuild.
        bool want = rb->simulated_ && go->activeInHierarchy() && !rb->IsDying();
        Vec2 pos = go->transform().position().xy();
        float rot = go->transform().rotation();
        if (!rb->body_) {
            b2BodyDef d;
            d.type = rb->type_ == RigidbodyType2D::Dynamic     ? b2_dynamicBody
                     : rb->type_ == RigidbodyType2D::Kinematic ? b2_kinematicBody
                                                               : b2_staticBody;
            d.position = B2(pos);
            d.angle = rot * kDeg2Rad;
            d.linearVelocity = B2(rb->velocity_);
            d.angularVelocity = rb->angularVelocity_ * kDeg2Rad;
            d.linearDamping = rb->drag_;
            d.angularDamping = rb->angularDrag_;
            d.fixedRotation = rb->freezeRotation_;
            d.bullet = rb->detection_ == CollisionDetectionMode2D::Continuous;
            d.gravityScale = rb->gravityScale_;
            d.enabled = want;
            d.userData.pointer = reinterpret_cast<uintptr_t>(rb);
            rb->body_ = world_->CreateBody(&d);
            rb->massDirty_ = true;
        } else {
            if (rb->body_->IsEnabled() != want) rb->body_->SetEnabled(want);
            // The scene pose is compared with the one last synced, not with Box2D's own, so an
            // untouched transform does not overwrite the simulated pose. Moving a body does not
            // wake it, hence the SetAwake: a sleeping body moved into mid-air would otherwise hang
            // there.
            if (!(pos == rb->syncedPos_) || rot != rb->syncedRot_) {
                rb->body_->SetTransform(B2(pos), rot * kDeg2Rad);
                rb->body_->SetAwake(true);
            }
        }
        rb->syncedPos_ = pos;
        rb->syncedRot_ = rot;
        rb->poseSynced_ = true;
    }
}

Rigidbody2D* PhysicsWorld::BodyOf(Collider2D* c) {
    // The walk up the parents is kept until a body comes or goes or an object
    // is re-parented; a body whose destruction is pending no longer counts.
    if (c->foundBodiesVersion_ != bodiesVersion_ || c->foundHierarchyVersion_ != Transform::hierarchyVersion() ||
        (c->foundBody_ && c->foundBody_->IsDestroyRequested())) {
        c->foundBody_ = c->gameObject()->GetComponentInParent<Rigidbody2D>();
        c->foundBodiesVersion_ = bodiesVersion_;
        c->foundHierarchyVersion_ = Transform::hierarchyVersion();
    }
    return c->foundBody_;
}

// Brings one collider up to date in three stages: choose the body it belongs on, build its pieces
// in that body's frame, then either recreate the fixtures or patch only what differs from the
// applied values.
void PhysicsWorld::SyncCollider(Collider2D* c) {
    GameObject* go = c->gameObject();
    if (!go) return;
    bool want = c->enabled() && go->activeInHierarchy() && !c->IsDying();
    Rigidbody2D* rb = want ? BodyOf(c) : nullptr;
    // Without a Box2D body there is nothing to attach to, so the collider is handled as static for
    // this sync.
    if (rb && !rb->body_) rb = nullptr;
    if (!want) {
        DestroyFixtures(c);
        if (c->ownBody_) {
            world_->DestroyBody(c->ownBody_);
            c->ownBody_ = nullptr;
        }
        return;
    }
    b2Body* target = nullptr;
    Affine2D toFrame;
    if (rb) {
        // The collider was static until now and has gained a Rigidbody2D: its old fixtures and
        // private body would otherwise stay behind as an invisible obstacle.
        if (c->ownBody_) {
            DestroyFixtures(c);
            world_->DestroyBody(c->ownBody_);
            c->ownBody_ = nullptr;
        }
        target = rb->body_;
        toFrame = ToBodyFrame(go->transform(), rb->gameObject()->transform());
    } else {
        Vec2 pos = go->transform().position().xy();
        float rot = go->transform().rotation();
        if (!c->ownBody_) {
            // The fixtures may still sit on the body of a Rigidbody2D the collider no longer
            // belongs to; they are removed there before it gets a body of its own.
            DestroyFixtures(c);
            b2BodyDef d;
            d.type = b2_staticBody;
            d.position = B2(pos);
            d.angle = rot * kDeg2Rad;
            c->ownBody_ = world_->CreateBody(&d);
        } else if (!(pos == c->ownPos_) || rot != c->ownRot_) {
            c->ownBody_->SetTransform(B2(pos), rot * kDeg2Rad);
        }
        c->ownPos_ = pos;
        c->ownRot_ = rot;
        target = c->ownBody_;
        toFrame = ToBodyFrame(go->transform(), go->transform());
    }

    // A scratch buffer shared by all colliders, valid only until the next call; what has to last
    // is copied into geoms_.
    std::vector<ShapeGeom>& geo = geometry_;
    geo.clear();
    c->BuildGeometry(toFrame, geo);
    Surface s = SurfaceOf(c, rb);
    int layer = go->layer;
    // Pieces are matched by index, so a different count needs new fixtures, as does a new body or
    // trigger flag. A box scaled to zero goes from one piece to none and loses its fixture. With
    // none left fixtureBody_ is null, so this test stays true at each sync until a piece returns.
    bool rebuild = target != c->fixtureBody_ || geo.size() != c->geoms_.size() || c->isTrigger_ != c->appliedTrigger_ ||
                   c->fixtures_.size() != c->geoms_.size();
    if (rebuild) {
        DestroyFixtures(c);
        for (const ShapeGeom& g : geo) {
            b2CircleShape cs;
            b2PolygonShape ps;
            b2EdgeShape es;
            b2FixtureDef fd;
            // Box2D clones the shape in CreateFixture, so these locals may end with the loop pass.
            fd.shape = MakeShape(g, cs, ps, es);
            // A uniform density makes the derived mass equal to the area, triggers included.
            // SetBodyMass uses it only for the centre and the spread of mass, then scales to the
            // configured mass.
            fd.density = 1.0f;
            fd.friction = s.friction;
            fd.restitution = s.bounce;
            fd.restitutionThreshold = Physics2D::bounceThreshold;
            fd.isSensor = c->isTrigger_;
            fd.userData.pointer = reinterpret_cast<uintptr_t>(c);
            c->fixtures_.push_back(target->CreateFixture(&fd));
        }
        c->geoms_ = geo;
        c->fixtureBody_ = c->fixtures_.empty() ? nullptr : target;
        c->attached_ = c->fixtures_.empty() ? nullptr : rb;
        c->appliedTrigger_ = c->isTrigger_;
        c->appliedLayer_ = layer;
        c->appliedBounce_ = s.bounce;
        c->appliedFriction_ = s.friction;
        c->appliedThreshold_ = Physics2D::bounceThreshold;
        if (rb) reshaped_.insert(rb);
        return;
    }
    bool moved = false;
    // Both lists have the same length here, because a differing count took the rebuild branch.
    for (size_t i = 0; i < geo.size(); ++i)
        if (!(geo[i] == c->geoms_[i])) {
            Reshape(c->fixtures_[i], geo[i]);
            c->geoms_[i] = geo[i];
            moved = true;
        }
    if (moved) {
        // Re-setting the pose refreshes the broad-phase boxes of the fixtures.
        target->SetTransform(target->GetPosition(), target->GetAngle());
        if (rb) reshaped_.insert(rb);
    }
    if (s.bounce != c->appliedBounce_ || s.friction != c->appliedFriction_ ||
        Physics2D::bounceThreshold != c->appliedThreshold_) {
        for (b2Fixture* f : c->fixtures_) {
            f->SetRestitution(s.bounce);
            f->SetFriction(s.friction);
            f->SetRestitutionThreshold(Physics2D::bounceThreshold);
        }
        c->appliedBounce_ = s.bounce;
        c->appliedFriction_ = s.friction;
        c->appliedThreshold_ = Physics2D::bounceThreshold;
    }
    if (layer != c->appliedLayer_) {
        // Box2D does not see the layer, which lives on the GameObject, so contacts made under the
        // old one must be filtered again.
        for (b2Fixture* f : c->fixtures_) f->Refilter();
        c->appliedLayer_ = layer;
    }
}

void PhysicsWorld::ApplyMass(Rigidbody2D* rb) {
    rb->massDirty_ = false;
    b2Body* b = rb->body_;
    // Static and kinematic bodies have no mass in Box2D. The dirty flag is cleared for them as
    // well, since there is nothing to retry.
    if (b->GetType() != b2_dynamicBody) return;
    SetBodyMass(b, rb->mass_, rb->freezeRotation_);
}

// Gives the body the requested total mass while keeping the centre and proportions its shapes
// imply. Box2D reads and writes inertia about the body's origin, so it is moved to the centre of
// mass, scaled, and moved back. With derived mass 4, inertia 10 and the centre 1 away from the
// origin, iCenter is 10 - 4 = 6; for a mass of 2 the ratio is 0.5 and the result 6 · 0.5 + 2 · 1 =
// 5.
void PhysicsWorld::SetBodyMass(b2Body* b, float mass, bool freezeRotation) {
    b->ResetMassData();  // shape-derived centre and inertia at density 1
    b2MassData md;
    b->GetMassData(&md);
    float auto_mass = md.mass;
    float cc = b2Dot(md.center, md.center);
    float iCenter = md.I - auto_mass * cc;  // about the centre of mass
    float ratio = auto_mass > 0 ? mass / auto_mass : 0.0f;
    md.mass = mass;
    // Zero inertia means Box2D does not let torques turn the body. That is the wish under
    // freezeRotation, and also the outcome for a body without any area, such as one with edges
    // alone.
    md.I = freezeRotation || iCenter <= 0 ? 0.0f : iCenter * ratio + md.mass * cc;
    b->SetMassData(&md);
}

void PhysicsWorld::SyncJoint(HingeJoint2D* j) {
    GameObject* go = j->gameObject();
    if (!go) return;
    // Looks on the hinge's own object only, unlike a collider, which also accepts a body on a
    // parent.
    Rigidbody2D* rb = go->GetComponent<Rigidbody2D>();
    Rigidbody2D* other = j->connectedBody.Get();
    // An empty connectedBody means the world, but a set one whose target is gone does not: the
    // hinge then lets go instead of being pinned to the ground.
    bool want = j->enabled() && go->activeInHierarchy() && !j->IsDying() && rb && rb->body_ &&
                (j->connectedBody.empty() || (other && other->body_ && other != rb));
    if (j->joint_) {
        // The remembered bodies are only compared, not followed. If either had been destroyed,
        // SayGoodbye would have cleared joint_ already. An automatic connectedAnchor is left out
        // because it is an output of the creation below.
        bool changed = rb != j->createdFor_ || other != j->createdWith_ || !(j->anchor == j->createdAnchor_) ||
                       (!j->autoConfigureConnectedAnchor && !(j->connectedAnchor == j->createdConnectedAnchor_));
        if (!want || changed) {
            world_->DestroyJoint(j->joint_);
            j->joint_ = nullptr;
        }
    }
    if (!want) return;
    if (!j->joint_) {
        b2Body* bodyB = rb->body_;
        // This object's body is B and the connected one A, so joint angles come out as this body
        // relative to the other.
        b2Body* bodyA = other ? other->body_ : ground_;
        b2Vec2 anchorWorld = B2(go->transform().TransformPoint(Vec3(j->anchor)).xy());
        b2Vec2 connectedWorld = anchorWorld;
        if (j->autoConfigureConnectedAnchor) {
            // The automatic anchor is written back to the public field in the connected object's
            // scaled local space, or in world space without one.
            j->connectedAnchor =
                other ? other->gameObject()->transform().InverseTransformPoint(Vec3(anchorWorld.x, anchorWorld.y)).xy()
                      : Vec2{anchorWorld.x, anchorWorld.y};
        } else {
            connectedWorld = other ? B2(other->gameObject()->transform().TransformPoint(Vec3(j->connectedAnchor)).xy())
                                   : B2(j->connectedAnchor);
        }
        b2RevoluteJointDef d;
        d.bodyA = bodyA;
        d.bodyB = bodyB;
        // The anchors pass through world space because Box2D's body frame has no scale, while the
        // objects' local spaces do.
        d.localAnchorA = bodyA->GetLocalPoint(connectedWorld);
        d.localAnchorB = bodyB->GetLocalPoint(anchorWorld);
        // Makes the present pose angle zero, from which limits are measured. With B at 30° and A
        // at 10° the reference is 20°; when B reaches 50° the joint reads 50 - 10 - 20 = 20°.
        d.referenceAngle = bodyB->GetAngle() - bodyA->GetAngle();
        d.collideConnected = j->enableCollision;
        d.userData.pointer = reinterpret_cast<uintptr_t>(j);
        j->joint_ = static_cast<b2RevoluteJoint*>(world_->CreateJoint(&d));
        j->createdFor_ = rb;
        j->createdWith_ = other;
        j->createdAnchor_ = j->anchor;
        j->createdConnectedAnchor_ = j->connectedAnchor;
    }
    b2RevoluteJoint* r = j->joint_;
    // From here on the settings are pushed at each sync, to new and existing joints alike, so
    // editing them does not re-create the joint.
    r->EnableLimit(j->useLimits);
    float lo = j->limits.min * kDeg2Rad, hi = j->limits.max * kDeg2Rad;
    // Box2D asserts that the lower limit does not exceed the upper one, so swapped values are put
    // in order: min 30 and max -10 become -10 to 30.
    r->SetLimits(std::min(lo, hi), std::max(lo, hi));
    r->EnableMotor(j->useMotor);
    r->SetMotorSpeed(j->motor.motorSpeed * kDeg2Rad);
    // Box2D uses the torque as a symmetric bound, which must not be negative; a negative setting
    // gives a motor without force.
    r->SetMaxMotorTorque(std::max(0.0f, j->motor.maxMotorTorque));
}

}  // namespace engine
