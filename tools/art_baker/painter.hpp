#pragma once

#include <vector>

#include "tools/art_baker/canvas.hpp"
#include "tools/art_baker/paint.hpp"
#include "tools/art_baker/shape.hpp"

// Draws shapes into a canvas with one-pixel anti-aliasing. Every operation
// composites source-over and respects the clip stack (coverage of every
// pushed shape multiplies in), so details can be painted "inside" a body
// without exact geometry.
namespace hexpop::art {

class Painter {
public:
    explicit Painter(Canvas& canvas) : canvas_(canvas) {}

    Canvas& Target() { return canvas_; }
    int Width() const { return canvas_.Width(); }
    int Height() const { return canvas_.Height(); }
    Vec2 Center() const { return {canvas_.Width() * 0.5f, canvas_.Height() * 0.5f}; }

    void Fill(const Shape& s, const Paint& paint, float opacity = 1.0f);
    void Fill(const Shape& s, const Color& c) { Fill(s, Solid(c)); }
    void Stroke(const Shape& s, float width, const Color& c) { Fill(Outline(s, width), Solid(c)); }
    void Stroke(const Shape& s, float width, const Paint& paint) { Fill(Outline(s, width), paint); }

    // Blurred copy of the shape: coverage falls off over `softness` pixels each side of the edge.
    void Shadow(const Shape& s, Vec2 offset, float softness, const Color& c);
    // Light outside the shape fading to nothing at `radius` pixels, full at the edge.
    void Glow(const Shape& s, float radius, const Color& c, float falloff_power = 2.0f);
    // Darkens (or lights) a band of `width` pixels just inside the edge, strongest at the edge.
    void InnerRim(const Shape& s, float width, const Color& c);

    void PushClip(const Shape& s) { clips_.push_back(s); }
    void PopClip() { clips_.pop_back(); }

private:
    // Visits pixels of `area` (clipped to the canvas and clip bounds) with their
    // clip coverage; `fn(x, y, p, clip)`.
    template <typename Fn>
    void Visit(Rect area, Fn&& fn);

    Canvas& canvas_;
    std::vector<Shape> clips_;
};

// Scoped clip.
class ClipScope {
public:
    ClipScope(Painter& p, const Shape& s) : p_(p) { p_.PushClip(s); }
    ~ClipScope() { p_.PopClip(); }
    ClipScope(const ClipScope&) = delete;
    ClipScope& operator=(const ClipScope&) = delete;

private:
    Painter& p_;
};

}  // namespace hexpop::art
