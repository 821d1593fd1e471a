#pragma once
// A text in its rectangle: nine-way alignment, wrapping at the rectangle's
// width (or one line per paragraph), line spacing, optional best fit (the
// largest size from maxSize down to minSize whose lines fit the rectangle),
// optional outline (four copies offset by the distance) and shadow (one copy).
// Scripts are shaped run by run with per-script fallback faces (FontLibrary).
// Sizes are canvas units; glyphs are rendered at the canvas's pixel scale.
//
// The lines are laid out again only when something they depend on changed:
// the string, font, size, line spacing, wrap and best-fit settings, pixel
// scale or rectangle size (alignment, colour and effects only move or tint
// the quads of a draw). The preferred size is kept the same way. A frame
// that draws an unchanged text allocates nothing.
#include <string>
#include <vector>

#include "engine/ui/graphic.hpp"
#include "engine/ui/layout_element.hpp"
#include "engine/ui/text_anchor.hpp"

namespace engine::ui {

struct TextEffect {
    bool enabled = false;
    Color color{0, 0, 0, 0.5f};
    Vec2 distance{1, -1};  // canvas units
};

class Text : public Graphic, public ILayoutSizeSource {
public:
    std::string text;
    std::string font;  // see FontLibrary; empty: the default face
    int fontSize = 40;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;                 // false: lines run past the rectangle
    bool truncateVertically = false;  // drop lines below the rectangle
    float lineSpacing = 1;
    bool bestFit = false;
    int minSize = 10, maxSize = 40;
    TextEffect outline, shadow;

    Text() { raycastTarget = false; }
    void SetText(std::string t) { text = std::move(t); }

    void Draw(const UiDrawContext& ctx) override;
    // Unwrapped width, and height when wrapped at the current width (canvas units).
    Vec2 PreferredSize() override;
    // Font size used at the last draw (best fit's choice).
    int resolvedFontSize() const { return resolvedSize_; }
    // Lines of the last draw.
    const std::vector<std::string>& lines() const { return laid_.lines; }

private:
    struct Laid {
        std::vector<std::string> lines;
        int px = 0;
        float height = 0;  // pixels
    };
    // What a layout is made from, besides the string and the font.
    struct LayoutParams {
        int fontSize = 0, minSize = 0, maxSize = 0;
        bool wrap = false, bestFit = false;
        float lineSpacing = 0, pixelScale = 0, widthPx = 0, heightPx = 0;
        bool operator==(const LayoutParams&) const = default;
    };
    struct LayoutKey {
        bool valid = false;
        std::string text, font;
        LayoutParams params;
    };
    bool Matches(const LayoutKey& key, const LayoutParams& p) const {
        return key.valid && key.params == p && key.text == text && key.font == font;
    }
    void Store(LayoutKey& key, const LayoutParams& p) const;
    Laid Layout(float pixelScale, int size, float widthPx, bool wrapLines) const;
    // The same into `l`, reusing its storage.
    void LayoutInto(Laid& l, float pixelScale, int size, float widthPx, bool wrapLines) const;
    // The lines for the current settings, laid out again only when they changed.
    const Laid& Resolve(float pixelScale, float widthPx, float heightPx);

    float pixelScaleHint_ = 1;
    int resolvedSize_ = 0;
    LayoutKey layoutKey_;
    Laid laid_;
    LayoutKey preferredKey_;
    Vec2 preferred_;
};

}  // namespace engine::ui
