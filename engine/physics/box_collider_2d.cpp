#include "engine/physics/box_collider_2d.hpp"

#include <box2d/box2d.h>

#include <cmath>

namespace engine {

void BoxCollider2D::BuildGeometry(const Affine2D& m, std::vector<ShapeGeom>& out) const {
    Vec2 h = size_ * 0.5f, o = offset();
    const Vec2 corners[4] = {
        {o.x - h.x, o.y - h.y}, {o.x + h.x, o.y - h.y}, {o.x + h.x, o.y + h.y}, {o.x - h.x, o.y + h.y}};
    ShapeGeom g;
    g.kind = ShapeGeom::Polygon;
    g.count = 4;
    for (int i = 0; i < 4; ++i) g.p[i] = m.Apply(Vec3(corners[i])).xy();
    // Box2D asserts on polygons it cannot hull: leave out boxes thinner than
    // its welding distance (a zero-size or zero-scale box).
    Vec2 e1 = g.p[1] - g.p[0], e2 = g.p[3] - g.p[0];
    if (e1.Length() < 2 * b2_linearSlop || e2.Length() < 2 * b2_linearSlop) return;
    float area = std::fabs(e1.x * e2.y - e1.y * e2.x);
    if (!(area > 4 * b2_linearSlop * b2_linearSlop) || !std::isfinite(area)) return;
    if (e1.x * e2.y - e1.y * e2.x < 0) std::swap(g.p[1], g.p[3]);  // mirrored by a negative scale
    out.push_back(g);
}

}  // namespace engine
