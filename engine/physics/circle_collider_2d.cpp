/*
 * Places the circle by sending its offset through the full map, then emits one shape, or none when
 * the scaled radius is unusable.
 */
#include "engine/physics/circle_collider_2d.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

void CircleCollider2D::BuildGeometry(const Affine2D& m, std::vector<ShapeGeom>& out) const {
    float sx = std::sqrt(m.a * m.a + m.b * m.b);
    float sy = std::sqrt(m.c * m.c + m.d * m.d);
    float r = radius_ * std::max(sx, sy);
    // Phrased as a negated test so that a NaN radius is rejected too.
    if (!(r > 0.0f) || !std::isfinite(r)) return;
    ShapeGeom g;
    g.kind = ShapeGeom::Circle;
    g.count = 1;
    Vec3 c = m.Apply(Vec3(offset()));
    g.p[0] = {c.x, c.y};
    g.radius = r;
    out.push_back(g);
}

}  // namespace engine
