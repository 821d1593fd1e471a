// hexpop-sfx-baker: synthesises every sound clip and music loop of the game
// and writes them, with the audio catalogue, under <out>/audio/.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <exception>
#include <string>
#include <thread>
#include <vector>

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include "tools/sfx_baker/catalogue.hpp"

// Exit codes: 0 after a bake, a listing or --help, 2 when --out is missing or empty, and 1 when
// preparing, baking or writing throws. Bad arguments end the run inside the parse macro with
// CLI11's own code.
int main(int argc, char** argv) {
    CLI::App app{"Synthesises the game's sound clips and music loops as 16-bit WAV files"};
    std::string out;
    bool report = false;
    bool list = false;
    // hardware_concurrency() may return 0 when the count is unknown; the lower bound turns that
    // into 1. A 16-thread machine gets 8 by default, though --threads accepts up to 64.
    unsigned threads = std::max(1u, std::min(8u, std::thread::hardware_concurrency()));
    app.add_option("--out", out, "Generated-assets directory; clips go to <out>/audio/");
    app.add_flag("--report", report, "Print length, peak and loudness of every clip");
    app.add_flag("--list", list, "Print the clip names and exit");
    app.add_option("--threads", threads, "Clips baked at once (output does not depend on it)")
        ->check(CLI::Range(1u, 64u));
    CLI11_PARSE(app, argc, argv);

    using hexpop::sfx::Catalogue;
    // Comes before the --out check so that --list works with no output directory.
    if (list) {
        for (const auto& r : Catalogue()) fmt::print("{}\n", r.name);
        return 0;
    }
    if (out.empty()) {
        fmt::print(stderr, "hexpop-sfx-baker: --out is required\n");
        return 2;
    }
    try {
        const auto start = std::chrono::steady_clock::now();
        // Ahead of the bake, so an exception here ends the run before any clip is synthesised.
        hexpop::sfx::PrepareOutput(out);
        const std::vector<hexpop::sfx::BakedClip> clips = hexpop::sfx::BakeAll(Catalogue(), threads);
        hexpop::sfx::WriteAll(out, clips);
        // Taken before the report is printed, so the figure covers preparing, baking and writing
        // only.
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        if (report) {
            fmt::print("{:<18} {:>7} {:>3} {:>8} {:>8} {:>9} {:>7}\n", "clip", "seconds", "ch", "peak dB", "rms dB",
                       "loud dB", "ms");
            for (const auto& c : clips) {
                fmt::print("{:<18} {:>7.3f} {:>3} {:>8.2f} {:>8.2f} {:>9.2f} {:>7.1f}\n", c.name, c.levels.seconds,
                           c.channels, c.levels.peak_db, c.levels.rms_db, c.levels.loudness_db, c.bake_ms);
            }
        }
        fmt::print("hexpop-sfx-baker: {} clips written to {}/audio in {:.0f} ms\n", clips.size(), out, ms);
    } catch (const std::exception& e) {
        fmt::print(stderr, "hexpop-sfx-baker: error: {}\n", e.what());
        return 1;
    }
    return 0;
}
