/*
 * Plays clips on two tracks at once: a game-side clock that decides whether a source is playing,
 * and the mixer, which makes the sound when a device is open. Play starts both; AdvanceAll, run as
 * a runtime hook, moves the clock and ends or wraps a source without asking the mixer. Mixer
 * channels and the single music stream are shared, so ChannelOwners and g_streamOwner record who
 * holds them, and volume and pan act only for the recorded holder. Awake must register a source
 * before AdvanceAll can reach it.
 */
#include "engine/audio/audio_source.hpp"

#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <unordered_map>
#include <vector>

#include "engine/app/runtime.hpp"
#include "engine/audio/audio_device.hpp"
#include "engine/audio/audio_listener.hpp"

namespace engine {

namespace {
// Raw pointers, not owned: Awake adds a source and OnDestroy removes it.
std::vector<AudioSource*>& Sources() {
    static std::vector<AudioSource*> s;
    return s;
}
// Which source started what is on each mixer channel, so a source never
// halts a channel that has since been handed to another one.
std::unordered_map<int, const AudioSource*>& ChannelOwners() {
    static std::unordered_map<int, const AudioSource*> m;
    return m;
}
// The source whose clip holds the music stream.
const AudioSource* g_streamOwner = nullptr;
double g_gameSeconds = 0;
uint64_t g_hookedRuntime = 0;
int g_listenerToken = 0;

// Called from both Awake and Play. Comparing serials keeps a repeat call under the same runtime
// from adding a second hook, which would advance the clocks twice per frame.
void EnsureHooks() {
    if (Runtime::HasCurrent() && g_hookedRuntime != Runtime::Current().serial()) {
        g_hookedRuntime = Runtime::Current().serial();
        Runtime::Current().AddHook(HookSlot::Audio, [](float, float realDt) { AudioSource::AdvanceAll(realDt); });
    }
    if (!g_listenerToken)
        g_listenerToken = AudioListener::AddChangeListener([] {
            if (!AudioDevice::isOpen()) return;
            if (AudioListener::pause()) {
                Mix_Pause(-1);
                Mix_PauseMusic();
            } else {
                Mix_Resume(-1);
                Mix_ResumeMusic();
            }
        });
}
}  // namespace

void AudioSource::Awake() {
    EnsureHooks();
    // Registered before Play, which sizes the channel pool by the number of sources.
    Sources().push_back(this);
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() {
    Stop();
    std::erase(Sources(), this);
}

void AudioSource::SetVolume(float v) {
    volume_ = std::clamp(v, 0.0f, 1.0f);
    ApplyVolume();
}

void AudioSource::SetMute(bool m) {
    mute_ = m;
    ApplyVolume();
}

void AudioSource::SetPan(float p) {
    pan_ = std::clamp(p, -1.0f, 1.0f);
    ApplyPan();
}

void AudioSource::ApplyPan() {
    if (channel_ < 0 || !AudioDevice::isOpen()) return;
    auto it = ChannelOwners().find(channel_);
    // A stored channel number can outlast the claim to it; panning it then would move another
    // source's sound.
    if (it == ChannelOwners().end() || it->second != this) return;
    // An equal-power curve scaled so the centre is full on both sides, then
    // clipped at full: the near side keeps its level, the far side falls.
    const float angle = (pan_ + 1.0f) * 0.25f * std::numbers::pi_v<float>;
    // Pan 0.5 gives left 0.54 and right 1.31, sent as 138 and 255; pan 1 gives 0 and 255.
    const float left = std::cos(angle) * std::sqrt(2.0f), right = std::sin(angle) * std::sqrt(2.0f);
    const auto toByte = [](float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    if (pan_ == 0.0f) Mix_SetPanning(channel_, 255, 255);  // unregisters the effect
    else Mix_SetPanning(channel_, toByte(left), toByte(right));
}

void AudioSource::ApplyVolume() {
    if (stream) {
        if (g_streamOwner != this || !AudioDevice::isOpen()) return;
        float v = mute_ ? 0.0f : volume_ * AudioListener::volume();
        // Rounded to the mixer's 0 to 128 scale: volume 0.3 with the listener at 1 gives 38.
        Mix_VolumeMusic(static_cast<int>(v * MIX_MAX_VOLUME + 0.5f));
        return;
    }
    if (channel_ < 0 || !AudioDevice::isOpen()) return;
    auto it = ChannelOwners().find(channel_);
    if (it == ChannelOwners().end() || it->second != this) return;
    float v = mute_ ? 0.0f : volume_ * AudioListener::volume();
    Mix_Volume(channel_, static_cast<int>(v * MIX_MAX_VOLUME + 0.5f));
}

// Does nothing to the mixer when this source holds neither stream nor channel. The channel number
// is forgotten even if another source has taken that channel, which then plays on.
void AudioSource::HaltChannel() {
    if (g_streamOwner == this) {
        if (AudioDevice::isOpen()) Mix_HaltMusic();
        g_streamOwner = nullptr;
    }
    if (channel_ >= 0 && AudioDevice::isOpen()) {
        auto it = ChannelOwners().find(channel_);
        if (it != ChannelOwners().end() && it->second == this) {
            Mix_HaltChannel(channel_);
            ChannelOwners().erase(it);
        }
    }
    channel_ = -1;
}

void AudioSource::Play() {
    HaltChannel();
    if (!clip) {
        playing_ = false;
        return;
    }
    EnsureHooks();
    // The clock starts whatever the mixer does below: without a device, or with a clip that fails
    // to decode, the source still counts as playing for the clip's length.
    playing_ = true;
    paused_ = false;
    elapsed_ = 0;
    if (stream) {
        if (Mix_Music* music = clip->music()) {
            // Recorded first because ApplyVolume ignores a streamed source that does not hold the
            // stream. A previous holder loses the sound, but its clock runs on.
            g_streamOwner = this;
            // Here the number counts plays, so 1 means once; in Mix_PlayChannel it counts repeats,
            // so 0 means once. In both, -1 loops without end.
            if (Mix_PlayMusic(music, loop ? -1 : 1) == 0) {
                ApplyVolume();
                if (AudioListener::pause()) Mix_PauseMusic();
            } else {
                g_streamOwner = nullptr;
            }
        }
        return;
    }
    if (Mix_Chunk* chunk = clip->chunk()) {
        AudioDevice::ReserveChannels(static_cast<int>(Sources().size()));
        // The first -1 asks for any free channel. If there is none the result is also -1, and the
        // source keeps time silently.
        channel_ = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
        if (channel_ >= 0) {
            ChannelOwners()[channel_] = this;
            ApplyVolume();
            ApplyPan();
            // A sound begun during the global pause is held until the listener callback resumes
            // the mixer.
            if (AudioListener::pause()) Mix_Pause(channel_);
        }
    }
}

void AudioSource::Stop() {
    HaltChannel();
    playing_ = false;
    paused_ = false;
    elapsed_ = 0;
}

void AudioSource::Pause() {
    if (!playing_) return;
    paused_ = true;
    if (!AudioDevice::isOpen()) return;
    if (g_streamOwner == this) Mix_PauseMusic();
    else if (channel_ >= 0) Mix_Pause(channel_);
}

void AudioSource::UnPause() {
    if (!paused_) return;
    paused_ = false;
    // Under the global pause only the source's own flag is cleared; the listener callback resumes
    // the mixer later.
    if (!AudioDevice::isOpen() || AudioListener::pause()) return;
    if (g_streamOwner == this) Mix_ResumeMusic();
    else if (channel_ >= 0) Mix_Resume(channel_);
}

void AudioSource::AdvanceAll(float realDt) {
    // Counted and paced ahead of the pause check, since a capture goes on receiving buffers while
    // the application is paused.
    g_gameSeconds += realDt;
    AudioDevice::KeepPace(g_gameSeconds);
    if (AudioListener::pause()) return;  // the whole application is paused
    for (AudioSource* s : Sources()) {
        if (!s->playing_ || s->paused_ || !s->clip) continue;
        s->elapsed_ += realDt;
        float len = s->clip->length();
        // The small tolerance keeps rounding in the summed steps from ending a clip one frame
        // late.
        if (s->elapsed_ + 1e-6f >= len) {
            // A looping clip of zero length is stopped instead, as the subtraction would never
            // finish. Otherwise the remainder is kept: length 2 at time 4.5 goes on from 0.5.
            if (s->loop && len > 0) {
                while (s->elapsed_ >= len) s->elapsed_ -= len;
            } else {
                s->playing_ = false;
                s->elapsed_ = 0;
                // Only the claim is dropped; the mixer is not halted, so a last bit of sound can
                // play out.
                if (g_streamOwner == s) g_streamOwner = nullptr;
                if (s->channel_ >= 0) ChannelOwners().erase(s->channel_);
                s->channel_ = -1;
            }
        }
    }
}

int AudioSource::PlayingCount() {
    return static_cast<int>(std::count_if(Sources().begin(), Sources().end(), [](auto* s) { return s->isPlaying(); }));
}

}  // namespace engine
