#pragma once
// Base of the 2D colliders. A collider belongs to the nearest Rigidbody2D on
// its object or a parent (its shape then lives in that body's frame and moves
// with it); without one it is static, on a body of its own that follows the
// object's transform. Enabled state, the object's activity, layer, trigger flag,
// material, offset and size are re-read at every step and query.
//
// Scale: a circle's radius is scaled by the larger of the axis scales; boxes
// and edges take the full transform of their corners / points.
#include <memory>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/core/transform.hpp"
#include "engine/physics/physics_material_2d.hpp"

class b2Body;
class b2Fixture;

namespace engine {

class PhysicsWorld;
class ContactRecorder;
class Rigidbody2D;

// One convex piece of a collider, in the frame of the body it sits on.
struct ShapeGeom {
    enum Kind { Circle, Polygon, Edge } kind = Circle;
    Vec2 p[8];
    int count = 0;     // points used (circle 1, edge 2, polygon 3..8)
    float radius = 0;  // circle radius
    bool operator==(const ShapeGeom& o) const;
};

class Collider2D : public Behaviour {
public:
    Collider2D();
    ~Collider2D() override;

    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool t) { isTrigger_ = t; }
    Vec2 offset() const { return offset_; }
    void SetOffset(Vec2 o) { offset_ = o; }
    std::shared_ptr<PhysicsMaterial2D> sharedMaterial() const { return material_; }
    void SetSharedMaterial(std::shared_ptr<PhysicsMaterial2D> m) { material_ = std::move(m); }

    // The body this collider is part of, null for a static collider.
    Rigidbody2D* attachedRigidbody() const;
    // Whether the collider is in the world now (enabled, active, not being destroyed).
    bool isLive() const { return !fixtures_.empty(); }
    // Whether `point` (world) lies inside the collider as the world has it.
    bool OverlapPoint(Vec2 point) const;
    // Whether this collider currently touches `other` (Box2D's contact state).
    bool IsTouching(const Collider2D* other) const;

    // World-space geometry is built by the concrete collider from the map that
    // takes its object's local space to the body frame. Pieces that would be
    // degenerate (zero size) are left out.
    virtual void BuildGeometry(const Affine2D& toFrame, std::vector<ShapeGeom>& out) const = 0;

    const std::vector<b2Fixture*>& fixtures() const { return fixtures_; }

private:
    friend class PhysicsWorld;
    friend class ContactRecorder;
    bool isTrigger_ = false;
    Vec2 offset_;
    std::shared_ptr<PhysicsMaterial2D> material_;

    PhysicsWorld* world_ = nullptr;
    std::vector<b2Fixture*> fixtures_;
    std::vector<ShapeGeom> geoms_;
    b2Body* fixtureBody_ = nullptr;  // body the fixtures sit on
    b2Body* ownBody_ = nullptr;      // static body of a collider without a Rigidbody2D
    Rigidbody2D* attached_ = nullptr;
    // The nearest Rigidbody2D on the object or a parent, found at these
    // versions of the world's bodies and of the hierarchy.
    Rigidbody2D* foundBody_ = nullptr;
    uint64_t foundBodiesVersion_ = 0, foundHierarchyVersion_ = 0;
    Vec2 ownPos_;
    float ownRot_ = 0;
    int appliedLayer_ = -1;
    bool appliedTrigger_ = false;
    float appliedBounce_ = -1, appliedFriction_ = -1, appliedThreshold_ = -1;
};

}  // namespace engine
