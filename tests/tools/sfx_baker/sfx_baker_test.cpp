/*
 * Runs the sound baker program as a child process and measures the audio it writes. The suite
 * bakes once into a temporary folder, parses the JSON catalogue and decodes each clip into samples
 * between -1 and 1, effects from WAV and the two music loops from Ogg Vorbis. The tests then
 * compare lengths, peaks, loudness and the loop joins on those shared samples. Decoding errors are
 * kept in the clip as text, so a bad file fails in the tests and not during set-up. One test bakes
 * a second time to compare bytes, and a separate one without the fixture provokes a failure.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include <vorbis/vorbisfile.h>

namespace fs = std::filesystem;

namespace {

// The game's audio catalogue, in declaration order; the two music loops first.
const std::vector<std::string> kClipNames = {
    "ac_关卡背景音乐", "ac_场景背景音乐", "ac_彩带球变化", "ac_宠物能量满值", "ac_宠物音效",   "ac_大喝彩",
    "ac_大炸弹爆炸1",  "ac_大炸弹爆炸2",  "ac_倒计时",     "ac_道具获得",     "ac_点击按钮",   "ac_恶魔球吃球",
    "ac_发射器切换",   "ac_发射音效2",    "ac_获得星星1",  "ac_获得星星2",    "ac_获得星星3",  "ac_获得钻石",
    "ac_目标获得",     "ac_气泡球破碎",   "ac_球体破碎",   "ac_多球体破碎",   "ac_球体撞击",   "ac_忍者镖",
    "ac_闪电球爆炸",   "ac_胜利烟花_1",   "ac_胜利烟花_2", "ac_胜利烟花_3",   "ac_石头球破碎", "ac_问号球",
    "ac_小炸弹爆炸",   "ac_游戏胜利",     "ac_游戏失败",   "ac_连击",         "ac_最后几球",   "ac_关卡介绍",
};

// Decides more than the name suggests: which decoder reads the clip, its length limits, its loop
// flag and which loudness rule applies.
bool IsMusic(const std::string& name) { return name == "ac_关卡背景音乐" || name == "ac_场景背景音乐"; }

// A file that cannot be opened yields an empty vector, which ReadWav then reports as not being a
// RIFF file.
std::vector<std::uint8_t> ReadBytes(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

// Puts the number together byte by byte, so the result does not depend on the host's byte order.
// The top byte is widened to unsigned before the shift, as 0x80 << 24 does not fit an int. The
// caller ensures that four bytes are there.
std::uint32_t Le32(const std::vector<std::uint8_t>& b, std::size_t at) {
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<std::uint32_t>(b[at + 3]) << 24);
}
std::uint16_t Le16(const std::vector<std::uint8_t>& b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}

// A decoded 16-bit PCM file; `error` is set when the file is not one.
struct Wav {
    std::string error;
    int channels = 0;
    int rate = 0;
    std::vector<std::vector<double>> ch;  // per channel, full scale ±1

    // The first channel speaks for all: both readers append the same number of samples to each
    // channel.
    std::size_t Frames() const { return ch.empty() ? 0 : ch[0].size(); }
};

// Walks the chunks of the file up to the sample data. The first problem found is stored in `error`
// and ends the reading, so the other fields count only while `error` is empty.
Wav ReadWav(const fs::path& p) {
    Wav w;
    const auto b = ReadBytes(p);
    if (b.size() < 12 || std::string(b.begin(), b.begin() + 4) != "RIFF" ||
        std::string(b.begin() + 8, b.begin() + 12) != "WAVE") {
        w.error = "not a RIFF/WAVE file";
        return w;
    }
    // The size field leaves out the 8 bytes of the tag and of itself: a file of 144 bytes states
    // 136.
    if (Le32(b, 4) + 8u != b.size()) {
        w.error = "RIFF size does not match the file size";
        return w;
    }
    bool have_fmt = false;
    // Goes on while a whole 8-byte chunk header fits; the step to the next chunk is at the bottom
    // of the loop.
    for (std::size_t at = 12; at + 8 <= b.size();) {
        const std::string id(b.begin() + static_cast<long>(at), b.begin() + static_cast<long>(at) + 4);
        const std::uint32_t size = Le32(b, at + 4);
        const std::size_t body = at + 8;
        // Checked before the body is touched, so the reads below stay inside the buffer.
        if (body + size > b.size()) {
            w.error = "chunk '" + id + "' runs past the end";
            return w;
        }
        if (id == "fmt ") {
            // The size test comes first because the bits per sample sit at offset 14 and need a
            // body of 16 bytes. Format tag 1 is plain PCM.
            if (size < 16 || Le16(b, body) != 1 || Le16(b, body + 14) != 16) {
                w.error = "not 16-bit PCM";
                return w;
            }
            w.channels = Le16(b, body + 2);
            w.rate = static_cast<int>(Le32(b, body + 4));
            // Bytes per frame have to be two for each channel, so 4 for stereo; the index
            // arithmetic below relies on that packing.
            if (Le16(b, body + 12) != w.channels * 2) {
                w.error = "bad block align";
                return w;
            }
            have_fmt = true;
        } else if (id == "data") {
            // The channel count has to be known, and tested for zero, before the remainder is
            // taken, or the remainder would divide by zero.
            if (!have_fmt || w.channels < 1 || size % (2u * w.channels) != 0) {
                w.error = "data before fmt or not whole frames";
                return w;
            }
            w.ch.assign(static_cast<std::size_t>(w.channels), {});
            const std::size_t frames = size / (2u * w.channels);
            for (std::size_t f = 0; f < frames; ++f) {
                for (int c = 0; c < w.channels; ++c) {
                    // Channels alternate sample by sample: frame 3 of channel 1 in a stereo file
                    // lies at byte 2 * (3 * 2 + 1) = 14. The cast brings back the sign, so 0xFFFF
                    // becomes -1.
                    const auto v = static_cast<std::int16_t>(Le16(b, body + 2 * (f * w.channels + c)));
                    w.ch[c].push_back(v / 32768.0);
                }
            }
            return w;
        }
        // Chunks start at even offsets, so a body of 5 bytes is followed by one byte of padding.
        at = body + size + (size & 1u);
    }
    w.error = "no data chunk";
    return w;
}

// The music's Ogg Vorbis file decoded by libvorbisfile, as SDL_mixer decodes it.
Wav ReadOgg(const fs::path& p) {
    Wav w;
    OggVorbis_File vf;
    if (ov_fopen(p.c_str(), &vf) != 0) {
        w.error = "not an Ogg Vorbis file";
        return w;
    }
    const vorbis_info* info = ov_info(&vf, -1);
    w.channels = info->channels;
    w.rate = static_cast<int>(info->rate);
    w.ch.assign(static_cast<std::size_t>(w.channels), {});
    for (;;) {
        float** pcm = nullptr;
        int section = 0;
        // Returns the frames decoded per channel, which may be fewer than asked for, 0 at the end
        // and a negative number for damaged data. The buffers belong to the decoder and hold only
        // until the next call, so they are copied at once.
        const long n = ov_read_float(&vf, &pcm, 4096, &section);
        if (n < 0) {
            w.error = "a damaged packet";
            // Leaves the loop instead of returning, so that ov_clear still closes the file.
            break;
        }
        if (n == 0) break;
        for (int c = 0; c < w.channels; ++c) w.ch[c].insert(w.ch[c].end(), pcm[c], pcm[c] + n);
    }
    ov_clear(&vf);
    return w;
}

double PeakOf(const Wav& w) {
    double p = 0.0;
    for (const auto& c : w.ch) {
        for (double x : c) p = std::max(p, std::abs(x));
    }
    return p;
}

// The floor keeps silence finite: 0 gives -200 dB instead of minus infinity. Half of full scale
// gives about -6 dB.
double Db(double x) { return 20.0 * std::log10(std::max(x, 1e-10)); }

// Averages over the samples of all channels and the whole length, pauses included. The clip needs
// at least one frame, or the mean is 0 / 0.
double RmsDb(const Wav& w) {
    double e = 0.0;
    for (const auto& c : w.ch) {
        for (double x : c) e += x * x;
    }
    return Db(std::sqrt(e / static_cast<double>(w.Frames() * w.ch.size())));
}

// Highest RMS over any 50 ms window, channels together.
double ShortTermDb(const Wav& w) {
    const std::size_t win = static_cast<std::size_t>(0.05 * w.rate);
    // prefix[f] holds the energy of the first f frames, so the sum over a window is one
    // subtraction however long the window is.
    std::vector<double> prefix(w.Frames() + 1, 0.0);
    for (std::size_t f = 0; f < w.Frames(); ++f) {
        double e = 0.0;
        for (const auto& c : w.ch) e += c[f] * c[f];
        prefix[f + 1] = prefix[f] + e / static_cast<double>(w.ch.size());
    }
    double best = 0.0;
    // Windows move on by a fifth of their length: at 44100 Hz a window is 2205 frames and the step
    // 441, or 10 ms. A clip shorter than one window leaves `best` at 0 and comes out as -200 dB.
    for (std::size_t s = 0; s + win <= w.Frames(); s += win / 5) {
        best = std::max(best, (prefix[s + win] - prefix[s]) / static_cast<double>(win));
    }
    return Db(std::sqrt(best));
}

// The quotes keep the shell from splitting paths at spaces. Both output streams go to `log`, and
// -1 stands for a command that did not exit normally.
int RunBaker(const fs::path& out, const fs::path& log) {
    const std::string cmd = fmt::format("'{}' --out '{}' > '{}' 2>&1", HEXPOP_SFX_BAKER, out.string(), log.string());
    const int rc = std::system(cmd.c_str());
    return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
}

class SfxBakerTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        root_ = fs::temp_directory_path() / fmt::format("hexpop-sfx-test-{}", getpid());
        fs::remove_all(root_);
        fs::create_directories(root_);
        rc_first_ = RunBaker(root_ / "first", root_ / "first.log");
        std::ifstream f(root_ / "first" / "audio" / "Audio Center.json");
        // Without exceptions, a missing or malformed catalogue becomes a discarded value, which
        // SetUp turns into a readable failure.
        catalogue_ = nlohmann::json::parse(f, nullptr, /*allow_exceptions=*/false);
        for (const std::string& name : kClipNames) {
            const fs::path dir = root_ / "first" / "audio";
            // Runs even after a failed bake: the readers then store an error for the clip and do
            // not throw.
            wavs_[name] = IsMusic(name) ? ReadOgg(dir / (name + ".ogg")) : ReadWav(dir / (name + ".wav"));
        }
    }
    static void TearDownTestSuite() {
        // The decoded samples are large and static, so they are released here and not held until
        // the program ends.
        wavs_.clear();
        fs::remove_all(root_);
    }

    // Runs before each test of the suite; a fatal failure here skips the test's body, which would
    // otherwise work on missing data.
    void SetUp() override {
        ASSERT_EQ(rc_first_, 0) << ReadLog("first.log");
        ASSERT_FALSE(catalogue_.is_discarded()) << "Audio Center.json is not valid JSON";
    }

    static std::string ReadLog(const char* name) {
        const auto b = ReadBytes(root_ / name);
        return {b.begin(), b.end()};
    }

    static inline fs::path root_;
    static inline int rc_first_ = -1;
    static inline nlohmann::json catalogue_;
    static inline std::map<std::string, Wav> wavs_;
};

