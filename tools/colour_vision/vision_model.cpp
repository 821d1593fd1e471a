/*
 * Supplies the arithmetic for judging colours and symbol shapes, as functions without shared
 * state. Colours go from sRGB bytes to linear light, where they are simulated, converted to Lab or
 * weighed for luminance. Shapes are grids of coverage that can be shrunk, overlapped or reduced to
 * a profile of distances from their centre, which OutlineDistance compares.
 */
#include "tools/colour_vision/vision_model.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace hexpop::vision {

namespace {
using Matrix = std::array<std::array<double, 3>, 3>;

// Severity 1.0 matrices of the Machado et al. model (linear RGB in, linear RGB out).
constexpr Matrix kProtanopia = {
    {{0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216}, {-0.003882, -0.048116, 1.051998}}};
// Each row of the three matrices sums to 1 within rounding, so greys stay grey.
constexpr Matrix kDeuteranopia = {
    {{0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}}};
constexpr Matrix kTritanopia = {
    {{1.255528, -0.076749, -0.178779}, {-0.078411, 0.930809, 0.147602}, {0.004733, 0.691367, 0.303900}}};

// Undoes the sRGB curve; the matrices and luminance weights hold only for linear light. Byte 128
// gives about 0.216, not 0.5.
double ToLinear(uint8_t v) {
    const double c = v / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}
// The clamp matters because the matrices can leave the range: pure red under tritanopia gives
// 1.2555 in the red channel, stored as 255.
uint8_t ToSrgb(double c) {
    c = std::clamp(c, 0.0, 1.0);
    const double v = c <= 0.0031308 ? c * 12.92 : 1.055 * std::pow(c, 1 / 2.4) - 0.055;
    return static_cast<uint8_t>(std::lround(v * 255.0));
}

struct Lab {
    double l, a, b;
};
Lab ToLab(Rgb8 c) {
    const double r = ToLinear(c.r), g = ToLinear(c.g), b = ToLinear(c.b);
    // sRGB primaries to XYZ, relative to the D65 white.
    const double x = (0.4124564 * r + 0.3575761 * g + 0.1804375 * b) / 0.95047;
    const double y = 0.2126729 * r + 0.7151522 * g + 0.0721750 * b;
    const double z = (0.0193339 * r + 0.1191920 * g + 0.9503041 * b) / 1.08883;
    // Near black a straight line replaces the cube root, which would be too steep there. White has
    // x, y and z of 1 and yields L 100 with a and b at 0.
    auto f = [](double t) { return t > 216.0 / 24389.0 ? std::cbrt(t) : (24389.0 / 27.0 * t + 16.0) / 116.0; };
    return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}
double Luminance(Rgb8 c) { return 0.2126 * ToLinear(c.r) + 0.7152 * ToLinear(c.g) + 0.0722 * ToLinear(c.b); }
}  // namespace

std::string NameOf(Deficiency d) {
    switch (d) {
        case Deficiency::None: return "normal";
        case Deficiency::Protanopia: return "protanopia";
        case Deficiency::Deuteranopia: return "deuteranopia";
        case Deficiency::Tritanopia: return "tritanopia";
    }
    return "?";
}

Rgb8 Simulate(Rgb8 c, Deficiency d) {
    const Matrix* m = d == Deficiency::Protanopia     ? &kProtanopia
                      : d == Deficiency::Deuteranopia ? &kDeuteranopia
                      : d == Deficiency::Tritanopia   ? &kTritanopia
                                                      : nullptr;
    // Normal vision returns the input untouched, without a round trip through linear light.
    if (!m) return c;
    const double in[3] = {ToLinear(c.r), ToLinear(c.g), ToLinear(c.b)};
    double out[3];
    for (int i = 0; i < 3; ++i) out[i] = (*m)[i][0] * in[0] + (*m)[i][1] * in[1] + (*m)[i][2] * in[2];
    return {ToSrgb(out[0]), ToSrgb(out[1]), ToSrgb(out[2])};
}

