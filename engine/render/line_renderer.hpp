#pragma once
// A polyline drawn as one strip of triangles: width and colour run from the
// start values to the end values along the length; gentle turns get mitred
// joins, sharp ones a rounded fan of numCornerVertices steps; numCapVertices
// rounds the ends. Points are world positions, or local to the object when
// useWorldSpace is false. Colour = vertex gradient × material colour.
#include <span>
#include <vector>

#include "engine/core/color_carrier.hpp"
#include "engine/render/material.hpp"
#include "engine/render/renderer.hpp"

namespace engine {

class LineRenderer : public Renderer, public ColorCarrier {
public:
    bool useWorldSpace = true;
    bool loop = false;
    float startWidth = 0.1f, endWidth = 0.1f, widthMultiplier = 1.0f;
    Color startColor = Color::White(), endColor = Color::White();
    Material material;
    int numCornerVertices = 4;
    int numCapVertices = 0;

    int positionCount() const { return static_cast<int>(points_.size()); }
    void SetPositionCount(int n);
    void SetPosition(int index, Vec3 p);  // out of range: ignored
    Vec3 GetPosition(int index) const;
    void SetPositions(std::span<const Vec3> points);
    const std::vector<Vec3>& positions() const { return points_; }
    void SetWidth(float start, float end) {
        startWidth = start;
        endWidth = end;
    }

    // ColorCarrier: the gradient's two ends together (fades move both).
    Color GetColor() const override { return startColor; }
    void SetColor(Color c) override { startColor = endColor = c; }

    // Triangles of the strip in world units (a multiple of 3 vertices, u along the line).
    void BuildWorldTriangles(std::vector<DrawVertex>& out) const;
    void Submit(DrawList& list, const RenderContext& ctx) override;

private:
    std::vector<Vec3> points_;
    mutable std::vector<DrawVertex> scratch_;
};

}  // namespace engine
