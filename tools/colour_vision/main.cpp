// hexpop-colour-vision: checks that the seven ball colours stay told apart
// under protanopia, deuteranopia and tritanopia once the colour-blind symbols
// are on, and writes simulated copies of screenshots. See README.md.
#include <SDL.h>
#include <SDL_image.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fmt/core.h>
#include <optional>
#include <string>
#include <vector>

#include "tools/art_baker/style.hpp"
#include "tools/colour_vision/vision_model.hpp"

namespace {
namespace fs = std::filesystem;
using hexpop::vision::Deficiency;
using hexpop::vision::Mask;
using hexpop::vision::Rgb8;

// Indices here run from 0, while the symbol files and BallColors() count from 1. Index 0 is
// therefore red, symbol_1.png and BallColors()[1]; the name list must keep that order.
constexpr int kColours = 7;
constexpr const char* kColourNames[kColours] = {"red", "orange", "blue", "green", "magenta", "cyan", "violet"};
// Below this ΔE two ball colours count as confusable by colour alone.
constexpr double kConfusable = 10.0;

// Clamps each channel, then rounds by adding a half before the cast: 0.5 becomes 127.5 and, with
// the half, 128. Alpha is dropped.
Rgb8 From(const hexpop::art::Color& c) {
    auto v = [](float f) { return static_cast<uint8_t>(std::clamp(f, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return {v(c.r), v(c.g), v(c.b)};
}
std::string Hex(Rgb8 c) { return fmt::format("#{:02X}{:02X}{:02X}", c.r, c.g, c.b); }

// Returns null if either loading or converting fails. The caller owns the surface and must free
// it.
SDL_Surface* LoadRgba(const fs::path& file) {
    SDL_Surface* raw = IMG_Load(file.string().c_str());
    if (!raw) return nullptr;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    return rgba;
}

// Keeps only the alpha channel, scaled to 0..1, since the shape of a symbol is all the comparison
// needs. On failure the result is empty and `why` holds the file and the reason.
std::optional<Mask> LoadMask(const fs::path& file, std::string& why) {
    SDL_Surface* s = LoadRgba(file);
    if (!s) {
        why = file.string() + ": " + IMG_GetError();
        return std::nullopt;
    }
    Mask m{s->w, s->h, std::vector<float>(static_cast<size_t>(s->w) * s->h)};
    for (int y = 0; y < s->h; ++y) {
        // Rows are found through the pitch, because SDL may pad a row beyond its width times four
        // bytes.
        const auto* row = static_cast<const uint8_t*>(s->pixels) + static_cast<size_t>(y) * s->pitch;
        for (int x = 0; x < s->w; ++x) m.a[static_cast<size_t>(y) * s->w + x] = row[x * 4 + 3] / 255.0f;
    }
    SDL_FreeSurface(s);
    return m;
}

// Writes `in` as each deficiency sees it: <out>/<stem>_<deficiency>.png.
bool SimulateImage(const fs::path& in, const fs::path& out) {
    SDL_Surface* s = LoadRgba(in);
    if (!s) {
        std::fprintf(stderr, "error: %s: %s\n", in.string().c_str(), IMG_GetError());
        return false;
    }
    // A failed write is remembered but does not stop the loop, so the remaining deficiencies still
    // get their files.
    bool ok = true;
    for (Deficiency d : hexpop::vision::kDeficiencies) {
        // Each deficiency starts from a fresh copy of the original, because the pixels are
        // overwritten in place; reusing one copy would stack the simulations. Alpha is left as it
        // was.
        SDL_Surface* copy = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
        for (int y = 0; y < copy->h; ++y) {
            auto* row = static_cast<uint8_t*>(copy->pixels) + static_cast<size_t>(y) * copy->pitch;
            for (int x = 0; x < copy->w; ++x) {
                uint8_t* p = row + x * 4;
                const Rgb8 c = hexpop::vision::Simulate({p[0], p[1], p[2]}, d);
                p[0] = c.r;
                p[1] = c.g;
                p[2] = c.b;
            }
        }
        // For example, shot.png gives shot_protanopia.png in the output directory.
        const fs::path file = out / (in.stem().string() + "_" + hexpop::vision::NameOf(d) + ".png");
        if (IMG_SavePNG(copy, file.string().c_str()) != 0) {
            std::fprintf(stderr, "error: %s could not be written: %s\n", file.string().c_str(), IMG_GetError());
            ok = false;
        } else {
            std::printf("wrote %s\n", file.string().c_str());
        }
        SDL_FreeSurface(copy);
    }
    SDL_FreeSurface(s);
    return ok;
}
}  // namespace

// Exits with 2 as soon as a symbol cannot be read, with 1 if the check fails or a screenshot could
// not be simulated, and with 0 otherwise. CLI11_PARSE returns by itself for --help and for bad
// arguments.
int main(int argc, char** argv) {
    CLI::App cli{"Checks the ball colours and their symbols under simulated colour-vision deficiencies"};
    std::string symbolDir = std::string(HEXPOP_COLOUR_VISION_ASSETS) + "/sprites/symbol";
    std::vector<std::string> images;
    std::string out = ".";
    double minOutline = 0.08;
    int smallSize = 14;
    cli.add_option("--symbols", symbolDir, "Directory of the baked symbol sprites symbol_1..7.png");
    cli.add_option("--image", images, "A screenshot to write as each deficiency sees it (repeatable)");
    cli.add_option("--out", out, "Directory for the simulated screenshots (default .)");
    cli.add_option("--min-outline", minOutline, "Least outline distance two symbols must have to count as distinct");
    cli.add_option("--small", smallSize, "Pixel size of the smallest symbol on screen, also checked");
    CLI11_PARSE(cli, argc, argv);
    // Only a warning, because a missing PNG decoder shows up as a load error on the first symbol
    // anyway.
    if (IMG_Init(IMG_INIT_PNG) == 0) std::fprintf(stderr, "warning: %s\n", IMG_GetError());

    // Parallel lists: the same index gives one symbol at full size and shrunk.
    std::vector<Mask> masks, small;
    for (int i = 1; i <= kColours; ++i) {
        std::string why;
        std::optional<Mask> m = LoadMask(fs::path(symbolDir) / fmt::format("symbol_{}.png", i), why);
        if (!m) {
            std::fprintf(stderr, "error: the symbol could not be read: %s\n", why.c_str());
            return 2;
        }
        // The shrunk copy has to be made first, since the next line moves the mask away.
        small.push_back(hexpop::vision::Shrink(*m, smallSize));
        masks.push_back(std::move(*m));
    }

    std::array<Rgb8, kColours> base{};
    for (int i = 0; i < kColours; ++i)
        base[static_cast<size_t>(i)] = From(hexpop::art::style::BallColors()[static_cast<size_t>(i + 1)]);
    const Rgb8 ink = From(hexpop::art::style::kInk), white{255, 255, 255};

    // Shapes: every pair's outlines, at full size and as small as a ball shows them.
    double closestShape = 1e9;
    std::string closestShapePair;
    std::printf("symbol outlines apart (full size / %d px), at least %.2f counts as distinct; overlap (IoU) beside:\n",
                smallSize, minOutline);
    // Starting j after i visits each of the 21 pairs once and never compares a symbol with itself.
    for (int i = 0; i < kColours; ++i)
        for (int j = i + 1; j < kColours; ++j) {
            const size_t a = static_cast<size_t>(i), b = static_cast<size_t>(j);
            const double full = hexpop::vision::OutlineDistance(masks[a], masks[b]);
            const double tiny = hexpop::vision::OutlineDistance(small[a], small[b]);
            // The smaller of the two distances counts, so a pair must be distinct at both sizes.
            // With 0.20 at full size and 0.06 when small, the pair scores 0.06 and misses the
            // default limit of 0.08.
            if (std::min(full, tiny) < closestShape) {
                closestShape = std::min(full, tiny);
                closestShapePair = fmt::format("{}/{}", kColourNames[i], kColourNames[j]);
            }
            // The overlap is printed for information only; the verdict rests on the outline
            // distance.
            std::printf("  %-7s %-7s %.2f / %.2f   IoU %.2f / %.2f\n", kColourNames[i], kColourNames[j], full, tiny,
                        hexpop::vision::Overlap(masks[a], masks[b]), hexpop::vision::Overlap(small[a], small[b]));
        }
    // One verdict for the whole set: a single pair that is too close means no confusable colours
    // below can count as saved by their symbols.
    const bool shapesDistinct = closestShape >= minOutline;
    std::printf("closest outlines %.2f (%s): %s\n\n", closestShape, closestShapePair.c_str(),
                shapesDistinct ? "every pair of symbols is distinct" : "SYMBOLS TOO ALIKE");

    bool allTold = true;
    // Unaltered vision goes first, so the plain colours pass through the same checks as the
    // simulated ones.
    std::vector<Deficiency> visions = {Deficiency::None};
    visions.insert(visions.end(), hexpop::vision::kDeficiencies.begin(), hexpop::vision::kDeficiencies.end());
    for (Deficiency d : visions) {
        std::array<Rgb8, kColours> seen{};
        for (size_t i = 0; i < seen.size(); ++i) seen[i] = hexpop::vision::Simulate(base[i], d);
        std::printf("%s:\n  colours:", hexpop::vision::NameOf(d).c_str());
        for (int i = 0; i < kColours; ++i)
            std::printf(" %s %s", kColourNames[i], Hex(seen[static_cast<size_t>(i)]).c_str());
        std::printf("\n  ΔE*ab    ");
        for (int j = 0; j < kColours; ++j) std::printf("%8s", kColourNames[j]);
        std::printf("\n");
        // Reset for each vision, so every table reports its own closest pair.
        double least = 1e9;
        std::string leastPair;
        int bySymbolOnly = 0;
        for (int i = 0; i < kColours; ++i) {
            std::printf("  %-8s ", kColourNames[i]);
            for (int j = 0; j < kColours; ++j) {
                const double e = hexpop::vision::DeltaE(seen[static_cast<size_t>(i)], seen[static_cast<size_t>(j)]);
                if (j == i) std::printf("%8s", "-");
                else std::printf("%8.1f", e);
                // The table prints both halves of the symmetric matrix, but only those above the
                // diagonal are counted, so no pair is counted twice and the zero diagonal cannot
                // become the minimum.
                if (j > i && e < least) {
                    least = e;
                    leastPair = fmt::format("{}/{}", kColourNames[i], kColourNames[j]);
                }
                // Colours at or above the limit are told apart by themselves. Below it the pair
                // depends on the symbols and fails only if the outlines are too alike.
                if (j > i && e < kConfusable) {
                    ++bySymbolOnly;
                    if (!shapesDistinct) allTold = false;
                }
            }
            std::printf("\n");
        }
        // The symbol is white with an ink edge: on every ball one of the two must stand out.
        double legibility = 1e9;
        // For each ball the better of white and ink counts, and the worst ball decides. Contrasts
        // of 1.5 and 9 give that ball 9; 2.0 and 2.8 give 2.8, which fails the limit of 3.
        for (const Rgb8& c : seen)
            legibility = std::min(
                legibility, std::max(hexpop::vision::ContrastRatio(white, c), hexpop::vision::ContrastRatio(ink, c)));
        const bool legible = legibility >= 3.0;
        // Poor contrast fails the run even if all outlines are distinct, since a symbol that
        // cannot be seen separates nothing.
        if (!legible) allTold = false;
        std::printf(
            "  closest pair %s at ΔE %.1f; %d pair(s) below ΔE %.0f, told apart by their symbols%s;\n"
            "  symbol contrast on the balls at least %.1f:1 (white or its edge)%s\n\n",
            leastPair.c_str(), least, bySymbolOnly, kConfusable,
            shapesDistinct ? "" : " (NOT: the symbols are too alike)", legibility, legible ? "" : " - TOO LOW");
    }
    std::printf("%s\n", allTold ? "with the symbols every pair of ball colours is told apart in all four visions"
                                : "SOME PAIRS ARE NOT TOLD APART");

    bool imagesOk = true;
    // SimulateImage stands before && so that it still runs for later images after one has failed.
    for (const std::string& image : images) imagesOk = SimulateImage(image, out) && imagesOk;
    IMG_Quit();
    // The screenshots have been written by now whatever the colour check found; the exit code
    // combines both results.
    return allTold && imagesOk ? 0 : 1;
}