double DeltaE(Rgb8 a, Rgb8 b) {
    const Lab x = ToLab(a), y = ToLab(b);
    return std::sqrt((x.l - y.l) * (x.l - y.l) + (x.a - y.a) * (x.a - y.a) + (x.b - y.b) * (x.b - y.b));
}

// Sorting by luminance makes the argument order irrelevant; the result runs from 1 for equal
// colours to 21 for black on white.
double ContrastRatio(Rgb8 a, Rgb8 b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

Mask Shrink(const Mask& m, int size) {
    Mask out{size, size, std::vector<float>(static_cast<size_t>(size) * size, 0.0f)};
    std::vector<float> weight(out.a.size(), 0.0f);
    for (int y = 0; y < m.h; ++y)
        for (int x = 0; x < m.w; ++x) {
            // Integer division assigns each source pixel to one cell, which then holds the
            // average. Shrinking 128 columns to 14 puts columns 0 to 9 in cell 0, and column 127
            // in cell 13.
            const size_t o = static_cast<size_t>(y * size / m.h) * size + static_cast<size_t>(x * size / m.w);
            out.a[o] += m.a[static_cast<size_t>(y) * m.w + x];
            weight[o] += 1.0f;
        }
    for (size_t i = 0; i < out.a.size(); ++i)
        if (weight[i] > 0) out.a[i] /= weight[i];
    return out;
}

double Overlap(const Mask& a, const Mask& b) {
    if (a.w != b.w || a.h != b.h || a.a.size() != b.a.size()) throw std::invalid_argument("masks of different sizes");
    double both = 0, either = 0;
    for (size_t i = 0; i < a.a.size(); ++i) {
        both += std::min(a.a[i], b.a[i]);
        either += std::max(a.a[i], b.a[i]);
    }
    // Two empty masks count as identical, which also avoids dividing zero by zero.
    return either > 0 ? both / either : 1.0;
}

// Casts rays from the centre of mass and records how far the shape reaches along each. An empty
// mask gives all zeros.
std::vector<double> Outline(const Mask& m, int rays) {
    double cx = 0, cy = 0, mass = 0;
    for (int y = 0; y < m.h; ++y)
        for (int x = 0; x < m.w; ++x) {
            const double a = m.a[static_cast<size_t>(y) * m.w + x];
            cx += a * (x + 0.5);
            cy += a * (y + 0.5);
            mass += a;
        }
    std::vector<double> r(static_cast<size_t>(rays), 0.0);
    if (mass <= 0) return r;
    cx /= mass;
    cy /= mass;
    const double reach = std::hypot(m.w, m.h), step = 0.05;
    double mean = 0;
    for (int i = 0; i < rays; ++i) {
        const double t = 2 * 3.14159265358979323846 * i / rays, dx = std::cos(t), dy = std::sin(t);
        for (double d = 0; d < reach; d += step) {
            // Floor, not a plain cast, so that -0.3 becomes -1 and ends the ray instead of
            // counting as pixel 0.
            const int x = static_cast<int>(std::floor(cx + dx * d)), y = static_cast<int>(std::floor(cy + dy * d));
            if (x < 0 || y < 0 || x >= m.w || y >= m.h) break;
            // Later hits overwrite earlier ones, so gaps are passed over and the outermost covered
            // point remains.
            if (m.a[static_cast<size_t>(y) * m.w + x] >= 0.5f) r[static_cast<size_t>(i)] = d;
        }
        mean += r[static_cast<size_t>(i)];
    }
    mean /= rays;
    // Dividing by the mean removes size: circles of radius 10 and 20 both come out near 1
    // everywhere.
    if (mean > 0)
        for (double& v : r) v /= mean;
    return r;
}

// Root mean square difference, ray by ray in the same direction, so a rotated copy of a shape
// counts as different. `rays` must be positive.
double OutlineDistance(const Mask& a, const Mask& b, int rays) {
    const std::vector<double> x = Outline(a, rays), y = Outline(b, rays);
    double sum = 0;
    for (size_t i = 0; i < x.size(); ++i) sum += (x[i] - y[i]) * (x[i] - y[i]);
    return std::sqrt(sum / static_cast<double>(x.size()));
}

}  // namespace hexpop::vision
