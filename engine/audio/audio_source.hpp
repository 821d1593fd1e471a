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
    // Plays through the mixer's one music stream (read from the file as it
    // plays) instead of a decoded channel; the last streamed source to Play
    // has it. For long music.
    bool stream = false;

    float volume() const { return volume_; }
    void SetVolume(float v);
    bool mute() const { return mute_; }
    void SetMute(bool m);
    // Stereo position, -1 (left) .. 1 (right), of the channel the next Play
    // takes: the far side is turned down, the near one keeps its level (0 is
    // centre, untouched). Not for streams.
    float pan() const { return pan_; }
    void SetPan(float p);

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
    void ApplyPan();
    float volume_ = 1.0f;
    float pan_ = 0.0f;
    bool mute_ = false;
    bool playing_ = false, paused_ = false;
    float elapsed_ = 0;
    int channel_ = -1;
};

}  // namespace engine
