// Cached stretched and turned copies: kept only from their second use, under
// a bound, and a turned copy lands within the angle error it promises.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/render/draw_list.hpp"
#include "engine/render/prescale_cache.hpp"
#include "engine/render/sdl_draw_executor.hpp"
#include "engine/render/software_backend.hpp"
#include "engine/render/texture_cache.hpp"

using namespace engine;

namespace {

TextureId Stripes(int w, int h) {
    std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = &px[(static_cast<size_t>(y) * w + x) * 4];
            p[0] = static_cast<uint8_t>(x * 255 / (w - 1));
            p[1] = (y / 4) % 2 ? 230 : 40;
            p[2] = static_cast<uint8_t>(y * 255 / (h - 1));
            p[3] = static_cast<uint8_t>(x < 3 || y < 3 ? 120 : 255);
        }
    return TextureCache::CreateRgba("stripes", w, h, px.data());
}

PrescaleCache::Key Sized(TextureId id, int w, int h) {
    const Texture* t = TextureCache::Get(id);
    return {id, t->version, 0, 0, t->width, t->height, w, h, 0};
}

// A quad of `w` x `h` pixels centred at (cx, cy), turned clockwise by `degrees`,
// drawn `times` times; `asGeometry`: as triangles of one command, as a particle
// system sends its quads.
void TurnedQuad(DrawList& list, TextureId tex, float cx, float cy, float w, float h, float degrees, int times = 1,
                bool asGeometry = false) {
    const float a = degrees * 3.14159265f / 180.0f, c = std::cos(a), s = std::sin(a);
    const float hx[4] = {-w / 2, w / 2, w / 2, -w / 2}, hy[4] = {-h / 2, -h / 2, h / 2, h / 2};
    Vec2 corners[4], uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (int i = 0; i < 4; ++i) corners[i] = {cx + hx[i] * c - hy[i] * s, cy + hx[i] * s + hy[i] * c};
    const Color color = Color::FromBytes(255, 230, 200, 220);
    std::vector<DrawVertex> v;
    const int order[6] = {0, 1, 2, 0, 2, 3};  // as AddQuad gives them
    for (int n = 0; n < times; ++n) {
        if (!asGeometry) list.AddQuad(corners, uvs, color, tex, 0, 0);
        for (int i : order) v.push_back({corners[i], color, uvs[i]});
    }
    if (asGeometry) list.AddTriangles(v.data(), static_cast<uint32_t>(v.size()), tex, 0, 0);
}

// Where a drawn shape lies: the centroid and the angle of the long axis (degrees,
// clockwise on the screen, within (-90, 90]) of the pixels that differ from `clear`.
struct Pose {
    double x = 0, y = 0, degrees = 0;
};
Pose PoseOf(const SDL_Surface* s, uint32_t clear) {
    double n = 0, sx = 0, sy = 0, sxx = 0, syy = 0, sxy = 0;
    for (int y = 0; y < s->h; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x) {
            if ((row[x] & 0xffffff) == clear) continue;
            n += 1, sx += x, sy += y, sxx += double(x) * x, syy += double(y) * y, sxy += double(x) * y;
        }
    }
    Pose p;
    if (n == 0) return p;
    p.x = sx / n, p.y = sy / n;
    const double mxx = sxx / n - p.x * p.x, myy = syy / n - p.y * p.y, mxy = sxy / n - p.x * p.y;
    p.degrees = 0.5 * std::atan2(2 * mxy, mxx - myy) * 180.0 / 3.14159265358979;
    return p;
}
double AngleGap(double a, double b) {
    double d = std::fmod(std::fabs(a - b), 180.0);
    return std::min(d, 180.0 - d);
}

}  // namespace

