#pragma once
// Draws a DrawList with one SDL_Renderer: uploads textures from the
// TextureCache on first use (and again when their version changes), groups
// consecutive commands of one texture, blend mode and clip into one geometry
// call, and draws lone unrotated single-colour quads with a plain copy, which
// the software renderer does much faster than triangles.
#include <cstdint>
#include <vector>

#include "engine/render/draw_list.hpp"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Vertex;

namespace engine {

class SdlDrawExecutor {
public:
    explicit SdlDrawExecutor(SDL_Renderer* renderer);
    ~SdlDrawExecutor();
    SdlDrawExecutor(const SdlDrawExecutor&) = delete;
    SdlDrawExecutor& operator=(const SdlDrawExecutor&) = delete;

    // Fills the current viewport with `clear`, then draws the list.
    void Execute(const DrawList& list, Color clear);
    SDL_Texture* TextureFor(TextureId id);
    void DropTextures();

    bool quadFastPath = true;
    uint32_t lastGeometryCalls = 0, lastCopyCalls = 0;

private:
    struct Uploaded {
        SDL_Texture* texture = nullptr;
        uint32_t version = 0;
    };
    bool TryCopy(const DrawList& list, const DrawCommand& c, SDL_Texture* tex);
    void Flush(SDL_Texture* tex);

    SDL_Renderer* renderer_;
    std::vector<Uploaded> uploaded_;
    uint64_t epoch_ = 0;
    std::vector<SDL_Vertex> batch_;
};

}  // namespace engine