TEST_F(SfxBakerTest, CatalogueListsEveryClipInOrderWithItsFileAndLoopFlag) {
    const auto& clips = catalogue_.at("clips");
    ASSERT_EQ(clips.size(), kClipNames.size());
    for (std::size_t i = 0; i < kClipNames.size(); ++i) {
        const auto& c = clips[i];
        const std::string& name = kClipNames[i];
        EXPECT_EQ(c.at("name"), name);
        // The catalogue gives the path without an extension, for WAV effects and Ogg music alike.
        EXPECT_EQ(c.at("file"), "audio/" + name);
        EXPECT_EQ(c.at("loop"), IsMusic(name)) << name;
        EXPECT_TRUE(c.at("length").is_number()) << name;
    }
}

TEST_F(SfxBakerTest, EveryClipIsAWavOfTheListedLengthWithinItsDurationBudget) {
    for (const auto& c : catalogue_.at("clips")) {
        const std::string name = c.at("name");
        const Wav& w = wavs_.at(name);
        // Has to stop the test here, since a clip that was not decoded may have a rate of 0, by
        // which the length is divided below.
        ASSERT_EQ(w.error, "") << name;
        EXPECT_TRUE(w.rate == 44100 || w.rate == 22050) << name;
        EXPECT_TRUE(w.channels == 1 || w.channels == 2) << name;
        const double seconds = static_cast<double>(w.Frames()) / w.rate;
        // One frame of tolerance, about 23 microseconds at 44100 Hz, leaves room for rounding in
        // the written number and nothing more.
        EXPECT_NEAR(seconds, c.at("length").get<double>(), 1.0 / w.rate) << name;
        if (IsMusic(name)) {
            EXPECT_GE(seconds, 120.0) << name;
            EXPECT_LE(seconds, 180.0) << name;
        } else {
            EXPECT_GE(seconds, 0.1) << name;
            EXPECT_LE(seconds, 3.0) << name;
        }
    }
}

