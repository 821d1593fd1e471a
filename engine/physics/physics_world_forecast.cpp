// PhysicsWorld: the forecast of a launch in a copy of the world.
#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/physics/collider_2d.hpp"
#include "engine/physics/contact_recorder.hpp"
#include "engine/physics/hinge_joint_2d.hpp"
#include "engine/physics/physics_2d.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigidbody_2d.hpp"

namespace engine {

namespace {

// Box2D keeps part of the state the next step starts from private and has no
// way to copy it: a body's sleep timer, its swept pose and mass terms, a
// revolute joint's warm-start impulses, the world's previous inverse step.
// A copy that is to step exactly as the world must start from them, so they
// are reached through member pointers named in explicit template
// instantiations, where the language does not check access
// (the C++ standard's rule for explicit instantiations). Only this file does so, and only to copy values.
template <typename Tag, typename Tag::type Member>
struct ForecastAccess {
    friend typename Tag::type ForecastMember(Tag) { return Member; }
};
#define HEXPOP_FORECAST_MEMBER(TagName, Class, Type, Name) \
    struct TagName {                                       \
        using type = Type Class::*;                        \
        friend type ForecastMember(TagName);               \
    };                                                     \
    template struct ForecastAccess<TagName, &Class::Name>
HEXPOP_FORECAST_MEMBER(BodyXf, b2Body, b2Transform, m_xf);
HEXPOP_FORECAST_MEMBER(BodySweep, b2Body, b2Sweep, m_sweep);
HEXPOP_FORECAST_MEMBER(BodyMass, b2Body, float, m_mass);
HEXPOP_FORECAST_MEMBER(BodyInvMass, b2Body, float, m_invMass);
HEXPOP_FORECAST_MEMBER(BodyInertia, b2Body, float, m_I);
HEXPOP_FORECAST_MEMBER(BodyInvInertia, b2Body, float, m_invI);
HEXPOP_FORECAST_MEMBER(BodySleepTime, b2Body, float, m_sleepTime);
HEXPOP_FORECAST_MEMBER(HingeImpulse, b2RevoluteJoint, b2Vec2, m_impulse);
HEXPOP_FORECAST_MEMBER(HingeMotorImpulse, b2RevoluteJoint, float, m_motorImpulse);
HEXPOP_FORECAST_MEMBER(HingeLowerImpulse, b2RevoluteJoint, float, m_lowerImpulse);
HEXPOP_FORECAST_MEMBER(HingeUpperImpulse, b2RevoluteJoint, float, m_upperImpulse);
HEXPOP_FORECAST_MEMBER(WorldInvDt0, b2World, float, m_inv_dt0);
HEXPOP_FORECAST_MEMBER(WorldStepComplete, b2World, bool, m_stepComplete);
#undef HEXPOP_FORECAST_MEMBER

// The members above are those of Box2D 2.4.1, which the build pins
// (cmake/deps.cmake). A different Box2D that still compiles here, or a
// different ABI, changes these sizes (x86-64 with g++ or clang): the layout of
// the private state no longer matches what is copied, so the build stops.
static_assert(sizeof(b2Vec2) == 8 && sizeof(b2Transform) == 16 && sizeof(b2Sweep) == 36,
              "Box2D's value types differ from 2.4.1's: check the members copied here");
static_assert(sizeof(b2Body) == 184, "b2Body differs from Box2D 2.4.1's: check the members copied here");
static_assert(sizeof(b2RevoluteJoint) == 272,
              "b2RevoluteJoint differs from Box2D 2.4.1's: check the members copied here");
static_assert(sizeof(b2World) == 103288, "b2World differs from Box2D 2.4.1's: check the members copied here");

template <typename Tag, typename Object>
void CopyMember(Object* to, const Object* from) {
    to->*ForecastMember(Tag{}) = from->*ForecastMember(Tag{});
}

void CopySolverState(b2Body* to, const b2Body* from) {
    CopyMember<BodyXf>(to, from);
    CopyMember<BodySweep>(to, from);
    CopyMember<BodyMass>(to, from);
    CopyMember<BodyInvMass>(to, from);
    CopyMember<BodyInertia>(to, from);
    CopyMember<BodyInvInertia>(to, from);
    CopyMember<BodySleepTime>(to, from);
}

// The collisions the launched body begins during a step of the copy, in the
// order Box2D reports them; the layer matrix filters pairs as in the world.
class ForecastListener final : public b2ContactListener, public b2ContactFilter {
public:
    struct Begun {
        b2Fixture* other;
        b2Vec2 point, normal;  // normal from the other toward the launched body
    };
    b2Body* flyer = nullptr;
    std::vector<Begun> begun;

    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override { return ContactRecorder::LayersCollide(a, b); }
    void BeginContact(b2Contact* contact) override {
        b2Fixture* fa = contact->GetFixtureA();
        b2Fixture* fb = contact->GetFixtureB();
        if (fa->IsSensor() || fb->IsSensor()) return;  // triggers never stop a solid body
        const bool flyerIsA = fa->GetBody() == flyer;
        if (!flyerIsA && fb->GetBody() != flyer) return;
        b2WorldManifold wm;
        contact->GetWorldManifold(&wm);
        const b2Vec2 point = contact->GetManifold()->pointCount > 0 ? wm.points[0] : b2Vec2_zero;
        begun.push_back({flyerIsA ? fb : fa, point, flyerIsA ? -wm.normal : wm.normal});
    }
};

b2FixtureDef CopyOf(const b2Fixture* f) {
    b2FixtureDef d;
    d.shape = f->GetShape();  // CreateFixture clones it
    d.userData = const_cast<b2Fixture*>(f)->GetUserData();
    d.friction = f->GetFriction();
    d.restitution = f->GetRestitution();
    d.restitutionThreshold = f->GetRestitutionThreshold();
    d.density = f->GetDensity();
    d.isSensor = f->IsSensor();
    d.filter = f->GetFilterData();
    return d;
}

b2BodyDef CopyOf(const b2Body* b) {
    b2BodyDef d;
    d.type = b->GetType();
    d.position = b->GetPosition();
    d.angle = b->GetAngle();
    d.linearVelocity = b->GetLinearVelocity();
    d.angularVelocity = b->GetAngularVelocity();
    d.linearDamping = b->GetLinearDamping();
    d.angularDamping = b->GetAngularDamping();
    d.allowSleep = b->IsSleepingAllowed();
    d.awake = b->IsAwake();
    d.fixedRotation = b->IsFixedRotation();
    d.bullet = b->IsBullet();
    d.enabled = b->IsEnabled();
    d.gravityScale = b->GetGravityScale();
    return d;
}

ForecastPose PoseOf(const b2Body* b) { return {{b->GetPosition().x, b->GetPosition().y}, b->GetAngle()}; }

}  // namespace

Vec2 ForecastPose::Apply(Vec2 local) const {
    const float c = std::cos(angle), s = std::sin(angle);
    return {position.x + c * local.x - s * local.y, position.y + s * local.x + c * local.y};
}

Vec2 ForecastPose::Inverse(Vec2 world) const {
    const float c = std::cos(angle), s = std::sin(angle);
    const Vec2 d = world - position;
    return {c * d.x + s * d.y, -s * d.x + c * d.y};
}

std::optional<ForecastContact> PhysicsWorld::Forecast(const ForecastLaunch& launch, int maxSteps,
                                                      const ForecastJudge& judge) {
    if (dispatching_ || world_->IsLocked()) return std::nullopt;
    SyncTransforms();  // the world as the next step will start from it
    Rigidbody2D* rb = launch.body;
    if (!rb || !rb->body_ || !launch.collider || !judge || maxSteps <= 0 || !(launch.radius > 0)) return std::nullopt;
    b2Body* realFlyer = rb->body_;

    b2World copy({Physics2D::gravity.x, Physics2D::gravity.y});
    copy.SetAllowSleeping(world_->GetAllowSleeping());
    copy.SetWarmStarting(world_->GetWarmStarting());
    copy.SetContinuousPhysics(world_->GetContinuousPhysics());
    copy.SetSubStepping(world_->GetSubStepping());
    CopyMember<WorldInvDt0>(&copy, world_.get());
    CopyMember<WorldStepComplete>(&copy, world_.get());
    ForecastListener listener;
    copy.SetContactFilter(&listener);
    copy.SetContactListener(&listener);

    // Box2D puts a new body, fixture or joint at the head of its list, and
    // the lists set the order of islands and contacts: copy oldest first.
    std::vector<b2Body*> bodies;
    for (b2Body* b = world_->GetBodyList(); b; b = b->GetNext()) bodies.push_back(b);
    std::reverse(bodies.begin(), bodies.end());
    std::vector<std::pair<b2Body*, b2Body*>> twins;  // real, copy
    twins.reserve(bodies.size());
    std::vector<b2Fixture*> fixtures;
    b2Body* flyer = nullptr;
    for (b2Body* b : bodies) {
        b2BodyDef d = CopyOf(b);
        d.userData.pointer = reinterpret_cast<uintptr_t>(b);
        b2Body* c = copy.CreateBody(&d);
        fixtures.clear();
        for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext())
            if (ContactRecorder::ColliderOf(f) != launch.collider) fixtures.push_back(f);
        std::reverse(fixtures.begin(), fixtures.end());
        for (b2Fixture* f : fixtures) {
            b2FixtureDef fd = CopyOf(f);
            c->CreateFixture(&fd);
        }
        CopySolverState(c, b);
        twins.emplace_back(b, c);
        if (b == realFlyer) flyer = c;
    }
    auto twinOf = [&twins](const b2Body* real) -> b2Body* {
        for (auto& [r, c] : twins)
            if (r == real) return c;
        return nullptr;
    };

