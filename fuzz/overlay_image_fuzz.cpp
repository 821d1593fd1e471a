// A PNG of an --assets overlay, as the texture cache loads it: the input is
// the file, found through the resource roots and decoded (or refused) once.
#include <cstdint>
#include <cstdlib>
#include <fstream>

#include "engine/render/texture_cache.hpp"
#include "engine/resources/resources.hpp"
#include "fuzz/fuzz_support.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool once = [] {
        fuzz::QuietLogs();
        return true;
    }();
    (void)once;
    const std::filesystem::path& dir = fuzz::FreshDataDir();
    std::ofstream(dir / "fuzz_image.png", std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    engine::Resources::SetRoots({dir});
    engine::TextureCache::Clear();
    const engine::TextureId id = engine::TextureCache::Load("fuzz_image");
    if (const engine::Texture* t = engine::TextureCache::Get(id)) {
        if (t->width <= 0 || t->height <= 0 || !t->surface) std::abort();
        (void)engine::TextureCache::ReadPixel(id, t->width - 1, t->height - 1);
    }
    engine::TextureCache::Clear();
    return 0;
}
