/*
 * Checks wav lengths, clip loading and playback with no sound device. The clip test writes files
 * to a temporary directory, points the shared resource roots at it and resets roots and cache at
 * the end. The source test moves playback on by stepping the runtime's frames.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "engine/app/runtime.hpp"
#include "engine/audio/audio_clip.hpp"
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
    std::string truncated = SilentWav(1.0f).substr(0, 44 + 500);  // half the data
    // The length comes from the data actually present, not from the size the header still claims.
    EXPECT_NEAR(AudioClip::WavLength(truncated), 0.25f, 1e-4);
    // A negative length marks data that cannot be read as a wav.
    EXPECT_LT(AudioClip::WavLength("not a wav"), 0);

    auto dir = std::filesystem::temp_directory_path() / ("hexpop_audio_test_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "audio");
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

TEST(AudioSourceTest, PlaysForTheClipLengthWithoutADevice) {
    Runtime rt;
    auto* src = GameObject::Create("s")->AddComponent<AudioSource>();
    src->clip = AudioClip::Silent("half", 0.5f);
    src->Play();
    int frames = 0;
    // The limit of 100 frames keeps a source that never stops from hanging the test.
    while (src->isPlaying() && frames < 100) {
        rt.Frame(kDt);
        ++frames;
    }
    // 0.5 s at 1/60 s a frame is 30 frames.
    EXPECT_EQ(frames, 30);
    // Looping keeps going; the application pause stops the clock.
    src->loop = true;
    src->Play();
    // About 1.67 s, more than three times the clip's length.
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
    // Without a clip, Play leaves the source stopped.
    src->Play();
    EXPECT_FALSE(src->isPlaying());
}
