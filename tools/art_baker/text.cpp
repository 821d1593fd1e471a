/*
 * Turns a line of text into a coverage canvas with SDL_ttf and blends it pixel by pixel onto a
 * Painter's target. DrawText stacks up to three such masks: shadow, then outline, then letter
 * faces. Fonts are opened on first use and kept per size and weight until ShutdownText; InitText
 * must come before any rendering.
 */
#include "tools/art_baker/text.hpp"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cmath>
#include <map>
#include <mutex>
#include <stdexcept>
#include <tuple>

namespace hexpop::art {
namespace {

constexpr const char* kRegular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// Guards the font cache and the ready flag. It is not recursive, so FontFor takes no lock and
// relies on its callers holding it.
std::mutex g_mutex;
std::map<std::tuple<int, bool>, TTF_Font*> g_fonts;
bool g_ready = false;

// A failed open throws before the cache is touched, so no null font is stored and a later call
// tries again.
TTF_Font* FontFor(int size, bool bold) {
    auto key = std::make_tuple(size, bold);
    auto it = g_fonts.find(key);
    if (it != g_fonts.end()) return it->second;
    TTF_Font* f = TTF_OpenFont(bold ? kBold : kRegular, size);
    if (f == nullptr)
        throw std::runtime_error(std::string("cannot open font ") + (bold ? kBold : kRegular) + ": " + TTF_GetError());
    g_fonts.emplace(key, f);
    return f;
}

}  // namespace

// Opening one regular and one bold font here makes a missing font file fail at start-up rather
// than in the middle of a drawing.
void InitText() {
    std::lock_guard lock(g_mutex);
    if (g_ready) return;
    if (TTF_Init() != 0) throw std::runtime_error(std::string("TTF_Init failed: ") + TTF_GetError());
    g_ready = true;
    FontFor(16, false);
    FontFor(16, true);
}

// Fonts must be closed before TTF_Quit; clearing the map drops the dead pointers, so a later
// InitText starts afresh.
void ShutdownText() {
    std::lock_guard lock(g_mutex);
    for (auto& [key, font] : g_fonts) TTF_CloseFont(font);
    g_fonts.clear();
    if (g_ready) TTF_Quit();
    g_ready = false;
}

Canvas RenderTextMask(const std::string& utf8, float size, bool bold, int outline) {
    std::lock_guard lock(g_mutex);
    if (!g_ready) throw std::runtime_error("text rendering used before InitText");
    TTF_Font* font = FontFor(std::max(4, static_cast<int>(std::lround(size))), bold);
    // The outline width is state on the cached font, so it is reset at once, before the error
    // check can throw; otherwise the next text of this size would inherit it.
    TTF_SetFontOutline(font, outline);
    SDL_Surface* rendered = TTF_RenderUTF8_Blended(font, utf8.c_str(), SDL_Color{255, 255, 255, 255});
    TTF_SetFontOutline(font, 0);
    if (rendered == nullptr) throw std::runtime_error("cannot render text '" + utf8 + "': " + TTF_GetError());
    // RGBA32 fixes the byte order in memory, which is why coverage can be read from byte 3 of each
    // pixel.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(rendered);
    if (s == nullptr) throw std::runtime_error(std::string("cannot convert text surface: ") + SDL_GetError());
    Canvas mask(s->w, s->h);
    for (int y = 0; y < s->h; ++y) {
        const auto* row =
            static_cast<const unsigned char*>(s->pixels) + static_cast<size_t>(y) * static_cast<size_t>(s->pitch);
        for (int x = 0; x < s->w; ++x) {
            const float a = static_cast<float>(row[x * 4 + 3]) / 255.0f;
            mask.At(x, y) = {a, a, a, a};
        }
    }
    SDL_FreeSurface(s);
    return mask;
}

namespace {

// Only the mask's alpha is used. The paint is evaluated at target pixel centres, so gradients are
// given in picture coordinates, not mask coordinates.
void PaintMask(Painter& painter, const Canvas& mask, Vec2 top_left, const Paint& paint) {
    Canvas& dst = painter.Target();
    const int ox = static_cast<int>(std::lround(top_left.x));
    const int oy = static_cast<int>(std::lround(top_left.y));
    for (int y = 0; y < mask.Height(); ++y) {
        const int ty = y + oy;
        if (ty < 0 || ty >= dst.Height()) continue;
        for (int x = 0; x < mask.Width(); ++x) {
            const int tx = x + ox;
            if (tx < 0 || tx >= dst.Width()) continue;
            const float a = mask.At(x, y).a;
            if (a > 0.0f) dst.BlendOver(tx, ty, paint(Vec2{tx + 0.5f, ty + 0.5f}), a);
        }
    }
}

}  // namespace

void DrawText(Painter& painter, const std::string& utf8, Vec2 center, const TextStyle& style, const Paint& fill_paint) {
    const Canvas body = RenderTextMask(utf8, style.size, style.bold, 0);
    const Vec2 half{body.Width() * 0.5f, body.Height() * 0.5f};
    // SDL_ttf boxes include the descender; nudge so caps sit visually centred.
    const Vec2 origin = center - half + Vec2{0.0f, style.size * 0.04f};
    const int ol = static_cast<int>(std::lround(style.outline));
    if (style.shadow.x != 0.0f || style.shadow.y != 0.0f) {
        const Canvas sh = RenderTextMask(utf8, style.size, style.bold, ol);
        // The outlined mask is larger by `ol` on every side, so it starts that much further up and
        // left to stay aligned with the body.
        PaintMask(painter, sh, origin - Vec2{static_cast<float>(ol), static_cast<float>(ol)} + style.shadow,
                  Solid(style.shadow_color));
    }
    if (ol > 0) {
        const Canvas line = RenderTextMask(utf8, style.size, style.bold, ol);
        PaintMask(painter, line, origin - Vec2{static_cast<float>(ol), static_cast<float>(ol)},
                  Solid(style.outline_color));
    }
    PaintMask(painter, body, origin, fill_paint ? fill_paint : Solid(style.fill));
}

}  // namespace hexpop::art
