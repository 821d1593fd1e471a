// The first window's size on a display smaller than the size asked for.
#include <gtest/gtest.h>

#include "engine/render/window_fit.hpp"

using engine::FitWindowSize;
using engine::WindowSize;

TEST(FitWindowSize, KeepsWhatFitsAndShrinksTheRestToItsShape) {
    struct Case {
        WindowSize wanted, usable, want;
    } cases[] = {
        {{540, 960}, {1280, 1024}, {540, 960}},     // fits: as asked
        {{540, 1024}, {1280, 1024}, {540, 1024}},   // exactly as tall as the display
        {{540, 1260}, {1280, 1024}, {438, 1024}},   // 9:21 too tall: the height fits, the width follows
        {{540, 1260}, {1280, 994}, {426, 994}},     // a panel takes 30 rows
        {{1080, 1920}, {1920, 1080}, {607, 1080}},  // 9:16 on a landscape display
        {{2000, 500}, {1280, 1024}, {1280, 320}},   // too wide: the width fits
        {{8192, 8192}, {1024, 768}, {768, 768}},    // no overflow at the largest sizes
        {{540, 1260}, {0, 0}, {540, 1260}},         // usable area unknown
        {{90, 8192}, {1280, 5}, {1, 5}},            // never below one pixel
    };
    for (const Case& c : cases) {
        const WindowSize got = FitWindowSize(c.wanted, c.usable);
        EXPECT_EQ(got, c.want) << c.wanted.width << "x" << c.wanted.height << " in " << c.usable.width << "x"
                               << c.usable.height << ": " << got.width << "x" << got.height;
        EXPECT_LE(got.width, c.usable.width > 0 ? c.usable.width : c.wanted.width);
        EXPECT_LE(got.height, c.usable.height > 0 ? c.usable.height : c.wanted.height);
    }
}
