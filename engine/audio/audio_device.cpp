/*
 * Opens and closes the process's one SDL_mixer output, on a sound card, a dummy driver or a file,
 * and measures the mix as it leaves. Open and OpenCapture both go through OpenMixer and then
 * Finish, which raises the flag the other calls test. PostMix runs on the audio thread: it limits
 * a buffer in place, then adds it to counters under g_statsMutex. Stats and KeepPace read those
 * counters from the game's side, so the frame count serves both as a measurement and as a clock.
 */
#include "engine/audio/audio_device.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <mutex>
#include <thread>

#include "engine/audio/audio_clip.hpp"
#include "engine/audio/soft_limiter.hpp"
#include "engine/core/log.hpp"

namespace engine {

namespace {
constexpr int kRate = 44100;
constexpr int kChannels = 2;
constexpr int kBufferFrames = 1024;
// Disk-driver pause per buffer in capture mode: 1024 frames (23 ms) every
// 5 ms, about 4.6 times real time.
constexpr const char* kCaptureBufferMs = "5";
// Half a second, 22050 frames, for each entry of windowRms.
constexpr std::size_t kWindowFrames = kRate / 2;

bool g_open = false;
bool g_capture = false;
bool g_paced = false;  // KeepPace holds the game to the capture
int g_channels = 0;
std::unique_ptr<SoftLimiter> g_limiter;

// Written on the audio thread, read by Stats() and KeepPace().
std::mutex g_statsMutex;
AudioDevice::MixStats g_stats;
double g_sumSquares = 0;
double g_windowSum = 0;
std::size_t g_windowFill = 0;
int64_t g_frames = 0;
// Value of g_frames at the first KeepPace call after a reset; -1 until then.
int64_t g_paceBase = -1;

void ResetStats() {
    std::lock_guard lock(g_statsMutex);
    g_stats = {};
    g_sumSquares = g_windowSum = 0;
    g_windowFill = 0;
    g_frames = 0;
    g_paceBase = -1;
}

void PostMix(void*, Uint8* stream, int bytes) {
    auto* samples = reinterpret_cast<float*>(stream);
    // The byte count covers interleaved floats: 8192 bytes are 1024 stereo frames of 8 bytes.
    const std::size_t frames = static_cast<std::size_t>(bytes) / (sizeof(float) * kChannels);
    if (g_limiter) g_limiter->Process(samples, frames);
    std::lock_guard lock(g_statsMutex);
    for (std::size_t f = 0; f < frames; ++f) {
        double e = 0;
        for (int c = 0; c < kChannels; ++c) {
            const float x = samples[f * kChannels + c];
            const float a = std::abs(x);
            if (a > g_stats.peak) g_stats.peak = a;
            // Counts samples, not frames, that round to 32767 in 16 bits: 0.99999 gives 32766.67
            // and counts, 0.9999 gives 32763.7 and does not.
            if (std::lround(static_cast<double>(a) * 32767.0) >= 32767) ++g_stats.fullScale;
            e += static_cast<double>(x) * x;
        }
        // Averaged over the channels, so Stats need only divide by frames: a frame of 0.6 and 0.8
        // adds 0.5.
        g_sumSquares += e / kChannels;
        g_windowSum += e / kChannels;
        // A window carries over from one buffer to the next, as 22050 is no multiple of 1024. A
        // last window that is only part full never reaches windowRms.
        if (++g_windowFill == kWindowFrames) {
            g_stats.windowRms.push_back(static_cast<float>(std::sqrt(g_windowSum / kWindowFrames)));
            g_windowSum = 0;
            g_windowFill = 0;
        }
    }
    g_frames += static_cast<int64_t>(frames);
}

bool OpenMixer() {
    Mix_Init(MIX_INIT_OGG);  // the music's format; without it music stays silent, logged at its load
    // Float, so that the mixer's sum is not clipped before the limiter.
    if (Mix_OpenAudio(kRate, AUDIO_F32SYS, kChannels, kBufferFrames) != 0) return false;
    int freq = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&freq, &format, &channels);
    if (format != AUDIO_F32SYS || channels != kChannels) {
        // Not the float stereo mix asked for: no limiter rather than a wrong one.
        Log::Warning("Audio mixer is not float stereo: the master limiter is off");
        return true;
    }
    // The limiter and the cleared counters must be in place before PostMix is registered, since
    // the audio thread may call it at once.
    g_limiter = std::make_unique<SoftLimiter>(SoftLimiter::Settings{.sampleRate = freq, .channels = channels});
    ResetStats();
    Mix_SetPostMix(PostMix, nullptr);
    return true;
}

bool Finish() {
    g_open = true;
    g_channels = Mix_AllocateChannels(16);
    return true;
}
}  // namespace

