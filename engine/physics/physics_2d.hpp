#pragma once
// Process-wide physics settings (gravity, the layer collision matrix, query
// options) and the query facade over the current Runtime's PhysicsWorld.
//
// Queries see the scene as it is at the call: transforms of kinematic and
// static objects, and colliders added or enabled since the last step, are
// pushed into the world first.
#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/physics/physics_forecast.hpp"
#include "engine/physics/physics_types.hpp"

namespace engine {

class Physics2D {
public:
    static constexpr int32_t kAllLayers = -1;
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();
    // Every layer but the one named "Ignore Raycast", when the game names one.
    static int32_t DefaultRaycastLayers();

    // ----- settings (read at every step)
    static inline Vec2 gravity{0.0f, -9.81f};
    // Whether casts and overlaps report trigger colliders.
    static inline bool queriesHitTriggers = true;
    // Whether a cast reports colliders that already overlap the shape at its
    // origin (as a hit at distance 0, normal opposite the direction).
    static inline bool queriesStartInColliders = true;
    // Impacts slower than this (units/s) do not bounce. Box2D's default of 1
    // makes shallow hits glide along walls, so the default here is 0.
    static inline float bounceThreshold = 0.0f;
    static inline int velocityIterations = 8;
    static inline int positionIterations = 3;
    // When false the frame loop does not step the world; call Simulate.
    static inline bool autoSimulation = true;

    // Layer collision matrix, symmetric, all pairs collide by default.
    static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layer1, int layer2);
    // Mask of the layers that `layer` collides with.
    static int32_t GetLayerCollisionMask(int layer);
    static void SetLayerCollisionMask(int layer, int32_t mask);
    // Bumped whenever the matrix changes, so worlds re-filter their contacts.
    static uint32_t matrixVersion();
    // All settings and the matrix back to their defaults (tests).
    static void ResetSettings();

    // ----- stepping
    // Steps the current world by dt now (also when autoSimulation is off).
    static void Simulate(float dt);
    static void SyncTransforms();

    // ----- queries. Directions need not be normalized; a zero direction hits nothing.
    static RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance = kInfinity,
                                int32_t layerMask = DefaultRaycastLayers());
    static std::vector<RaycastHit2D> RaycastAll(Vec2 origin, Vec2 direction, float distance = kInfinity,
                                                int32_t layerMask = DefaultRaycastLayers());
    // Circle of `radius` swept from `origin`: hits sorted by distance; `centroid`
    // is the circle's centre at contact.
    static RaycastHit2D CircleCast(Vec2 origin, float radius, Vec2 direction, float distance = kInfinity,
                                   int32_t layerMask = DefaultRaycastLayers());
    static std::vector<RaycastHit2D> CircleCastAll(Vec2 origin, float radius, Vec2 direction,
                                                   float distance = kInfinity,
                                                   int32_t layerMask = DefaultRaycastLayers());
    static Collider2D* OverlapCircle(Vec2 point, float radius, int32_t layerMask = DefaultRaycastLayers());
    static std::vector<Collider2D*> OverlapCircleAll(Vec2 point, float radius,
                                                     int32_t layerMask = DefaultRaycastLayers());
    static Collider2D* OverlapPoint(Vec2 point, int32_t layerMask = DefaultRaycastLayers());
    static std::vector<Collider2D*> OverlapPointAll(Vec2 point, int32_t layerMask = DefaultRaycastLayers());

    // ----- look ahead
    // The flight of a body about to be launched, in a copy of the world (see
    // physics_forecast.hpp): the collision its judge ended it at, or none
    // within maxSteps steps after the launch.
    static std::optional<ForecastContact> Forecast(const ForecastLaunch& launch, int maxSteps,
                                                   const ForecastJudge& judge);
};

}  // namespace engine
