/*
 * Keeps ready-made scaled, cropped or turned copies of textures, so that repeated draws of the
 * same placement need no resampling. Get decides where a copy lives, and Make draws it. A first
 * use gets a surface that lasts until the end of the frame or, when large, the shared scratch
 * surface; a repeated use earns a lasting place counted in pixels_. Evict holds that total to its
 * budget, while EndFrame drops the one-frame copies and sweeps out entries long unused. The cache
 * owns the surfaces it returns, so callers must not free them.
 */
#include "engine/render/prescale_cache.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {

namespace {
constexpr float kPrescaleDegToRad = 3.14159265358979f / 180.0f;

// Size of the box around a w x h rectangle turned by `turn` steps.
void TurnedBox(int w, int h, int turn, int& bw, int& bh) {
    // The small amount taken off before ceil absorbs float error. A 10 x 20 rectangle at 90
    // degrees should give 20 x 10, but a cosine a hair above zero would otherwise round the box up
    // to 21 x 11.
    const float a = static_cast<float>(turn) * PrescaleCache::kAngleStep * kPrescaleDegToRad;
    const float c = std::fabs(std::cos(a)), s = std::fabs(std::sin(a));
    bw = static_cast<int>(std::ceil(w * c + h * s - 1e-3f));
    bh = static_cast<int>(std::ceil(w * s + h * c - 1e-3f));
}

SDL_Surface* NewRgba(int w, int h) {
    // Sizes are raised to at least 1 x 1. With blending off, blits from this surface copy its
    // alpha instead of mixing with the target. Returns null when SDL cannot create it.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, std::max(1, w), std::max(1, h), 32, SDL_PIXELFORMAT_RGBA32);
    if (s) SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
    return s;
}
}  // namespace

size_t PrescaleCache::KeyHash::operator()(const Key& k) const {
    uint64_t h = 1469598103934665603ull;
    // The fields are mixed in one after another, so their order matters, and the cast to 32 bits
    // stops a negative value from spreading sign bits over the upper half.
    for (int v : {static_cast<int>(k.id), static_cast<int>(k.version), k.sx, k.sy, k.sw, k.sh, k.w, k.h, k.turn,
                  k.crop.x, k.crop.y, k.crop.w, k.crop.h}) {
        h ^= static_cast<uint32_t>(v);
        h *= 1099511628211ull;
    }
    return static_cast<size_t>(h);
}

PrescaleCache::~PrescaleCache() {
    Clear();
    SDL_FreeSurface(scratch_);
    SDL_FreeSurface(upright_);
}

void PrescaleCache::Free(SDL_Surface* s) {
    if (!s) return;
    // The hook runs before the surface is freed, so its owner can let go of anything tied to that
    // pointer while it is still valid.
    if (freeHook_) freeHook_(hookOwner_, s);
    SDL_FreeSurface(s);
}

// Entries stay in the map without their surface, which is how Get knows on a later frame that a
// key was seen before. A listed key may have been promoted or evicted meanwhile, hence both
// checks.
void PrescaleCache::DropFresh() {
    for (const Key& k : freshKeys_)
        if (auto it = entries_.find(k); it != entries_.end() && it->second.fresh) {
            Free(it->second.fresh);
            it->second.fresh = nullptr;
        }
    freshKeys_.clear();
    fresh_.clear();
}

void PrescaleCache::Clear() {
    // Must come first: the one-frame surfaces are reached through the entries about to be erased.
    DropFresh();
    for (auto& [k, e] : entries_) Free(e.surface);
    entries_.clear();
    pixels_ = 0;
}

// Reuses the scratch surface when the size matches. Its old picture counts as lost from here on,
// so a pointer handed out earlier is good only until the next call.
SDL_Surface* PrescaleCache::ScratchSurface(int w, int h) {
    scratchHolds_ = false;
    if (!scratch_ || scratch_->w != w || scratch_->h != h) {
        SDL_FreeSurface(scratch_);
        scratch_ = NewRgba(w, h);
    }
    return scratch_;
}

