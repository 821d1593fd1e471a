// The own blend gives SDL's bytes: every source alpha against many colours,
// in each mode and for a table of modulations, in vector spans of every
// length and in the scalar reference.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <vector>

#include "engine/render/pixel_blender.hpp"

using namespace engine;

namespace {

// A row number doubles as the source alpha, so 256 rows cover alpha 0 to 255 exactly once per
// pass.
constexpr int kSide = 256;  // rows: source alpha; columns: colours

struct Case {
    PixelBlender::Mode mode;
    PixelBlender::Mod mod;
};

// Largest difference of one channel between two frames' low 24 bits.
int MaxChannelDiff(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
    // Reads b at the indices of a, so b must be at least as long. The shifts stop at 16, which
    // leaves out the unused top byte: 0x102030 against 0x102133 differs by 3, 1 and 0, and the
    // result is 3.
    int worst = 0;
    for (size_t i = 0; i < a.size(); ++i)
        for (int sh = 0; sh < 24; sh += 8)
            worst =
                std::max(worst, std::abs(static_cast<int>((a[i] >> sh) & 255) - static_cast<int>((b[i] >> sh) & 255)));
    return worst;
}

}  // namespace

TEST(PixelBlender, GivesTheBytesOfSdlsBlitForEveryAlphaModeAndModulation) {
    const Case cases[] = {
        {PixelBlender::Mode::Alpha, {}},
        {PixelBlender::Mode::Alpha, {255, 255, 255, 128}},
        {PixelBlender::Mode::Alpha, {200, 100, 30, 255}},
        {PixelBlender::Mode::Alpha, {77, 250, 128, 201}},
        {PixelBlender::Mode::Alpha, {0, 0, 0, 1}},
        {PixelBlender::Mode::Additive, {}},
        {PixelBlender::Mode::Additive, {180, 255, 90, 140}},
    };
    // RGBA32 fixes the byte order in memory, so p[0] to p[3] are red, green, blue and alpha on
    // either endianness. RGB888 is a 32-bit word with red at bit 16, which lets the target be
    // compared as uint32_t.
    SDL_Surface* src = SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Surface* dst = SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, SDL_PIXELFORMAT_RGB888);
    ASSERT_TRUE(src && dst);
    for (int pass = 0; pass < 3; ++pass) {
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x) {
                auto* p = static_cast<uint8_t*>(src->pixels) + y * src->pitch + x * 4;
                // 37 is odd, so x * 37 takes all 256 values along a row; the cast wraps the rest,
                // as x = 10 in pass 1 gives 461, stored as 205.
                p[0] = static_cast<uint8_t>(x * 37 + pass * 91);
                p[1] = static_cast<uint8_t>(x);
                p[2] = static_cast<uint8_t>(x + y * 3 + pass);
                p[3] = static_cast<uint8_t>(y);
            }
        // The blit overwrites dst, so the background has to be written again before each case,
        // with the same pixels going to the copy.
        auto fillTarget = [&](std::vector<uint32_t>* copy) {
            for (int y = 0; y < kSide; ++y)
                for (int x = 0; x < kSide; ++x) {
                    // For x = 1, y = 2 in pass 0 this gives red 7, green 23 and blue 3, the word
                    // 0x071703.
                    uint32_t v = (static_cast<uint32_t>((x * 5 + y + pass * 7) & 255) << 16) |
                                 (static_cast<uint32_t>((y * 11 + x) & 255) << 8) |
                                 static_cast<uint32_t>((x ^ y ^ pass) & 255);
                    // Surface rows are stepped by pitch, which may include padding, while the
                    // vectors hold rows of exactly kSide pixels.
                    reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(dst->pixels) + y * dst->pitch)[x] = v;
                    if (copy) (*copy)[static_cast<size_t>(y) * kSide + x] = v;
                }
        };
        for (const Case& c : cases) {
            std::vector<uint32_t> vec(kSide * kSide), scalar(kSide * kSide), sdl(kSide * kSide);
            fillTarget(&vec);
            scalar = vec;
            // Blend mode and modulations stay on the surface between blits, so each case sets all
            // of them.
            SDL_SetSurfaceBlendMode(src,
                                    c.mode == PixelBlender::Mode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
            SDL_SetSurfaceColorMod(src, c.mod.r, c.mod.g, c.mod.b);
            SDL_SetSurfaceAlphaMod(src, c.mod.a);
            ASSERT_EQ(SDL_BlitSurface(src, nullptr, dst, nullptr), 0) << SDL_GetError();
            for (int y = 0; y < kSide; ++y) {
                const auto* row = static_cast<const uint8_t*>(src->pixels) + y * src->pitch;
                // Spans of odd lengths: the vector body and the scalar tail both run.
                for (int x = 0; x < kSide;) {
                    // Lengths run from 1 to 13, cut at the row's end; row 0 starts with spans of
                    // 1, 2, 4 and 8. The minimum of 1 keeps the loop moving.
                    const int n = std::min(kSide - x, 1 + (x + y) % 13);
                    PixelBlender::Span(&vec[static_cast<size_t>(y) * kSide + x], row + x * 4, n, c.mode, c.mod);
                    x += n;
                }
                PixelBlender::SpanScalar(&scalar[static_cast<size_t>(y) * kSide], row, kSide, c.mode, c.mod);
                const auto* got =
                    reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(dst->pixels) + y * dst->pitch);
                for (int x = 0; x < kSide; ++x) sdl[static_cast<size_t>(y) * kSide + x] = got[x];
            }
            const std::string what = "mode " + std::to_string(static_cast<int>(c.mode)) + " mod " +
                                     std::to_string(c.mod.r) + "," + std::to_string(c.mod.g) + "," +
                                     std::to_string(c.mod.b) + "," + std::to_string(c.mod.a) + " (" +
                                     PixelBlender::Isa() + ")";
            // The allowed difference is zero. EXPECT rather than ASSERT lets the remaining cases
            // run and report too.
            EXPECT_EQ(MaxChannelDiff(vec, sdl), 0) << what;
            EXPECT_EQ(MaxChannelDiff(scalar, sdl), 0) << what;
        }
    }
    SDL_FreeSurface(src);
    SDL_FreeSurface(dst);
}
