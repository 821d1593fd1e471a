#pragma once

#include <string>
#include <vector>

#include "tools/art_baker/color.hpp"

// A float RGBA image with premultiplied alpha, the target every sprite is
// drawn into. Premultiplied storage makes source-over compositing and
// resampling exact; conversion to straight 8-bit happens only on save.
namespace hexpop::art {

struct Premul {
    float r = 0, g = 0, b = 0, a = 0;
};

class Canvas {
public:
    Canvas() = default;
    Canvas(int width, int height);

    int Width() const { return width_; }
    int Height() const { return height_; }
    bool Empty() const { return width_ == 0 || height_ == 0; }

    const Premul& At(int x, int y) const { return px_[Index(x, y)]; }
    Premul& At(int x, int y) { return px_[Index(x, y)]; }

    // Source-over of a straight colour scaled by coverage (0..1).
    void BlendOver(int x, int y, const Color& c, float coverage);
    // Source-over of another canvas placed with its top-left at (dx, dy), optionally scaled.
    void Draw(const Canvas& src, float dx, float dy, float scale = 1.0f, float opacity = 1.0f);
    void Fill(const Color& c);

    // Area-averaged resample to the given size.
    Canvas Resized(int width, int height) const;

    // Writes an RGBA PNG; throws std::runtime_error with the path on failure.
    void SavePng(const std::string& path) const;
    // Straight 8-bit RGBA bytes, row-major.
    std::vector<unsigned char> ToRgba8() const;

private:
    size_t Index(int x, int y) const {
        return static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x);
    }

    int width_ = 0;
    int height_ = 0;
    std::vector<Premul> px_;
};

}  // namespace hexpop::art
