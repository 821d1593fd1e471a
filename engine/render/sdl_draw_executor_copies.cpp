// SdlDrawExecutor: copies drawn from the PrescaleCache, and blending into the
// software frame with the PixelBlender.
#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <cmath>
#include <cstring>

#include "engine/render/pixel_blender.hpp"
#include "engine/render/sdl_draw_executor.hpp"
#include "engine/render/texture_cache.hpp"

namespace engine {

namespace {
// std::lround's byte without the call.
Uint8 CopyByte(float v) {
    // Rounds halves up: 0.5 gives 127.5, whose integer part is 127 and remainder 0.5, so the byte
    // is 128. An input of 1 gives exactly 255 with no remainder.
    const float x = Clamp01(v) * 255.0f;
    // Written as a negated test so that a NaN reaching this point also becomes 0 instead of going
    // through the integer cast.
    if (!(x > 0)) return 0;
    const int i = static_cast<int>(x);
    return static_cast<Uint8>(x - static_cast<float>(i) >= 0.5f ? i + 1 : i);
}
// Compares each axis on its own and strictly, so a difference equal to `eps` already counts as
// apart.
bool CopyNear(Vec2 a, Vec2 b, float eps) { return std::fabs(a.x - b.x) < eps && std::fabs(a.y - b.y) < eps; }
// As far outside a copy's vertices as any pixel of it may land (see the damage tracker's margin).
constexpr float kCopyMargin = 2.0f;
// A null rectangle means no culling, so everything touches it. Otherwise the bounds are widened by
// the margin and compared strictly: with a region starting at x = 10, a copy ending at 9 touches
// it (11 > 10), and one ending at 8 does not.
bool CopyTouches(float x0, float y0, float x1, float y1, const SDL_Rect* r) {
    if (!r) return true;
    return x0 - kCopyMargin < r->x + r->w && x1 + kCopyMargin > r->x && y0 - kCopyMargin < r->y + r->h &&
           y1 + kCopyMargin > r->y;
}
}  // namespace

// Must run before a command is drawn, because it sets both limits that drawing obeys: SDL's clip
// rectangle, and clip_, which BlendPixels uses when it writes into the frame directly.
void SdlDrawExecutor::SetClip(const DrawCommand* c) {
    // Without a clip the starting rectangle is the whole frame. With no frame_ it is 0x0, so
    // region_ may only be set when there is a frame, or the intersection below would hide
    // everything.
    SDL_Rect r{0, 0, frame_ ? frame_->w : 0, frame_ ? frame_->h : 0};
    const bool clipped = c && c->clip;
    if (clipped) {
        r = {static_cast<int>(std::floor(c->clipRect[0])), static_cast<int>(std::floor(c->clipRect[1])),
             static_cast<int>(std::ceil(c->clipRect[2])), static_cast<int>(std::ceil(c->clipRect[3]))};
        if (r.w <= 0 || r.h <= 0) r.w = r.h = 0;  // an empty clip hides everything
    }
    // The clip can only shrink to the region. When the two do not meet, the result keeps zero
    // size, which hides the command.
    if (region_) {
        SDL_Rect inside{0, 0, 0, 0};
        if (!SDL_IntersectRect(&r, region_, &inside)) inside = {region_->x, region_->y, 0, 0};
        r = inside;
    }
    // own_ implies a non-null frame_, which is dereferenced here. Cutting by the frame keeps
    // BlendPixels inside the surface's memory, since it checks its target against nothing but
    // clip_.
    if (own_) {
        SDL_Rect frame{0, 0, frame_->w, frame_->h}, inside{0, 0, 0, 0};
        clip_ = SDL_IntersectRect(&r, &frame, &inside) ? inside : SDL_Rect{0, 0, 0, 0};
    }
    // Null switches SDL's clipping off, so it is passed only when neither the command nor a region
    // limits drawing. An empty limit still goes in as a rectangle.
    SDL_RenderSetClipRect(renderer_, clipped || region_ ? &r : nullptr);
}

// Checks only what concerns the command: a single quad and no clip. The shape test is apart in
// AsTurnedQuad because DrawPieces applies it to quads it rebuilds from a batch.
bool SdlDrawExecutor::AsTurned(const DrawList& list, const DrawCommand& c, Turned& out) const {
    if (c.vertexCount != 6 || c.clip) return false;
    return AsTurnedQuad(&list.vertices[c.firstVertex], c.texture, out);
}

// Accepts six vertices only if one rotation of an evenly tinted texture rectangle describes them.
// `out` is filled along the way, so after a false return it may be partly written and must not be
// used.
bool SdlDrawExecutor::AsTurnedQuad(const DrawVertex* v, TextureId texture, Turned& out) {
    // AddQuad order: corners 0,1,2,0,2,3 clockwise from the top-left.
    const DrawVertex &tl = v[0], &tr = v[1], &br = v[2], &bl = v[5];
    if (!CopyNear(v[3].pos, tl.pos, 1e-3f) || !CopyNear(v[4].pos, br.pos, 1e-3f)) return false;
    // A cached copy is tinted by a single colour when it is blended, so a gradient across the
    // corners cannot be drawn this way.
    if (!(tl.color == tr.color) || !(tl.color == br.color) || !(tl.color == bl.color)) return false;
    // e1 runs along the top edge and e2 down the left edge; their lengths are the quad's sides
    // before turning.
    const Vec2 e1{tr.pos.x - tl.pos.x, tr.pos.y - tl.pos.y}, e2{bl.pos.x - tl.pos.x, bl.pos.y - tl.pos.y};
    const float w = std::sqrt(e1.x * e1.x + e1.y * e1.y), h = std::sqrt(e2.x * e2.x + e2.y * e2.y);
    // Sides of at least one pixel keep the size that TurnedCopy rounds for the cache key from
    // becoming zero.
    if (w < 1 || h < 1) return false;
    // A rectangle, not mirrored (y points down), whose fourth corner closes it.
    if (std::fabs(e1.x * e2.x + e1.y * e2.y) > 1e-3f * w * h || e1.x * e2.y - e1.y * e2.x <= 0) return false;
    // The right angle at the top-left says nothing about the bottom-right corner; it has to lie at
    // top-left + e1 + e2, within a twentieth of a pixel.
    if (!CopyNear(br.pos, {tl.pos.x + e1.x + e2.x, tl.pos.y + e1.y + e2.y}, 0.05f)) return false;
    // The texture area must be upright and unmirrored as well, so that a plain source rectangle
    // can stand for it.
    const float u0 = tl.uv.x, v0 = tl.uv.y, u1 = br.uv.x, v1 = br.uv.y;
    if (!CopyNear(tr.uv, {u1, v0}, 1e-4f) || !CopyNear(bl.uv, {u0, v1}, 1e-4f) || u1 <= u0 || v1 <= v0) return false;
    const Texture* t = TextureCache::Get(texture);
    if (!t) return false;
    // Texture coordinates become whole texels: on a texture 64 wide, u from 0.25 to 0.5 gives x =
    // 16 and w = 16.
    out.src = {static_cast<int>(std::lround(u0 * t->width)), static_cast<int>(std::lround(v0 * t->height)),
               static_cast<int>(std::lround((u1 - u0) * t->width)),
               static_cast<int>(std::lround((v1 - v0) * t->height))};
    // Areas that reach past the texture, or round to no texels, are refused, so the source
    // rectangle handed to the cache lies wholly in the surface.
    if (out.src.x < 0 || out.src.y < 0 || out.src.w <= 0 || out.src.h <= 0 || out.src.x + out.src.w > t->width ||
        out.src.y + out.src.h > t->height)
        return false;
    // The top edge's direction is the angle. As y points down, a positive one turns clockwise on
    // screen: an edge of (10, 10) is 45 degrees, which is 90 steps of half a degree.
    const float degrees = std::atan2(e1.y, e1.x) * 180.0f / 3.14159265358979f;
    out.turn = static_cast<int>(std::lround(degrees / PrescaleCache::kAngleStep));
    if (out.turn == 0) return false;  // all but upright: SDL's fill is the exact way for it
    out.w = w;
    out.h = h;
    // The midpoint of a diagonal is the centre whatever the angle, and TurnedCopy places the copy
    // by it.
    out.centre = {(tl.pos.x + br.pos.x) * 0.5f, (tl.pos.y + br.pos.y) * 0.5f};
    out.color = tl.color;
    return true;
}

// Picks the cached way for a lone command: an upright scaled copy goes to ScaledCopy, a turned
// quad to TurnedCopy. False means nothing was drawn and the caller has to draw the command another
// way; true also covers a command that was skipped because it misses `cull`.
bool SdlDrawExecutor::TryCached(const DrawList& list, const DrawCommand& c, const Copy* copy, const SDL_Rect* cull) {
    if (!software_) return false;
    if (copy) {
        // A clipped copy keeps SDL's own scaling, which depends on the clip: the
        // pixels stay what they were, and ExecuteRegion leaves such copies alone.
        if (!prescaleCopies || !copy->scaled || c.clip) return false;
        return ScaledCopy(*copy, c, cull);
    }
    // Turned copies do not reproduce SDL's triangle fill pixel for pixel, so they are tied to
    // ownBlend and a frame. The test is on frame_, not own_: when own_ is off, DrawSurface still
    // draws the turned copy, through an SDL texture.
    if (!ownBlend || !frame_) return false;
    Turned turned;
    if (!AsTurned(list, c, turned)) return false;
    return TurnedCopy(turned, &list.vertices[c.firstVertex], c, cull);
}

bool SdlDrawExecutor::TurnedCopy(const Turned& turned, const DrawVertex* v, const DrawCommand& c,
                                 const SDL_Rect* cull) {
    // The bounds come from the vertices themselves, as the turned quad's corners reach beyond its
    // unturned sides.
    float x0 = v[0].pos.x, y0 = v[0].pos.y, x1 = x0, y1 = y0;
    for (int i = 1; i < 6; ++i) {
        x0 = std::min(x0, v[i].pos.x), y0 = std::min(y0, v[i].pos.y);
        x1 = std::max(x1, v[i].pos.x), y1 = std::max(y1, v[i].pos.y);
    }
    // Missing the region counts as handled, so the caller does not go on to draw the quad through
    // SDL.
    if (!CopyTouches(x0, y0, x1, y1, cull)) return true;
    const Texture* t = TextureCache::Get(c.texture);
    const int w = static_cast<int>(std::lround(turned.w)), h = static_cast<int>(std::lround(turned.h));
    const SDL_Rect& s = turned.src;
    // The texture's version is part of the key, so a changed texture asks for a new copy instead
    // of finding the old one. `t` is not checked because AsTurnedQuad has already found this
    // texture.
    SDL_Surface* pre = prescale_.Get({c.texture, t->version, s.x, s.y, s.w, s.h, w, h, turned.turn}, t->surface);
    if (!pre) return false;
    // SDL's fill lands about half a pixel up and left of the exact place; so does the copy.
    const int x = static_cast<int>(std::lround(turned.centre.x - 0.5f - pre->w * 0.5f));
    // Placed by the copy's own height, not the quad's, since the turned picture has different
    // bounds. Around a centre of 100, a copy 40 high starts at lround(79.5) = 80 and one 41 high
    // at 79.
    const int y = static_cast<int>(std::lround(turned.centre.y - 0.5f - pre->h * 0.5f));
    DrawSurface(pre, {0, 0, pre->w, pre->h}, x, y, c, turned.color, true);
    return true;
}

// Returns true whenever nothing is left for SDL to do, which includes copies that are culled,
// empty or outside the frame. Callers must already have ruled out mirrored and clipped copies,
// which are not tested here.
bool SdlDrawExecutor::ScaledCopy(const Copy& copy, const DrawCommand& c, const SDL_Rect* cull) {
    const SDL_FRect& dst = copy.dst;
    if (!CopyTouches(dst.x, dst.y, dst.x + dst.w, dst.y + dst.h, cull)) return true;
    const TextureId id = TextureCache::Get(c.texture) ? c.texture : TextureCache::WhitePixel();  // as TextureFor
    const Texture* t = TextureCache::Get(id);
    if (!t) return false;
    // Sizes and positions are truncated, not rounded, to match SDL's software renderer: a target
    // 31.9 wide is drawn 31 wide.
    const int w = static_cast<int>(dst.w), h = static_cast<int>(dst.h);
    // Only the source is cut to the texture. The target keeps its size, so the texels that remain
    // are stretched over all of it.
    SDL_Rect src = copy.src, whole{0, 0, t->width, t->height};
    SDL_IntersectRect(&src, &whole, &src);                          // as SDL_RenderCopy clips it
    if (w <= 0 || h <= 0 || src.w <= 0 || src.h <= 0) return true;  // SDL draws nothing either
    const int x = static_cast<int>(dst.x), y = static_cast<int>(dst.y);
    if (src.w == 1 && src.h == 1) {
        // A stretched single texel is that texel everywhere (a solid quad): one row serves every line.
        uint32_t texel;
        // Reads the texel as four raw bytes in the surface's own order, which is also the order
        // BlendPixels and the solid tile expect.
        std::memcpy(&texel, static_cast<const uint8_t*>(t->surface->pixels) + src.y * t->surface->pitch + src.x * 4, 4);
        if (own_) {
            // The row is reused if it is long enough, and as it holds one value throughout, its
            // first element is enough to compare. The size test must come first: w is at least 1
            // here, so an empty row is refilled before element 0 is read.
            if (solidRow_.size() < static_cast<size_t>(w) || solidRow_[0] != texel) solidRow_.assign(w, texel);
            // A pitch of 0 makes every line read this same row, so a fill of any height needs only
            // `w` pixels of memory.
            BlendPixels(reinterpret_cast<const uint8_t*>(solidRow_.data()), 0, w, h, x, y, c, copy.color);
        } else {
            DrawSolidTiles(texel, {x, y, w, h}, cull, c, copy.color);
        }
        return true;
    }
    PrescaleCache::Key key{id, t->version, src.x, src.y, src.w, src.h, w, h, 0, {0, 0, 0, 0}};
    SDL_Rect placed{x, y, w, h}, frame{0, 0, frame_ ? frame_->w : 0, frame_ ? frame_->h : 0}, seen{0, 0, 0, 0};
    // The product is taken in 64 bits because two large int sides could overflow. Smaller
    // stretches are kept whole, with crop left at zeros.
    if (frame_ && static_cast<int64_t>(w) * h > PrescaleCache::kMaxPixels / 2) {
        // Only the part inside the frame can show: keep that much of the stretch, and a
        // margin on a coarse grid, so a shaking camera keeps drawing from the same cut.
        if (!SDL_IntersectRect(&placed, &frame, &seen)) return true;
        constexpr int kGrid = 64;
        // The cut keeps at least 64 pixels beyond the visible part, then widens to a multiple of
        // 64, limited to the stretch itself. With x = -300 the visible part starts at 300 and the
        // cut at (300 - 64) / 64 * 64 = 192; with x = -270 it also starts at 192, so this edge
        // stays the same while the copy moves.
        const int cx0 = std::max(0, (seen.x - x - kGrid) / kGrid * kGrid);
        const int cy0 = std::max(0, (seen.y - y - kGrid) / kGrid * kGrid);
        const int cx1 = std::min(w, (seen.x + seen.w - x + 2 * kGrid - 1) / kGrid * kGrid);
        const int cy1 = std::min(h, (seen.y + seen.h - y + 2 * kGrid - 1) / kGrid * kGrid);
        key.crop = {cx0, cy0, cx1 - cx0, cy1 - cy0};
    }
    SDL_Surface* pre = prescale_.Get(key, t->surface);
    if (!pre) return false;
    // The crop is measured within the stretched picture, so its corner is added back to put the
    // cut where it belongs on screen.
    DrawSurface(pre, {0, 0, pre->w, pre->h}, x + key.crop.x, y + key.crop.y, c, copy.color, true);
    return true;
}

// Its refusals must agree with DrawnFromCopies, which promises that a region can be redrawn in
// place on the strength of them. Change both together.
bool SdlDrawExecutor::OwnCopy(const Copy& copy, const DrawCommand& c, const SDL_Rect* cull) {
    if (copy.flip != SDL_FLIP_NONE) return false;
    if (copy.scaled) return prescaleCopies && !c.clip && ScaledCopy(copy, c, cull);
    // An unknown texture falls back to the white pixel here and in the other paths, so the size
    // checks below use the surface that is really drawn.
    const Texture* t = TextureCache::Get(c.texture);
    if (!t) t = TextureCache::Get(TextureCache::WhitePixel());
    const SDL_Rect& src = copy.src;
    // SDL cuts the source to the texture and would then scale: only whole areas are plain copies.
    if (!t || src.x < 0 || src.y < 0 || src.x + src.w > t->width || src.y + src.h > t->height) return false;
    const SDL_FRect& dst = copy.dst;
    if (!CopyTouches(dst.x, dst.y, dst.x + dst.w, dst.y + dst.h, cull)) return true;
    // SDL's software renderer places a copy at the truncated position.
    DrawSurface(t->surface, src, static_cast<int>(dst.x), static_cast<int>(dst.y), c, copy.color, false);
    return true;
}

// `a` and `b` are opposite corners of the rectangle. The source size may come out negative, which
// means the texture runs backwards along that axis.
SdlDrawExecutor::Copy SdlDrawExecutor::PieceCopy(const SDL_Vertex& a, const SDL_Vertex& b, int texW, int texH) {
    Copy copy{SdlGeometrySource(a, b, texW, texH),
              {a.position.x, a.position.y, b.position.x - a.position.x, b.position.y - a.position.y},
              SDL_FLIP_NONE,
              {a.color.r / 255.0f, a.color.g / 255.0f, a.color.b / 255.0f, a.color.a / 255.0f},
              false};
    // The flag is only a marker that makes OwnCopy refuse the piece. DrawPieces works out the real
    // flip directions from the signs of the source size.
    if (copy.src.w < 0 || copy.src.h < 0) copy.flip = SDL_FLIP_HORIZONTAL;  // SDL mirrors it: never drawn here
    // The truncated target size decides: 16 texels drawn 16.7 wide are a plain copy, drawn 17 wide
    // a scaled one.
    copy.scaled = copy.src.w != static_cast<int>(copy.dst.w) || copy.src.h != static_cast<int>(copy.dst.h);
    return copy;
}

// Pieces are drawn strictly in the order of the split, because later ones blend over earlier ones.
// OwnCopy and TurnedCopy are tried first, and SDL draws what they refuse.
void SdlDrawExecutor::DrawPieces(SDL_Texture* tex, const DrawCommand& c, const SDL_Rect* cull) {
    SplitSdlGeometry(batch_.data(), static_cast<int>(batch_.size()), true, pieces_);
    int tw = 0, th = 0;
    SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th);
    for (size_t i = 0; i < pieces_.size(); ++i) {
        const SdlGeometryPiece& p = pieces_[i];
        // Only neighbouring triangles are paired, so joining them into one copy does not change
        // the drawing order.
        if (!p.rect && !c.clip && i + 1 < pieces_.size() && !pieces_[i + 1].rect) {
            // Two triangles that make a turned quad (corners as AddQuad gives them): a turned copy.
            DrawVertex quad[6];
            const int* ks[2] = {p.k, pieces_[i + 1].k};
            // j / 3 picks the triangle and j % 3 its corner, giving the six vertices in AddQuad's
            // order. Colours divided by 255 here come back as the same bytes in CopyByte.
            for (int j = 0; j < 6; ++j) {
                const SDL_Vertex& sv = batch_[ks[j / 3][j % 3]];
                quad[j] = {{sv.position.x, sv.position.y},
                           {sv.color.r / 255.0f, sv.color.g / 255.0f, sv.color.b / 255.0f, sv.color.a / 255.0f},
                           {sv.tex_coord.x, sv.tex_coord.y}};
            }
            Turned turned;
            if (AsTurnedQuad(quad, c.texture, turned) && TurnedCopy(turned, quad, c, cull)) {
                // Steps over the second triangle, which the turned copy has already covered. If
                // the pair is refused, only the first is drawn now and the second gets its own
                // turn, perhaps paired with the piece after it.
                ++i;
                continue;
            }
        }
        if (!p.rect) {
            const SDL_Vertex tri[3] = {batch_[p.k[0]], batch_[p.k[1]], batch_[p.k[2]]};
            SDL_RenderGeometry(renderer_, tex, tri, 3, nullptr, 0);
            ++lastGeometryCalls;
            continue;
        }
        const SDL_Vertex &a = batch_[p.k[0]], &b = batch_[p.k[1]];
        Copy copy = PieceCopy(a, b, tw, th);
        SDL_Rect& s = copy.src;
        const SDL_Color col = a.color;
        // With no source area there is nothing to sample, so the rectangle is a fill in its colour
        // and must not reach the copy code below.
        if (s.w == 0 || s.h == 0) {
            if (copy.dst.w == 0 || copy.dst.h == 0) continue;
            // As SDL: a blended fill in the rectangle's colour, the drawing state kept.
            SDL_BlendMode mode;
            Uint8 r, g, bl, al;
            SDL_GetRenderDrawBlendMode(renderer_, &mode);
            SDL_GetRenderDrawColor(renderer_, &r, &g, &bl, &al);
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
            SDL_SetRenderDrawColor(renderer_, col.r, col.g, col.b, col.a);
            SDL_RenderFillRectF(renderer_, &copy.dst);
            SDL_SetRenderDrawBlendMode(renderer_, mode);
            SDL_SetRenderDrawColor(renderer_, r, g, bl, al);
            continue;
        }
        // SDL leaves the texture modulated by the last rectangle's colour; so does this.
        SDL_SetTextureAlphaMod(tex, col.a);
        SDL_SetTextureColorMod(tex, col.r, col.g, col.b);
        if (OwnCopy(copy, c, cull)) continue;
        int flip = SDL_FLIP_NONE;
        // A negative width means the area ends at s.x. From x = 32 and w = -16 it becomes w = 16,
        // x = 16, and the flip makes up for the lost direction.
        if (s.w < 0) flip |= SDL_FLIP_HORIZONTAL, s.w = -s.w, s.x -= s.w;
        if (s.h < 0) flip |= SDL_FLIP_VERTICAL, s.h = -s.h, s.y -= s.h;
        if (flip == SDL_FLIP_NONE) SDL_RenderCopyF(renderer_, tex, &s, &copy.dst);
        else SDL_RenderCopyExF(renderer_, tex, &s, &copy.dst, 0.0, nullptr, static_cast<SDL_RendererFlip>(flip));
        ++lastCopyCalls;
    }
}

