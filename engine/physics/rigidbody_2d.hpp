#pragma once
// A body simulated by the 2D physics world. It follows its object's transform:
// before every step a changed transform (moved by code, a tween or a parent)
// teleports the body; after the step a dynamic or moving kinematic body writes
// its pose back to the transform. Colliders on this object and on children
// without a body of their own become its fixtures (a compound body).
//
// The Box2D body is created at the first step or query after the component is
// added; values set before that are kept and applied then.
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/physics/physics_material_2d.hpp"
#include "engine/physics/physics_types.hpp"

class b2Body;

namespace engine {

class PhysicsWorld;
class ContactRecorder;

class Rigidbody2D : public Component {
public:
    Rigidbody2D();
    ~Rigidbody2D() override;

    RigidbodyType2D bodyType() const { return type_; }
    void SetBodyType(RigidbodyType2D t);
    bool isKinematic() const { return type_ == RigidbodyType2D::Kinematic; }

    // Mass of a dynamic body in mass units; the rotational inertia keeps the
    // shape of the colliders and is scaled to this mass.
    float mass() const { return mass_; }
    void SetMass(float m);
    float inertia() const;  // about the centre of mass
    Vec2 worldCenterOfMass() const;

    float gravityScale() const { return gravityScale_; }
    void SetGravityScale(float s);
    float drag() const { return drag_; }  // linear damping, 1/s
    void SetDrag(float d);
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float d);

    Vec2 velocity() const;
    void SetVelocity(Vec2 v);
    float angularVelocity() const;  // degrees per second, counter-clockwise
    void SetAngularVelocity(float degPerSecond);

    void AddForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);
    void AddForceAtPosition(Vec2 force, Vec2 worldPoint, ForceMode2D mode = ForceMode2D::Force);
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);

    CollisionDetectionMode2D collisionDetectionMode() const { return detection_; }
    void SetCollisionDetectionMode(CollisionDetectionMode2D m);
    bool freezeRotation() const { return freezeRotation_; }
    void SetFreezeRotation(bool f);

    // Moves a kinematic (or dynamic) body to the pose over the next step, with the
    // velocity that takes it there, so contacts see the motion.
    void MovePosition(Vec2 worldPosition);
    void MoveRotation(float degrees);

    // A body that is not simulated takes no part in collisions, contacts or queries.
    bool simulated() const { return simulated_; }
    void SetSimulated(bool s);

    // Pose of the body (the object's transform between steps).
    Vec2 position() const;
    float rotation() const;  // degrees

    bool IsAwake() const;
    void WakeUp();

    // Material for this body's colliders that have none of their own.
    std::shared_ptr<PhysicsMaterial2D> sharedMaterial() const { return material_; }
    void SetSharedMaterial(std::shared_ptr<PhysicsMaterial2D> m);

    b2Body* box2dBody() const { return body_; }

private:
    friend class PhysicsWorld;
    friend class ContactRecorder;
    struct PendingForce {
        Vec2 force;
        Vec2 point;
        bool atPoint;
        bool torque;
        float torqueValue;
        ForceMode2D mode;
    };
    void ApplyPending(float dt);

    RigidbodyType2D type_ = RigidbodyType2D::Dynamic;
    float mass_ = 1.0f, gravityScale_ = 1.0f, drag_ = 0.0f, angularDrag_ = 0.05f;
    Vec2 velocity_;
    float angularVelocity_ = 0.0f;  // degrees per second
    bool simulated_ = true, freezeRotation_ = false;
    CollisionDetectionMode2D detection_ = CollisionDetectionMode2D::Discrete;
    std::shared_ptr<PhysicsMaterial2D> material_;
    std::vector<PendingForce> pending_;
    std::optional<Vec2> movePosition_;
    std::optional<float> moveRotation_;
    bool restoreVelocityAfterMove_ = false;
    Vec2 velocityBeforeMove_;
    float angularBeforeMove_ = 0;

    PhysicsWorld* world_ = nullptr;
    b2Body* body_ = nullptr;
    bool poseSynced_ = false;
    Vec2 syncedPos_;  // the transform's pose as last pushed or written back
    float syncedRot_ = 0;
    bool massDirty_ = true;
    Vec2 preStepPos_;  // Box2D pose before the step, to tell whether it moved
    float preStepAngle_ = 0;
    std::vector<Vec2> waypoints_;  // body positions at contacts during the step (trigger sweep)
};

}  // namespace engine
