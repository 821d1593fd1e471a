#pragma once
// Value types of the 2D physics module: body kinds, force modes, contact
// records handed to behaviours and hit records returned by queries.
//
// Units: world units (the game's metres), seconds, degrees for angles in the
// public API (Box2D's radians stay inside the module).
#include <vector>

#include "engine/core/math.hpp"

namespace engine {

class Collider2D;
class Rigidbody2D;
class GameObject;
class Transform;

enum class RigidbodyType2D { Dynamic, Kinematic, Static };

// Force: accumulated and applied over the next physics step only (the step's
// impulse is force × fixedDeltaTime). Impulse: changes the velocity at once.
enum class ForceMode2D { Force, Impulse };

// Continuous makes the body a bullet: it is swept against every other body and
// against triggers (see PhysicsWorld), so it cannot pass through thin walls.
enum class CollisionDetectionMode2D { Discrete, Continuous };

struct ContactPoint2D {
    Vec2 point;                           // world point, midway between the two surfaces
    Vec2 normal;                          // unit, pointing from the other collider toward this one
    float separation = 0;                 // negative when penetrating
    Collider2D* collider = nullptr;       // the other collider
    Collider2D* otherCollider = nullptr;  // this object's collider
};

// What a behaviour receives in OnCollisionEnter2D / OnCollisionExit2D. "collider",
// "rigidbody" and "gameObject" name the OTHER party; "otherCollider" and
// "otherRigidbody" this object's own. The pointers are valid for the duration of the call.
struct Collision2D {
    Collider2D* collider = nullptr;
    Collider2D* otherCollider = nullptr;
    Rigidbody2D* rigidbody = nullptr;  // null for a collider without a body
    Rigidbody2D* otherRigidbody = nullptr;
    GameObject* gameObject = nullptr;
    // Velocity of this body relative to the other at the first contact point,
    // taken when the contact began (before the solver resolved it). Zero on exit.
    Vec2 relativeVelocity;
    std::vector<ContactPoint2D> contacts;  // empty on exit

    int contactCount() const { return static_cast<int>(contacts.size()); }
    const ContactPoint2D& GetContact(int i) const { return contacts.at(static_cast<size_t>(i)); }
    Transform* transform() const;
};

struct RaycastHit2D {
    Collider2D* collider = nullptr;  // null: no hit
    Rigidbody2D* rigidbody = nullptr;
    Vec2 point;          // on the hit surface
    Vec2 normal;         // outward normal of the hit surface
    Vec2 centroid;       // centre of the cast shape at contact (the ray's point for a ray)
    float distance = 0;  // along the cast direction, world units
    float fraction = 0;  // distance / cast distance

    explicit operator bool() const { return collider != nullptr; }
    Transform* transform() const;
};

}  // namespace engine
