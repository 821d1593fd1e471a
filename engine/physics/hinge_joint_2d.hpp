#pragma once
// Pins this object's Rigidbody2D to a point of another body, or of the world,
// so that it can only turn about that point. Optional angle limits, motor and a
// restoring spring (Box2D 2.4's revolute joint has none): each step the world
// applies a torque -k·(angle - restAngle) - c·angularSpeed about the hinge.
//
// Configuration is read at every step. Changing `anchor`, `connectedAnchor` or
// `connectedBody` after the joint exists re-creates it (the angle is then
// measured from the pose at that moment).
#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/core/object.hpp"

class b2RevoluteJoint;

namespace engine {

class PhysicsWorld;
class ContactRecorder;
class Rigidbody2D;

struct JointAngleLimits2D {
    float min = 0;  // degrees, relative to the angle at creation
    float max = 0;
};

struct JointMotor2D {
    float motorSpeed = 0;      // degrees per second
    float maxMotorTorque = 0;  // torque units
};

class HingeJoint2D : public Behaviour {
public:
    HingeJoint2D();
    ~HingeJoint2D() override;

    Vec2 anchor;                     // in this object's local space
    Vec2 connectedAnchor;            // connected object's local space, or world when there is no connected body
    Ref<Rigidbody2D> connectedBody;  // empty: the hinge is fixed in the world
    bool autoConfigureConnectedAnchor = true;  // connectedAnchor = where `anchor` is at creation
    bool enableCollision = false;              // whether the two bodies still collide with each other

    bool useLimits = false;
    JointAngleLimits2D limits;
    bool useMotor = false;
    JointMotor2D motor;

    // Spring. With springFrequency > 0 the stiffness and damping follow from
    // the body's current rotational inertia about the hinge (k = I·ω², c = 2·I·ζ·ω),
    // so the swing keeps its period as the body gains or loses colliders; else
    // springStiffness (torque per radian) and springDamping (torque per rad/s) are used.
    bool useSpring = false;
    float springStiffness = 0;
    float springDamping = 0;
    float springFrequency = 0;  // Hz
    float springDampingRatio = 0;
    float restAngle = 0;  // degrees, relative to the angle at creation

    // Angle of this body relative to the connected one, measured from creation (degrees).
    float jointAngle() const;
    float jointSpeed() const;  // degrees per second
    bool isCreated() const { return joint_ != nullptr; }

private:
    friend class PhysicsWorld;
    friend class ContactRecorder;
    PhysicsWorld* world_ = nullptr;
    b2RevoluteJoint* joint_ = nullptr;
    Rigidbody2D* createdFor_ = nullptr;
    Rigidbody2D* createdWith_ = nullptr;
    Vec2 createdAnchor_, createdConnectedAnchor_;
};

}  // namespace engine
