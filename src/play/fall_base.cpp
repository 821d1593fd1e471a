/*
 * Supplies target points and a random pause for the objects that fly off the board.
 */
#include "src/play/fall_base.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/random.hpp"
#include "engine/render/camera.hpp"

engine::Vec3 FallBase::GoalPoint() {
    if (engine::GameObject* goal = engine::GameObject::Find(kGoalPath)) {
        engine::Vec3 p = goal->transform().position();
        p.z = 0;
        return p;
    }
    // Without a goal object the target is a point near the top left of the view, and without a
    // camera a fixed one.
    if (engine::Camera* cam = engine::Camera::main()) {
        engine::Vec3 p = cam->ViewportToWorldPoint({0.12f, 0.95f, 0});
        p.z = 0;
        return p;
    }
    return {-4.5f, 9.0f, 0};
}

engine::Vec3 FallBase::RandomWaypoint() {
    // x is drawn before y; swapping them would change the points a given random sequence yields.
    const float x = engine::Random::Range(-3.0f, 3.0f);
    const float y = engine::Random::Range(2.0f, 5.0f);
    return {x, y, 0};
}

// Half of a whole-number draw: 0 gives no pause, 1 gives 0.5 s.
float FallBase::RandomHalfSecond() { return 0.5f * static_cast<float>(engine::Random::Range(0, 2)); }
