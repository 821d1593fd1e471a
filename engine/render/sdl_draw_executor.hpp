#pragma once
// Draws a DrawList with one SDL_Renderer: uploads textures from the
// TextureCache on first use (and again when their version changes), groups
// consecutive commands of one texture, blend mode and clip into one geometry
// call, and draws lone unrotated single-colour quads with a plain copy, which
// the software renderer does much faster than triangles.
//
// On a software renderer a scaled copy is stretched once into a cached
// texture of its drawn size and then copied unscaled. That is what SDL does
// inside every scaled, blended copy (stretch into a temporary, then blend it),
// so the pixels are the same; the stretch is just not repeated every frame,
// and, unlike SDL's own scaled copy, the result does not change when a clip
// rectangle cuts the copy. That is what makes ExecuteRegion exact.
//
// Given the software frame surface, copies are blended into it by the
// PixelBlender (SDL's arithmetic, vectorised) instead of SDL's scalar
// blitters, and turned sprites are drawn from copies turned once at an angle
// rounded to half a degree instead of SDL's per-pixel triangle fill. Regions
// that only such copies touch are redrawn in place, clipped to the region.
#include <SDL_rect.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/render/draw_list.hpp"
#include "engine/render/prescale_cache.hpp"
#include "engine/render/sdl_geometry_pieces.hpp"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Vertex;

namespace engine {

class SdlDrawExecutor {
public:
    // `targetFormat`: the SDL pixel format of what the renderer draws into
    // (ExecuteRegion draws the region apart in that format); 0 when unknown.
    // `frame`: the RGB888 surface a software renderer draws into when it has
    // no target; null leaves every pixel to SDL.
    explicit SdlDrawExecutor(SDL_Renderer* renderer, uint32_t targetFormat = 0, SDL_Surface* frame = nullptr);
    ~SdlDrawExecutor();
    SdlDrawExecutor(const SdlDrawExecutor&) = delete;
    SdlDrawExecutor& operator=(const SdlDrawExecutor&) = delete;

    // Fills the current viewport with `clear`, then draws the list.
    void Execute(const DrawList& list, Color clear);
    // Redraws only `region` of the current target (pixels, top-left origin,
    // inside the target): its pixels come out exactly as Execute would make
    // them and the rest is left as it was. Software renderers only. False, with
    // nothing drawn, when the region cannot be redrawn exactly on its own (a
    // clipped command of several quads touches it): draw the whole list then.
    bool ExecuteRegion(const DrawList& list, Color clear, const SDL_Rect& region);
    // After each presented frame: frees cached stretches and scratch targets
    // that have not been used for a while.
    void EndFrame();
    SDL_Texture* TextureFor(TextureId id);
    void DropTextures();
    bool software() const { return software_; }

