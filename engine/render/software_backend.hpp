#pragma once
// Off-screen drawing with SDL's software renderer: needs no video subsystem
// or display (SDL_Init(0) is enough), so tests, CI and the headless runner
// can take screenshots. The target is RGB888: an ARGB target would keep the
// blended alpha and come out partly transparent in the PNG.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/render_backend.hpp"

struct SDL_Surface;
struct SDL_Renderer;
struct SDL_Rect;

namespace engine {

class SdlDrawExecutor;

class SoftwareBackend : public RenderBackend {
public:
    SoftwareBackend(int width, int height);
    ~SoftwareBackend() override;

    bool ok() const { return renderer_ != nullptr; }
    int width() const override { return width_; }
    int height() const override { return height_; }
    void Present(const DrawList& list, Color clear) override;
    // Redraws only `regions` (pixels, top-left origin) of the last frame, with
    // exactly the pixels Present would give them; empty: the whole frame.
    void PresentRegions(const DrawList& list, Color clear, const std::vector<SDL_Rect>& regions);

    // Writes the last presented frame. On failure false, with the reason in
    // `error`, or in an error line when `error` is null.
    bool SavePng(const std::filesystem::path& file, std::string* error = nullptr) const;
    // Opaque colour of a pixel of the last frame, top-left origin.
    Color ReadPixel(int x, int y) const;
    SDL_Surface* surface() const { return surface_; }
    SDL_Renderer* renderer() const { return renderer_; }
    SdlDrawExecutor& executor() { return *executor_; }

private:
    int width_, height_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SdlDrawExecutor> executor_;
};

}  // namespace engine
