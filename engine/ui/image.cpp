/*
 * Turns a rectangle, a sprite and the fill settings into coloured geometry appended to the
 * context's draw list. Draw reads the current rectangle and picks a path by type: simple and
 * straight fills emit one rectangle, nine-slicing emits up to nine, and a radial fill emits
 * triangles around the centre. Local y points up while texture v runs down, so v0 belongs to the
 * top edge and v1 to the bottom. No geometry is kept between calls, so changed fields take effect
 * at the next Draw. Without a sprite, texture 0 and the full 0..1 coordinate range are used.
 */
#include "engine/ui/image.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/ui/rect_transform.hpp"

namespace engine::ui {

namespace {
struct Uv {
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;  // top-left, bottom-right (v down)
};
Uv UvOf(const SpritePtr& s) {
    Uv uv;
    if (s) s->UvBounds(uv.u0, uv.v0, uv.u1, uv.v1);
    return uv;
}
// Texture coordinate of a local point of rectangle r (uv spans the whole rectangle).
Vec2 UvAt(const Uv& uv, Rect r, Vec2 p) {
    float fx = r.width > 0 ? (p.x - r.x) / r.width : 0;
    float fy = r.height > 0 ? (p.y - r.y) / r.height : 0;
    // fy is 0 at the bottom edge, where the region ends at v1, hence the swapped v arguments.
    return {Lerp(uv.u0, uv.u1, fx), Lerp(uv.v1, uv.v0, fy)};
}
}  // namespace

void Image::SetSprite(std::string_view resourcePath) { sprite_ = Sprite::Load(resourcePath); }

void Image::SetNativeSize() {
    if (!sprite_) return;
    // Canvas units per sprite pixel: a 200 pixel wide sprite at 50 pixels per unit gives k = 2 and
    // a width of 400. A non-positive pixelsPerUnit counts as 100, which also avoids dividing by
    // zero.
    float k = 100.0f / (sprite_->pixelsPerUnit > 0 ? sprite_->pixelsPerUnit : 100.0f);
    if (RectTransform* rt = rectTransform()) {
        // Collapsing the anchors to one point makes sizeDelta the whole size, independent of the
        // parent's.
        rt->anchorMax = rt->anchorMin;
        rt->sizeDelta = {sprite_->rect.width * k, sprite_->rect.height * k};
    }
}

// Shrinks one dimension around the centre and keeps the other. A 200x100 sprite (aspect 2) in a
// 100x100 rectangle gets height 50, with 25 units left free above and below. Returns r unchanged
// when there is nothing to fit or a division by zero would follow.
Rect Image::AspectFitted(Rect r) const {
    if (!preserveAspect || !sprite_ || sprite_->rect.width <= 0 || sprite_->rect.height <= 0 || r.height <= 0) return r;
    float spriteAspect = static_cast<float>(sprite_->rect.width) / sprite_->rect.height;
    float rectAspect = r.width / r.height;
    Vec2 c = r.center();
    if (spriteAspect > rectAspect) {
        float h = r.width / spriteAspect;
        return {r.x, c.y - h * 0.5f, r.width, h};
    }
    float w = r.height * spriteAspect;
    return {c.x - w * 0.5f, r.y, w, r.height};
}

void Image::Draw(const UiDrawContext& ctx) {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    Rect r = rt->rect();
    if (r.width <= 0 || r.height <= 0) return;
    switch (type) {
        case ImageType::Simple: DrawSimple(ctx, AspectFitted(r)); break;
        case ImageType::Sliced:
            // DrawSliced dereferences sprite_, so this test is its precondition. Without borders
            // the image is simply stretched, and preserveAspect has no effect on either sliced
            // branch.
            if (sprite_ && sprite_->border.any()) DrawSliced(ctx, r);
            else DrawSimple(ctx, r);
            break;
        case ImageType::Filled: DrawFilled(ctx, AspectFitted(r)); break;
    }
}

void Image::DrawSimple(const UiDrawContext& ctx, Rect r) {
    Uv uv = UvOf(sprite_);
    ctx.AddRect(r.xMin(), r.yMin(), r.xMax(), r.yMax(), uv.u0, uv.v0, uv.u1, uv.v1, DrawColor(),
                sprite_ ? sprite_->texture : 0);
}

void Image::DrawSliced(const UiDrawContext& ctx, Rect r) {
    const Sprite& s = *sprite_;
    Uv uv = UvOf(sprite_);
    float k = 100.0f / (s.pixelsPerUnit > 0 ? s.pixelsPerUnit : 100.0f);
    float bl = s.border.left * k, br = s.border.right * k, bb = s.border.bottom * k, bt = s.border.top * k;
    // Borders wider than the rectangle shrink in proportion.
    if (bl + br > r.width && bl + br > 0) {
        // Two 40 unit borders in a 60 unit width give f = 0.75, so each becomes 30; the middle
        // column is then empty and gets skipped below.
        float f = r.width / (bl + br);
        bl *= f;
        br *= f;
    }
    if (bb + bt > r.height && bb + bt > 0) {
        float f = r.height / (bb + bt);
        bb *= f;
        bt *= f;
    }
    const float xs[4] = {r.xMin(), r.xMin() + bl, r.xMax() - br, r.xMax()};
    const float ys[4] = {r.yMin(), r.yMin() + bb, r.yMax() - bt, r.yMax()};
    float tw = static_cast<float>(std::max(1, s.rect.width)), th = static_cast<float>(std::max(1, s.rect.height));
    float du = uv.u1 - uv.u0, dv = uv.v1 - uv.v0;
    // The texture is cut at the sprite's own borders, not the shrunk ones, so a squeezed corner
    // still shows its whole artwork.
    const float us[4] = {uv.u0, uv.u0 + du * (s.border.left / tw), uv.u1 - du * (s.border.right / tw), uv.u1};
    // v runs downward: the bottom row of the rectangle is the bottom of the texture region.
    const float vs[4] = {uv.v1, uv.v1 - dv * (s.border.bottom / th), uv.v0 + dv * (s.border.top / th), uv.v0};
    const Affine2D& m = ctx.localToWorld;
    // True when the transform only scales, mirrors or moves: the cross terms are negligible beside
    // a and d. Only then does each grid line stay horizontal or vertical and can be rounded as a
    // single coordinate; rotated or skewed images take the unrounded path.
    const bool upright =
        std::fabs(m.b) <= 1e-6f * std::fabs(m.a) && std::fabs(m.c) <= 1e-6f * std::fabs(m.d) && m.a != 0 && m.d != 0;
    if (!upright) {
        for (int iy = 0; iy < 3; ++iy)
            for (int ix = 0; ix < 3; ++ix) {
                if (ix == 1 && iy == 1 && !fillCenter) continue;
                if (xs[ix + 1] <= xs[ix] || ys[iy + 1] <= ys[iy]) continue;
                ctx.AddRect(xs[ix], ys[iy], xs[ix + 1], ys[iy + 1], us[ix], vs[iy + 1], us[ix + 1], vs[iy], DrawColor(),
                            s.texture);
            }
        return;
    }
    // Upright on screen: the pieces' edges are rounded to whole pixels in
    // screen space, so neighbours share one boundary exactly. A rasteriser
    // that truncates each piece's position and size apart (SDL's software
    // copies) would otherwise leave a one-pixel seam while a dialog scales.
    float sx[4], sy[4];
    for (int i = 0; i < 4; ++i) {
        sx[i] = std::round(m.a * xs[i] + m.tx);
        // Subtracting from the screen height turns upward y into downward y, so sy normally falls
        // as the index rises.
        sy[i] = std::round(ctx.screenHeight - (m.d * ys[i] + m.ty));
    }
    const Color color = ctx.Apply(DrawColor());
    for (int iy = 0; iy < 3; ++iy)
        for (int ix = 0; ix < 3; ++ix) {
            if (ix == 1 && iy == 1 && !fillCenter) continue;
            // Rounding can collapse a thin piece to nothing. The test is for equality, not order,
            // because sy runs backwards and a mirrored scale reverses sx.
            if (sx[ix + 1] == sx[ix] || sy[iy + 1] == sy[iy]) continue;
            // As UiDrawContext::AddRect orders them: top-left, top-right, bottom-right, bottom-left of the
            // local rectangle.
            const Vec2 corners[4] = {
                {sx[ix], sy[iy + 1]}, {sx[ix + 1], sy[iy + 1]}, {sx[ix + 1], sy[iy]}, {sx[ix], sy[iy]}};
            const Vec2 uvs[4] = {
                {us[ix], vs[iy + 1]}, {us[ix + 1], vs[iy + 1]}, {us[ix + 1], vs[iy]}, {us[ix], vs[iy]}};
            // These corners are already in screen space, so the quad goes straight to the list
            // with the colour prepared by ctx.Apply.
            ctx.list->AddQuad(corners, uvs, color, s.texture, ctx.layer, ctx.order);
        }
}

void Image::DrawFilled(const UiDrawContext& ctx, Rect r) {
    float f = Clamp01(fillAmount);
    if (f <= 0) return;
    if (fillMethod == FillMethod::Radial360) {
        DrawRadial(ctx, r);
        return;
    }
    Uv uv = UvOf(sprite_);
    float x0 = r.xMin(), x1 = r.xMax(), y0 = r.yMin(), y1 = r.yMax();
    if (fillMethod == FillMethod::Horizontal) {
        if (fillOrigin == 1) x0 = x1 - r.width * f;
        else x1 = x0 + r.width * f;
    } else {
        if (fillOrigin == 1) y0 = y1 - r.height * f;
        else y1 = y0 + r.height * f;
    }
    // Coordinates are looked up in the full rectangle, so filling reveals the sprite instead of
    // squeezing it: a quarter fill from the left shows the left quarter of the texture.
    Vec2 a = UvAt(uv, r, {x0, y1}), b = UvAt(uv, r, {x1, y0});
    ctx.AddRect(x0, y0, x1, y1, a.x, a.y, b.x, b.y, DrawColor(), sprite_ ? sprite_->texture : 0);
}

void Image::DrawRadial(const UiDrawContext& ctx, Rect r) {
    float sweep = Clamp01(fillAmount) * 2 * kPi;
    Vec2 c = r.center();
    float hw = r.width * 0.5f, hh = r.height * 0.5f;
    static constexpr float kStart[4] = {-kPi / 2, 0, kPi / 2, kPi};  // bottom, right, top, left
    // An origin outside 0..3 is clamped to the nearest valid one rather than read past the table.
    float start = kStart[std::clamp(fillOrigin, 0, 3)];
    float sign = fillClockwise ? -1.0f : 1.0f;  // clockwise turns negative in y-up space
    // Casts a ray from the centre at sweep angle a and stops at the first side it meets, the
    // nearer of the vertical (tx) and horizontal (ty) ones. The huge fallback drops a side the ray
    // runs parallel to.
    auto pointAt = [&](float a) {
        float ang = start + sign * a;
        Vec2 d{std::cos(ang), std::sin(ang)};
        float tx = std::fabs(d.x) > 1e-6f ? hw / std::fabs(d.x) : 1e30f;
        float ty = std::fabs(d.y) > 1e-6f ? hh / std::fabs(d.y) : 1e30f;
        return c + d * std::min(tx, ty);
    };
    // Sweep angles of the corners, so the boundary between samples is straight.
    std::vector<float> angles{0, sweep};
    const Vec2 corners[4] = {{-hw, -hh}, {-hw, hh}, {hw, hh}, {hw, -hh}};
    for (Vec2 k : corners) {
        // Measures the corner along the sweep, wrapped into one turn. In a square filled clockwise
        // from the bottom, the bottom-left corner is at pi/4; a quarter fill then has angles 0,
        // pi/4 and pi/2, giving two triangles. Without the corner, one straight edge would cut it
        // off.
        float a = (std::atan2(k.y, k.x) - start) * sign;
        while (a < 0) a += 2 * kPi;
        while (a >= 2 * kPi) a -= 2 * kPi;
        if (a > 0 && a < sweep) angles.push_back(a);
    }
    std::sort(angles.begin(), angles.end());
    Uv uv = UvOf(sprite_);
    std::vector<DrawVertex> tris;
    Color col = ctx.Apply(DrawColor());
    auto vert = [&](Vec2 p) { return DrawVertex{ctx.ToScreen(p), col, UvAt(uv, r, p)}; };
    for (size_t i = 0; i + 1 < angles.size(); ++i) {
        // Nearly equal angles, as when the sweep ends at a corner, would only add a sliver.
        if (angles[i + 1] - angles[i] < 1e-6f) continue;
        tris.push_back(vert(c));
        tris.push_back(vert(pointAt(angles[i])));
        tris.push_back(vert(pointAt(angles[i + 1])));
    }
    ctx.list->AddTriangles(tris.data(), static_cast<uint32_t>(tris.size()), sprite_ ? sprite_->texture : 0, ctx.layer,
                           ctx.order);
}

}  // namespace engine::ui
