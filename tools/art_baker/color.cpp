/*
 * Builds colours from hex text, bytes or hue, and derives variants by mixing. Lighter and Darker
 * go through MixColor, and Shaded falls back on Lighter once its factor passes 1.
 */
#include "tools/art_baker/color.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace hexpop::art {
namespace {

// Returns -1 for a non-hex character, which Hex turns into an exception.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

Color Color::Hex(std::string_view html, float alpha) {
    if (html.size() != 7 || html[0] != '#') {
        throw std::invalid_argument("colour must be #RRGGBB: " + std::string(html));
    }
    // Digits pair up as high * 16 + low: "#FF9933" gives 255, 153, 51, or 1.0, 0.6, 0.2 after Rgb.
    int v[6];
    for (int i = 0; i < 6; ++i) {
        v[i] = HexDigit(html[static_cast<size_t>(i) + 1]);
        if (v[i] < 0) throw std::invalid_argument("bad hex digit in colour: " + std::string(html));
    }
    return Rgb(v[0] * 16 + v[1], v[2] * 16 + v[3], v[4] * 16 + v[5], alpha);
}

Color Color::Rgb(int r, int g, int b, float alpha) {
    return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f, static_cast<float>(b) / 255.0f, alpha};
}

Color Color::Hsv(float hue_degrees, float s, float v, float alpha) {
    float h = std::fmod(hue_degrees, 360.0f);
    // fmod keeps the sign of its input, so -90 is moved to 270 before a sector is chosen.
    if (h < 0) h += 360.0f;
    const float c = v * s;
    // x is the middle channel, rising and falling across sectors: hue 30 with s = v = 1 gives c =
    // 1, x = 0.5, m = 0, hence (1, 0.5, 0).
    const float x = c * (1.0f - std::fabs(std::fmod(h / 60.0f, 2.0f) - 1.0f));
    const float m = v - c;
    float r = 0, g = 0, b = 0;
    if (h < 60) {
        r = c;
        g = x;
    } else if (h < 120) {
        r = x;
        g = c;
    } else if (h < 180) {
        g = c;
        b = x;
    } else if (h < 240) {
        g = x;
        b = c;
    } else if (h < 300) {
        r = x;
        b = c;
    } else {
        r = c;
        b = x;
    }
    return {r + m, g + m, b + m, alpha};
}

// The target takes this colour's own alpha, so the mix leaves alpha unchanged.
Color Color::Lighter(float amount) const { return MixColor(*this, kWhite.WithAlpha(a), amount); }
Color Color::Darker(float amount) const { return MixColor(*this, kBlack.WithAlpha(a), amount); }

Color Color::Shaded(float factor) const {
    if (factor <= 1.0f) return {r * factor, g * factor, b * factor, a};
    // A factor of 1.3 mixes 30% towards white; from 2 upwards the result is plain white.
    return Lighter(std::min(1.0f, factor - 1.0f));
}

Color Color::Saturated(float factor) const {
    // Channels move away from or towards the luma: factor 0 gives grey, 1 changes nothing.
    const float l = Luma();
    auto f = [&](float c) { return std::clamp(l + (c - l) * factor, 0.0f, 1.0f); };
    return {f(r), f(g), f(b), a};
}

// t is not clamped, so values outside 0..1 extrapolate.
Color MixColor(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

}  // namespace hexpop::art
