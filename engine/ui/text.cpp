/*
 * Lays out a string into lines at a whole pixel size and draws each line as a textured quad. Draw
 * gets its lines from Resolve, which reuses laid_ while layoutKey_ still matches the settings;
 * PreferredSize keeps a separate result under preferredKey_, so measuring doesn't disturb the
 * drawn lines. Layout works in pixels, and results are divided by the pixel scale to return to
 * canvas units.
 */
#include "engine/ui/text.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text_rasterizer.hpp"

namespace engine::ui {

Text::Laid Text::Layout(float pixelScale, int size, float widthPx, bool wrapLines) const {
    Laid l;
    LayoutInto(l, pixelScale, size, widthPx, wrapLines);
    return l;
}

void Text::LayoutInto(Laid& l, float pixelScale, int size, float widthPx, bool wrapLines) const {
    l.px = std::max(1, static_cast<int>(std::lround(size * pixelScale)));
    TextRasterizer::Wrap(text, font, l.px, wrapLines ? widthPx : 0, l.lines);
    float skip = static_cast<float>(TextRasterizer::LineSkip(font, l.px)) * lineSpacing;
    l.height = l.lines.empty() ? 0
                               : skip * static_cast<float>(l.lines.size() - 1) +
                                     static_cast<float>(TextRasterizer::Measure(l.lines.back(), font, l.px).height);
}

// Call this only once the result is in place, since a valid key makes later calls return that
// result without laying out.
void Text::Store(LayoutKey& key, const LayoutParams& p) const {
    key.valid = true;
    key.text = text;
    key.font = font;
    key.params = p;
}

const Text::Laid& Text::Resolve(float k, float widthPx, float heightPx) {
    LayoutParams p;
    p.fontSize = fontSize;
    p.wrap = wrap;
    p.bestFit = bestFit;
    p.lineSpacing = lineSpacing;
    p.pixelScale = k;
    // The rectangle matters only to wrapping and best fit.
    p.widthPx = wrap || bestFit ? widthPx : 0;
    if (bestFit) {
        p.minSize = minSize;
        p.maxSize = maxSize;
        p.heightPx = heightPx;
    }
    if (Matches(layoutKey_, p)) return laid_;
    if (bestFit) {
        // Tries sizes from the largest down, each attempt overwriting laid_, and stops at the
        // first that fits. If none fits, the minSize layout remains. When minSize exceeds maxSize,
        // minSize is the one size tried.
        for (int s = std::max(maxSize, minSize); s >= minSize; --s) {
            LayoutInto(laid_, k, s, widthPx, wrap);
            resolvedSize_ = s;
            bool fits = laid_.height <= heightPx;
            // Unwrapped lines can run past the width, so each is measured; wrapped ones were
            // already broken to it and only the height is tested.
            if (fits && !wrap)
                for (auto& line : laid_.lines)
                    if (TextRasterizer::Measure(line, font, laid_.px).width > widthPx) fits = false;
            if (fits) break;
        }
    } else {
        LayoutInto(laid_, k, fontSize, widthPx, wrap);
        resolvedSize_ = fontSize;
    }
    Store(layoutKey_, p);
    return laid_;
}

void Text::Draw(const UiDrawContext& ctx) {
    RectTransform* rt = rectTransform();
    if (!rt || text.empty()) {
        laid_.lines.clear();
        // The lines were just cleared, so the key must go too, or restoring the same string would
        // match it and draw nothing.
        layoutKey_.valid = false;
        return;
    }
    pixelScaleHint_ = ctx.pixelScale;
    Rect r = rt->rect();
    const float k = ctx.pixelScale > 0 ? ctx.pixelScale : 1;
    const Laid& laid = Resolve(k, r.width * k, r.height * k);
    float skip = static_cast<float>(TextRasterizer::LineSkip(font, laid.px)) * lineSpacing / k;
    float blockH = laid.height / k;
    float ax = AnchorX(alignment), ay = AnchorY(alignment);
    // For a rectangle 100 high and a block of 40, ay = 1 starts at the top edge, 0.5 starts 30
    // lower and 0 starts 60 lower, resting on the bottom.
    float top = r.yMax() - (r.height - blockH) * (1 - ay);
    Color main = DrawColor();
    for (size_t i = 0; i < laid.lines.size(); ++i) {
        float lineTop = top - skip * static_cast<float>(i);
        const RenderedLine& rl = TextRasterizer::Render(laid.lines[i], font, laid.px);
        // A line without a texture still takes up its place, because lineTop comes from the index.
        if (!rl.texture) continue;
        float w = rl.box.width / k, h = rl.box.height / k;
        if (truncateVertically && lineTop - h < r.yMin() - 0.5f) break;
        // Snap to whole pixels of the screen so glyphs stay sharp.
        float x0 = std::round((r.xMin() + (r.width - w) * ax) * k) / k;
        // At k = 2, a top of 10.3 becomes 20.6 pixels, rounds to 21 and lands at 10.5.
        float y1 = std::round(lineTop * k) / k;
        auto quad = [&](Vec2 off, Color c) {
            ctx.AddRect(x0 + off.x, y1 - h + off.y, x0 + w + off.x, y1 + off.y, 0, 0, 1, 1, c, rl.texture);
        };
        // Multiplying by the text's alpha makes shadow and outline fade together with it.
        auto effect = [&](const TextEffect& e) { return Color{e.color.r, e.color.g, e.color.b, e.color.a * main.a}; };
        if (shadow.enabled) quad(shadow.distance, effect(shadow));
        if (outline.enabled) {
            Vec2 d = outline.distance;
            for (Vec2 off : {Vec2{d.x, d.y}, Vec2{d.x, -d.y}, Vec2{-d.x, d.y}, Vec2{-d.x, -d.y}})
                quad(off, effect(outline));
        }
        // Added last so that the glyphs lie over their shadow and outline.
        quad({0, 0}, main);
    }
}

Vec2 Text::PreferredSize() {
    // The scale of the last Draw serves when no parent canvas is found.
    float k = pixelScaleHint_;
    if (Canvas* c = gameObject()->GetComponentInParent<Canvas>()) k = c->rootCanvas()->scaleFactor();
    if (k <= 0) k = 1;
    RectTransform* rt = wrap ? rectTransform() : nullptr;
    LayoutParams p;
    p.fontSize = fontSize;
    p.wrap = wrap;
    p.lineSpacing = lineSpacing;
    p.pixelScale = k;
    p.widthPx = rt ? rt->rect().width * k : 0;
    if (Matches(preferredKey_, p)) return preferred_;
    // The width comes from unwrapped lines even when wrapping is on; only the height needs the
    // second, wrapped layout. Best fit plays no part, as fontSize is used throughout.
    Laid unwrapped = Layout(k, fontSize, 0, false);
    float widest = 0;
    for (auto& line : unwrapped.lines)
        widest = std::max(widest, static_cast<float>(TextRasterizer::Measure(line, font, unwrapped.px).width));
    float height = rt ? Layout(k, fontSize, p.widthPx, true).height : unwrapped.height;
    // Rounded up in pixels before dividing, so the size covers whole pixels: a height of 101.2 at
    // k = 2 becomes 102, then 51 units.
    preferred_ = {std::ceil(widest) / k, std::ceil(height) / k};
    Store(preferredKey_, p);
    return preferred_;
}

}  // namespace engine::ui
