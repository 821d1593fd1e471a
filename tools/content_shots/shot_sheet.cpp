/*
 * Builds a contact sheet on one 32-bit surface, which the class owns together with its label font.
 * The constructor fills the background, frames and labels are then drawn over it in call order,
 * and saving writes the surface as a PNG without changing it.
 */
#include "tools/content_shots/shot_sheet.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cstdio>

namespace {
// Noto CJK holds Latin and the Chinese letters of the template names; index 2 is simplified Chinese.
constexpr const char* kFont = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";
}  // namespace

ShotSheet::ShotSheet(int width, int height, unsigned rgbBackground) {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGB888);
    if (surface_) SDL_FillRect(surface_, nullptr, rgbBackground);
    // SDL_ttf is started only if nobody has done so yet. Without a font the sheet still works,
    // just with no labels.
    if ((TTF_WasInit() || TTF_Init() == 0) && !(font_ = TTF_OpenFontIndex(kFont, 15, 2)))
        std::fprintf(stderr, "hexpop-content-shots: no label font (%s): %s\n", kFont, TTF_GetError());
}

ShotSheet::~ShotSheet() {
    if (font_) TTF_CloseFont(font_);
    if (surface_) SDL_FreeSurface(surface_);
}

void ShotSheet::Blit(SDL_Surface* frame, int x, int y, int w, int h) {
    SDL_Rect dst{x, y, w, h};
    if (frame->w == w && frame->h == h) SDL_BlitSurface(frame, nullptr, surface_, &dst);
    else SDL_BlitScaled(frame, nullptr, surface_, &dst);
}

void ShotSheet::Label(const std::string& utf8, int x, int y, int w) {
    if (!font_) return;
    SDL_Surface* text = TTF_RenderUTF8_Blended(font_, utf8.c_str(), SDL_Color{230, 232, 240, 255});
    if (!text) return;
    // Text of 80 px in a box of 200 starts 60 px in; text wider than the box sticks out equally on
    // both sides.
    SDL_Rect dst{x + (w - text->w) / 2, y, text->w, text->h};
    SDL_BlitSurface(text, nullptr, surface_, &dst);
    SDL_FreeSurface(text);
}

bool ShotSheet::Save(const std::filesystem::path& file) const {
    // The error code is not looked at, since a missing directory makes the save below fail with a
    // message.
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    if (IMG_SavePNG(surface_, file.string().c_str()) != 0) {
        std::fprintf(stderr, "hexpop-content-shots: %s: %s\n", file.string().c_str(), IMG_GetError());
        return false;
    }
    return true;
}