// Used by ScaledCopy when own_ is off. Since every texel of the tile is the same, the tiling may
// start anywhere without changing a pixel, which is why it can begin at the culled part.
void SdlDrawExecutor::DrawSolidTiles(uint32_t texel, const SDL_Rect& area, const SDL_Rect* cull, const DrawCommand& c,
                                     Color color) {
    constexpr int kTileW = 256, kTileH = 64;
    // solidTexel_ starts as 0, which is also a possible texel, so it means nothing until the tile
    // exists; hence the test for a missing tile.
    if (!solidTile_ || solidTexel_ != texel) {
        if (!solidTile_) solidTile_ = SDL_CreateRGBSurfaceWithFormat(0, kTileW, kTileH, 32, SDL_PIXELFORMAT_RGBA32);
        if (!solidTile_) return;
        for (int y = 0; y < kTileH; ++y) {
            auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(solidTile_->pixels) + y * solidTile_->pitch);
            std::fill(row, row + kTileW, texel);
        }
        solidTexel_ = texel;
        // The texture is a snapshot of the tile, so it has to be made again whenever the tile is
        // refilled.
        if (solidTileTex_) SDL_DestroyTexture(solidTileTex_);
        solidTileTex_ = SDL_CreateTextureFromSurface(renderer_, solidTile_);
    }
    if (!solidTileTex_) return;
    // Unscaled copies of the texel, as many as cover the part of `area` that is drawn.
    SDL_Rect part = area;
    if (cull && !SDL_IntersectRect(&area, cull, &part)) return;
    const SDL_Color col{CopyByte(color.r), CopyByte(color.g), CopyByte(color.b), CopyByte(color.a)};
    SDL_SetTextureBlendMode(solidTileTex_, c.blend == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(solidTileTex_, col.r, col.g, col.b);
    SDL_SetTextureAlphaMod(solidTileTex_, col.a);
    // Edge tiles are cut short instead of squeezed, so source and target sizes stay equal and SDL
    // never scales. An area of 600x100 takes columns of 256, 256 and 88 and rows of 64 and 36, six
    // copies in all.
    for (int y = part.y; y < part.y + part.h; y += kTileH)
        for (int x = part.x; x < part.x + part.w; x += kTileW) {
            const SDL_Rect from{0, 0, std::min(kTileW, part.x + part.w - x), std::min(kTileH, part.y + part.h - y)};
            const SDL_Rect to{x, y, from.w, from.h};
            SDL_RenderCopy(renderer_, solidTileTex_, &from, &to);
            ++lastCopyCalls;
        }
}

