/*
 * Turns shapes into blended pixels. Each operation passes its area to Visit, which walks the
 * pixels and works out the clip coverage, and a small lambda then converts the shape's signed
 * distance (negative inside, in pixels) into coverage. Nothing outside a shape's bounds is
 * visited, so effects that reach beyond the edge must grow them first.
 */
#include "tools/art_baker/painter.hpp"

#include <algorithm>
#include <cmath>

namespace hexpop::art {

template <typename Fn>
void Painter::Visit(Rect area, Fn&& fn) {
    // The extra pixel keeps the soft edge from being cut off; the canvas intersection keeps x and
    // y in range for blending.
    area =
        area.Grown(1.0f).Intersected({0, 0, static_cast<float>(canvas_.Width()), static_cast<float>(canvas_.Height())});
    for (const Shape& c : clips_) area = area.Intersected(c.bounds.Grown(1.0f));
    if (area.Empty()) return;
    const int x0 = static_cast<int>(std::floor(area.x0)), x1 = static_cast<int>(std::ceil(area.x1));
    const int y0 = static_cast<int>(std::floor(area.y0)), y1 = static_cast<int>(std::ceil(area.y1));
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const Vec2 p{x + 0.5f, y + 0.5f};
            float clip = 1.0f;
            for (const Shape& c : clips_) {
                // Full coverage from half a pixel inside, 0.5 on the edge, none from half a pixel
                // outside.
                clip *= Clamp01(0.5f - c(p));
                if (clip <= 0.0f) break;
            }
            if (clip > 0.0f) fn(x, y, p, clip);
        }
    }
}

void Painter::Fill(const Shape& s, const Paint& paint, float opacity) {
    Visit(s.bounds, [&](int x, int y, Vec2 p, float clip) {
        const float cov = Clamp01(0.5f - s(p)) * clip * opacity;
        if (cov > 0.0f) canvas_.BlendOver(x, y, paint(p), cov);
    });
}

void Painter::Shadow(const Shape& s, Vec2 offset, float softness, const Color& c) {
    const Shape moved = Translate(s, offset);
    Visit(moved.bounds.Grown(softness), [&](int x, int y, Vec2 p, float clip) {
        // Coverage is one half on the moved edge.
        const float cov = (1.0f - Smoothstep(-softness, softness, moved(p))) * clip;
        if (cov > 0.0f) canvas_.BlendOver(x, y, c, cov);
    });
}

void Painter::Glow(const Shape& s, float radius, const Color& c, float falloff_power) {
    Visit(s.bounds.Grown(radius), [&](int x, int y, Vec2 p, float clip) {
        const float d = s(p);
        // The inside is filled at full strength too, so bodies are painted after their glow. With
        // radius 10 and power 2, a pixel 5 px out gets 0.25.
        float cov = d <= 0.0f ? 1.0f : std::pow(1.0f - Clamp01(d / radius), falloff_power);
        cov *= clip;
        if (cov > 0.0f) canvas_.BlendOver(x, y, c, cov);
    });
}

void Painter::InnerRim(const Shape& s, float width, const Color& c) {
    Visit(s.bounds, [&](int x, int y, Vec2 p, float clip) {
        const float d = s(p);
        const float inside = Clamp01(0.5f - d);
        const float band = Smoothstep(-width, 0.0f, d);
        // Squared below to hug the edge: halfway into the band it gives 0.25.
        const float cov = inside * band * band * clip;
        if (cov > 0.0f) canvas_.BlendOver(x, y, c, cov);
    });
}

}  // namespace hexpop::art
