#pragma once
// An RGB picture assembled from rendered frames and text labels.
#include <filesystem>
#include <string>

struct SDL_Surface;
typedef struct _TTF_Font TTF_Font;

class ShotSheet {
public:
    ShotSheet(int width, int height, unsigned rgbBackground);
    ~ShotSheet();
    ShotSheet(const ShotSheet&) = delete;
    ShotSheet& operator=(const ShotSheet&) = delete;

    bool ok() const { return surface_ != nullptr; }
    // Copies `frame` to (x, y), scaled to w × h.
    void Blit(SDL_Surface* frame, int x, int y, int w, int h);
    // Centred text in the box at (x, y) of width w; no-op without a font.
    void Label(const std::string& utf8, int x, int y, int w);
    bool Save(const std::filesystem::path& file) const;

private:
    SDL_Surface* surface_ = nullptr;
    TTF_Font* font_ = nullptr;
};
