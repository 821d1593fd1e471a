#pragma once
// Surface properties shared between colliders. Two touching surfaces combine as
// Box2D does: the larger bounciness, and the geometric mean of the frictions.
// Colliders hold a shared_ptr so one material can serve many; editing a
// material takes effect at the next physics step (PhysicsWorld re-reads it).
#include <memory>
#include <string>

namespace engine {

struct PhysicsMaterial2D {
    std::string name;
    float bounciness = 0.0f;  // 0 no bounce .. 1 elastic
    float friction = 0.4f;

    static std::shared_ptr<PhysicsMaterial2D> Make(std::string n, float bounce, float fric) {
        auto m = std::make_shared<PhysicsMaterial2D>();
        m->name = std::move(n);
        m->bounciness = bounce;
        m->friction = fric;
        return m;
    }
};

}  // namespace engine
