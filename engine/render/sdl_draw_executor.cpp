#include "engine/render/sdl_draw_executor.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/core/log.hpp"
#include "engine/render/texture_cache.hpp"

namespace engine {

namespace {
Uint8 Byte(float v) { return static_cast<Uint8>(std::lround(Clamp01(v) * 255.0f)); }
SDL_Color ToSdl(Color c) { return {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)}; }
bool Near(float a, float b) { return std::fabs(a - b) < 1e-3f; }
bool SameColor(const Color& a, const Color& b) { return a == b; }
SDL_BlendMode ToSdl(BlendMode m) { return m == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND; }

// Stretches and scratch targets unused for this many frames are freed, and
// the stretches together are kept under this many pixels (64 MB).
constexpr uint64_t kKeepFrames = 120;
constexpr int64_t kMaxPrescaledPixels = 16 << 20;
// SDL truncates positions to whole pixels and may draw a pixel either side of
// a copy that is flipped; a margin this wide keeps every touched pixel inside.
constexpr float kBoundsMargin = 2.0f;

void Grow(float b[4], const DrawVertex* v, uint32_t n) {
    for (uint32_t i = 0; i < n; ++i) {
        b[0] = std::min(b[0], v[i].pos.x);
        b[1] = std::min(b[1], v[i].pos.y);
        b[2] = std::max(b[2], v[i].pos.x);
        b[3] = std::max(b[3], v[i].pos.y);
    }
}
void ResetBounds(float b[4]) {
    b[0] = b[1] = 1e30f;
    b[2] = b[3] = -1e30f;
}
bool Touches(const float b[4], const SDL_Rect* r) {
    if (!r) return true;
    return b[0] - kBoundsMargin < r->x + r->w && b[2] + kBoundsMargin > r->x && b[1] - kBoundsMargin < r->y + r->h &&
           b[3] + kBoundsMargin > r->y;
}
}  // namespace

size_t SdlDrawExecutor::PrescaleKeyHash::operator()(const PrescaleKey& k) const {
    uint64_t h = 1469598103934665603ull;
    for (int v : {static_cast<int>(k.id), static_cast<int>(k.version), k.sx, k.sy, k.sw, k.sh, k.w, k.h}) {
        h ^= static_cast<uint32_t>(v);
        h *= 1099511628211ull;
    }
    return static_cast<size_t>(h);
}