// Returns null for a missing texture, an empty size or a failed draw. An entry is created even for
// a first use that is not kept, so the next request finds the key.
SDL_Surface* PrescaleCache::Get(const Key& key, SDL_Surface* texture) {
    if (!texture || key.w <= 0 || key.h <= 0 || key.sw <= 0 || key.sh <= 0) return nullptr;
    auto [it, fresh] = entries_.try_emplace(key);
    Entry& e = it->second;
    const bool seenBefore = !fresh;
    e.lastUse = frame_;
    if (e.surface) return e.surface;
    int w = key.w, h = key.h;
    // A turned copy uses its bounding box and ignores the crop; the crop sets the size only for
    // upright copies.
    if (key.turn != 0) TurnedBox(key.w, key.h, key.turn, w, h);
    else if (key.crop.w > 0 && key.crop.h > 0) w = key.crop.w, h = key.crop.h;
    const int64_t px = static_cast<int64_t>(w) * h;
    if (e.fresh) {  // made for its first use this frame: keep that one
        e.surface = e.fresh;
        e.fresh = nullptr;
        std::erase(fresh_, e.surface);
        pixels_ += px;
        Evict();
        // Evict may have erased this very entry, leaving e dangling, so the key is looked up
        // before e is read.
        return entries_.count(key) ? e.surface : nullptr;
    }
    if (!seenBefore && px <= kFreshPixels) {
        e.fresh = Make(key, texture, NewRgba(w, h));
        if (e.fresh) fresh_.push_back(e.fresh), freshKeys_.push_back(key);
        return e.fresh;
    }
    // At this point a copy over half the pixel budget is redrawn into scratch on each request, so
    // that one picture cannot crowd out the rest.
    if (!seenBefore || px > kMaxPixels / 2) {
        SDL_Surface* out = Make(key, texture, ScratchSurface(w, h));
        scratchKey_ = key;
        scratchHolds_ = out != nullptr;
        return out;
    }
    if (scratchHolds_ && scratchKey_ == key) {  // made for its first use just before: keep that one
        // Takes the scratch surface over instead of drawing again; the next ScratchSurface call
        // allocates a new one.
        e.surface = scratch_;
        scratch_ = nullptr;
        scratchHolds_ = false;
    } else {
        e.surface = Make(key, texture, NewRgba(w, h));
    }
    if (!e.surface) return nullptr;
    pixels_ += px;
    Evict();
    return entries_.count(key) ? e.surface : nullptr;
}

SDL_Surface* PrescaleCache::Make(const Key& key, SDL_Surface* texture, SDL_Surface* into) {
    if (!into) return nullptr;
    ++made_;
    SDL_Rect src{key.sx, key.sy, key.sw, key.sh};
    const bool cropped = key.crop.w > 0 && key.crop.h > 0;
    // Scales the whole picture and then cuts it, so the piece has exactly the pixels it would have
    // within the full copy. Stretching just the cropped part would sample at other positions.
    if (key.turn == 0 && cropped) {
        SDL_Surface* whole = NewRgba(key.w, key.h);
        SDL_Rect all{0, 0, key.w, key.h};
        const bool ok = whole && SDL_SoftStretchLinear(texture, &src, whole, &all) == 0;
        if (ok) {
            SDL_Rect cut = key.crop, at{0, 0, key.crop.w, key.crop.h};
            SDL_LowerBlit(whole, &cut, into, &at);
        }
        SDL_FreeSurface(whole);  // made once per placement: not worth keeping
        return ok ? into : nullptr;
    }
    if (key.turn == 0) {
        SDL_Rect dst{0, 0, key.w, key.h};
        // What SDL's software renderer runs for a stretched copy of an RGBA32
        // texture into a target of its own format, with no blend.
        if (key.sw == key.w && key.sh == key.h) SDL_LowerBlit(texture, &src, into, &dst);
        else if (SDL_SoftStretchLinear(texture, &src, into, &dst) != 0) return nullptr;
        return into;
    }
    // Turning works in two passes: scale into upright_, then rotate from it. The surface is kept
    // between calls for its memory only; its picture is redrawn each time.
    if (!upright_ || upright_->w != key.w || upright_->h != key.h) {
        SDL_FreeSurface(upright_);
        upright_ = NewRgba(key.w, key.h);
        if (!upright_) return nullptr;
    }
    SDL_Rect whole{0, 0, key.w, key.h};
    if (key.sw == key.w && key.sh == key.h) SDL_LowerBlit(texture, &src, upright_, &whole);
    else if (SDL_SoftStretchLinear(texture, &src, upright_, &whole) != 0) return nullptr;
    const float a = static_cast<float>(key.turn) * kAngleStep * kPrescaleDegToRad;
    // Each output pixel is mapped back into the upright picture by the inverse rotation about both
    // centres. For a 10 x 20 picture at 90 degrees, output pixel (0, 0) has qx = -9.5 and qy =
    // -4.5, so sx = 0 and sy = 19: the bottom-left texel lands top left, a clockwise turn on
    // screen.
    const float c = std::cos(a), s = std::sin(a);
    const float cx = into->w * 0.5f, cy = into->h * 0.5f, ux = key.w * 0.5f, uy = key.h * 0.5f;
    const auto* up = static_cast<const uint8_t*>(upright_->pixels);
    // Bilinear, weighting colours by alpha so clear texels lend no colour to the rim.
    auto texel = [&](int tx, int ty) -> const uint8_t* {
        static const uint8_t kClear[4] = {0, 0, 0, 0};
        if (tx < 0 || ty < 0 || tx >= key.w || ty >= key.h) return kClear;
        return up + ty * upright_->pitch + tx * 4;
    };
    // The surface may be a reused scratch, and the loops below skip pixels outside the picture, so
    // those must start out clear.
    std::memset(into->pixels, 0, static_cast<size_t>(into->h) * into->pitch);
    for (int y = 0; y < into->h; ++y) {
        auto* row = static_cast<uint8_t*>(into->pixels) + y * into->pitch;
        const float qy = y + 0.5f - cy;
        // Along the row the sample moves by (c, -s) a pixel: the span where it can land inside.
        float lo = 0, hi = static_cast<float>(into->w);
        // Narrows lo..hi to the x values where start + step * x lies between below and above. A
        // step near zero cannot be divided by: the row is then either unaffected or emptied.
        auto limit = [&](float start, float step, float below, float above) {
            if (std::fabs(step) < 1e-6f) {
                if (start <= below || start >= above) hi = lo;
                return;
            }
            float t0 = (below - start) / step, t1 = (above - start) / step;
            if (t0 > t1) std::swap(t0, t1);
            lo = std::max(lo, t0);
            hi = std::min(hi, t1);
        };
        const float qx0 = 0.5f - cx;
        limit(qx0 * c + qy * s + ux - 0.5f, c, -1, static_cast<float>(key.w));
        limit(-qx0 * s + qy * c + uy - 0.5f, -s, -1, static_cast<float>(key.h));
        // Widened by a pixel or so for rounding; the exact test inside the loop still decides each
        // pixel.
        const int xBegin = std::max(0, static_cast<int>(std::floor(lo)) - 1);
        const int xEnd = std::min(into->w, static_cast<int>(std::ceil(hi)) + 1);
        for (int x = xBegin; x < xEnd; ++x) {
            const float qx = x + 0.5f - cx;
            const float sx = qx * c + qy * s + ux - 0.5f, sy = -qx * s + qy * c + uy - 0.5f;
            uint8_t* out = row + x * 4;
            if (sx <= -1 || sy <= -1 || sx >= key.w || sy >= key.h) continue;
            // floor, not a plain cast: sx = -0.25 must give x0 = -1 and fx = 0.75, so that the
            // edge fades into the clear texels outside.
            const int x0 = static_cast<int>(std::floor(sx)), y0 = static_cast<int>(std::floor(sy));
            const float fx = sx - x0, fy = sy - y0;
            const uint8_t* t[4] = {texel(x0, y0), texel(x0 + 1, y0), texel(x0, y0 + 1), texel(x0 + 1, y0 + 1)};
            const float wt[4] = {(1 - fx) * (1 - fy), fx * (1 - fy), (1 - fx) * fy, fx * fy};
            float a = 0, rgb[3] = {0, 0, 0};
            for (int k = 0; k < 4; ++k) {
                const float wa = wt[k] * t[k][3];
                a += wa;
                for (int ch = 0; ch < 3; ++ch) rgb[ch] += wa * t[k][ch];
            }
            // Such an alpha would round to 0, and leaving here also avoids dividing by zero.
            // Otherwise dividing by a restores straight colour: half opaque red and half clear
            // gives a = 127.5, stored as red 255 with alpha 128.
            if (a < 0.5f) continue;
            for (int ch = 0; ch < 3; ++ch) out[ch] = static_cast<uint8_t>(std::min(255.0f, rgb[ch] / a + 0.5f));
            out[3] = static_cast<uint8_t>(std::min(255.0f, a + 0.5f));
        }
    }
    return into;
}

