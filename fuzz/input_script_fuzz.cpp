// An input script (--script FILE) through InputScript::Parse, with the
// game's own step lines registered (shoot, swap), then fed frame by frame
// into the engine's input for up to five seconds of game time.
#include <cstdint>
#include <cstdlib>

#include "engine/app/runtime.hpp"
#include "engine/input/input.hpp"
#include "engine/platform/input_script.hpp"
#include "fuzz/fuzz_support.hpp"
#include "src/shooter/shooter_script.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool once = [] {
        fuzz::QuietLogs();
        ShooterScript::Register();
        return true;
    }();
    (void)once;
    std::string error;
    std::optional<engine::InputScript> script = engine::InputScript::Parse(fuzz::Text(data, size), &error);
    if (!script) {
        if (error.rfind("input script line ", 0) != 0) std::abort();  // every refusal names its line
        return 0;
    }
    const auto& events = script->events();
    for (size_t i = 1; i < events.size(); ++i)
        if (events[i - 1].frame > events[i].frame) std::abort();
    engine::Runtime rt;
    const int64_t last = std::min<int64_t>(script->lastFrame() + 2, 300);
    for (int64_t frame = 1; frame <= std::max<int64_t>(last, 2); ++frame) {
        if (script->Feed(frame)) break;
        rt.Frame(1.0 / 60);
    }
    return 0;
}
