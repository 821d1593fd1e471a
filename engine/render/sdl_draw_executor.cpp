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
}  // namespace

SdlDrawExecutor::SdlDrawExecutor(SDL_Renderer* renderer) : renderer_(renderer) {}

SdlDrawExecutor::~SdlDrawExecutor() { DropTextures(); }

void SdlDrawExecutor::DropTextures() {
    for (auto& u : uploaded_)
        if (u.texture) SDL_DestroyTexture(u.texture);
    uploaded_.clear();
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

void SdlDrawExecutor::Flush(SDL_Texture* tex) {
    if (batch_.empty()) return;
    SDL_RenderGeometry(renderer_, tex, batch_.data(), static_cast<int>(batch_.size()), nullptr, 0);
    ++lastGeometryCalls;
    batch_.clear();
}

bool SdlDrawExecutor::TryCopy(const DrawList& list, const DrawCommand& c, SDL_Texture* tex) {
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
    int flip = SDL_FLIP_NONE;
    if (u1 < u0) std::swap(u0, u1), flip |= SDL_FLIP_HORIZONTAL;
    if (v1 < v0) std::swap(v0, v1), flip |= SDL_FLIP_VERTICAL;
    SDL_Rect src{static_cast<int>(std::lround(u0 * tw)), static_cast<int>(std::lround(v0 * th)),
                 static_cast<int>(std::lround((u1 - u0) * tw)), static_cast<int>(std::lround((v1 - v0) * th))};
    if (src.w <= 0 || src.h <= 0) return false;
    SDL_FRect dst{tl.pos.x, tl.pos.y, tr.pos.x - tl.pos.x, bl.pos.y - tl.pos.y};
    SDL_Color col = ToSdl(tl.color);
    SDL_SetTextureColorMod(tex, col.r, col.g, col.b);
    SDL_SetTextureAlphaMod(tex, col.a);
    SDL_RenderCopyExF(renderer_, tex, &src, &dst, 0.0, nullptr, static_cast<SDL_RendererFlip>(flip));
    SDL_SetTextureColorMod(tex, 255, 255, 255);
    SDL_SetTextureAlphaMod(tex, 255);
    ++lastCopyCalls;
    return true;
}

void SdlDrawExecutor::Execute(const DrawList& list, Color clear) {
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
    auto sameClip = [&](const DrawCommand& c) {
        if (c.clip != batchClip) return false;
        if (!c.clip) return true;
        return std::equal(c.clipRect, c.clipRect + 4, batchRect);
    };
    for (const DrawCommand* c : list.Sorted()) {
        if (c->vertexCount == 0) continue;
        SDL_Texture* tex = TextureFor(c->texture);
        if (!tex) continue;
        bool stateChange = tex != batchTex || c->blend != batchBlend || !sameClip(*c);
        if (stateChange) {
            Flush(batchTex);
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
            Flush(batchTex);  // keep the order: what was batched before draws first
            if (TryCopy(list, *c, tex)) continue;
        }
        const DrawVertex* v = &list.vertices[c->firstVertex];
        for (uint32_t i = 0; i < c->vertexCount; ++i)
            batch_.push_back({{v[i].pos.x, v[i].pos.y}, ToSdl(v[i].color), {v[i].uv.x, v[i].uv.y}});
    }
    Flush(batchTex);
    SDL_RenderSetClipRect(renderer_, nullptr);
}

}  // namespace engine
