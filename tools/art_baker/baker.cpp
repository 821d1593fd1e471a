/*
 * Bakes a catalogue in three stages: prepare the folders, paint and save sprites on a thread pool,
 * then write the manifest. Workers share an atomic position in a size-sorted order and a
 * mutex-guarded first error. Results go into slots that match the catalogue order. The manifest is
 * written only after the threads have joined without an error.
 */
#include "tools/art_baker/baker.hpp"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <fstream>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace hexpop::art {

std::vector<BakedSprite> Baker::Bake(const SpriteCatalog& catalog) {
    namespace fs = std::filesystem;
    // Goes before any PNG is rewritten, so an interrupted run is not described by the previous
    // run's manifest.
    if (options_.write_manifest) {
        std::error_code ec;
        fs::remove(options_.out_root / kManifestPath, ec);
    }

    const auto& defs = catalog.Sprites();
    // Folders are made here on one thread, so workers can save straight away.
    for (const SpriteDef& d : defs) {
        fs::create_directories((options_.out_root / (d.path + ".png")).parent_path());
    }

    // Sized once and not grown afterwards: each worker writes only the slots it has claimed, so
    // these writes need no lock.
    std::vector<BakedSprite> baked(defs.size());
    // Large sprites first so the pool ends evenly.
    std::vector<size_t> order(defs.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        return static_cast<long>(defs[a].width) * defs[a].height > static_cast<long>(defs[b].width) * defs[b].height;
    });

    std::atomic<size_t> next{0};
    std::mutex error_mutex;
    std::string first_error;
    auto worker = [&]() {
        for (;;) {
            // Hands out each position once. The counter may end above order.size(), which is
            // harmless as it is only compared.
            const size_t k = next.fetch_add(1);
            if (k >= order.size()) return;
            {
                // After a failure no new sprite is started, but those already being painted still
                // finish.
                std::lock_guard lock(error_mutex);
                if (!first_error.empty()) return;
            }
            const SpriteDef& d = defs[order[k]];
            // An exception leaving a thread function would end the process, so it is turned into
            // text here and rethrown by Bake after the join.
            try {
                Canvas canvas(d.width, d.height);
                Painter painter(canvas);
                d.draw(painter);
                canvas.SavePng((options_.out_root / (d.path + ".png")).string());
                // Points into the catalogue, which must therefore outlive the returned vector.
                baked[order[k]].def = &d;
                if (options_.keep_thumbnails) {
                    // Shrinks but does not enlarge: 540 by 960 with a limit of 192 gives s = 0.2
                    // and a thumbnail of 108 by 192. A sprite that already fits is moved, as its
                    // canvas has been saved by now.
                    const float s = std::min(1.0f, static_cast<float>(options_.thumbnail_size) /
                                                       static_cast<float>(std::max(d.width, d.height)));
                    baked[order[k]].thumbnail = s < 1.0f ? canvas.Resized(std::max(1, static_cast<int>(d.width * s)),
                                                                          std::max(1, static_cast<int>(d.height * s)))
                                                         : std::move(canvas);
                }
            } catch (const std::exception& e) {
                std::lock_guard lock(error_mutex);
                if (first_error.empty()) first_error = d.path + ": " + e.what();
            }
        }
    };
    // hardware_concurrency may return 0 when the count is unknown; the clamp turns that into one
    // thread.
    int n = options_.threads > 0 ? options_.threads : static_cast<int>(std::thread::hardware_concurrency());
    n = std::clamp(n, 1, 64);
    std::vector<std::thread> pool;
    for (int i = 0; i < n; ++i) pool.emplace_back(worker);
    for (std::thread& t : pool) t.join();
    // The joins have ended all writers, so the text can be read without the mutex.
    if (!first_error.empty()) throw std::runtime_error("baking failed: " + first_error);

    if (options_.write_manifest) WriteManifest(catalog);
    return baked;
}

void Baker::WriteManifest(const SpriteCatalog& catalog) const {
    nlohmann::json sprites = nlohmann::json::array();
    for (const SpriteDef& d : catalog.Sprites()) {
        nlohmann::json j = {
            {"path", d.path},     {"file", d.path + ".png"},         {"width", d.width},
            {"height", d.height}, {"pivot", {d.pivot.x, d.pivot.y}},
        };
        if (d.border) {
            j["border"] = {{"left", d.border->left},
                           {"top", d.border->top},
                           {"right", d.border->right},
                           {"bottom", d.border->bottom}};
        }
        // Merged last, so an extra key named like a standard one, such as "width", replaces it.
        for (auto it = d.extra.begin(); it != d.extra.end(); ++it) j[it.key()] = it.value();
        sprites.push_back(std::move(j));
    }
    const nlohmann::json doc = {{"format", "hexpop-sprites"},
                                {"version", 1},
                                {"pivot_origin", "top-left, y down, normalised"},
                                {"sprites", sprites}};
    const std::filesystem::path final_path = options_.out_root / kManifestPath;
    // Written beside the target and then renamed, so a reader does not meet a half-written
    // manifest. No folder is created here; it has to exist from the sprite paths.
    const std::filesystem::path tmp = final_path.string() + ".tmp";
    {
        // The inner block closes and flushes the stream before the rename.
        std::ofstream out(tmp);
        if (!out) throw std::runtime_error("cannot write " + tmp.string());
        out << doc.dump(1) << '\n';
        if (!out) throw std::runtime_error("cannot write " + tmp.string());
    }
    std::filesystem::rename(tmp, final_path);
}

}  // namespace hexpop::art
