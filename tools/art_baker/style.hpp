#pragma once

#include <array>

#include "tools/art_baker/color.hpp"
#include "tools/art_baker/geom.hpp"

// The house look shared by every sprite family: one light from the upper
// left, one outline weight, one palette.
namespace hexpop::art::style {

// Ball colours indexed by colour id; index 0 is the neutral colour.
inline const std::array<Color, 8>& BallColors() {
    static const std::array<Color, 8> colors = {Color::Hex("#ffffff"), Color::Hex("#FF0A00"), Color::Hex("#FF9D00"),
                                                Color::Hex("#003CFF"), Color::Hex("#1EFF00"), Color::Hex("#FF00E8"),
                                                Color::Hex("#00FDFF"), Color::Hex("#9E51FF")};
    return colors;
}

// Outline width in pixels for a sprite whose main body is `size` px across.
// Fixed per size class so that pieces shown side by side read as one set.
inline float Line(float size) {
    if (size >= 96.0f) return 4.0f;
    if (size >= 48.0f) return 3.0f;
    return 2.0f;
}

// Warm, dark ink used for outlines of neutral-coloured art.
inline const Color kInk = Color::Rgb(58, 36, 64);
inline const Color kCream = Color::Rgb(255, 246, 226);
inline const Color kGold = Color::Rgb(255, 200, 40);
inline const Color kGoldDark = Color::Rgb(196, 110, 10);
inline const Color kShadow{0.10f, 0.04f, 0.16f, 0.35f};

// Standard ball radius in a 128 px tile sprite.
inline constexpr int kTile = 128;
inline constexpr float kBallRadius = 60.0f;

}  // namespace hexpop::art::style