// Predicts which path a command will take, without drawing it. It may upload the texture through
// TextureFor, and it overwrites pieces_ and pieceVerts_, so it must not be called while DrawPieces
// is walking pieces_.
bool SdlDrawExecutor::DrawnFromCopies(const DrawList& list, const DrawCommand& c) {
    SDL_Texture* tex = TextureFor(c.texture);
    Copy copy;
    if (!quadFastPath || c.vertexCount != 6 || !AsCopy(list, c, tex, copy)) {
        Turned turned;
        if (quadFastPath && c.vertexCount == 6 && AsTurned(list, c, turned)) return true;
        // Batched: its rectangles are drawn by OwnCopy where it can. Taken on
        // its own, as it is split when no neighbour in its batch shares corners with it.
        const Texture* t = TextureCache::Get(c.texture);
        if (!t) t = TextureCache::Get(TextureCache::WhitePixel());
        // Without a texture size the split cannot be judged, so any upright quad is taken to need
        // SDL's scaling.
        if (!t || !tex) return !UprightQuads(list, c);
        pieceVerts_.resize(c.vertexCount);
        const DrawVertex* v = &list.vertices[c.firstVertex];
        for (uint32_t i = 0; i < c.vertexCount; ++i)
            pieceVerts_[i] = {
                {v[i].pos.x, v[i].pos.y},
                {CopyByte(v[i].color.r), CopyByte(v[i].color.g), CopyByte(v[i].color.b), CopyByte(v[i].color.a)},
                {v[i].uv.x, v[i].uv.y}};
        // The same split with the same flag as in DrawPieces, so the pieces judged here are of the
        // kind drawn there.
        SplitSdlGeometry(pieceVerts_.data(), static_cast<int>(c.vertexCount), true, pieces_);
        for (const SdlGeometryPiece& p : pieces_) {
            if (!p.rect) continue;
            const Copy piece = PieceCopy(pieceVerts_[p.k[0]], pieceVerts_[p.k[1]], t->width, t->height);
            if (piece.src.w == 0 || piece.src.h == 0) continue;  // SDL fills it: the same in any region
            // One piece that SDL would have to mirror or scale is enough to rule out the whole
            // command, since those pixels may depend on the clip.
            if (piece.src.w < 0 || piece.src.h < 0 || (piece.scaled && (!prescaleCopies || c.clip))) return false;
        }
        return true;
    }
    if (copy.flip != SDL_FLIP_NONE) return false;
    // From here on the tests repeat those of OwnCopy for a lone copy: a scaled one must be
    // unclipped, and an unscaled one must lie wholly within the texture.
    if (copy.scaled) return prescaleCopies && !c.clip;
    const Texture* t = TextureCache::Get(c.texture);
    if (!t) t = TextureCache::Get(TextureCache::WhitePixel());
    return t && copy.src.x >= 0 && copy.src.y >= 0 && copy.src.x + copy.src.w <= t->width &&
           copy.src.y + copy.src.h <= t->height;
}

