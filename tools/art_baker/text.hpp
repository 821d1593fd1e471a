#pragma once

#include <string>

#include "tools/art_baker/canvas.hpp"
#include "tools/art_baker/painter.hpp"

// Text rasterised with SDL_ttf into a coverage mask and painted like any
// shape. SDL_ttf shares one FreeType library, so every call is serialised;
// text is rare in the art (banners, logo, labels) and this costs little.
namespace hexpop::art {

struct TextStyle {
    float size = 32.0f;  // pixel height passed to the font
    bool bold = true;
    Color fill = kWhite;
    float outline = 0.0f;  // pixels; 0 for none
    Color outline_color = kBlack;
    Vec2 shadow{0.0f, 0.0f};  // drop-shadow offset; zero for none
    Color shadow_color{0, 0, 0, 0.35f};
};

// Coverage mask (white, alpha = coverage) of one line of UTF-8 text.
Canvas RenderTextMask(const std::string& utf8, float size, bool bold, int outline = 0);

// Draws the line centred on `center`; `fill_paint` overrides style.fill when set.
void DrawText(Painter& painter, const std::string& utf8, Vec2 center, const TextStyle& style,
              const Paint& fill_paint = nullptr);

// Throws std::runtime_error when the fonts cannot be opened.
void InitText();
void ShutdownText();

}  // namespace hexpop::art
