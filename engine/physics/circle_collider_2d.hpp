/*
 * Stores the local radius unchecked; a zero or negative one is accepted here and makes
 * BuildGeometry emit nothing.
 */
#pragma once
#include "engine/physics/collider_2d.hpp"

namespace engine {

class CircleCollider2D : public Collider2D {
public:
    float radius() const { return radius_; }
    void SetRadius(float r) { radius_ = r; }
    void BuildGeometry(const Affine2D& toFrame, std::vector<ShapeGeom>& out) const override;

private:
    float radius_ = 0.5f;
};

}  // namespace engine
