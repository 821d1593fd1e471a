/*
 * Checks which clip each sound request plays, on which source and how loud or panned, and how the
 * music fades, loops and is streamed. Most tests use a generated catalogue of silent clips, so
 * they depend only on clip identity and length; the player record in the fixture supplies the
 * sound and music switches. Requests go through static AudioManager calls, and their outcome is
 * read from the sources of the manager the fixture created. Time moves only when a test runs a
 * frame, so calls made between two frames overlap. The last two tests use the shipped music
 * instead, and one of them runs the real mixer into a file.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>
#include <vector>
#include <unistd.h>
#include <nlohmann/json.hpp>

#include "engine/app/runtime.hpp"
#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_device.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/resources/resources.hpp"
#include "src/core/global_data.hpp"
#include "src/meta/audio_center.hpp"
#include "src/meta/audio_manager.hpp"
#include "src/meta/player_data.hpp"
#include "tests/support/wav.hpp"

using namespace engine;
namespace fs = std::filesystem;

namespace {
constexpr double kDt = 1.0 / 60;

// The fixture owns the record that GlobalData::pData points to, so TearDown clears that pointer
// before the record is destroyed.
class AudioManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A catalogue of half-second clips (music: 2 s).
        // Per test and process: ctest runs tests in parallel.
        dir = fs::temp_directory_path() / ("hexpop_audio_manager_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir / "audio");
        nlohmann::json clips = nlohmann::json::array();
        // Walking the fields of AudioCenter gives every one of them a clip, so a newly added field
        // needs no change here.
        for (auto& [name, member] : AudioCenter::Fields()) {
            std::string n(name);
            std::ofstream(dir / "audio" / (n + ".wav"), std::ios::binary)
                << testsupport::SilentWav(n.find("背景音乐") != std::string::npos ? 2.0f : 0.5f);
            // The file entry carries no extension, although the clip on disk is a .wav.
            clips.push_back({{"name", n}, {"file", "audio/" + n}});
        }
        std::ofstream(dir / "audio" / "Audio Center.json") << nlohmann::json{{"clips", clips}}.dump();
        // The files and the roots must be in place before the reload, and the clip cache is
        // emptied so that no clip of an earlier test's directory is served.
        Resources::SetRoots({dir});
        AudioClip::ClearCache();
        AudioCenter::Reload();
        GlobalData::pData = &record;
        am = AudioManager::Create();
        rt.Frame(kDt);
    }
    void TearDown() override {
        GlobalData::pData = nullptr;
        AudioCenter::Reload();
        AudioClip::ClearCache();
        Resources::SetRoots({});
        fs::remove_all(dir);
    }
    // Finished sources stay in soundPlayer, so this can be lower than the size of the pool.
    int Playing() const {
        int n = 0;
        for (auto* s : am->soundPlayer) n += s->isPlaying();
        return n;
    }
    // A raw pointer, to be compared for identity with the clips held by AudioCenter.
    const AudioClip* ClipOf(int i) const { return am->soundPlayer[static_cast<size_t>(i)]->clip.get(); }

    Runtime rt;
    fs::path dir;
    PlayerData record;
    AudioManager* am = nullptr;
};
}  // namespace

TEST_F(AudioManagerTest, SoundSwitchOffPlaysNothingAndCreatesNoSource) {
    // Despite its name, MusicOn is the switch for sound effects; the music has BGMOn.
    record.MusicOn = false;
    AudioManager::PlaySound(AudioCenter::self()->ac_球体破碎);
    AudioManager::EarsePlayAudioWithID(1);
    EXPECT_TRUE(am->soundPlayer.empty());
    record.MusicOn = true;  // nothing is replayed later
    rt.Frame(kDt);
    EXPECT_TRUE(am->soundPlayer.empty());
}

TEST_F(AudioManagerTest, EachFallSoundOncePerFall) {
    AudioCenter* ac = AudioCenter::self();
    AudioManager::FallInit(12);
    // The ids run 1 to 7 and then 1 to 5, yet the twelve balls share one sound, and the count
    // given to FallInit makes it the many-ball clip.
    for (int i = 0; i < 12; ++i) AudioManager::FallPlayAudioWithID(1 + i % 7);
    ASSERT_EQ(am->soundPlayer.size(), 1u);
    EXPECT_EQ(ClipOf(0), ac->ac_多球体破碎.get());

    // One step of a full second outlasts the half-second clip, so source 0 is free for the next
    // fall.
    rt.Frame(1.0);  // let it end
    AudioManager::FallInit(1);
    AudioManager::FallPlayAudioWithID(3);
    EXPECT_EQ(ClipOf(0), ac->ac_球体破碎.get());

    AudioManager::FallInit(3);
    // Of these seven ids only 2 and the first 10 add a sound: 4 repeats the ball sound, the second
    // 10 the stone, and 14, 19 and 99 add nothing.
    for (int id : {2, 10, 4, 10, 14, 19, 99}) AudioManager::FallPlayAudioWithID(id);
    EXPECT_EQ(Playing(), 3);  // the single-ball one still going, many balls, stone
    EXPECT_EQ(am->soundPlayer.size(), 3u);
}

TEST_F(AudioManagerTest, PoolGrowsToTheLargestOverlapAndReusesSources) {
    AudioCenter* ac = AudioCenter::self();
    AudioManager::EarsePlayAudioWithID(14);  // the evil ball has no erase sound
    EXPECT_TRUE(am->soundPlayer.empty());
    AudioManager::EarsePlayAudioWithID(1);
    AudioManager::EarsePlayAudioWithID(9);
    // No frame has run since the first call, so that source is still busy and a third one is
    // needed.
    AudioManager::EarsePlayAudioWithID(1);  // erase sounds are not de-duplicated
    EXPECT_EQ(am->soundPlayer.size(), 3u);
    EXPECT_EQ(Playing(), 3);
    // 40 frames are 0.67 s, longer than the 0.5 s clips.
    for (int i = 0; i < 40; ++i) rt.Frame(kDt);  // all half-second clips end
    EXPECT_EQ(Playing(), 0);
    AudioManager::EarsePlayAudioWithID(30);
    // The pool does not shrink when sounds end: the new sound takes source 0 and the size stays at
    // 3.
    EXPECT_EQ(am->soundPlayer.size(), 3u);
    EXPECT_EQ(ClipOf(0), ac->ac_彩带球变化.get());
}

TEST_F(AudioManagerTest, MusicFadesInFromWhereverItWasAndObeysItsSwitch) {
    auto* bgm = am->bgmPlayer;
    AudioManager::PlayBgm(AudioCenter::self()->ac_场景背景音乐);
    for (int i = 0; i < 60; ++i) rt.Frame(kDt);
    EXPECT_NEAR(bgm->volume(), 0.3f, 1e-4);
    AudioManager::StopBgm();
    for (int i = 0; i < 15; ++i) rt.Frame(kDt);  // half way down
    // The level is kept because the next fade must start from it; a jump to zero or to the full
    // 0.3 would fail the checks below.
    float mid = bgm->volume();
    EXPECT_GT(mid, 0.0f);
    EXPECT_LT(mid, 0.3f);
    AudioManager::PlayBgm(AudioCenter::self()->ac_关卡背景音乐);
    rt.Frame(kDt);
    EXPECT_GT(bgm->volume(), mid);  // up from the faded level, not from zero or 0.3
    EXPECT_LT(bgm->volume(), 0.3f);
    EXPECT_TRUE(bgm->isPlaying());
    record.BGMOn = false;
    record.MusicOn = false;
    AudioManager::PlaySound(AudioCenter::self()->ac_球体破碎);
    // The flags were written straight into the record, so SettingChange is called to apply them to
    // the music, which is muted.
    AudioManager::SettingChange();
    EXPECT_TRUE(bgm->mute());
}

TEST_F(AudioManagerTest, MalformedCatalogueEntriesAreSkippedOnceAndTheRestPlays) {
    // Three ways to be malformed: a name that is a number, an entry that is a bare string, and a
    // file that is null.
    nlohmann::json clips = nlohmann::json::array(
        {{{"name", 5}, {"file", "audio/x"}}, "ac_球体破碎", {{"name", "ac_球体撞击"}, {"file", nullptr}}});
    // ac_球体撞击 gets no good entry and must stay null, while ac_球体破碎 gets one and must load in spite
    // of the bare string with its name.
    for (auto& [name, member] : AudioCenter::Fields())
        if (name != "ac_球体撞击")
            clips.push_back({{"name", std::string(name)}, {"file", "audio/" + std::string(name)}});
    std::ofstream(dir / "audio" / "Audio Center.json") << nlohmann::json{{"clips", clips}}.dump();
    AudioCenter::Reload();
    std::vector<std::string> errors;
    // The listener is added after Reload and still expects the errors, so the catalogue has to be
    // read by the first self(), not by Reload.
    int token = Log::AddListener([&](std::string_view t, std::string_view, LogType k) {
        if (k == LogType::Error) errors.emplace_back(t);
    });
    AudioCenter* ac = nullptr;
    EXPECT_NO_THROW(ac = AudioCenter::self());
    // A second access must not report the same errors again.
    AudioCenter::self();
    Log::RemoveListener(token);
    ASSERT_NE(ac, nullptr);
    EXPECT_NE(ac->ac_球体破碎, nullptr);
    EXPECT_EQ(ac->ac_球体撞击, nullptr);
    ASSERT_EQ(errors.size(), 2u);  // the skipped entries, and the clip that has no usable entry
    for (const char* part : {"clips[0]", "clips[1]", "clips[2]"})
        EXPECT_NE(errors[0].find(part), std::string::npos) << part;
    EXPECT_NE(errors[1].find("no clip ac_球体撞击"), std::string::npos) << errors[1];
}

TEST_F(AudioManagerTest, BoardSoundsPanGentlyAndAReusedSourceForgetsItsPan) {
    const float half = 5.0f;
    // The pan is x / half × 0.5, held within ±0.5: -2.5 gives -0.25, while -12 would give -1.2 and
    // is cut to -0.5.
    const struct { float x, pan; } cases[] = {{0, 0}, {5, 0.5f}, {-2.5f, -0.25f}, {-12, -0.5f}, {1e9f, 0.5f}};
    for (auto c : cases) EXPECT_FLOAT_EQ(AudioManager::BoardPan(c.x, half), c.pan) << c.x;
    // A board of zero width gives the centre instead of a division by zero.
    EXPECT_EQ(AudioManager::BoardPan(3, 0), 0.0f);

    AudioManager::EarsePlayAudioWithID(1, -0.3f);
    AudioManager::FallInit(1);
    AudioManager::FallPlayAudioWithID(10, 0.2f);
    ASSERT_EQ(am->soundPlayer.size(), 2u);
    EXPECT_FLOAT_EQ(am->soundPlayer[0]->pan(), -0.3f);
    EXPECT_FLOAT_EQ(am->soundPlayer[1]->pan(), 0.2f);
    for (int i = 0; i < 40; ++i) rt.Frame(kDt);
    AudioManager::PlaySound(AudioCenter::self()->ac_点击按钮);  // a button: not on the board
    EXPECT_EQ(ClipOf(0), AudioCenter::self()->ac_点击按钮.get());
    // PlaySound is given no pan, so the -0.3 left on source 0 by the erase sound must be reset
    // when it is reused.
    EXPECT_EQ(am->soundPlayer[0]->pan(), 0.0f);
}

// The shipped music: Ogg Vorbis, minutes long, its length read from the file
// (a run without a device keeps time by it), and played as a stream.
TEST(ShippedMusicTest, OggVorbisMinutesLongKnownWithoutDecodingAndStreamed) {
    for (const char* name : {"ac_关卡背景音乐", "ac_场景背景音乐"}) {
        const fs::path file = fs::path(HEXPOP_GEN_ASSETS) / "audio" / (std::string(name) + ".ogg");
        std::ifstream in(file, std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        ASSERT_FALSE(bytes.empty()) << file;
        const float seconds = AudioClip::OggVorbisLength(bytes);
        EXPECT_GE(seconds, 120.0f) << name;
        EXPECT_LE(seconds, 180.0f) << name;
        // A negative length means failure: a file cut in half gets it rather than a shorter
        // length, and so does WAV data.
        EXPECT_LT(AudioClip::OggVorbisLength(bytes.substr(0, bytes.size() / 2)), 0) << "cut short";
        EXPECT_LT(AudioClip::OggVorbisLength(testsupport::SilentWav(1)), 0);
    }
    Runtime rt;
    AudioManager* am = AudioManager::Create();
    // Streaming and looping are already set on a new manager, before any music is played.
    EXPECT_TRUE(am->bgmPlayer->stream);
    EXPECT_TRUE(am->bgmPlayer->loop);
}

// The level music streamed through the real mixer, unpaced into a file, past
// its loop point: what follows the last sample is the first one again, with
// no gap, silence or step between.
TEST(ShippedMusicTest, TheStreamedLevelMusicLoopsWithoutASeam) {
    const fs::path dir = fs::temp_directory_path() / ("hexpop_music_loop_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    Resources::SetRoots({fs::path(HEXPOP_GEN_ASSETS)});
    AudioClip::ClearCache();
    auto clip = AudioClip::Load("audio/ac_关卡背景音乐");
    ASSERT_NE(clip, nullptr);
    // Length of one pass in sample frames, rounded because the product may fall just short of a
    // whole number; 120 s would be 5,292,000.
    const auto loop = static_cast<size_t>(std::lround(clip->length() * 44100.0));
    // Unpaced, the mixer does not keep to real time, so minutes of music are mixed far sooner.
    ASSERT_TRUE(AudioDevice::OpenCapture((dir / "mix.f32").string(), /*paced=*/false));
    {
        Runtime rt;
        auto* go = GameObject::Create("Bgm");
        auto* src = go->AddComponent<AudioSource>();
        src->stream = true;
        src->loop = true;
        src->clip = clip;
        src->Play();
        const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        // Waits for one pass and 3 s more. If the deadline comes first the loop just ends, and the
        // size check on the mix reports it.
        while (AudioDevice::Stats().seconds < clip->length() + 3 && std::chrono::steady_clock::now() < give_up)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        // Closed before the file is read, and while the source and the runtime still exist.
        AudioDevice::Close();
    }
    AudioClip::ClearCache();
    Resources::SetRoots({});
    std::ifstream in(dir / "mix.f32", std::ios::binary);
    std::vector<float> mix;
    // The capture is raw floats with two channels interleaved: frame f has its samples at 2f and
    // 2f + 1.
    for (float x; in.read(reinterpret_cast<char*>(&x), sizeof x);) mix.push_back(x);
    fs::remove_all(dir);
    ASSERT_GT(mix.size(), 2 * (loop + 44100)) << "less than the loop and a second was mixed";

    // The mix starts with the music (after the limiter's few-sample delay, and
    // however long the stream takes to start on a slow build).
    size_t start = 0;
    while (start < 44100 && mix[2 * start] == 0 && mix[2 * start + 1] == 0) ++start;
    ASSERT_LT(start, 44100u);
    // Checked again with the real start, because the comparison below reads up to frame start +
    // loop + 44099 and would otherwise run past the end of mix.
    ASSERT_GT(mix.size(), 2 * (start + loop + 44100)) << "less than the loop and a second was mixed after the start";
    // most is the largest difference between the first second of both passes; steepest is the
    // largest step between neighbouring left samples within the first pass.
    double most = 0, steepest = 0;
    for (size_t f = start + 1; f < start + loop; ++f)
        steepest = std::max(steepest, static_cast<double>(std::abs(mix[2 * f] - mix[2 * f - 2])));
    for (size_t f = 0; f < 44100; ++f)
        for (int c = 0; c < 2; ++c)
            most = std::max(most,
                            static_cast<double>(std::abs(mix[2 * (start + loop + f) + c] - mix[2 * (start + f) + c])));
    EXPECT_LT(most, 1e-6) << "the second pass does not start as the first did";
    // The step from the last frame of the first pass to the first frame of the second, measured
    // against the music's own steepest step: if that is 0.2, the join must stay below 0.05.
    const double join = std::abs(mix[2 * (start + loop)] - mix[2 * (start + loop - 1)]);
    EXPECT_LT(join, 0.25 * steepest) << "a step at the loop point";
}
