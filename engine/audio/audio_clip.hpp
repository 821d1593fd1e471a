#pragma once
// A sound loaded by resource path ("audio/ac_球体破碎"). The length is known
// from the file itself, so sources report playing for exactly that long even
// when no audio device is open (tests, CI, the headless runner).
#include <memory>
#include <string>
#include <string_view>

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace engine {

class AudioClip {
public:
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& name() const { return name_; }
    float length() const { return length_; }  // seconds
    // Decoded samples for the open device; null without one.
    Mix_Chunk* chunk();
    // The file opened as a stream for the mixer's music channel (decoded a
    // buffer at a time as it plays); null without a device.
    Mix_Music* music();

    // Loads (and caches) the clip at the resource path, trying .wav then .ogg.
    // A missing or unreadable clip logs one error and returns null.
    static std::shared_ptr<AudioClip> Load(std::string_view resourcePath);
    // A silent clip of the given length (tests, placeholders).
    static std::shared_ptr<AudioClip> Silent(std::string name, float seconds);
    static void ClearCache();
    // Frees every clip's decoded sound and music stream; the device calls it
    // as it closes, since the mixer's data cannot be freed after it. A clip
    // decodes again when a device opens later.
    static void ReleaseMixerData();

    // Length of a PCM WAV file from its header; negative when it is not one.
    static float WavLength(const std::string& bytes);
    // Length of an Ogg Vorbis file from its identification header (the rate)
    // and its last page (the sample count); negative when it is not one.
    static float OggVorbisLength(const std::string& bytes);

private:
    AudioClip() = default;
    std::string name_;
    std::string file_;
    float length_ = 0;
    Mix_Chunk* chunk_ = nullptr;
    bool triedChunk_ = false;
    Mix_Music* music_ = nullptr;
    bool triedMusic_ = false;
};

}  // namespace engine
