#pragma once
// The 2D physics world of the current Runtime: one Box2D world, created on
// first use and stepped by the frame loop through a Phase::Physics hook (it
// dies with the Runtime's hooks). Each step:
//   1. sync       bodies, colliders and joints are brought in line with the
//                 components and transforms (created, enabled, teleported, reshaped);
//   2. step       Box2D steps with the fixed step; contacts are only recorded;
//   3. write back dynamic and moving kinematic bodies set their transforms;
//   4. sweep      fast (continuous) bodies are swept against triggers they
//                 crossed between two steps, which Box2D does not report;
//   5. dispatch   recorded enters and exits go to the behaviours of both
//                 objects (and of each collider's body object). Handlers may
//                 destroy anything; events of objects being destroyed are skipped.
#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_set>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/physics/physics_forecast.hpp"
#include "engine/physics/physics_types.hpp"

class b2World;
class b2Body;
class b2Fixture;
class b2RevoluteJoint;

namespace engine {

class Collider2D;
class ContactRecorder;
class HingeJoint2D;
class Rigidbody2D;
class Runtime;
struct RecordedContact;
struct ShapeGeom;

class PhysicsWorld {
public:
    // World of the current Runtime, created (and hooked into its loop) on first use.
    static PhysicsWorld& Get();
    // The world if one exists, else null (never creates one).
    static PhysicsWorld* Existing();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    void Step(float dt);
    // Pushes components and transforms into Box2D without stepping.
    void SyncTransforms();

    void Add(Rigidbody2D* rb);
    void Remove(Rigidbody2D* rb);
    void Add(Collider2D* c);
    void Remove(Collider2D* c);
    void Add(HingeJoint2D* j);
    void Remove(HingeJoint2D* j);

    // Queries (see Physics2D). Distances are clamped to the extent of the world.
    std::vector<RaycastHit2D> CircleCastAll(Vec2 origin, float radius, Vec2 direction, float distance,
                                            int32_t layerMask);
    std::vector<RaycastHit2D> RaycastAll(Vec2 origin, Vec2 direction, float distance, int32_t layerMask);
    std::vector<Collider2D*> OverlapCircleAll(Vec2 point, float radius, int32_t layerMask);
    std::vector<Collider2D*> OverlapPointAll(Vec2 point, int32_t layerMask);
    // The launched body's flight in a copy of the world (see physics_forecast.hpp):
    // the collision its judge ended the flight at, or none within maxSteps steps.
    std::optional<ForecastContact> Forecast(const ForecastLaunch& launch, int maxSteps, const ForecastJudge& judge);

    b2World& box2d() { return *world_; }
    b2Body* groundBody() const { return ground_; }
    int64_t stepCount() const { return steps_; }
    int bodyCount() const;  // Box2D bodies, the hinge's ground included
    float lastStepDt() const { return lastDt_; }

private:
    explicit PhysicsWorld(Runtime* rt);
    void SyncBodies();
    void SyncCollider(Collider2D* c);
    // The body `c` belongs to (nearest Rigidbody2D on its object or a parent).
    Rigidbody2D* BodyOf(Collider2D* c);
    void SyncJoint(HingeJoint2D* j);
    void ApplyMass(Rigidbody2D* rb);
    void DestroyFixtures(Collider2D* c);
    void WriteBack();
    void SweepTriggers();
    void Dispatch();
    void DeliverContact(const RecordedContact& e);
    bool QueryCandidate(b2Fixture* f, int32_t layerMask) const;
    struct Surface {
        float bounce, friction;
    };
    // The collider's material, else its body's; Box2D's friction of 0.4 without either.
    static Surface SurfaceOf(const Collider2D* c, const Rigidbody2D* rb);
    // The hinge's restoring torque for this step (both the world and its forecasts apply it).
    static void ApplySpring(const HingeJoint2D& j, b2RevoluteJoint* r);
    // Mass `mass` with the shape-derived centre and inertia scaled to it (no inertia with frozen rotation).
    static void SetBodyMass(b2Body* b, float mass, bool freezeRotation);
    float WorldExtentFrom(Vec2 origin) const;

    Runtime* runtime_;
    std::unique_ptr<b2World> world_;
    std::unique_ptr<ContactRecorder> recorder_;
    b2Body* ground_ = nullptr;
    std::vector<Rigidbody2D*> bodies_;
    std::vector<Collider2D*> colliders_;
    std::vector<HingeJoint2D*> joints_;
    std::unordered_set<Rigidbody2D*> reshaped_;    // bodies whose fixtures changed this sync
    uint64_t bodiesVersion_ = 1;                   // + 1 whenever a Rigidbody2D comes or goes
    std::vector<ShapeGeom> geometry_;              // scratch of SyncCollider
    std::vector<RecordedContact> dispatchEvents_;  // scratch of Dispatch
    uint32_t matrixVersion_ = 0;
    int64_t steps_ = 0;
    float lastDt_ = 1.0f / 60;
    bool dispatching_ = false;
};

}  // namespace engine
