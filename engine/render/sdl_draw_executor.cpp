#include "engine/render/sdl_draw_executor.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/core/log.hpp"
#include "engine/render/texture_cache.hpp"

namespace engine {

namespace {
// std::lround's byte without the call (every vertex's colour goes through it).
Uint8 Byte(float v) {
    const float x = Clamp01(v) * 255.0f;
    if (!(x > 0)) return 0;
    const int i = static_cast<int>(x);
    return static_cast<Uint8>(x - static_cast<float>(i) >= 0.5f ? i + 1 : i);
}
SDL_Color ToSdl(Color c) { return {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)}; }
bool Near(float a, float b) { return std::fabs(a - b) < 1e-3f; }
bool SameColor(const Color& a, const Color& b) { return a == b; }
SDL_BlendMode ToSdl(BlendMode m) { return m == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND; }

// Scratch targets unused for this many frames are freed.
constexpr uint64_t kKeepFrames = 120;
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

SdlDrawExecutor::SdlDrawExecutor(SDL_Renderer* renderer, uint32_t targetFormat, SDL_Surface* frame)
    : renderer_(renderer), targetFormat_(targetFormat), frame_(frame) {
    SDL_RendererInfo info{};
    software_ = renderer_ && SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    prescale_.OnFree(&SdlDrawExecutor::ForgetUpload, this);
}

void SdlDrawExecutor::ForgetUpload(void* self, SDL_Surface* freed) {
    auto& uploads = static_cast<SdlDrawExecutor*>(self)->copyUploads_;
    if (auto it = uploads.find(freed); it != uploads.end()) {
        SDL_DestroyTexture(it->second);
        uploads.erase(it);
    }
}

SdlDrawExecutor::~SdlDrawExecutor() { DropTextures(); }

void SdlDrawExecutor::DropTextures() {
    for (auto& u : uploaded_)
        if (u.texture) SDL_DestroyTexture(u.texture);
    uploaded_.clear();
    prescale_.Clear();
    for (SDL_Texture* t : frameUploads_) SDL_DestroyTexture(t);
    frameUploads_.clear();
    if (solidTileTex_) SDL_DestroyTexture(solidTileTex_);
    solidTileTex_ = nullptr;
    SDL_FreeSurface(solidTile_);
    solidTile_ = nullptr;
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

void SdlDrawExecutor::Flush(SDL_Texture* tex, const SDL_Rect* cull) {
    if (batch_.empty()) return;
    if (Touches(batchBounds_, cull)) {
        if (own_ && tex && batchCommand_) {
            DrawPieces(tex, *batchCommand_, cull);
        } else {
            SDL_RenderGeometry(renderer_, tex, batch_.data(), static_cast<int>(batch_.size()), nullptr, 0);
            ++lastGeometryCalls;
        }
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

void SdlDrawExecutor::DrawCopy(const Copy& copy, const DrawCommand& c, SDL_Texture* tex, const SDL_Rect* cull) {
    SDL_Rect src = copy.src;
    SDL_FRect dst = copy.dst;
    float bounds[4] = {dst.x, dst.y, dst.x + dst.w, dst.y + dst.h};
    if (!Touches(bounds, cull)) return;  // drawn elsewhere, not in this region
    if (own_ && copy.flip == SDL_FLIP_NONE && !copy.scaled) {
        const Texture* t = TextureCache::Get(c.texture);
        if (!t) t = TextureCache::Get(TextureCache::WhitePixel());
        // SDL cuts the source to the texture and would then scale: only whole areas are plain copies.
        if (t && src.x >= 0 && src.y >= 0 && src.x + src.w <= t->width && src.y + src.h <= t->height) {
            // SDL's software renderer places a copy at the truncated position.
            DrawSurface(t->surface, src, static_cast<int>(dst.x), static_cast<int>(dst.y), c, copy.color, false);
            return;
        }
    }
    SDL_Color col = ToSdl(copy.color);
    SDL_SetTextureColorMod(tex, col.r, col.g, col.b);
    SDL_SetTextureAlphaMod(tex, col.a);
    SDL_RenderCopyExF(renderer_, tex, &src, &dst, 0.0, nullptr, static_cast<SDL_RendererFlip>(copy.flip));
    SDL_SetTextureColorMod(tex, 255, 255, 255);
    SDL_SetTextureAlphaMod(tex, 255);
    ++lastCopyCalls;
}

void SdlDrawExecutor::Execute(const DrawList& list, Color clear) { Draw(list, clear, nullptr); }

void SdlDrawExecutor::Draw(const DrawList& list, Color clear, const SDL_Rect* cull) {
    lastGeometryCalls = lastCopyCalls = lastOwnCopies = 0;
    own_ = software_ && ownBlend && frame_ && frame_->format->format == SDL_PIXELFORMAT_RGB888 &&
           !SDL_GetRenderTarget(renderer_);
    SetClip(nullptr);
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
            batchCommand_ = c;
            SetClip(c);
        }
        SDL_SetTextureBlendMode(tex, ToSdl(c->blend));
        if (c->clip && (c->clipRect[2] <= 0 || c->clipRect[3] <= 0)) continue;
        if (quadFastPath && c->vertexCount == 6) {
            Flush(batchTex, cull);  // keep the order: what was batched before draws first
            Copy copy;
            const bool upright = AsCopy(list, *c, tex, copy);
            if (TryCached(list, *c, upright ? &copy : nullptr, cull)) continue;
            if (upright) {
                DrawCopy(copy, *c, tex, cull);
                continue;
            }
        }
        const DrawVertex* v = &list.vertices[c->firstVertex];
        Grow(batchBounds_, v, c->vertexCount);
        for (uint32_t i = 0; i < c->vertexCount; ++i)
            batch_.push_back({{v[i].pos.x, v[i].pos.y}, ToSdl(v[i].color), {v[i].uv.x, v[i].uv.y}});
    }
    Flush(batchTex, cull);
    batchCommand_ = nullptr;
    SDL_RenderSetClipRect(renderer_, nullptr);
    own_ = false;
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
    LearnRegionList(list);
    for (size_t i = 0; i < list.commands.size(); ++i)
        if (regionCommands_[i].clipBlocks && Touches(regionCommands_[i].bounds, &cull)) return false;
    if (software_ && ownBlend && frame_ && !target && viewport.x == 0 && viewport.y == 0) {
        bool inPlace = true;
        for (size_t i = 0; i < list.commands.size(); ++i) {
            RegionCommand& rc = regionCommands_[i];
            if (list.commands[i].vertexCount == 0 || !Touches(rc.bounds, &cull)) continue;
            if (rc.fromCopies < 0) rc.fromCopies = DrawnFromCopies(list, list.commands[i]) ? 1 : 0;
            if (!rc.fromCopies) {
                inPlace = false;
                break;
            }
        }
        if (inPlace) {  // every pixel of the region comes out as in a full draw: no scratch needed
            region_ = &region;
            Draw(list, clear, &cull);
            region_ = nullptr;
            return true;
        }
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

void SdlDrawExecutor::LearnRegionList(const DrawList& list) {
    if (regionList_ == &list && regionSerial_ == drawSerial_ && regionCommands_.size() == list.commands.size() &&
        regionVertices_ == list.vertices.size())
        return;
    regionList_ = &list;
    regionSerial_ = drawSerial_;
    regionVertices_ = list.vertices.size();
    regionCommands_.resize(list.commands.size());
    for (size_t i = 0; i < list.commands.size(); ++i) {
        const DrawCommand& c = list.commands[i];
        RegionCommand& rc = regionCommands_[i];
        ResetBounds(rc.bounds);
        Grow(rc.bounds, &list.vertices[c.firstVertex], c.vertexCount);
        rc.fromCopies = -1;
        rc.clipBlocks = false;
        if (!c.clip || c.vertexCount == 0) continue;
        Copy copy;
        rc.clipBlocks = !(quadFastPath && AsCopy(list, c, TextureFor(c.texture), copy) && !copy.scaled);
    }
}

void SdlDrawExecutor::EndFrame() {
    ++drawSerial_;
    const uint64_t serial = drawSerial_;
    auto stale = [serial](uint64_t lastUse) { return serial - lastUse > kKeepFrames; };
    prescale_.EndFrame();
    for (SDL_Texture* t : frameUploads_) SDL_DestroyTexture(t);
    frameUploads_.clear();
    std::erase_if(scratch_, [&](const Scratch& s) {
        if (!stale(s.lastUse)) return false;
        SDL_DestroyTexture(s.texture);
        return true;
    });
}

}  // namespace engine