// True as soon as one quad is upright, and false for an empty command. The answer errs towards
// true, which only costs a larger redraw.
bool SdlDrawExecutor::UprightQuads(const DrawList& list, const DrawCommand& c) {
    if (c.vertexCount % 6 != 0) return true;  // triangles paired unlike AddQuad's: assume the worst
    const DrawVertex* v = &list.vertices[c.firstVertex];
    for (uint32_t q = 0; q < c.vertexCount; q += 6) {
        // Counts the distinct x and y values of the six corners. An upright quad has at most two
        // of each, while a turned one with x values 10, 20 and 15 reaches three. The second slot
        // is compared only once nx or ny says it is filled.
        float xs[2] = {v[q].pos.x, v[q].pos.x}, ys[2] = {v[q].pos.y, v[q].pos.y};
        int nx = 1, ny = 1;
        for (uint32_t i = q + 1; i < q + 6; ++i) {
            const float x = v[i].pos.x, y = v[i].pos.y;
            if (std::fabs(x - xs[0]) > 1e-3f && (nx == 1 || std::fabs(x - xs[1]) > 1e-3f))
                xs[nx < 2 ? nx : 1] = x, ++nx;
            if (std::fabs(y - ys[0]) > 1e-3f && (ny == 1 || std::fabs(y - ys[1]) > 1e-3f))
                ys[ny < 2 ? ny : 1] = y, ++ny;
        }
        if (nx <= 2 && ny <= 2) return true;
    }
    return false;
}

