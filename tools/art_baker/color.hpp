#pragma once

#include <string_view>

// Straight-alpha linear-ish RGBA colour, channels 0..1. The baker works in
// sRGB values directly: casual-game art is authored that way and gradients
// look as artists expect them to.
namespace hexpop::art {

struct Color {
    float r = 0.0f, g = 0.0f, b = 0.0f, a = 1.0f;

    static Color Hex(std::string_view html, float alpha = 1.0f);  // "#RRGGBB"
    static Color Rgb(int r, int g, int b, float alpha = 1.0f);
    static Color Hsv(float hue_degrees, float s, float v, float alpha = 1.0f);

    Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    Color Faded(float factor) const { return {r, g, b, a * factor}; }
    // Mixes toward white (amount 0..1) / black, keeping alpha.
    Color Lighter(float amount) const;
    Color Darker(float amount) const;
    // Multiplies brightness; values above 1 push toward white without hue shift.
    Color Shaded(float factor) const;
    Color Saturated(float factor) const;
    float Luma() const { return 0.299f * r + 0.587f * g + 0.114f * b; }
};

Color MixColor(const Color& a, const Color& b, float t);

inline const Color kWhite{1, 1, 1, 1};
inline const Color kBlack{0, 0, 0, 1};
inline const Color kClear{0, 0, 0, 0};

}  // namespace hexpop::art
