#pragma once
// Colour-vision simulation and the measures the check reports.
//
// Dichromacy is simulated with the physiologically based model of Machado,
// Oliveira and Fernandes (2009, "A Physiologically-based Model for Simulation
// of Color Vision Deficiency", IEEE TVCG 15(6)), at severity 1: one 3x3 matrix
// per deficiency, applied to linear RGB (sRGB decoded, the result encoded
// again and clamped). Colour distances are CIE76 ΔE*ab in CIELAB under D65.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace hexpop::vision {

struct Rgb8 {
    uint8_t r = 0, g = 0, b = 0;
    bool operator==(const Rgb8&) const = default;
};

enum class Deficiency { None, Protanopia, Deuteranopia, Tritanopia };
constexpr std::array<Deficiency, 3> kDeficiencies = {Deficiency::Protanopia, Deficiency::Deuteranopia,
                                                     Deficiency::Tritanopia};
std::string NameOf(Deficiency d);

Rgb8 Simulate(Rgb8 c, Deficiency d);
// CIE76 colour difference: about 2.3 is a just-noticeable difference; below
// ~10 two flat colours side by side are easily confused.
double DeltaE(Rgb8 a, Rgb8 b);
// Luminance contrast ratio (relative luminance as sRGB defines it), 1 to 21.
double ContrastRatio(Rgb8 a, Rgb8 b);

// A symbol's coverage: w x h values from 0 to 1 (the sprite's alpha).
struct Mask {
    int w = 0, h = 0;
    std::vector<float> a;
};
// The mask box-filtered to size x size (the symbol as a small ball shows it).
Mask Shrink(const Mask& m, int size);
// Soft intersection over union of two masks of one size: 1 for the same
// shape, 0 for shapes that share no pixel.
double Overlap(const Mask& a, const Mask& b);

// How far apart two outlines are, whatever their size: the distance from the
// shape's centre of mass to its farthest covered point along each of `rays`
// directions, divided by its mean, compared as a root mean square. 0 for the
// same outline at any scale; a circle and a square of round corners about
// 0.1, a square and the same square turned 45° about 0.2. Symbols are never
// turned, so orientation counts.
std::vector<double> Outline(const Mask& m, int rays = 72);
double OutlineDistance(const Mask& a, const Mask& b, int rays = 72);

}  // namespace hexpop::vision