TEST_F(SfxBakerTest, EveryClipLeavesHeadroomUnderFullScale) {
    for (const auto& [name, w] : wavs_) {
        const double peak = PeakOf(w);
        // -3.9 dB is a peak of about 0.64 of full scale. The lower limit of -30 dB, about 0.03,
        // also catches a clip without samples, whose peak of 0 counts as -200 dB.
        EXPECT_LE(Db(peak), -3.9) << name;
        EXPECT_GT(Db(peak), -30.0) << name << " is nearly silent";
    }
}

TEST_F(SfxBakerTest, EffectsShareOneLoudnessAndMusicSitsBelowThem) {
    std::vector<double> effects;
    for (const auto& [name, w] : wavs_) {
        if (!IsMusic(name)) effects.push_back(ShortTermDb(w));
    }
    // Sorting serves two uses: the middle element is the common level of the effects, and the
    // front one is the quietest effect, which the music must stay 6 dB below.
    std::sort(effects.begin(), effects.end());
    const double median = effects[effects.size() / 2];
    for (const auto& [name, w] : wavs_) {
        if (IsMusic(name)) {
            // Sustained music must sit clearly under the effects, also at its loudest moment.
            EXPECT_LT(RmsDb(w), effects.front() - 6.0) << name;
            EXPECT_LT(ShortTermDb(w), median - 3.0) << name;
        } else {
            // Within 2 dB of the median on either side, so two effects can lie at most 4 dB apart.
            EXPECT_NEAR(ShortTermDb(w), median, 2.0) << name;
        }
    }
}

