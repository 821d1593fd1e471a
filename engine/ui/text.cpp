#include "engine/ui/text.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text_rasterizer.hpp"

namespace engine::ui {

Text::Laid Text::Layout(float pixelScale, int size, float widthPx) const {
    Laid l;
    l.px = std::max(1, static_cast<int>(std::lround(size * pixelScale)));
    l.lines = TextRasterizer::Wrap(text, font, l.px, wrap ? widthPx : 0);
    float skip = static_cast<float>(TextRasterizer::LineSkip(font, l.px)) * lineSpacing;
    l.height = l.lines.empty() ? 0 : skip * static_cast<float>(l.lines.size() - 1) +
                                         static_cast<float>(TextRasterizer::Measure(l.lines.back(), font, l.px).height);
    return l;
}

void Text::Draw(const UiDrawContext& ctx) {
    RectTransform* rt = rectTransform();
    if (!rt || text.empty()) {
        lines_.clear();
        return;
    }
    pixelScaleHint_ = ctx.pixelScale;
    Rect r = rt->rect();
    const float k = ctx.pixelScale > 0 ? ctx.pixelScale : 1;
    float widthPx = r.width * k, heightPx = r.height * k;
    Laid laid = Layout(k, fontSize, widthPx);
    resolvedSize_ = fontSize;
    if (bestFit) {
        for (int s = std::max(maxSize, minSize); s >= minSize; --s) {
            laid = Layout(k, s, widthPx);
            resolvedSize_ = s;
            bool fits = laid.height <= heightPx;
            if (fits && !wrap)
                for (auto& line : laid.lines)
                    if (TextRasterizer::Measure(line, font, laid.px).width > widthPx) fits = false;
            if (fits) break;
        }
    }
    lines_ = laid.lines;
    float skip = static_cast<float>(TextRasterizer::LineSkip(font, laid.px)) * lineSpacing / k;
    float blockH = laid.height / k;
    float ax = AnchorX(alignment), ay = AnchorY(alignment);
    float top = r.yMax() - (r.height - blockH) * (1 - ay);
    Color main = DrawColor();
    for (size_t i = 0; i < laid.lines.size(); ++i) {
        float lineTop = top - skip * static_cast<float>(i);
        const RenderedLine& rl = TextRasterizer::Render(laid.lines[i], font, laid.px);
        if (!rl.texture) continue;
        float w = rl.box.width / k, h = rl.box.height / k;
        if (truncateVertically && lineTop - h < r.yMin() - 0.5f) break;
        // Snap to whole pixels of the screen so glyphs stay sharp.
        float x0 = std::round((r.xMin() + (r.width - w) * ax) * k) / k;
        float y1 = std::round(lineTop * k) / k;
        auto quad = [&](Vec2 off, Color c) {
            ctx.AddRect(x0 + off.x, y1 - h + off.y, x0 + w + off.x, y1 + off.y, 0, 0, 1, 1, c, rl.texture);
        };
        auto effect = [&](const TextEffect& e) { return Color{e.color.r, e.color.g, e.color.b, e.color.a * main.a}; };
        if (shadow.enabled) quad(shadow.distance, effect(shadow));
        if (outline.enabled) {
            Vec2 d = outline.distance;
            for (Vec2 off : {Vec2{d.x, d.y}, Vec2{d.x, -d.y}, Vec2{-d.x, d.y}, Vec2{-d.x, -d.y}}) quad(off, effect(outline));
        }
        quad({0, 0}, main);
    }
}

Vec2 Text::PreferredSize() {
    float k = pixelScaleHint_;
    if (Canvas* c = gameObject()->GetComponentInParent<Canvas>()) k = c->rootCanvas()->scaleFactor();
    if (k <= 0) k = 1;
    bool keepWrap = wrap;
    wrap = false;
    Laid unwrapped = Layout(k, fontSize, 0);
    wrap = keepWrap;
    float widest = 0;
    for (auto& line : unwrapped.lines)
        widest = std::max(widest, static_cast<float>(TextRasterizer::Measure(line, font, unwrapped.px).width));
    float height = unwrapped.height;
    if (wrap)
        if (RectTransform* rt = rectTransform()) height = Layout(k, fontSize, rt->rect().width * k).height;
    return {std::ceil(widest) / k, std::ceil(height) / k};
}

}  // namespace engine::ui
