// Replay files as --replay reads them (engine::ReplayFile::Parse). A file it
// accepts writes back as text that it accepts again and writes back the same;
// a file it refuses says why.
#include <cstdint>
#include <cstdlib>

#include "engine/platform/replay_file.hpp"
#include "fuzz/fuzz_support.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string why;
    const std::optional<engine::ReplayFile> replay = engine::ReplayFile::Parse(fuzz::Text(data, size), &why);
    if (!replay) {
        if (why.empty()) std::abort();
        return 0;
    }
    const std::string text = replay->ToText();
    const std::optional<engine::ReplayFile> again = engine::ReplayFile::Parse(text, &why);
    if (!again || again->ToText() != text) std::abort();
    return 0;
}
