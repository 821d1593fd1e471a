// The tile catalogue (tile_asset/0.tile_center.json) through TileCenter::Parse,
// strict as the level tools read it and lenient (bad entries skipped) as the
// game does.
#include <cstdint>
#include <cstdlib>

#include "fuzz/fuzz_support.hpp"
#include "src/core/level_resources.hpp"
#include "src/core/tile_center.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool once = (fuzz::QuietLogs(), true);
    (void)once;
    const std::string_view text = fuzz::Text(data, size);
    bool strictOk = true;
    try {
        (void)TileCenter::Parse(text, "fuzz").MissingIds();
    } catch (const LevelDataError&) {
        strictOk = false;
    }
    std::vector<std::string> skipped;
    try {
        TileCenter lenient = TileCenter::Parse(text, "fuzz", &skipped);
        (void)lenient.MissingIds();
        if (strictOk && !skipped.empty()) std::abort();  // a catalogue the strict read took has nothing to skip
    } catch (const LevelDataError&) {
        if (strictOk) std::abort();
    }
    return 0;
}
