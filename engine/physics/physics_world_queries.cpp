// PhysicsWorld: casts and overlap queries.
//
// Circle casts: QueryAABB over the swept box grown by the radius, then per
// fixture. Against circles the contact is solved exactly (a quadratic);
// against polygons and edges with b2ShapeCast, which stops b2_polygonRadius
// short of the summed radii — exactly the skin those shapes carry, so the
// result is the geometric tangency (measured exact to float precision, where
// b2ShapeCast against a circle would stop 0.01 too far and then converge only
// to within 2.5e-3). A cast starting inside a shape is found with b2TestOverlap.
#include <box2d/box2d.h>
#include <box2d/b2_distance.h>

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/physics/collider_2d.hpp"
#include "engine/physics/contact_recorder.hpp"
#include "engine/physics/layer_mask.hpp"
#include "engine/physics/physics_2d.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigidbody_2d.hpp"

namespace engine {

namespace {
// Gathers the fixtures the broad phase reports for a box. Returning true keeps the query going to
// the end. Box2D reports once per child proxy, so a chain can put the same fixture in the list
// several times, and the queries below remove duplicates from their results. The tree's boxes are
// fattened, so an entry is a candidate and not yet a hit.
struct Collect : b2QueryCallback {
    std::vector<b2Fixture*> found;
    bool ReportFixture(b2Fixture* f) override {
        found.push_back(f);
        return true;
    }
};

// Takes the corners per axis, so a cast toward negative x or y still gives an ordered box: a = (0,
// 0), b = (-3, 2), grow = 0.5 becomes (-3.5, -0.5) to (0.5, 2.5).
b2AABB BoxOf(b2Vec2 a, b2Vec2 b, float grow) {
    b2AABB box;
    box.lowerBound = b2Min(a, b) - b2Vec2(grow, grow);
    box.upperBound = b2Max(a, b) + b2Vec2(grow, grow);
    return box;
}

// Nearest hit per collider, sorted by distance (ties by instance id, so the
// order never depends on the broad-phase tree).
void SortAndMerge(std::vector<RaycastHit2D>& hits) {
    std::stable_sort(hits.begin(), hits.end(), [](const RaycastHit2D& x, const RaycastHit2D& y) {
        if (x.distance != y.distance) return x.distance < y.distance;
        return x.collider->GetInstanceID() < y.collider->GetInstanceID();
    });
    // The list is already sorted, so the first hit met for a collider is its nearest and later
    // ones are dropped. This is how hits on several fixtures or children of one collider become
    // one result.
    std::vector<RaycastHit2D> out;
    for (auto& h : hits) {
        bool seen =
            std::any_of(out.begin(), out.end(), [&](const RaycastHit2D& o) { return o.collider == h.collider; });
        if (!seen) out.push_back(h);
    }
    hits = std::move(out);
}
}  // namespace

// The filter shared by all the queries. Callers dereference or store ColliderOf(f) without a null
// check of their own, so they must call this first.
bool PhysicsWorld::QueryCandidate(b2Fixture* f, int32_t layerMask) const {
    Collider2D* c = ContactRecorder::ColliderOf(f);
    if (!c || !c->gameObject()) return false;
    if (f->IsSensor() && !Physics2D::queriesHitTriggers) return false;
    return LayerMask::Contains(layerMask, c->gameObject()->layer);
}

// Distance from origin to the farthest corner of any fixture box, used to turn an infinite cast
// into a finite one. From (0, 0), a box from (2, -1) to (3, 4) gives dx = 3, dy = 4 and so 5. An
// empty world gives 0.
float PhysicsWorld::WorldExtentFrom(Vec2 origin) const {
    float far = 0;
    b2Vec2 o{origin.x, origin.y};
    for (const b2Body* b = world_->GetBodyList(); b; b = b->GetNext()) {
        // A disabled body has no broad-phase proxies, so its fixtures have no box for GetAABB to
        // return.
        if (!b->IsEnabled()) continue;
        for (const b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
            for (int ch = 0; ch < f->GetShape()->GetChildCount(); ++ch) {
                const b2AABB& a = f->GetAABB(ch);
                float dx = std::max(std::fabs(a.lowerBound.x - o.x), std::fabs(a.upperBound.x - o.x));
                float dy = std::max(std::fabs(a.lowerBound.y - o.y), std::fabs(a.upperBound.y - o.y));
                far = std::max(far, std::sqrt(dx * dx + dy * dy));
            }
        }
    }
    return far;
}

std::vector<RaycastHit2D> PhysicsWorld::CircleCastAll(Vec2 origin, float radius, Vec2 direction, float distance,
                                                      int32_t layerMask) {
    std::vector<RaycastHit2D> hits;
    Vec2 dir = direction.Normalized();
    // Written as !(radius >= 0) so that NaN is refused along with negative radii. An infinite
    // distance passes, because reach is bounded below.
    if (dir.SqrLength() == 0 || !(radius >= 0) || std::isnan(distance)) return hits;
    // Must come before WorldExtentFrom and QueryAABB, which both read the bodies' current boxes.
    SyncTransforms();
    // Cuts the cast to just past the farthest fixture: an infinite distance with extent 5 and
    // radius 0.5 gives 6.5. Box2D needs a finite translation. A negative distance is clamped to 0
    // on the next line.
    float reach = std::min(distance, WorldExtentFrom(origin) + radius + 1.0f);
    if (reach < 0) reach = 0;
    b2Vec2 o{origin.x, origin.y};
    b2Vec2 t{dir.x * reach, dir.y * reach};
    Collect q;
    world_->QueryAABB(&q, BoxOf(o, o + t, radius + 2 * b2_polygonRadius));

    b2CircleShape exact;
    exact.m_radius = radius;
    b2Transform start(o, b2Rot(0));
    for (b2Fixture* f : q.found) {
        if (!QueryCandidate(f, layerMask)) continue;
        const b2Shape* shape = f->GetShape();
        const b2Transform& xf = f->GetBody()->GetTransform();
        for (int ch = 0; ch < shape->GetChildCount(); ++ch) {
            RaycastHit2D h;
            h.collider = ContactRecorder::ColliderOf(f);
            h.rigidbody = h.collider->attachedRigidbody();
            // Done before either solver, since both look for a first contact along the path. A
            // child overlapped at the start is a hit at distance 0 facing back along the cast, or
            // is left out altogether when queriesStartInColliders is off.
            if (b2TestOverlap(shape, ch, &exact, 0, xf, start)) {
                if (!Physics2D::queriesStartInColliders) continue;
                h.centroid = origin;
                h.point = origin;
                h.normal = -dir;
                h.distance = 0;
                hits.push_back(h);
                continue;
            }
            if (shape->GetType() == b2Shape::e_circle) {
                auto* cs = static_cast<const b2CircleShape*>(shape);
                b2Vec2 c = b2Mul(xf, cs->m_p);
                float R = cs->m_radius + radius;
                Vec2 oc{c.x - origin.x, c.y - origin.y};
                float along = Vec2::Dot(oc, dir);
                // Squared distance from the target's centre to the line of the cast. With the
                // centre 5 ahead and 0.6 to the side and R = 1, perp2 is 0.36 and the contact lies
                // at 5 - sqrt(1 - 0.36) = 4.2.
                float perp2 = oc.SqrLength() - along * along;
                // A line passing farther away than R misses; leaving here also keeps the square
                // root below from getting a negative argument.
                if (perp2 > R * R) continue;
                float dist = along - std::sqrt(R * R - perp2);
                // A negative distance means the target lies behind the start.
                if (dist < 0 || dist > reach) continue;
                h.distance = dist;
                h.centroid = origin + dir * dist;
                h.normal = (h.centroid - Vec2{c.x, c.y}).Normalized();
                h.point = h.centroid - h.normal * radius;
                hits.push_back(h);
                continue;
            }
            b2ShapeCastInput in;
            // The target is proxy A and the moving circle proxy B, so the translation belongs to B
            // and the normal points from the target toward the circle. The contact point below
            // relies on that direction.
            in.proxyA.Set(shape, ch);
            in.proxyB.Set(&exact, 0);
            in.transformA = xf;
            in.transformB = start;
            in.translationB = t;
            b2ShapeCastOutput out;
            if (!b2ShapeCast(&out, &in)) continue;
            // lambda is the fraction of the translation t, whose length is reach and not the
            // requested distance.
            h.distance = out.lambda * reach;
            h.centroid = origin + dir * h.distance;
            h.normal = Vec2{out.normal.x, out.normal.y}.Normalized();
            h.point = h.centroid - h.normal * radius;
            hits.push_back(h);
        }
    }
    SortAndMerge(hits);
    // The fraction is of the distance the caller asked for, not of the shortened reach: a hit at
    // 4.2 in a cast of 10 gives 0.42. An infinite or non-positive distance gives 0.
    for (auto& h : hits) h.fraction = std::isfinite(distance) && distance > 0 ? h.distance / distance : 0.0f;
    return hits;
}

std::vector<RaycastHit2D> PhysicsWorld::RaycastAll(Vec2 origin, Vec2 direction, float distance, int32_t layerMask) {
    std::vector<RaycastHit2D> hits;
    Vec2 dir = direction.Normalized();
    if (dir.SqrLength() == 0 || std::isnan(distance)) return hits;
    SyncTransforms();
    float reach = std::min(distance, WorldExtentFrom(origin) + 1.0f);
    if (reach < 0) reach = 0;
    b2Vec2 o{origin.x, origin.y};
    b2Vec2 e = o + b2Vec2(dir.x * reach, dir.y * reach);
    Collect q;
    world_->QueryAABB(&q, BoxOf(o, e, b2_polygonRadius));
    for (b2Fixture* f : q.found) {
        if (!QueryCandidate(f, layerMask)) continue;
        RaycastHit2D h;
        h.collider = ContactRecorder::ColliderOf(f);
        h.rigidbody = h.collider->attachedRigidbody();
        // Tested for the whole fixture, where the circle cast tests each child. Edge and chain
        // shapes contain no points in Box2D, so a ray starting on one goes on to the ray test.
        if (f->TestPoint(o)) {
            if (!Physics2D::queriesStartInColliders) continue;
            h.point = h.centroid = origin;
            h.normal = -dir;
            h.distance = 0;
            hits.push_back(h);
            continue;
        }
        // With no length, o and e coincide and the ray has no direction, so just the start test
        // above can report a hit.
        if (reach <= 0) continue;
        for (int ch = 0; ch < f->GetShape()->GetChildCount(); ++ch) {
            b2RayCastInput in{o, e, 1.0f};
            b2RayCastOutput out;
            if (!f->RayCast(&out, in, ch)) continue;
            h.distance = out.fraction * reach;
            h.point = h.centroid = origin + dir * h.distance;
            h.normal = {out.normal.x, out.normal.y};
            hits.push_back(h);
        }
    }
    SortAndMerge(hits);
    for (auto& h : hits) h.fraction = std::isfinite(distance) && distance > 0 ? h.distance / distance : 0.0f;
    return hits;
}

// Returns the colliders touching the circle, nearest first. The distance used for the order runs
// to the centre of the fixture's box, not to its surface, so a large collider that covers the
// point can come after a small one beside it.
std::vector<Collider2D*> PhysicsWorld::OverlapCircleAll(Vec2 point, float radius, int32_t layerMask) {
    std::vector<std::pair<float, Collider2D*>> found;
    if (!(radius >= 0)) return {};
    SyncTransforms();
    b2Vec2 p{point.x, point.y};
    Collect q;
    world_->QueryAABB(&q, BoxOf(p, p, radius));
    b2CircleShape circle;
    circle.m_radius = radius;
    b2Transform at(p, b2Rot(0));
    for (b2Fixture* f : q.found) {
        if (!QueryCandidate(f, layerMask)) continue;
        for (int ch = 0; ch < f->GetShape()->GetChildCount(); ++ch)
            if (b2TestOverlap(f->GetShape(), ch, &circle, 0, f->GetBody()->GetTransform(), at)) {
                b2Vec2 c = f->GetAABB(ch).GetCenter();
                found.emplace_back(b2Distance(c, p), ContactRecorder::ColliderOf(f));
                // One overlapping child is enough; the lowest-numbered one sets the fixture's
                // distance.
                break;
            }
    }
    std::stable_sort(found.begin(), found.end(), [](auto& x, auto& y) {
        return x.first != y.first ? x.first < y.first : x.second->GetInstanceID() < y.second->GetInstanceID();
    });
    std::vector<Collider2D*> out;
    // Walked in sorted order, so a collider with several fixtures keeps the place of its nearest
    // one.
    for (auto& [d, c] : found)
        if (std::find(out.begin(), out.end(), c) == out.end()) out.push_back(c);
    return out;
}

std::vector<Collider2D*> PhysicsWorld::OverlapPointAll(Vec2 point, int32_t layerMask) {
    std::vector<Collider2D*> out;
    SyncTransforms();
    b2Vec2 p{point.x, point.y};
    Collect q;
    world_->QueryAABB(&q, BoxOf(p, p, 0));
    // The box query can return fixtures that merely come near the point, so TestPoint decides.
    // Edge and chain shapes contain no points and are not reported here.
    for (b2Fixture* f : q.found)
        if (QueryCandidate(f, layerMask) && f->TestPoint(p)) {
            Collider2D* c = ContactRecorder::ColliderOf(f);
            if (std::find(out.begin(), out.end(), c) == out.end()) out.push_back(c);
        }
    // There is no distance to sort by, so instance ids give an order that does not depend on the
    // broad-phase tree.
    std::sort(out.begin(), out.end(),
              [](Collider2D* x, Collider2D* y) { return x->GetInstanceID() < y->GetInstanceID(); });
    return out;
}

}  // namespace engine