TEST(PrescaleCache, KeepsASizeFromItsSecondUseOnlyAndStaysUnderItsBound) {
    Log::SetEcho(false);
    const TextureId id = Stripes(64, 64);
    SDL_Surface* tex = TextureCache::Get(id)->surface;
    PrescaleCache cache;
    for (int f = 0; f < 60; ++f) {  // a scale animation: every size drawn once
        ASSERT_NE(cache.Get(Sized(id, 20 + f, 20 + f), tex), nullptr);
        cache.EndFrame();
    }
    EXPECT_EQ(cache.pixels(), 0);
    SDL_Surface* first = cache.Get(Sized(id, 100, 90), tex);
    SDL_Surface* kept = cache.Get(Sized(id, 100, 90), tex);
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(cache.pixels(), 100 * 90);
    const uint64_t made = cache.made();
    EXPECT_EQ(cache.Get(Sized(id, 100, 90), tex), kept);
    EXPECT_EQ(cache.made(), made);  // drawn from the kept copy
    (void)first;
    // Small copies used in turn in one frame (particles in several regions) are made once each.
    cache.Get(Sized(id, 31, 17), tex), cache.Get(Sized(id, 17, 31), tex);
    cache.Get(Sized(id, 31, 17), tex), cache.Get(Sized(id, 17, 31), tex);
    EXPECT_EQ(cache.made(), made + 2);
    for (int size = 200; size < 700; size += 5) {  // many sizes in use at once
        cache.Get(Sized(id, size, size), tex);
        cache.Get(Sized(id, size, size), tex);
        ASSERT_LE(cache.pixels(), PrescaleCache::kMaxPixels) << size;
    }
    for (uint64_t f = 0; f <= PrescaleCache::kKeepFrames; ++f) cache.EndFrame();
    EXPECT_EQ(cache.pixels(), 0);  // unused copies expire

    // A cut of a stretch holds the very pixels of that part of the whole stretch.
    PrescaleCache::Key cut = Sized(id, 300, 200);
    cut.crop = {64, 32, 150, 100};
    SDL_Surface* part = SDL_DuplicateSurface(cache.Get(cut, tex));
    SDL_Surface* whole = cache.Get(Sized(id, 300, 200), tex);
    ASSERT_TRUE(part && whole);
    ASSERT_EQ(part->w, 150);
    for (int y = 0; y < 100; ++y)
        ASSERT_EQ(std::memcmp(static_cast<uint8_t*>(part->pixels) + y * part->pitch,
                              static_cast<uint8_t*>(whole->pixels) + (y + 32) * whole->pitch + 64 * 4, 150 * 4),
                  0)
            << "row " << y;
    SDL_FreeSurface(part);
    TextureCache::Release(id);
}

TEST(TurnedCopies, LandWithinHalfADegreeOfTheExactTurn) {
    Log::SetEcho(false);
    const TextureId id = Stripes(120, 36);
    for (float degrees : {7.3f, 33.0f, 45.2f, 90.4f, 151.85f, -60.1f}) {
        auto frame = [&](bool own, float turn, int times = 1, bool asGeometry = false) {
            auto b = std::make_unique<SoftwareBackend>(400, 400);
            b->executor().ownBlend = own;
            DrawList list;
            TurnedQuad(list, id, 200.3f, 199.6f, 300, 90, turn, times, asGeometry);
            b->Present(list, Color::FromBytes(20, 30, 40));
            return b;
        };
        auto exact = frame(false, degrees), cached = frame(true, degrees);
        const uint32_t clear = 0x141e28;
        const Pose want = PoseOf(exact->surface(), clear), got = PoseOf(cached->surface(), clear);
        // The exact fill's own pose is measured to about a tenth of a degree.
        EXPECT_LE(AngleGap(want.degrees, degrees), 0.1) << degrees;
        EXPECT_LE(AngleGap(got.degrees, want.degrees), 0.5) << degrees << " degrees: " << got.degrees;
        EXPECT_NEAR(got.x, want.x, 0.75) << degrees;
        EXPECT_NEAR(got.y, want.y, 0.75) << degrees;
        // Quads among geometry come from the same turned copy.
        auto geometry = frame(true, degrees, 2, true), twice = frame(true, degrees, 2);
        EXPECT_EQ(std::memcmp(geometry->surface()->pixels, twice->surface()->pixels,
                              static_cast<size_t>(twice->surface()->pitch) * twice->surface()->h),
                  0)
            << degrees;
    }
    TextureCache::Release(id);
}