    // Hinges (the only joint the engine makes), with their warm starts.
    std::vector<b2Joint*> joints;
    for (b2Joint* j = world_->GetJointList(); j; j = j->GetNext()) joints.push_back(j);
    std::reverse(joints.begin(), joints.end());
    std::vector<b2RevoluteJoint*> hinges;
    for (b2Joint* j : joints) {
        if (j->GetType() != e_revoluteJoint) continue;
        auto* r = static_cast<b2RevoluteJoint*>(j);
        b2RevoluteJointDef d;
        d.bodyA = twinOf(r->GetBodyA());
        d.bodyB = twinOf(r->GetBodyB());
        if (!d.bodyA || !d.bodyB) continue;
        d.localAnchorA = r->GetLocalAnchorA();
        d.localAnchorB = r->GetLocalAnchorB();
        d.referenceAngle = r->GetReferenceAngle();
        d.enableLimit = r->IsLimitEnabled();
        d.lowerAngle = r->GetLowerLimit();
        d.upperAngle = r->GetUpperLimit();
        d.enableMotor = r->IsMotorEnabled();
        d.motorSpeed = r->GetMotorSpeed();
        d.maxMotorTorque = r->GetMaxMotorTorque();
        d.collideConnected = r->GetCollideConnected();
        d.userData = r->GetUserData();
        auto* c = static_cast<b2RevoluteJoint*>(copy.CreateJoint(&d));
        CopyMember<HingeImpulse>(c, r);
        CopyMember<HingeMotorImpulse>(c, r);
        CopyMember<HingeLowerImpulse>(c, r);
        CopyMember<HingeUpperImpulse>(c, r);
        hinges.push_back(c);
    }

