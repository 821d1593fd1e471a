#pragma once
#include "engine/physics/collider_2d.hpp"

namespace engine {

// Rectangle of `size` centred on the offset, in the object's local space.
class BoxCollider2D : public Collider2D {
public:
    Vec2 size() const { return size_; }
    void SetSize(Vec2 s) { size_ = s; }
    void BuildGeometry(const Affine2D& toFrame, std::vector<ShapeGeom>& out) const override;

private:
    Vec2 size_{1.0f, 1.0f};
};

}  // namespace engine
