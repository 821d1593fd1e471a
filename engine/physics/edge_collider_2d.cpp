/*
 * Emits one edge per consecutive pair of points and judges each alone: a segment that is too short
 * or not finite is skipped and the others stay.
 */
#include "engine/physics/edge_collider_2d.hpp"

#include <box2d/box2d.h>

#include <cmath>

namespace engine {

void EdgeCollider2D::BuildGeometry(const Affine2D& m, std::vector<ShapeGeom>& out) const {
    // Adding to i avoids size() - 1, which would wrap around on an empty list.
    for (size_t i = 0; i + 1 < points_.size(); ++i) {
        ShapeGeom g;
        g.kind = ShapeGeom::Edge;
        g.count = 2;
        g.p[0] = m.Apply(Vec3(points_[i] + offset())).xy();
        g.p[1] = m.Apply(Vec3(points_[i + 1] + offset())).xy();
        float len = (g.p[1] - g.p[0]).Length();
        if (!(len > b2_linearSlop) || !std::isfinite(len)) continue;
        out.push_back(g);
    }
}

}  // namespace engine