TEST_F(SfxBakerTest, MusicLoopsJoinWithoutAStep) {
    for (const std::string name : {"ac_关卡背景音乐", "ac_场景背景音乐"}) {
        const Wav& w = wavs_.at(name);
        ASSERT_EQ(w.error, "") << name;
        for (std::size_t c = 0; c < w.ch.size(); ++c) {
            const auto& x = w.ch[c];
            const std::size_t n = x.size();
            // The join, read as two more samples of the same waveform, must look
            // like any ordinary pair inside the loop: first and second differences
            // no larger than the 99th percentile of those inside.
            std::vector<double> d1;
            std::vector<double> d2;
            // Starts at 2 because the second difference looks back two samples.
            for (std::size_t i = 2; i < n; ++i) {
                d1.push_back(std::abs(x[i] - x[i - 1]));
                d2.push_back(std::abs(x[i] - 2 * x[i - 1] + x[i - 2]));
            }
            // Takes the 99th percentile and not the maximum, so that a rare jump inside the loop
            // cannot raise the limit for the join. Of 1000 values it picks index 990, leaving 9
            // above it. nth_element reorders `v`, which must not be empty.
            const auto p99 = [](std::vector<double>& v) {
                const auto at = v.begin() + static_cast<long>(v.size() * 99 / 100);
                std::nth_element(v.begin(), at, v.end());
                return *at;
            };
            const double p1 = p99(d1);
            const double p2 = p99(d2);
            // The step from the last sample to the first is also held to 0.05 of full scale,
            // however rough the waveform is inside.
            EXPECT_LE(std::abs(x[0] - x[n - 1]), std::min(p1, 0.05)) << name << " channel " << c;
            // Two second differences span the join, one centred on the last sample and one on the
            // first, so the slope has to carry over from both sides.
            EXPECT_LE(std::abs(x[0] - 2 * x[n - 1] + x[n - 2]), p2) << name << " channel " << c;
            EXPECT_LE(std::abs(x[1] - 2 * x[0] + x[n - 1]), p2) << name << " channel " << c;
        }
    }
}

