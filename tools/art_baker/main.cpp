// hexpop-art-baker: draws every sprite of the game by code and writes them,
// with a manifest, under an output root (the build's gen_assets directory).

#include <SDL.h>
#include <SDL_image.h>

#include <CLI/CLI.hpp>
#include <chrono>
#include <cstdio>
#include <fmt/core.h>

#include "tools/art_baker/baker.hpp"
#include "tools/art_baker/contact_sheet.hpp"
#include "tools/art_baker/text.hpp"

// Returns 0 on success and 1 when SDL_Init or any later step fails with an exception.
int main(int argc, char** argv) {
    CLI::App app{"Bakes the game's sprites into PNG files and a manifest."};
    std::string out_root;
    std::string sheet;
    std::string only;
    int threads = 0;
    bool list = false;
    app.add_option("--out", out_root, "output root; sprites go to <out>/sprites/... and <out>/sprite/...")->required();
    app.add_option("--contact-sheet", sheet, "also write one labelled PNG showing every sprite");
    app.add_option("--only", only, "bake only sprites whose path contains this text (no manifest is written)");
    app.add_option("--threads", threads, "worker threads (0: one per core)")->check(CLI::Range(0, 64));
    app.add_flag("--list", list, "print the resource paths and sizes, bake nothing");
    // The macro returns from main by itself on a parse error or --help, before SDL is started. A
    // missing --out ends here too, even with --list.
    CLI11_PARSE(app, argc, argv);

    using namespace hexpop::art;
    // Started before SDL, text and catalogue setup, so the reported sprite time includes them.
    const auto t0 = std::chrono::steady_clock::now();
    if (SDL_Init(0) != 0) {
        fmt::print(stderr, "hexpop-art-baker: SDL_Init failed: {}\n", SDL_GetError());
        return 1;
    }
    // Initialise the PNG codec on this thread: the workers save concurrently.
    IMG_Init(IMG_INIT_PNG);
    int rc = 0;
    // A throw anywhere below only sets rc, so the teardown at the end still runs.
    try {
        InitText();
        SpriteCatalog catalog = BuildFullCatalog();
        if (list) {
            for (const SpriteDef& d : catalog.Sprites()) fmt::print("{} {}x{}\n", d.path, d.width, d.height);
        } else {
            if (!only.empty()) {
                auto& v = catalog.Sprites();
                // Filters the catalogue in place, so the baker sees just the matches. It is a
                // plain case-sensitive substring test: "map/map_" keeps the five backgrounds.
                std::erase_if(v, [&](const SpriteDef& d) { return d.path.find(only) == std::string::npos; });
                if (v.empty()) throw std::runtime_error("no sprite path contains '" + only + "'");
            }
            BakeOptions options;
            options.out_root = out_root;
            options.threads = threads;
            options.keep_thumbnails = !sheet.empty();
            // After filtering the catalogue no longer holds the other sprites, so a manifest is
            // written for full bakes only.
            options.write_manifest = only.empty();
            Baker baker(options);
            std::vector<BakedSprite> baked = baker.Bake(catalog);
            const auto t1 = std::chrono::steady_clock::now();
            if (!sheet.empty()) WriteContactSheet(baked, sheet);
            const auto t2 = std::chrono::steady_clock::now();
            fmt::print("hexpop-art-baker: {} sprites in {:.2f} s", baked.size(),
                       std::chrono::duration<double>(t1 - t0).count());
            if (!sheet.empty()) fmt::print(", contact sheet {:.2f} s", std::chrono::duration<double>(t2 - t1).count());
            fmt::print("\n");
        }
    } catch (const std::exception& e) {
        fmt::print(stderr, "hexpop-art-baker: {}\n", e.what());
        rc = 1;
    }
    // Runs in reverse order of the startup calls. The catalogue, baker and baked sprites were
    // locals of the try block and are already destroyed.
    ShutdownText();
    IMG_Quit();
    SDL_Quit();
    return rc;
}