    bool quadFastPath = true;
    // Software renderers: stretch scaled copies once into a cached copy (see
    // above). Off, SDL stretches them on every draw; the pixels are the same.
    bool prescaleCopies = true;
    // With a frame surface: blend copies with the PixelBlender (the same bytes
    // as SDL's blitters), and draw turned sprites from the cache of turned
    // copies. Off, SDL draws everything (tests compare the two).
    bool ownBlend = true;
    uint32_t lastGeometryCalls = 0, lastCopyCalls = 0, lastOwnCopies = 0;
    const PrescaleCache& prescaled() const { return prescale_; }

private:
    struct Uploaded {
        SDL_Texture* texture = nullptr;
        uint32_t version = 0;
    };
    // Draws the sorted list. With `cull`, a batch (or a lone copy) whose
    // bounds miss it is skipped whole, so what is drawn reaches SDL in the
    // same calls as in a full draw.
    void Draw(const DrawList& list, Color clear, const SDL_Rect* cull);
    struct Copy {  // a lone upright single-colour quad as SDL_RenderCopyExF's arguments
        SDL_Rect src;
        SDL_FRect dst;
        int flip;
        Color color;
        bool scaled;  // a plain copy SDL scales (a mirrored one goes another, exact way)
    };
    bool AsCopy(const DrawList& list, const DrawCommand& c, SDL_Texture* tex, Copy& out) const;
    struct Turned {  // a lone turned single-colour quad
        SDL_Rect src;
        float w, h;   // its sides
        Vec2 centre;  // screen pixels
        int turn;     // PrescaleCache steps
        Color color;
    };
    bool AsTurned(const DrawList& list, const DrawCommand& c, Turned& out) const;
    static bool AsTurnedQuad(const DrawVertex* v, TextureId texture, Turned& out);  // six vertices as AddQuad's
    // Draws it from the cache of turned copies; false: not drawn.
    bool TurnedCopy(const Turned& turned, const DrawVertex* v, const DrawCommand& c, const SDL_Rect* cull);
    // Whether the command's pixels come from the PixelBlender or from cached
    // copies (drawn the same by either way), so a region it touches can be
    // redrawn in place.
    // For triangles: SDL turns an upright rectangle of two of them into a
    // (scaled) copy, whose pixels depend on the clip; the rest it fills, and a
    // fill's pixels do not.
    bool DrawnFromCopies(const DrawList& list, const DrawCommand& c);
    static bool UprightQuads(const DrawList& list, const DrawCommand& c);
    // Stretched and turned copies from the PrescaleCache; false: not such a copy.
    // `copy`: the command as an upright copy (AsCopy's), null when it is none.
    bool TryCached(const DrawList& list, const DrawCommand& c, const Copy* copy, const SDL_Rect* cull);
    // A scaled copy from the PrescaleCache; false: SDL must draw it.
    bool ScaledCopy(const Copy& copy, const DrawCommand& c, const SDL_Rect* cull);
    // An upright copy drawn as SDL would, by the PixelBlender or from the cache; false: SDL must draw it.
    bool OwnCopy(const Copy& copy, const DrawCommand& c, const SDL_Rect* cull);
    // A rectangle of SDL's split of geometry as the copy SDL makes of it (mirrored ones not flagged scaled).
    static Copy PieceCopy(const SDL_Vertex& a, const SDL_Vertex& b, int texW, int texH);
    // The batch drawn into frame_ as SDL splits it: its rectangles by OwnCopy where
    // it can, the rest by SDL one piece at a time, which is how SDL draws them anyway.
    void DrawPieces(SDL_Texture* tex, const DrawCommand& c, const SDL_Rect* cull);
    // Draws `src` (RGBA32) at whole pixels (x, y) with the command's blend and `color`.
    void DrawSurface(SDL_Surface* src, const SDL_Rect& from, int x, int y, const DrawCommand& c, Color color,
                     bool cached);
    // The own way's blend: `w` x `h` RGBA32 pixels (rows `pitch` bytes apart) at (x, y), cut by clip_.
    void BlendPixels(const uint8_t* src, int pitch, int w, int h, int x, int y, const DrawCommand& c, Color color);
    // SDL's way for a stretched single texel: unscaled copies of a tile of it over `area` (cut by `cull`).
    void DrawSolidTiles(uint32_t texel, const SDL_Rect& area, const SDL_Rect* cull, const DrawCommand& c, Color color);
    void SetClip(const DrawCommand* c);
    void DrawCopy(const Copy& copy, const DrawCommand& c, SDL_Texture* tex, const SDL_Rect* cull);
    void Flush(SDL_Texture* tex, const SDL_Rect* cull);
    SDL_Texture* ScratchFor(int w, int h);
    // What ExecuteRegion asks of each command, learnt once a frame for all its regions.
    struct RegionCommand {
        float bounds[4];
        bool clipBlocks;    // clipped, and drawn in a way that depends on where the target ends
        int8_t fromCopies;  // DrawnFromCopies, -1 until asked
    };
    void LearnRegionList(const DrawList& list);
    std::vector<RegionCommand> regionCommands_;
    const DrawList* regionList_ = nullptr;
    uint64_t regionSerial_ = ~0ull;
    size_t regionVertices_ = 0;
    void TrimCaches();

    SDL_Renderer* renderer_;
    uint32_t targetFormat_;
    SDL_Surface* frame_;
    bool software_ = false;
    bool own_ = false;                  // this Draw blends into frame_ itself
    const SDL_Rect* region_ = nullptr;  // this Draw redraws only this part of frame_ in place
    SDL_Rect clip_{0, 0, 0, 0};         // where the current command may draw, in frame_ (own_ only)
    PrescaleCache prescale_;
    std::vector<SDL_Texture*> frameUploads_;  // cached copies uploaded for SDL this frame
    std::vector<uint32_t> solidRow_;          // one texel repeated: a stretched 1x1 area's every row
    SDL_Surface* solidTile_ = nullptr;        // the same as a tile, for SDL's way
    SDL_Texture* solidTileTex_ = nullptr;
    uint32_t solidTexel_ = 0;
    std::unordered_map<const SDL_Surface*, SDL_Texture*> copyUploads_;  // kept copies uploaded for SDL
    static void ForgetUpload(void* self, SDL_Surface* freed);
    float batchBounds_[4] = {0, 0, 0, 0};  // x0, y0, x1, y1 of what batch_ holds
    std::vector<Uploaded> uploaded_;
    uint64_t epoch_ = 0;
    std::vector<SDL_Vertex> batch_;
    const DrawCommand* batchCommand_ = nullptr;  // the first command in batch_ (they share texture, blend and clip)
    std::vector<SdlGeometryPiece> pieces_;
    std::vector<SDL_Vertex> pieceVerts_;
    std::vector<const DrawCommand*> sorted_;  // the list in drawing order, kept between frames
    struct Scratch {
        int w = 0, h = 0;
        SDL_Texture* texture = nullptr;
        uint64_t lastUse = 0;
    };
    std::vector<Scratch> scratch_;
    uint64_t drawSerial_ = 0;
};

}  // namespace engine
