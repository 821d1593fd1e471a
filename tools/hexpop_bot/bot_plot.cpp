/*
 * Draws two stacked panels that share one horizontal axis, with a slot of equal width for each
 * stage. The scale of the lower panel is worked out from the data first, then small mapping
 * functions turn stage index, win rate and shot count into pixels for everything drawn later.
 * Painting goes from back to front: grid, bars, level rules, then the lines and markers of each
 * skill, so later steps cover earlier ones. The font library, the font and the surface live only
 * for the duration of one call.
 */
#include "bot_plot.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace {
constexpr int kWidth = 1400, kHeight = 820;
constexpr int kLeft = 70, kRight = 20;
constexpr const char* kFonts[] = {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                                  "/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf"};

struct Rgb {
    Uint8 r, g, b;
};
constexpr Rgb kSkillColours[] = {{31, 90, 200}, {230, 120, 20}, {40, 160, 70}, {170, 40, 160}};
constexpr Rgb kInk{30, 30, 30}, kGrid{225, 225, 225}, kBudget{205, 205, 215}, kTarget{200, 40, 40};

// Drawing helpers over a surface and a font that it only borrows; both must outlive it and are
// released by the caller.
class Canvas {
public:
    Canvas(SDL_Surface* s, TTF_Font* font) : s_(s), font_(font) {}
    void Rect(int x, int y, int w, int h, Rgb c) {
        SDL_Rect r{x, y, w, h};
        SDL_FillRect(s_, &r, SDL_MapRGB(s_->format, c.r, c.g, c.b));
    }
    // Stamps a thick x thick square about every half pixel, so a slanted line has no gaps. With a
    // dash of 6, the first 6 px of the length are drawn, the next 6 skipped, and so on; 0 draws a
    // solid line. At least one step is taken, so a line of no length still leaves a dot and t
    // never divides by zero.
    void Line(double x0, double y0, double x1, double y1, Rgb c, int thick = 2, int dash = 0) {
        const double len = std::hypot(x1 - x0, y1 - y0);
        const int steps = std::max(1, static_cast<int>(len * 2));
        for (int i = 0; i <= steps; ++i) {
            const double t = static_cast<double>(i) / steps;
            if (dash > 0 && static_cast<int>(t * len / dash) % 2 == 1) continue;
            Rect(static_cast<int>(x0 + (x1 - x0) * t) - thick / 2, static_cast<int>(y0 + (y1 - y0) * t) - thick / 2,
                 thick, thick, c);
        }
    }
    // Text with its left (align 0), centre (1) or right (2) at x, its top at y.
    void Text(const std::string& text, int x, int y, Rgb c, int align = 0) {
        SDL_Surface* t = TTF_RenderUTF8_Blended(font_, text.c_str(), SDL_Color{c.r, c.g, c.b, 255});
        if (!t) return;
        SDL_Rect r{x - (align == 1 ? t->w / 2 : align == 2 ? t->w : 0), y, t->w, t->h};
        SDL_BlitSurface(t, nullptr, s_, &r);
        SDL_FreeSurface(t);
    }

private:
    SDL_Surface* s_;
    TTF_Font* font_;
};
}  // namespace

