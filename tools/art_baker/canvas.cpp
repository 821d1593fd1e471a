/*
 * Holds a picture as float pixels with premultiplied alpha and offers blending, resizing and PNG
 * output. Colours come in with straight alpha and are multiplied on entry, so compositing and
 * averaging work on the stored values directly. ToRgba8 divides the alpha out again, and SavePng
 * hands those bytes to SDL_image.
 */
#include "tools/art_baker/canvas.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>

namespace hexpop::art {

Canvas::Canvas(int width, int height) : width_(width), height_(height) {
    // Checked before the casts below, where a negative size would become a huge unsigned one.
    if (width <= 0 || height <= 0) throw std::invalid_argument("canvas size must be positive");
    px_.assign(static_cast<size_t>(width) * static_cast<size_t>(height), Premul{});
}

// Source-over with c in straight alpha; coverage scales its alpha, as for a partly covered edge
// pixel. White at alpha 0.5 over opaque black gives r = 0.5 and a = 1.
void Canvas::BlendOver(int x, int y, const Color& c, float coverage) {
    const float a = std::clamp(c.a * coverage, 0.0f, 1.0f);
    if (a <= 0.0f) return;
    Premul& d = At(x, y);
    const float k = 1.0f - a;
    d.r = c.r * a + d.r * k;
    d.g = c.g * a + d.g * k;
    d.b = c.b * a + d.b * k;
    d.a = a + d.a * k;
}

// Replaces the pixels instead of blending, so a colour with alpha 0 clears the canvas.
void Canvas::Fill(const Color& c) {
    const Premul p{c.r * c.a, c.g * c.a, c.b * c.a, c.a};
    std::fill(px_.begin(), px_.end(), p);
}

// Places the top-left corner of the scaled source at dx, dy, rounded to whole pixels. Parts that
// fall outside this canvas are skipped.
void Canvas::Draw(const Canvas& src, float dx, float dy, float scale, float opacity) {
    const Canvas* s = &src;
    // Declared outside the if because s may point to it until the end of the function.
    Canvas scaled;
    if (std::fabs(scale - 1.0f) > 1e-4f) {
        scaled = src.Resized(std::max(1, static_cast<int>(std::lround(src.Width() * scale))),
                             std::max(1, static_cast<int>(std::lround(src.Height() * scale))));
        s = &scaled;
    }
    const int ox = static_cast<int>(std::lround(dx));
    const int oy = static_cast<int>(std::lround(dy));
    for (int y = 0; y < s->Height(); ++y) {
        const int ty = y + oy;
        if (ty < 0 || ty >= height_) continue;
        for (int x = 0; x < s->Width(); ++x) {
            const int tx = x + ox;
            if (tx < 0 || tx >= width_) continue;
            const Premul& p = s->At(x, y);
            const float a = p.a * opacity;
            if (a <= 0.0f) continue;
            Premul& d = At(tx, ty);
            const float k = 1.0f - a;
            // The source is already premultiplied, so it is scaled by opacity alone; multiplying
            // by its alpha again would darken soft edges.
            d.r = p.r * opacity + d.r * k;
            d.g = p.g * opacity + d.g * k;
            d.b = p.b * opacity + d.b * k;
            d.a = a + d.a * k;
        }
    }
}

Canvas Canvas::Resized(int width, int height) const {
    Canvas out(width, height);
    const float sx = static_cast<float>(width_) / static_cast<float>(width);
    const float sy = static_cast<float>(height_) / static_cast<float>(height);
    for (int y = 0; y < height; ++y) {
        // The source rows this output row covers, with fractional ends. Going from 3 pixels to 2,
        // output 0 covers 0 to 1.5: source 0 counts fully, source 1 by half, and the sum is
        // divided by 1.5.
        const float fy0 = y * sy, fy1 = (y + 1) * sy;
        for (int x = 0; x < width; ++x) {
            const float fx0 = x * sx, fx1 = (x + 1) * sx;
            Premul acc;
            float wsum = 0.0f;
            // Box filter over the source footprint; enlargement degrades to bilinear-free nearest.
            for (int iy = static_cast<int>(fy0); iy < std::min(height_, static_cast<int>(std::ceil(fy1))); ++iy) {
                const float wy = std::min(fy1, iy + 1.0f) - std::max(fy0, static_cast<float>(iy));
                for (int ix = static_cast<int>(fx0); ix < std::min(width_, static_cast<int>(std::ceil(fx1))); ++ix) {
                    const float wx = std::min(fx1, ix + 1.0f) - std::max(fx0, static_cast<float>(ix));
                    const float w = wx * wy;
                    const Premul& p = At(ix, iy);
                    // Averaging premultiplied values keeps the colour of transparent pixels from
                    // bleeding into the edges.
                    acc.r += p.r * w;
                    acc.g += p.g * w;
                    acc.b += p.b * w;
                    acc.a += p.a * w;
                    wsum += w;
                }
            }
            if (wsum > 0.0f) {
                out.At(x, y) = {acc.r / wsum, acc.g / wsum, acc.b / wsum, acc.a / wsum};
            }
        }
    }
    return out;
}

std::vector<unsigned char> Canvas::ToRgba8() const {
    std::vector<unsigned char> out(px_.size() * 4);
    // Clamps first, so values outside 0 to 1 cannot wrap in the byte; 0.5 becomes 128.
    auto q = [](float v) { return static_cast<unsigned char>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    for (size_t i = 0; i < px_.size(); ++i) {
        const Premul& p = px_[i];
        // Avoids dividing by an alpha near zero and gives empty pixels one fixed value,
        // transparent black.
        if (p.a <= 1e-6f) {
            out[i * 4 + 0] = out[i * 4 + 1] = out[i * 4 + 2] = out[i * 4 + 3] = 0;
            continue;
        }
        out[i * 4 + 0] = q(p.r / p.a);
        out[i * 4 + 1] = q(p.g / p.a);
        out[i * 4 + 2] = q(p.b / p.a);
        out[i * 4 + 3] = q(p.a);
    }
    return out;
}

void Canvas::SavePng(const std::string& path) const {
    std::vector<unsigned char> bytes = ToRgba8();
    // RGBA32 means the byte order R, G, B, A on both little and big endian machines, which is the
    // order ToRgba8 writes.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr) throw std::runtime_error("cannot create surface for " + path + ": " + SDL_GetError());
    // Copied row by row because the surface's pitch may be larger than width times 4.
    for (int y = 0; y < height_; ++y) {
        std::memcpy(
            static_cast<unsigned char*>(surface->pixels) + static_cast<size_t>(y) * static_cast<size_t>(surface->pitch),
            bytes.data() + static_cast<size_t>(y) * static_cast<size_t>(width_) * 4, static_cast<size_t>(width_) * 4);
    }
    const int rc = IMG_SavePNG(surface, path.c_str());
    // Freed before the result is tested, so the throw below does not leak the surface.
    SDL_FreeSurface(surface);
    if (rc != 0) throw std::runtime_error("cannot write " + path + ": " + IMG_GetError());
}

}  // namespace hexpop::art
