/*
 * Makes the colour functions that a Painter evaluates at each covered pixel. The gradients turn a
 * position into a fraction from 0 to 1 and pass it to SampleStops, which blends the two
 * neighbouring stops. Captures are copies, so a paint can outlive the arguments it was made from.
 */
#include "tools/art_baker/paint.hpp"

#include <utility>

namespace hexpop::art {

Color SampleStops(const std::vector<Stop>& stops, float t) {
    if (stops.empty()) return kClear;
    if (t <= stops.front().at) return stops.front().color;
    for (size_t i = 1; i < stops.size(); ++i) {
        if (t <= stops[i].at) {
            const float span = stops[i].at - stops[i - 1].at;
            // Between stops at 0.2 and 0.6, t = 0.3 gives k = 0.25.
            const float k = span > 0.0f ? (t - stops[i - 1].at) / span : 1.0f;
            return MixColor(stops[i - 1].color, stops[i].color, k);
        }
    }
    return stops.back().color;
}

Paint Solid(const Color& c) {
    return [c](Vec2) { return c; };
}

Paint Linear(Vec2 p0, Vec2 p1, std::vector<Stop> stops) {
    const Vec2 d = p1 - p0;
    const float dd = Dot(d, d);
    return [p0, d, dd, s = std::move(stops)](Vec2 p) {
        const float t = dd > 0.0f ? Clamp01(Dot(p - p0, d) / dd) : 0.0f;
        return SampleStops(s, t);
    };
}

Paint Linear(Vec2 p0, Vec2 p1, const Color& c0, const Color& c1) {
    return Linear(p0, p1, std::vector<Stop>{{0.0f, c0}, {1.0f, c1}});
}

Paint Radial(Vec2 center, float radius, std::vector<Stop> stops, float squash) {
    return [center, radius, squash, s = std::move(stops)](Vec2 p) {
        Vec2 d = p - center;
        // A squash of 0.5 makes the gradient half as tall as wide. It must not be zero, and
        // neither must radius.
        d.y /= squash;
        return SampleStops(s, Clamp01(Length(d) / radius));
    };
}

Paint Radial(Vec2 center, float radius, const Color& inner, const Color& outer) {
    return Radial(center, radius, std::vector<Stop>{{0.0f, inner}, {1.0f, outer}});
}

}  // namespace hexpop::art