    const float dt = lastDt_;
    const int delay = std::max(0, launch.delaySteps);
    for (int step = 1; step <= delay + maxSteps; ++step) {
        if (step == delay + 1) {
            // As Rigidbody2D and the next sync do it: dynamic, pushed, posed, shaped, weighed.
            flyer->SetType(b2_dynamicBody);
            flyer->ApplyForceToCenter({launch.force.x, launch.force.y}, true);
            flyer->SetTransform(flyer->GetPosition(), launch.rotation * kDeg2Rad);
            flyer->SetAwake(true);
            b2CircleShape circle;
            circle.m_p = {launch.offset.x, launch.offset.y};
            circle.m_radius = launch.radius;
            const Surface s = SurfaceOf(launch.collider, rb);
            b2FixtureDef fd;
            fd.shape = &circle;
            fd.density = 1.0f;
            fd.friction = s.friction;
            fd.restitution = s.bounce;
            fd.restitutionThreshold = Physics2D::bounceThreshold;
            fd.isSensor = launch.isTrigger;
            fd.userData.pointer = reinterpret_cast<uintptr_t>(launch.collider);
            flyer->CreateFixture(&fd);
            SetBodyMass(flyer, launch.mass, flyer->IsFixedRotation());
            listener.flyer = flyer;
        }
        for (b2RevoluteJoint* h : hinges) {
            const auto* hinge = reinterpret_cast<const HingeJoint2D*>(h->GetUserData().pointer);
            if (hinge && hinge->useSpring) ApplySpring(*hinge, h);
        }
        copy.SetGravity({Physics2D::gravity.x, Physics2D::gravity.y});
        listener.begun.clear();
        copy.Step(dt, Physics2D::velocityIterations, Physics2D::positionIterations);
        for (const ForecastListener::Begun& b : listener.begun) {
            ForecastContact c;
            c.step = step - delay;
            c.collider = ContactRecorder::ColliderOf(b.other);
            if (!c.collider) continue;
            c.point = {b.point.x, b.point.y};
            c.normal = {b.normal.x, b.normal.y};
            c.position = {flyer->GetPosition().x, flyer->GetPosition().y};
            c.velocity = {flyer->GetLinearVelocity().x, flyer->GetLinearVelocity().y};
            b2Body* otherThen = b.other->GetBody();
            c.otherThen = PoseOf(otherThen);
            const b2Body* otherNow = reinterpret_cast<const b2Body*>(otherThen->GetUserData().pointer);
            c.otherNow = otherNow ? PoseOf(otherNow) : c.otherThen;
            if (judge(c)) return c;
        }
    }
    return std::nullopt;
}

}  // namespace engine