SdlDrawExecutor::SdlDrawExecutor(SDL_Renderer* renderer, uint32_t targetFormat)
    : renderer_(renderer), targetFormat_(targetFormat) {
    SDL_RendererInfo info{};
    software_ = renderer_ && SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

SdlDrawExecutor::~SdlDrawExecutor() { DropTextures(); }

void SdlDrawExecutor::DropTextures() {
    for (auto& u : uploaded_)
        if (u.texture) SDL_DestroyTexture(u.texture);
    uploaded_.clear();
    for (auto& [k, p] : prescaled_) SDL_DestroyTexture(p.texture);
    prescaled_.clear();
    prescaledPixels_ = 0;
    for (auto& s : scratch_) SDL_DestroyTexture(s.texture);
    scratch_.clear();
}

SDL_Texture* SdlDrawExecutor::TextureFor(TextureId id) {
    if (epoch_ != TextureCache::epoch()) {
        // Textures were released or cleared: free only the uploads of those
        // gone (ids are never reused). Text lines expire one by one, so
        // dropping every upload here would re-upload all sprites each time.
        for (size_t i = 0; i < uploaded_.size(); ++i)
            if (uploaded_[i].texture && !TextureCache::Get(static_cast<TextureId>(i))) {
                SDL_DestroyTexture(uploaded_[i].texture);
                uploaded_[i] = {};
            }
        epoch_ = TextureCache::epoch();
    }
    const Texture* t = TextureCache::Get(id);
    if (!t) {
        id = TextureCache::WhitePixel();
        t = TextureCache::Get(id);
        if (!t) return nullptr;
    }
    if (uploaded_.size() <= id) uploaded_.resize(id + 1);
    Uploaded& u = uploaded_[id];
    if (u.texture && u.version == t->version) return u.texture;
    if (u.texture) SDL_DestroyTexture(u.texture);
    u.texture = SDL_CreateTextureFromSurface(renderer_, t->surface);
    u.version = t->version;
    if (!u.texture) {
        Log::Error("Texture '" + t->name + "' could not be uploaded: " + SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureScaleMode(u.texture, SDL_ScaleModeLinear);
    return u.texture;
}

SDL_Texture* SdlDrawExecutor::PrescaledFor(TextureId id, SDL_Texture* tex, const SDL_Rect& src, int w, int h) {
    const Texture* t = TextureCache::Get(id);
    PrescaleKey key{id, t ? t->version : 0, src.x, src.y, src.w, src.h, w, h};
    auto it = prescaled_.find(key);
    if (it != prescaled_.end()) {
        it->second.lastUse = drawSerial_;
        return it->second.texture;
    }
    Uint32 format = 0;
    SDL_QueryTexture(tex, &format, nullptr, nullptr, nullptr);
    // The stretch SDL would make for this copy: the source's format, no blend
    // and no colour, the whole drawn size.
    SDL_Texture* out = SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!out) return nullptr;
    SDL_Texture* target = SDL_GetRenderTarget(renderer_);
    SDL_Rect viewport, clip;
    SDL_RenderGetViewport(renderer_, &viewport);
    const bool clipped = SDL_RenderIsClipEnabled(renderer_);
    SDL_RenderGetClipRect(renderer_, &clip);
    SDL_SetRenderTarget(renderer_, out);
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(tex, 255, 255, 255);
    SDL_SetTextureAlphaMod(tex, 255);
    SDL_RenderCopy(renderer_, tex, &src, nullptr);
    SDL_SetRenderTarget(renderer_, target);
    SDL_RenderSetViewport(renderer_, &viewport);
    SDL_RenderSetClipRect(renderer_, clipped ? &clip : nullptr);
    prescaled_[key] = {out, drawSerial_, w * h};
    prescaledPixels_ += static_cast<int64_t>(w) * h;
    return out;
}

void SdlDrawExecutor::Flush(SDL_Texture* tex, const SDL_Rect* cull) {
    if (batch_.empty()) return;
    if (Touches(batchBounds_, cull)) {
        SDL_RenderGeometry(renderer_, tex, batch_.data(), static_cast<int>(batch_.size()), nullptr, 0);
        ++lastGeometryCalls;
    }
    batch_.clear();
    ResetBounds(batchBounds_);
}

bool SdlDrawExecutor::AsCopy(const DrawList& list, const DrawCommand& c, SDL_Texture* tex, Copy& out) const {
    if (c.vertexCount != 6 || !tex) return false;
    const DrawVertex* v = &list.vertices[c.firstVertex];
    // AddQuad order: corners 0,1,2,0,2,3 clockwise from the top-left.
    const DrawVertex &tl = v[0], &tr = v[1], &br = v[2], &bl = v[5];
    if (!Near(tl.pos.y, tr.pos.y) || !Near(bl.pos.y, br.pos.y) || !Near(tl.pos.x, bl.pos.x) ||
        !Near(tr.pos.x, br.pos.x) || tr.pos.x <= tl.pos.x || bl.pos.y <= tl.pos.y)
        return false;
    if (!SameColor(tl.color, tr.color) || !SameColor(tl.color, br.color) || !SameColor(tl.color, bl.color))
        return false;
    if (!Near(tl.uv.y, tr.uv.y) || !Near(bl.uv.y, br.uv.y) || !Near(tl.uv.x, bl.uv.x) || !Near(tr.uv.x, br.uv.x))
        return false;
    int tw = 0, th = 0;
    SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th);
    float u0 = tl.uv.x, u1 = tr.uv.x, v0 = tl.uv.y, v1 = bl.uv.y;
    out.flip = SDL_FLIP_NONE;
    if (u1 < u0) std::swap(u0, u1), out.flip |= SDL_FLIP_HORIZONTAL;
    if (v1 < v0) std::swap(v0, v1), out.flip |= SDL_FLIP_VERTICAL;
    out.src = {static_cast<int>(std::lround(u0 * tw)), static_cast<int>(std::lround(v0 * th)),
               static_cast<int>(std::lround((u1 - u0) * tw)), static_cast<int>(std::lround((v1 - v0) * th))};
    if (out.src.w <= 0 || out.src.h <= 0) return false;
    out.dst = {tl.pos.x, tl.pos.y, tr.pos.x - tl.pos.x, bl.pos.y - tl.pos.y};
    out.color = tl.color;
    // SDL draws a plain copy at the truncated size: it is scaled when that differs from the source.
    out.scaled = out.flip == SDL_FLIP_NONE &&
                 (out.src.w != static_cast<int>(out.dst.w) || out.src.h != static_cast<int>(out.dst.h));
    return true;
}

bool SdlDrawExecutor::TryCopy(const DrawList& list, const DrawCommand& c, SDL_Texture* tex, const SDL_Rect* cull) {
    Copy copy;
    if (!AsCopy(list, c, tex, copy)) return false;
    SDL_Rect src = copy.src;
    SDL_FRect dst = copy.dst;
    float bounds[4] = {dst.x, dst.y, dst.x + dst.w, dst.y + dst.h};
    if (!Touches(bounds, cull)) return true;  // drawn elsewhere, not in this region
    SDL_Texture* drawn = tex;
    // A clipped copy keeps SDL's own scaling, which depends on the clip: the
    // pixels stay what they were, and ExecuteRegion leaves such copies alone.
    if (software_ && prescaleCopies && copy.scaled && !c.clip) {
        const int w = static_cast<int>(dst.w), h = static_cast<int>(dst.h);
        int tw = 0, th = 0;
        SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th);
        SDL_Rect whole{0, 0, tw, th};
        SDL_IntersectRect(&src, &whole, &src);                          // as SDL_RenderCopy clips it
        if (w <= 0 || h <= 0 || src.w <= 0 || src.h <= 0) return true;  // SDL draws nothing either
        if (SDL_Texture* pre = PrescaledFor(c.texture, tex, src, w, h)) {
            drawn = pre;
            src = {0, 0, w, h};
            dst.w = static_cast<float>(w);
            dst.h = static_cast<float>(h);
            SDL_SetTextureBlendMode(pre, ToSdl(c.blend));
        }
    }
    SDL_Color col = ToSdl(copy.color);
    SDL_SetTextureColorMod(drawn, col.r, col.g, col.b);
    SDL_SetTextureAlphaMod(drawn, col.a);
    SDL_RenderCopyExF(renderer_, drawn, &src, &dst, 0.0, nullptr, static_cast<SDL_RendererFlip>(copy.flip));
    SDL_SetTextureColorMod(drawn, 255, 255, 255);
    SDL_SetTextureAlphaMod(drawn, 255);
    if (drawn != tex) SDL_SetTextureBlendMode(tex, ToSdl(c.blend));
    ++lastCopyCalls;
    return true;
}