// An empty list is refused first, because the code below divides by the number of stages and reads
// stages.front().
bool BotPlot::Write(const std::vector<StageStats>& stages, const std::filesystem::path& png, std::string& error) {
    if (stages.empty()) {
        error = "no stages to plot";
        return false;
    }
    if (TTF_Init() != 0) {
        error = std::string("SDL_ttf: ") + TTF_GetError();
        return false;
    }
    TTF_Font* font = nullptr;
    // The first font that opens is used, so the order of kFonts is the order of preference.
    for (const char* f : kFonts)
        if ((font = TTF_OpenFont(f, 14))) break;
    if (!font) {
        error = "no font found (install fonts-dejavu-core)";
        TTF_Quit();
        return false;
    }
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 24, SDL_PIXELFORMAT_RGB888);
    Canvas c(s, font);
    c.Rect(0, 0, kWidth, kHeight, {255, 255, 255});
    const size_t n = stages.size();
    const double plotW = kWidth - kLeft - kRight;
    // Gives the middle of a stage's slot. With 10 stages a slot is 1310 / 10 = 131 px wide, and
    // stage 0 sits at 70 + 65.5 = 135.5.
    auto X = [&](double i) { return kLeft + plotW * (i + 0.5) / static_cast<double>(n); };

    // Panels: win rate from y 50 to 370, shots from 440 to 760.
    const int winTop = 50, winBottom = 370, shotTop = 440, shotBottom = 760;
    // Starts at 1 so that the scale is above zero even when all counts are 0; ShotY divides by it.
    int maxShots = 1;
    for (const StageStats& st : stages) {
        maxShots = std::max(maxShots, st.bullets);
        for (const SkillStats& k : st.skills) maxShots = std::max(maxShots, static_cast<int>(std::ceil(k.shotsMean)));
    }
    // Rounds up to a full ten, so the top grid line is the top of the panel: 41 becomes 50, 40
    // stays 40.
    maxShots = (maxShots + 9) / 10 * 10;
    // Pixel rows grow downwards, so both mappings subtract from the panel's bottom: a rate of 0.95
    // gives 370 - 320 * 0.95 = 66.
    auto WinY = [&](double rate) { return winBottom - (winBottom - winTop) * rate; };
    auto ShotY = [&](double shots) { return shotBottom - (shotBottom - shotTop) * shots / maxShots; };

    c.Text("Win rate by stage", kLeft, winTop - 30, kInk);
    for (int p = 0; p <= 100; p += 25) {
        c.Line(kLeft, WinY(p / 100.0), kWidth - kRight, WinY(p / 100.0), kGrid, 1);
        c.Text(fmt::format("{}%", p), kLeft - 8, static_cast<int>(WinY(p / 100.0)) - 8, kInk, 2);
    }
    c.Line(kLeft, WinY(0.95), kWidth - kRight, WinY(0.95), kTarget, 1, 6);
    c.Text("95%", kWidth - kRight - 4, static_cast<int>(WinY(0.95)) + 2, kTarget, 2);
    c.Text("Mean shots used by stage (grey bars: the shots given)", kLeft, shotTop - 30, kInk);
    for (int v = 0; v <= maxShots; v += 10) {
        c.Line(kLeft, ShotY(v), kWidth - kRight, ShotY(v), kGrid, 1);
        c.Text(std::to_string(v), kLeft - 8, static_cast<int>(ShotY(v)) - 8, kInk, 2);
    }
    // Leaves 2 px between bars, but keeps a bar at least 1 px wide when there are very many
    // stages.
    const double barW = std::max(1.0, plotW / static_cast<double>(n) - 2);
    for (size_t i = 0; i < n; ++i) {
        const int y = static_cast<int>(ShotY(stages[i].bullets));
        c.Rect(static_cast<int>(X(static_cast<double>(i)) - barW / 2), y, static_cast<int>(barW), shotBottom - y,
               kBudget);
    }
    // Levels: a rule before every sub-level 1, the level's number under the axis.
    for (size_t i = 0; i < n; ++i) {
        if (stages[i].subLevel != 1) continue;
        // Half a slot left of the stage's middle, which is the border to the stage before it.
        const double x = X(static_cast<double>(i)) - plotW / static_cast<double>(n) / 2;
        c.Line(x, winTop, x, winBottom, {170, 170, 170}, 1);
        c.Line(x, shotTop, x, shotBottom, {170, 170, 170}, 1);
        c.Text(fmt::format("L{}", stages[i].level), static_cast<int>(x) + 3, shotBottom + 6, kInk);
    }
    // The first stage decides how many skills are drawn and named in the legend. Other stages may
    // hold fewer, hence the size checks below.
    const size_t skills = stages.front().skills.size();
    for (size_t k = 0; k < skills; ++k) {
        const Rgb col = kSkillColours[k % 4];
        for (size_t i = 0; i + 1 < n; ++i) {
            // A segment needs the skill at both ends, so a stage without it leaves a gap in the
            // line.
            if (stages[i].skills.size() <= k || stages[i + 1].skills.size() <= k) continue;
            c.Line(X(static_cast<double>(i)), WinY(stages[i].skills[k].winRate), X(static_cast<double>(i + 1)),
                   WinY(stages[i + 1].skills[k].winRate), col, 2);
            c.Line(X(static_cast<double>(i)), ShotY(stages[i].skills[k].shotsMean), X(static_cast<double>(i + 1)),
                   ShotY(stages[i + 1].skills[k].shotsMean), col, 2);
        }
        // Markers come after the lines to lie on top of them, and they show a stage even where no
        // line reaches it, as with a single stage.
        for (size_t i = 0; i < n; ++i) {
            if (stages[i].skills.size() <= k) continue;
            c.Rect(static_cast<int>(X(static_cast<double>(i))) - 2,
                   static_cast<int>(WinY(stages[i].skills[k].winRate)) - 2, 5, 5, col);
            c.Rect(static_cast<int>(X(static_cast<double>(i))) - 2,
                   static_cast<int>(ShotY(stages[i].skills[k].shotsMean)) - 2, 5, 5, col);
        }
        // One entry 180 px wide per skill, right-aligned, however many skills the run had.
        const int skills = static_cast<int>(stages.front().skills.size());
        // With three skills the entries start at x = 840, 1020 and 1200, and the last one ends at
        // the right margin.
        const int lx = kWidth - kRight - 180 * skills + static_cast<int>(k) * 180;
        c.Rect(lx, winTop - 24, 24, 4, col);
        c.Text(fmt::format("bot skill {}", stages.front().skills[k].skill), lx + 30, winTop - 32, col);
    }
    c.Text(fmt::format("stage ({} stages; level L = sub-levels 1-15)", n), kLeft + static_cast<int>(plotW / 2),
           shotBottom + 28, kInk, 1);
    // The error text is fetched before the surface, font and library are released.
    const bool ok = IMG_SavePNG(s, png.string().c_str()) == 0;
    if (!ok) error = fmt::format("{}: {}", png.string(), IMG_GetError());
    SDL_FreeSurface(s);
    TTF_CloseFont(font);
    TTF_Quit();
    return ok;
}
