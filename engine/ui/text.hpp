#pragma once
// A text in its rectangle: nine-way alignment, wrapping at the rectangle's
// width (or one line per paragraph), line spacing, optional best fit (the
// largest size from maxSize down to minSize whose lines fit the rectangle),
// optional outline (four copies offset by the distance) and shadow (one copy).
// Scripts are shaped run by run with per-script fallback faces (FontLibrary).
// Sizes are canvas units; glyphs are rendered at the canvas's pixel scale.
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
    bool wrap = true;              // false: lines run past the rectangle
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
    const std::vector<std::string>& lines() const { return lines_; }

private:
    struct Laid {
        std::vector<std::string> lines;
        int px = 0;
        float height = 0;  // pixels
    };
    Laid Layout(float pixelScale, int size, float widthPx) const;
    float pixelScaleHint_ = 1;
    int resolvedSize_ = 0;
    std::vector<std::string> lines_;
};

}  // namespace engine::ui
