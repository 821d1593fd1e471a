/*
 * Holds the layer collision matrix and forwards stepping, queries and forecasts to the current
 * PhysicsWorld. Every change to the matrix goes through IgnoreLayerCollision or ResetSettings, and
 * both raise the version counter that tells worlds to filter again. The single-result queries run
 * the full query and keep its first entry.
 */
#include "engine/physics/physics_2d.hpp"

#include <algorithm>
#include <array>

#include "engine/core/game_object.hpp"
#include "engine/physics/collider_2d.hpp"
#include "engine/physics/layer_mask.hpp"
#include "engine/physics/physics_world.hpp"

namespace engine {

namespace {
// Row i: bit j set when layers i and j collide.
std::array<uint32_t, LayerMask::kLayerCount>& Matrix() {
    // Built on first use, with every bit set so that all pairs collide until told otherwise.
    static std::array<uint32_t, LayerMask::kLayerCount> m = [] {
        std::array<uint32_t, LayerMask::kLayerCount> a{};
        a.fill(0xffffffffu);
        return a;
    }();
    return m;
}
uint32_t g_matrixVersion = 1;
bool ValidLayer(int l) { return l >= 0 && l < LayerMask::kLayerCount; }
}  // namespace

Transform* Collision2D::transform() const { return gameObject ? &gameObject->transform() : nullptr; }
Transform* RaycastHit2D::transform() const {
    // Yields null when the hit has no collider or the collider has no object, so a miss can be
    // asked too.
    return collider && collider->gameObject() ? &collider->gameObject()->transform() : nullptr;
}

// If no layer has that name, the lookup gives -1, Bit gives 0 and the result is all ones. If it is
// layer 2, the result is ~4, every bit but that one. As a default argument this runs at each call,
// so a later renaming takes effect.
int32_t Physics2D::DefaultRaycastLayers() { return ~LayerMask::Bit(LayerMask::NameToLayer("Ignore Raycast")); }

// Writes both rows to keep the matrix symmetric: ignoring 1 and 3 clears bit 3 in row 1 and bit 1
// in row 3. With equal layers both writes hit the same bit, which turns off collisions within that
// layer. An invalid index changes nothing and leaves the version alone.
void Physics2D::IgnoreLayerCollision(int l1, int l2, bool ignore) {
    if (!ValidLayer(l1) || !ValidLayer(l2)) return;
    auto& m = Matrix();
    uint32_t b1 = 1u << l1, b2 = 1u << l2;
    if (ignore) {
        m[static_cast<size_t>(l1)] &= ~b2;
        m[static_cast<size_t>(l2)] &= ~b1;
    } else {
        m[static_cast<size_t>(l1)] |= b2;
        m[static_cast<size_t>(l2)] |= b1;
    }
    // Raised even if the bits already had the requested value.
    ++g_matrixVersion;
}

bool Physics2D::GetIgnoreLayerCollision(int l1, int l2) {
    // An out-of-range layer counts as not ignored, so the contact filter lets such a pair collide,
    // while GetLayerCollisionMask returns 0 for it.
    if (!ValidLayer(l1) || !ValidLayer(l2)) return false;
    return (Matrix()[static_cast<size_t>(l1)] & (1u << l2)) == 0;
}

int32_t Physics2D::GetLayerCollisionMask(int layer) {
    if (!ValidLayer(layer)) return 0;
    return static_cast<int32_t>(Matrix()[static_cast<size_t>(layer)]);
}

void Physics2D::SetLayerCollisionMask(int layer, int32_t mask) {
    if (!ValidLayer(layer)) return;
    // Goes pair by pair so that the other rows follow. Mask 1 for layer 3 leaves it colliding with
    // layer 0 alone and clears bit 3 in rows 1 to 31. The version rises by 32, once per pair.
    for (int j = 0; j < LayerMask::kLayerCount; ++j) IgnoreLayerCollision(layer, j, !LayerMask::Contains(mask, j));
}

uint32_t Physics2D::matrixVersion() { return g_matrixVersion; }

void Physics2D::ResetSettings() {
    gravity = {0.0f, -9.81f};
    queriesHitTriggers = true;
    queriesStartInColliders = true;
    bounceThreshold = 0.0f;
    velocityIterations = 8;
    positionIterations = 3;
    autoSimulation = true;
    Matrix().fill(0xffffffffu);
    // The counter moves on rather than back to its starting value, so a world that remembers an
    // earlier version still notices the reset.
    ++g_matrixVersion;
}

void Physics2D::Simulate(float dt) { PhysicsWorld::Get().Step(dt); }
void Physics2D::SyncTransforms() { PhysicsWorld::Get().SyncTransforms(); }

std::optional<ForecastContact> Physics2D::Forecast(const ForecastLaunch& launch, int maxSteps,
                                                   const ForecastJudge& judge) {
    return PhysicsWorld::Get().Forecast(launch, maxSteps, judge);
}

RaycastHit2D Physics2D::Raycast(Vec2 origin, Vec2 direction, float distance, int32_t layerMask) {
    auto hits = PhysicsWorld::Get().RaycastAll(origin, direction, distance, layerMask);
    // Being the nearest hit depends on the list arriving sorted by distance. A miss gives a
    // default-constructed hit, not an error.
    return hits.empty() ? RaycastHit2D{} : hits.front();
}

std::vector<RaycastHit2D> Physics2D::RaycastAll(Vec2 origin, Vec2 direction, float distance, int32_t layerMask) {
    return PhysicsWorld::Get().RaycastAll(origin, direction, distance, layerMask);
}

RaycastHit2D Physics2D::CircleCast(Vec2 origin, float radius, Vec2 direction, float distance, int32_t layerMask) {
    auto hits = PhysicsWorld::Get().CircleCastAll(origin, radius, direction, distance, layerMask);
    return hits.empty() ? RaycastHit2D{} : hits.front();
}

std::vector<RaycastHit2D> Physics2D::CircleCastAll(Vec2 origin, float radius, Vec2 direction, float distance,
                                                   int32_t layerMask) {
    return PhysicsWorld::Get().CircleCastAll(origin, radius, direction, distance, layerMask);
}

Collider2D* Physics2D::OverlapCircle(Vec2 point, float radius, int32_t layerMask) {
    auto all = PhysicsWorld::Get().OverlapCircleAll(point, radius, layerMask);
    // Returns whichever collider the world lists first; nothing here ranks them by distance.
    return all.empty() ? nullptr : all.front();
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vec2 point, float radius, int32_t layerMask) {
    return PhysicsWorld::Get().OverlapCircleAll(point, radius, layerMask);
}

Collider2D* Physics2D::OverlapPoint(Vec2 point, int32_t layerMask) {
    auto all = PhysicsWorld::Get().OverlapPointAll(point, layerMask);
    return all.empty() ? nullptr : all.front();
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vec2 point, int32_t layerMask) {
    return PhysicsWorld::Get().OverlapPointAll(point, layerMask);
}

}  // namespace engine