bool AudioDevice::Open() {
    if (g_open) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(std::string("No audio subsystem: ") + SDL_GetError());
        return false;
    }
    if (!OpenMixer()) {
        // No sound card: SDL does not fall back by itself.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        // The driver is picked when the subsystem starts, so it is shut down first and started
        // again once the hint is set.
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 || !OpenMixer()) {
            Log::Warning(std::string("No audio output: ") + Mix_GetError());
            return false;
        }
        Log::Info("No sound card: audio runs on the dummy driver");
    }
    return Finish();
}

bool AudioDevice::OpenCapture(const std::string& file, bool paced) {
    if (g_open) return false;
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "disk", SDL_HINT_OVERRIDE);  // over SDL_AUDIODRIVER too
    // The disk driver reads both variables as it opens, so they are set before the mixer.
    SDL_setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    SDL_setenv("SDL_DISKAUDIODELAY", paced ? kCaptureBufferMs : "0", 1);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 || !OpenMixer()) {
        Log::Error(std::string("Cannot capture audio to ") + file + ": " + SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    g_capture = true;
    g_paced = paced;
    return Finish();
}

void AudioDevice::Close() {
    if (!g_open) return;
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    // Unhooked before the limiter is destroyed below, so the audio thread cannot reach it
    // afterwards.
    Mix_SetPostMix(nullptr, nullptr);
    AudioClip::ReleaseMixerData();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    g_limiter.reset();
    // Drops the disk override, so a later Open is not sent to the capture driver.
    if (g_capture) SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    g_open = false;
    g_capture = false;
    g_paced = false;
    g_channels = 0;
}

bool AudioDevice::isOpen() { return g_open; }
bool AudioDevice::capturing() { return g_capture; }

void AudioDevice::ReserveChannels(int n) {
    if (!g_open || n <= g_channels) return;
    // Eight spare channels keep growth rare: with 16 in place, a request for 17 allocates 25, and
    // requests up to 25 then change nothing.
    g_channels = Mix_AllocateChannels(n + 8);
}

// Polls about every millisecond, releasing the lock while it sleeps so that PostMix can go on
// counting. gameSeconds is a running total, not a step: 2.0 waits for 88200 frames past the base.
// The deadline lets the game go on when the mixer stalls.
void AudioDevice::KeepPace(double gameSeconds) {
    if (!g_paced) return;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(1);
    for (;;) {
        {
            std::lock_guard lock(g_statsMutex);
            if (g_paceBase < 0) g_paceBase = g_frames;
            if (g_frames - g_paceBase >= static_cast<int64_t>(gameSeconds * kRate)) return;
        }
        if (std::chrono::steady_clock::now() > deadline) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

AudioDevice::MixStats AudioDevice::Stats() {
    std::lock_guard lock(g_statsMutex);
    MixStats s = g_stats;
    s.seconds = static_cast<double>(g_frames) / kRate;
    // Before the first buffer there are no frames to divide by, so the result is 0.
    s.rms = g_frames > 0 ? std::sqrt(g_sumSquares / static_cast<double>(g_frames)) : 0.0;
    return s;
}

}  // namespace engine
