// A sound of an --assets overlay, as a clip loads it: the input is the file
// (named .ogg when it starts as an Ogg stream, else .wav), its length read
// from the header and its samples decoded for an open (dummy) device.
#include <cstdint>
#include <cstdlib>
#include <fstream>

#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_device.hpp"
#include "engine/resources/resources.hpp"
#include "fuzz/fuzz_support.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool once = [] {
        fuzz::QuietLogs();
        ::setenv("SDL_AUDIODRIVER", "dummy", 0);
        if (!engine::AudioDevice::Open()) std::abort();
        return true;
    }();
    (void)once;
    const std::filesystem::path& dir = fuzz::FreshDataDir();
    const bool ogg = size >= 4 && std::string_view(reinterpret_cast<const char*>(data), 4) == "OggS";
    std::ofstream(dir / (ogg ? "fuzz_sound.ogg" : "fuzz_sound.wav"), std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    engine::Resources::SetRoots({dir});
    engine::AudioClip::ClearCache();
    if (std::shared_ptr<engine::AudioClip> clip = engine::AudioClip::Load("fuzz_sound")) {
        (void)clip->chunk();
        if (!(clip->length() >= 0)) std::abort();
    }
    engine::AudioClip::ClearCache();
    return 0;
}
