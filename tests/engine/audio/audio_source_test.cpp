/*
 * Turns WAV bytes into clips and decoded samples, and runs a source through simulated frames. The
 * clip tests write small files to a temporary directory, point the global resource roots at it and
 * clear the clip cache before loading, so an entry cached under the same name cannot stand in for
 * the file. They undo this at the end, because roots, cache and device are shared by the whole
 * process. The source test opens no device, and play time moves on only with Runtime::Frame.
 */
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sys/resource.h>
#include <unistd.h>

#include "engine/app/runtime.hpp"
#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_device.hpp"
#include "engine/audio/audio_listener.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/core/game_object.hpp"
#include "engine/resources/resources.hpp"
#include "tests/support/wav.hpp"

using namespace engine;

namespace {
constexpr double kDt = 1.0 / 60;

using testsupport::SilentWav;
}  // namespace

TEST(AudioClipTest, LengthFromTheFileAndClearErrors) {
    EXPECT_NEAR(AudioClip::WavLength(SilentWav(0.5f)), 0.5f, 1e-4);
    // One second of this format is 2000 bytes of samples, so the 500 kept after the 44-byte header
    // last 0.25 s. The length follows the bytes present, not the size in the header.
    std::string truncated = SilentWav(1.0f).substr(0, 44 + 500);  // half the data
    EXPECT_NEAR(AudioClip::WavLength(truncated), 0.25f, 1e-4);
    EXPECT_LT(AudioClip::WavLength("not a wav"), 0);

    auto dir = std::filesystem::temp_directory_path() / ("hexpop_audio_test_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "audio");
    // The stream is a temporary, closed at the end of the statement, so the bytes are on disk
    // before Load reads them.
    std::ofstream(dir / "audio" / "ok.wav", std::ios::binary) << SilentWav(0.25f);
    std::ofstream(dir / "audio" / "bad.wav", std::ios::binary) << "garbage";
    Resources::SetRoots({dir});
    AudioClip::ClearCache();
    auto clip = AudioClip::Load("audio/ok");
    ASSERT_TRUE(clip);
    EXPECT_NEAR(clip->length(), 0.25f, 1e-4);
    EXPECT_EQ(AudioClip::Load("audio/ok"), clip);  // cached
    EXPECT_EQ(AudioClip::Load("audio/bad"), nullptr);
    EXPECT_EQ(AudioClip::Load("audio/missing"), nullptr);
    AudioClip::ClearCache();
    Resources::SetRoots({});
    std::filesystem::remove_all(dir);
}

// Found by fuzzing: the mixer allocated the 4 GB a 70-byte file's data chunk claimed.
TEST(AudioClipTest, ADataChunkClaimingMoreThanTheFileDecodesWhatItHolds) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    // The mixer converts samples to the open device's format, so the device must be open before
    // chunk() is called.
    ASSERT_TRUE(AudioDevice::Open());
    std::string wav = SilentWav(0.05f);  // 100 bytes of samples
    const uint32_t claimed = 0xFFFFFFF0u;
    // Bytes 40 to 43 hold the data chunk's size; the 100 bytes of samples stay as they were.
    std::memcpy(wav.data() + 40, &claimed, 4);
    auto dir = std::filesystem::temp_directory_path() / ("hexpop_audio_claim_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "claims.wav", std::ios::binary) << wav;
    Resources::SetRoots({dir});
    AudioClip::ClearCache();
    auto clip = AudioClip::Load("claims");
    ASSERT_TRUE(clip);
    EXPECT_NEAR(clip->length(), 0.05f, 1e-4);
    // Decoded with 1 GB of address space to spare, so that a 4 GB allocation fails.
    rlimit before{};
    ASSERT_EQ(::getrlimit(RLIMIT_AS, &before), 0);
    long pages = 0;
    std::ifstream("/proc/self/statm") >> pages;
    rlimit tight = before;
    // Only the soft limit drops. The hard limit stays, so the old value can be put back after the
    // decode.
    tight.rlim_cur = static_cast<rlim_t>(pages) * static_cast<rlim_t>(::sysconf(_SC_PAGESIZE)) + (rlim_t{1} << 30);
    ASSERT_EQ(::setrlimit(RLIMIT_AS, &tight), 0);
    Mix_Chunk* chunk = clip->chunk();
    ::setrlimit(RLIMIT_AS, &before);
    ASSERT_NE(chunk, nullptr);
    // 50 samples at 1000 Hz, converted to the device's rate and format: well under a megabyte.
    EXPECT_LT(chunk->alen, 1u << 20);
    // Both references to the clip go before the device closes.
    clip.reset();
    AudioClip::ClearCache();
    AudioDevice::Close();
    Resources::SetRoots({});
    std::filesystem::remove_all(dir);
}

TEST(AudioSourceTest, PlaysForTheClipLengthWithoutADevice) {
    Runtime rt;
    auto* src = GameObject::Create("s")->AddComponent<AudioSource>();
    src->clip = AudioClip::Silent("half", 0.5f);
    src->Play();
    int frames = 0;
    // The cap of 100 frames ends the loop if the source never stops.
    while (src->isPlaying() && frames < 100) {
        rt.Frame(kDt);
        ++frames;
    }
    EXPECT_EQ(frames, 30);
    // Looping keeps going; the application pause stops the clock.
    src->loop = true;
    src->Play();
    for (int i = 0; i < 100; ++i) rt.Frame(kDt);
    EXPECT_TRUE(src->isPlaying());
    float t = src->time();
    AudioListener::SetPause(true);
    for (int i = 0; i < 10; ++i) rt.Frame(kDt);
    EXPECT_FLOAT_EQ(src->time(), t);
    AudioListener::SetPause(false);
    src->Stop();
    EXPECT_FALSE(src->isPlaying());
    src->clip = nullptr;
    src->Play();
    EXPECT_FALSE(src->isPlaying());
}
