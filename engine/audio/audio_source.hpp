#pragma once
// Plays one clip at a time. Its idea of "playing" runs on the frame loop's
// real-time clock (the headless runner's fixed step), not on the audio
// thread, so runs are deterministic with or without a device; with a device
// the mixer plays the same clip alongside.
#include <memory>

#include "engine/audio/audio_clip.hpp"
#include "engine/core/component.hpp"

namespace engine {

class AudioSource : public Behaviour {
public:
    std::shared_ptr<AudioClip> clip;
    bool loop = false;
    bool playOnAwake = false;

    float volume() const { return volume_; }
    void SetVolume(float v);
    bool mute() const { return mute_; }
    void SetMute(bool m);

    void Play();  // from the start
    void Stop();
    void Pause();
    void UnPause();
    bool isPlaying() const { return playing_ && !paused_; }
    float time() const { return elapsed_; }  // seconds into the clip

    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Advances every playing source (called by the audio hook with real dt).
    static void AdvanceAll(float realDt);
    static int PlayingCount();

private:
    void ApplyVolume();
    void HaltChannel();
    float volume_ = 1.0f;
    bool mute_ = false;
    bool playing_ = false, paused_ = false;
    float elapsed_ = 0;
    int channel_ = -1;
};

}  // namespace engine
