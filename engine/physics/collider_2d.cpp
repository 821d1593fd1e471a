/*
 * Keeps a collider registered with the PhysicsWorld it was constructed in, and answers its queries
 * from fixtures_. While that list is empty, both queries return false.
 */
#include "engine/physics/collider_2d.hpp"

#include <box2d/box2d.h>

#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigidbody_2d.hpp"

namespace engine {

// Compares floats exactly and looks only at the first count points, so leftovers further along p
// never matter.
bool ShapeGeom::operator==(const ShapeGeom& o) const {
    if (kind != o.kind || count != o.count || radius != o.radius) return false;
    for (int i = 0; i < count; ++i)
        if (!(p[i] == o.p[i])) return false;
    return true;
}

Collider2D::Collider2D() {
    world_ = &PhysicsWorld::Get();
    world_->Add(this);
}

Collider2D::~Collider2D() {
    // The world may already be gone or replaced by another; only the one joined at construction is
    // told.
    if (PhysicsWorld* w = PhysicsWorld::Existing(); w && w == world_) w->Remove(this);
}

Rigidbody2D* Collider2D::attachedRigidbody() const { return attached_; }

bool Collider2D::OverlapPoint(Vec2 point) const {
    if (world_) world_->SyncTransforms();
    for (b2Fixture* f : fixtures_)
        if (f->TestPoint({point.x, point.y})) return true;
    return false;
}

bool Collider2D::IsTouching(const Collider2D* other) const {
    if (!other) return false;
    for (b2Fixture* f : fixtures_)
        for (b2ContactEdge* ce = f->GetBody()->GetContactList(); ce; ce = ce->next) {
            b2Contact* c = ce->contact;
            if (!c->IsTouching()) continue;
            b2Fixture* fa = c->GetFixtureA();
            b2Fixture* fb = c->GetFixtureB();
            // The contact list belongs to the whole body, so contacts of sibling fixtures turn up
            // here and are skipped.
            b2Fixture* mine = fa == f ? fa : (fb == f ? fb : nullptr);
            if (!mine) continue;
            b2Fixture* theirs = mine == fa ? fb : fa;
            for (b2Fixture* g : other->fixtures_)
                if (g == theirs) return true;
        }
    return false;
}

}  // namespace engine
