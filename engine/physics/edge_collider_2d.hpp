#pragma once
#include <vector>

#include "engine/physics/collider_2d.hpp"

namespace engine {

// Open polyline of two-sided segments through `points` (local space, plus the
// offset). Collides from both sides; encloses no area, so OverlapPoint never
// reports it and a trigger edge is entered only by shapes crossing it.
class EdgeCollider2D : public Collider2D {
public:
    const std::vector<Vec2>& points() const { return points_; }
    void SetPoints(std::vector<Vec2> pts) { points_ = std::move(pts); }
    void BuildGeometry(const Affine2D& toFrame, std::vector<ShapeGeom>& out) const override;

private:
    std::vector<Vec2> points_{{-0.5f, 0.0f}, {0.5f, 0.0f}};
};

}  // namespace engine