void SdlDrawExecutor::Execute(const DrawList& list, Color clear) { Draw(list, clear, nullptr); }

void SdlDrawExecutor::Draw(const DrawList& list, Color clear, const SDL_Rect* cull) {
    lastGeometryCalls = lastCopyCalls = 0;
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_Color cc = ToSdl(clear);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, cc.r, cc.g, cc.b, 255);
    SDL_RenderFillRect(renderer_, nullptr);

    SDL_Texture* batchTex = nullptr;
    BlendMode batchBlend = BlendMode::Alpha;
    bool batchClip = false;
    const float* batchRect = nullptr;
    ResetBounds(batchBounds_);
    auto sameClip = [&](const DrawCommand& c) {
        if (c.clip != batchClip) return false;
        if (!c.clip) return true;
        return std::equal(c.clipRect, c.clipRect + 4, batchRect);
    };
    list.Sorted(sorted_);
    for (const DrawCommand* c : sorted_) {
        if (c->vertexCount == 0) continue;
        SDL_Texture* tex = TextureFor(c->texture);
        if (!tex) continue;
        bool stateChange = tex != batchTex || c->blend != batchBlend || !sameClip(*c);
        if (stateChange) {
            Flush(batchTex, cull);
            batchTex = tex;
            batchBlend = c->blend;
            batchClip = c->clip;
            batchRect = c->clipRect;
            if (c->clip) {
                SDL_Rect r{static_cast<int>(std::floor(c->clipRect[0])), static_cast<int>(std::floor(c->clipRect[1])),
                           static_cast<int>(std::ceil(c->clipRect[2])), static_cast<int>(std::ceil(c->clipRect[3]))};
                if (r.w <= 0 || r.h <= 0) {  // an empty clip hides everything
                    r.w = r.h = 0;
                }
                SDL_RenderSetClipRect(renderer_, &r);
            } else {
                SDL_RenderSetClipRect(renderer_, nullptr);
            }
        }
        SDL_SetTextureBlendMode(tex, ToSdl(c->blend));
        if (c->clip && (c->clipRect[2] <= 0 || c->clipRect[3] <= 0)) continue;
        if (quadFastPath && c->vertexCount == 6) {
            Flush(batchTex, cull);  // keep the order: what was batched before draws first
            if (TryCopy(list, *c, tex, cull)) continue;
        }
        const DrawVertex* v = &list.vertices[c->firstVertex];
        Grow(batchBounds_, v, c->vertexCount);
        for (uint32_t i = 0; i < c->vertexCount; ++i)
            batch_.push_back({{v[i].pos.x, v[i].pos.y}, ToSdl(v[i].color), {v[i].uv.x, v[i].uv.y}});
    }
    Flush(batchTex, cull);
    SDL_RenderSetClipRect(renderer_, nullptr);
}

