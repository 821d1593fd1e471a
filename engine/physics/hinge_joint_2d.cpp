/*
 * Registers the hinge with its world for its lifetime and converts Box2D's radians to degrees for
 * callers; without a joint, angle and speed both read 0.
 */
#include "engine/physics/hinge_joint_2d.hpp"

#include <box2d/box2d.h>

#include "engine/physics/physics_world.hpp"

namespace engine {

HingeJoint2D::HingeJoint2D() {
    world_ = &PhysicsWorld::Get();
    world_->Add(this);
}

HingeJoint2D::~HingeJoint2D() {
    if (PhysicsWorld* w = PhysicsWorld::Existing(); w && w == world_) w->Remove(this);
}

float HingeJoint2D::jointAngle() const { return joint_ ? joint_->GetJointAngle() * kRad2Deg : 0.0f; }
float HingeJoint2D::jointSpeed() const { return joint_ ? joint_->GetJointSpeed() * kRad2Deg : 0.0f; }

}  // namespace engine