// Drops the least recently used surface until the total fits, scanning the whole map for each one.
// Entries without a lasting surface are passed over, as they add nothing to pixels_.
void PrescaleCache::Evict() {
    while (pixels_ > kMaxPixels) {
        auto oldest = entries_.end();
        for (auto it = entries_.begin(); it != entries_.end(); ++it)
            if (it->second.surface && (oldest == entries_.end() || it->second.lastUse < oldest->second.lastUse))
                oldest = it;
        if (oldest == entries_.end()) break;
        pixels_ -= static_cast<int64_t>(oldest->second.surface->w) * oldest->second.surface->h;
        Free(oldest->second.surface);
        entries_.erase(oldest);
    }
}

void PrescaleCache::EndFrame() {
    // One-frame copies go before the sweep, so an entry erased there has at most its lasting
    // surface to free.
    DropFresh();
    ++frame_;
    // Swept every kSweepEvery frames (keys seen once pile up while things spin
    // or grow), freeing what would go unused for kKeepFrames before the next sweep.
    constexpr uint64_t kSweepEvery = 8;
    if (frame_ % kSweepEvery != 0) return;
    for (auto it = entries_.begin(); it != entries_.end();) {
        // At frame 104 an entry last used at 96 scores 8 + 8 = 16 and goes if kKeepFrames is below
        // 16. Its key goes too, so its next use counts as a first one.
        if (frame_ - it->second.lastUse + kSweepEvery > kKeepFrames) {
            if (it->second.surface) {
                pixels_ -= static_cast<int64_t>(it->second.surface->w) * it->second.surface->h;
                Free(it->second.surface);
            }
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine
