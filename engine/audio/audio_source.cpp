/*
 * Runs each source on two tracks: a clock that AdvanceAll moves with real time and that decides
 * when a clip has ended, and an optional mixer channel that makes the sound. Awake registers the
 * source in a shared list and OnDestroy removes it, so AdvanceAll sees only live sources. Channel
 * ownership is kept in a shared map, which is checked before a source halts its channel or changes
 * its volume.
 */
#include "engine/audio/audio_source.hpp"

#include <SDL_mixer.h>

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "engine/app/runtime.hpp"
#include "engine/audio/audio_device.hpp"
#include "engine/audio/audio_listener.hpp"

namespace engine {

namespace {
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
uint64_t g_hookedRuntime = 0;
int g_listenerToken = 0;

void EnsureHooks() {
    // The hook belongs to one Runtime, so comparing serials adds it once per Runtime and again
    // when a new one becomes current. The listener below is global and registered once.
    if (Runtime::HasCurrent() && g_hookedRuntime != Runtime::Current().serial()) {
        g_hookedRuntime = Runtime::Current().serial();
        Runtime::Current().AddHook(HookSlot::Audio, [](float, float realDt) { AudioSource::AdvanceAll(realDt); });
    }
    if (!g_listenerToken)
        g_listenerToken = AudioListener::AddChangeListener([] {
            if (!AudioDevice::isOpen()) return;
            if (AudioListener::pause()) Mix_Pause(-1);
            else Mix_Resume(-1);
        });
}
}  // namespace

void AudioSource::Awake() {
    EnsureHooks();
    Sources().push_back(this);
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() {
    Stop();
    // The list holds raw pointers, so the entry has to go before the object does.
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

void AudioSource::ApplyVolume() {
    if (channel_ < 0 || !AudioDevice::isOpen()) return;
    auto it = ChannelOwners().find(channel_);
    // The mixer may have given this channel to another source since; its volume must not be
    // touched.
    if (it == ChannelOwners().end() || it->second != this) return;
    float v = mute_ ? 0.0f : volume_ * AudioListener::volume();
    // The added 0.5 rounds to the nearest mixer step: 0.3 of 128 is 38.4, which becomes 38.
    Mix_Volume(channel_, static_cast<int>(v * MIX_MAX_VOLUME + 0.5f));
}

void AudioSource::HaltChannel() {
    if (channel_ >= 0 && AudioDevice::isOpen()) {
        auto it = ChannelOwners().find(channel_);
        if (it != ChannelOwners().end() && it->second == this) {
            Mix_HaltChannel(channel_);
            ChannelOwners().erase(it);
        }
    }
    channel_ = -1;
}

// Restarts from zero, releasing any channel still held. The clock starts even when no chunk or
// free channel is available, so isPlaying() does not depend on the device.
void AudioSource::Play() {
    HaltChannel();
    if (!clip) {
        playing_ = false;
        return;
    }
    EnsureHooks();
    playing_ = true;
    paused_ = false;
    elapsed_ = 0;
    if (Mix_Chunk* chunk = clip->chunk()) {
        // Asks for one channel per registered source, so that they can all sound at once.
        AudioDevice::ReserveChannels(static_cast<int>(Sources().size()));
        channel_ = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
        if (channel_ >= 0) {
            ChannelOwners()[channel_] = this;
            ApplyVolume();
            // A channel started during a global pause would be heard, so it is paused at once.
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
    if (channel_ >= 0 && AudioDevice::isOpen()) Mix_Pause(channel_);
}

void AudioSource::UnPause() {
    if (!paused_) return;
    paused_ = false;
    // Under a global pause only the source's own flag is cleared; the listener resumes the channel
    // when that pause ends.
    if (channel_ >= 0 && AudioDevice::isOpen() && !AudioListener::pause()) Mix_Resume(channel_);
}

void AudioSource::AdvanceAll(float realDt) {
    if (AudioListener::pause()) return;  // the whole application is paused
    for (AudioSource* s : Sources()) {
        if (!s->playing_ || s->paused_ || !s->clip) continue;
        s->elapsed_ += realDt;
        float len = s->clip->length();
        // The small tolerance keeps float rounding in the summed steps from costing one extra
        // frame at the end.
        if (s->elapsed_ + 1e-6f >= len) {
            // Looping subtracts whole lengths and keeps the remainder: 4.5 seconds into a 2 second
            // clip becomes 0.5. A length of 0 must not get here, as the subtraction would never
            // end.
            if (s->loop && len > 0) {
                while (s->elapsed_ >= len) s->elapsed_ -= len;
            } else {
                s->playing_ = false;
                s->elapsed_ = 0;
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