TEST_F(SfxBakerTest, TwoBakesWriteIdenticalBytes) {
    // The second bakes over an older one whose music was WAV: the game would
    // load that before the new .ogg, so it must go.
    fs::create_directories(root_ / "second" / "audio");
    { std::ofstream(root_ / "second" / "audio" / "ac_关卡背景音乐.wav") << "an older bake"; }
    ASSERT_EQ(RunBaker(root_ / "second", root_ / "second.log"), 0) << ReadLog("second.log");
    std::vector<std::string> first;
    for (const auto& e : fs::directory_iterator(root_ / "first" / "audio")) first.push_back(e.path().filename());
    std::vector<std::string> second;
    for (const auto& e : fs::directory_iterator(root_ / "second" / "audio")) second.push_back(e.path().filename());
    // The order of a directory listing is unspecified, so both lists are sorted before they are
    // compared.
    std::sort(first.begin(), first.end());
    std::sort(second.begin(), second.end());
    // Stops here when the names differ: a leftover .wav would show up as an extra entry in the
    // second list, and comparing contents file by file would then say little.
    ASSERT_EQ(first, second);
    EXPECT_EQ(first.size(), kClipNames.size() + 1);  // every clip and the catalogue, no leftovers
    for (const std::string& f : first) {
        // Compared inside EXPECT_TRUE so that a mismatch prints the file's name and not the bytes
        // of both files.
        EXPECT_TRUE(ReadBytes(root_ / "first" / "audio" / f) == ReadBytes(root_ / "second" / "audio" / f)) << f;
    }
}

// Belongs to a suite of its own without the fixture, so it can run without waiting for the full
// bake.
TEST(SfxBakerCli, UnwritableOutputFailsWithAClearErrorAndTouchesNothing) {
    const fs::path root = fs::temp_directory_path() / fmt::format("hexpop-sfx-fail-{}", getpid());
    fs::create_directories(root);
    const fs::path blocker = root / "not-a-directory";
    { std::ofstream(blocker) << "keep me"; }
    // The output path is itself a regular file, so no folder can be created there, and the file's
    // text must survive the attempt.
    EXPECT_NE(RunBaker(blocker, root / "fail.log"), 0);
    const auto log = ReadBytes(root / "fail.log");
    EXPECT_NE(std::string(log.begin(), log.end()).find("error"), std::string::npos);
    const auto kept = ReadBytes(blocker);
    EXPECT_EQ(std::string(kept.begin(), kept.end()), "keep me");
    fs::remove_all(root);
}

}  // namespace
