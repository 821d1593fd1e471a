#pragma once
// A look ahead at a body that is about to be launched: the current physics
// world is copied (every body, fixture and joint with the solver state the
// next step starts from: poses, velocities, sleep timers, warm-start impulses
// of the joints) and the copy is stepped exactly as the frame loop steps the
// world (hinge springs, the fixed step, the iteration counts), with the
// launched body flying in it. The caller's judge sees every collision the
// launched body begins, in the order the world reports them, after the step
// that began it, and says whether the flight ends there. The world itself is
// only synced with the scene, as a query syncs it.
//
// Exact as long as nothing outside the physics moves a collider during the
// flight (a tweened transform, a collider switched on): the copy cannot know
// of that. Contacts that were already touching start without their warm-start
// impulses, and two collisions that begin at the same instant may be reported
// in another order than the world's; neither concerns a body that flies free
// until it first touches something.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "engine/core/math.hpp"
#include "engine/physics/physics_material_2d.hpp"

namespace engine {

class Collider2D;
class Rigidbody2D;

// The launched body as it will be at launch. Its drag, gravity scale, sleep
// and collision-detection settings are taken from `body` as it is now.
struct ForecastLaunch {
    Rigidbody2D* body = nullptr;     // flies in the copy (as a dynamic body) instead of its current self
    Collider2D* collider = nullptr;  // its collider: the layer and material the flight has
    float radius = 0;                // the collider's circle radius at launch, world units
    Vec2 offset;                     // the circle's centre in the body's frame, world units
    bool isTrigger = false;
    float mass = 1;
    Vec2 force;          // applied over the first step (ForceMode2D::Force)
    float rotation = 0;  // degrees, the body's rotation at launch
    int delaySteps = 0;  // steps the world runs before the launch
};

// A pose of a body: position and rotation (radians) of its frame.
struct ForecastPose {
    Vec2 position;
    float angle = 0;
    Vec2 Apply(Vec2 local) const;    // body frame -> world
    Vec2 Inverse(Vec2 world) const;  // world -> body frame
    bool operator==(const ForecastPose&) const = default;
};

struct ForecastContact {
    int step = 0;                    // steps after the launch, from 1
    Collider2D* collider = nullptr;  // the other collider (the world's own)
    Vec2 point;                      // first contact point, as Collision2D reports it
    Vec2 normal;                     // from the other collider toward the launched body
    Vec2 position;                   // the launched body's centre after that step
    Vec2 velocity;                   // and its velocity
    ForecastPose otherThen;          // the other collider's body at that moment
    ForecastPose otherNow;           // and now
    // Maps a world point of that moment onto the scene as it is now, moving
    // it with the other collider's body; a body that has not moved returns
    // the point itself, unrounded.
    Vec2 ToNow(Vec2 worldThen) const {
        return otherThen == otherNow ? worldThen : otherNow.Apply(otherThen.Inverse(worldThen));
    }
};

// Answers true when the flight ends at this collision.
using ForecastJudge = std::function<bool(const ForecastContact&)>;

}  // namespace engine
