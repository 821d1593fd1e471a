#pragma once

#include <functional>
#include <vector>

#include "tools/art_baker/color.hpp"
#include "tools/art_baker/geom.hpp"

// A paint gives the straight colour at a pixel position; shapes decide coverage.
namespace hexpop::art {

using Paint = std::function<Color(Vec2)>;

struct Stop {
    float at;  // 0..1 along the gradient
    Color color;
};

Paint Solid(const Color& c);
// Gradient along the segment p0→p1, clamped beyond its ends.
Paint Linear(Vec2 p0, Vec2 p1, std::vector<Stop> stops);
Paint Linear(Vec2 p0, Vec2 p1, const Color& c0, const Color& c1);
// Gradient by distance from `center`, 0 at the centre, 1 at `radius`;
// `squash` scales the y distance for elliptical gradients.
Paint Radial(Vec2 center, float radius, std::vector<Stop> stops, float squash = 1.0f);
Paint Radial(Vec2 center, float radius, const Color& inner, const Color& outer);
// Colour at t of a stop list (stops sorted by `at`).
Color SampleStops(const std::vector<Stop>& stops, float t);

}  // namespace hexpop::art