// With `cached` set, `src` must come from prescale_; otherwise it is the texture's own surface.
// `from` is not checked against `src`, so callers must pass an area inside it.
void SdlDrawExecutor::DrawSurface(SDL_Surface* src, const SDL_Rect& from, int x, int y, const DrawCommand& c,
                                  Color color, bool cached) {
    const SDL_Color col{CopyByte(color.r), CopyByte(color.g), CopyByte(color.b), CopyByte(color.a)};
    if (!own_) {
        // SDL blends it: an upload of the copy (SDL's blend gives the PixelBlender's bytes),
        // kept while the cache keeps the copy; a copy made for this draw only is uploaded anew.
        SDL_Texture* t = nullptr;
        if (cached) {
            const bool kept = prescale_.Keeps(src);
            // An earlier upload is reused only while the cache keeps the surface. The map is keyed
            // by address, and the address of a freed surface may later belong to another one.
            if (auto it = copyUploads_.find(src); kept && it != copyUploads_.end()) t = it->second;
            if (!t && (t = SDL_CreateTextureFromSurface(renderer_, src))) {
                if (kept) copyUploads_[src] = t;
                else frameUploads_.push_back(t);
            }
        }
        // For an uncached source this is the normal way: the texture's own upload has the same
        // layout as its surface, so `from` fits it unchanged.
        if (!t) t = TextureFor(c.texture);
        if (!t) return;
        SDL_SetTextureBlendMode(t, c.blend == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
        SDL_SetTextureColorMod(t, col.r, col.g, col.b);
        SDL_SetTextureAlphaMod(t, col.a);
        const SDL_Rect to{x, y, from.w, from.h};
        SDL_RenderCopy(renderer_, t, &from, &to);
        // The texture is shared by later draws, so the tint is taken off again or it would colour
        // them too.
        SDL_SetTextureColorMod(t, 255, 255, 255);
        SDL_SetTextureAlphaMod(t, 255);
        ++lastCopyCalls;
        return;
    }
    // The row offset is computed in ptrdiff_t so that it cannot overflow int on a large surface;
    // each pixel takes 4 bytes.
    BlendPixels(static_cast<const uint8_t*>(src->pixels) + static_cast<ptrdiff_t>(from.y) * src->pitch + from.x * 4,
                src->pitch, from.w, from.h, x, y, c, color);
}

void SdlDrawExecutor::BlendPixels(const uint8_t* src, int pitch, int w, int h, int x, int y, const DrawCommand& c,
                                  Color color) {
    // SDL_BlitSurface's clipping: the target rectangle cut by the clip, the source moved along.
    SDL_Rect to{x, y, w, h}, cut{0, 0, 0, 0};
    // clip_ lies inside the frame, so after this cut neither the writes below nor the matching
    // source reads leave their bounds.
    if (!SDL_IntersectRect(&to, &clip_, &cut)) return;
    SDL_RenderFlush(renderer_);  // what SDL still holds of this frame lies below
    // The source advances by as much as the target was cut: with x = -5 and a clip starting at 0,
    // reading begins 5 pixels, or 20 bytes, into the row. A pitch of 0 keeps it on the single row
    // of a solid fill.
    const uint8_t* s = src + static_cast<ptrdiff_t>(cut.y - y) * pitch + static_cast<ptrdiff_t>(cut.x - x) * 4;
    auto* d = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(frame_->pixels) +
                                          static_cast<ptrdiff_t>(cut.y) * frame_->pitch) +
              cut.x;
    const PixelBlender::Mod mod{CopyByte(color.r), CopyByte(color.g), CopyByte(color.b), CopyByte(color.a)};
    PixelBlender::Rect(d, frame_->pitch, s, pitch, cut.w, cut.h,
                       c.blend == BlendMode::Additive ? PixelBlender::Mode::Additive : PixelBlender::Mode::Alpha, mod);
    // Counts blends that reached the frame; copies cut away entirely have already returned.
    ++lastOwnCopies;
}

}  // namespace engine