SDL_Texture* SdlDrawExecutor::ScratchFor(int w, int h) {
    for (auto& s : scratch_)
        if (s.w == w && s.h == h) {
            s.lastUse = drawSerial_;
            return s.texture;
        }
    if (!targetFormat_) return nullptr;
    SDL_Texture* t = SDL_CreateTexture(renderer_, targetFormat_, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!t) return nullptr;
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
    scratch_.push_back({w, h, t, drawSerial_});
    return t;
}

bool SdlDrawExecutor::ExecuteRegion(const DrawList& list, Color clear, const SDL_Rect& region) {
    if (!software_ || region.w <= 0 || region.h <= 0) return false;
    SDL_Texture* target = SDL_GetRenderTarget(renderer_);
    SDL_Rect viewport;
    SDL_RenderGetViewport(renderer_, &viewport);
    const SDL_Rect cull{region.x - viewport.x, region.y - viewport.y, region.w, region.h};  // in the list's coordinates
    // A scaled copy cut by its command's clip is scaled by SDL in a way that
    // depends on where the target ends; so may be any clipped command that is
    // not one plain copy (SDL turns upright quads of geometry into copies).
    // Only a full draw gives those their pixels.
    for (const DrawCommand& c : list.commands) {
        if (!c.clip || c.vertexCount == 0) continue;
        Copy copy;
        if (quadFastPath && AsCopy(list, c, TextureFor(c.texture), copy) && !copy.scaled) continue;
        float b[4];
        ResetBounds(b);
        Grow(b, &list.vertices[c.firstVertex], c.vertexCount);
        if (Touches(b, &cull)) return false;
    }
    SDL_Texture* scratch = ScratchFor(region.w, region.h);
    if (!scratch) return false;
    // The region is drawn alone into a target of exactly its size, placed so
    // the list's coordinates fall where they would in the whole frame: what
    // crosses the region's edge crosses the target's, where SDL stretches a
    // scaled copy whole before cutting it, as it does where the frame ends.
    SDL_SetRenderTarget(renderer_, scratch);
    SDL_Rect shifted{viewport.x - region.x, viewport.y - region.y, viewport.w, viewport.h};
    SDL_RenderSetViewport(renderer_, &shifted);
    Draw(list, clear, &cull);
    SDL_SetRenderTarget(renderer_, target);
    SDL_RenderSetViewport(renderer_, nullptr);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_RenderCopy(renderer_, scratch, nullptr, &region);
    SDL_RenderSetViewport(renderer_, &viewport);
    return true;
}

void SdlDrawExecutor::EndFrame() {
    ++drawSerial_;
    const uint64_t serial = drawSerial_;
    auto stale = [serial](uint64_t lastUse) { return serial - lastUse > kKeepFrames; };
    for (auto it = prescaled_.begin(); it != prescaled_.end();) {
        if (stale(it->second.lastUse)) {
            prescaledPixels_ -= it->second.pixels;
            SDL_DestroyTexture(it->second.texture);
            it = prescaled_.erase(it);
        } else {
            ++it;
        }
    }
    while (prescaledPixels_ > kMaxPrescaledPixels && !prescaled_.empty()) {
        auto oldest = std::min_element(prescaled_.begin(), prescaled_.end(), [](const auto& a, const auto& b) {
            return a.second.lastUse < b.second.lastUse;
        });
        prescaledPixels_ -= oldest->second.pixels;
        SDL_DestroyTexture(oldest->second.texture);
        prescaled_.erase(oldest);
    }
    std::erase_if(scratch_, [&](const Scratch& s) {
        if (!stale(s.lastUse)) return false;
        SDL_DestroyTexture(s.texture);
        return true;
    });
}

}  // namespace engine
