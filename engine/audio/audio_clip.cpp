#include "engine/audio/audio_clip.hpp"

#include <SDL_mixer.h>

#include <cstdint>
#include <cstring>
#include <optional>
#include <map>
#include <set>

#include "engine/audio/audio_device.hpp"
#include "engine/core/log.hpp"
#include "engine/resources/resources.hpp"

namespace engine {

namespace {
std::map<std::string, std::shared_ptr<AudioClip>, std::less<>>& Cache() {
    static std::map<std::string, std::shared_ptr<AudioClip>, std::less<>> c;
    return c;
}
// Clips holding decoded or streaming data of the open mixer.
std::set<AudioClip*>& Holding() {
    static std::set<AudioClip*> h;
    return h;
}
uint32_t U32(const std::string& b, size_t at) {
    uint32_t v;
    std::memcpy(&v, b.data() + at, 4);
    return v;  // little-endian hosts only (x86_64, arm64)
}
uint16_t U16(const std::string& b, size_t at) {
    uint16_t v;
    std::memcpy(&v, b.data() + at, 2);
    return v;
}
// A WAV file's data chunk cut to the bytes the file holds: the mixer
// allocates what the header claims (4 GB for a 70-byte file), and a file cut
// short plays what it has, as WavLength counts it.
void ClampWavData(std::string& b) {
    if (b.size() < 12 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0) return;
    size_t at = 12;
    while (at + 8 <= b.size()) {
        const uint32_t size = U32(b, at + 4);
        const size_t body = at + 8;
        if (b.compare(at, 4, "data") == 0) {
            if (size > b.size() - body) {
                const uint32_t held = static_cast<uint32_t>(b.size() - body);
                std::memcpy(b.data() + at + 4, &held, 4);
            }
            return;
        }
        at = body + size + (size & 1);
    }
}
}  // namespace

AudioClip::~AudioClip() {
    Holding().erase(this);
    if (chunk_ && AudioDevice::isOpen()) Mix_FreeChunk(chunk_);
    if (music_ && AudioDevice::isOpen()) Mix_FreeMusic(music_);
}

void AudioClip::ReleaseMixerData() {
    for (AudioClip* c : Holding()) {
        if (c->chunk_) Mix_FreeChunk(c->chunk_);
        if (c->music_) Mix_FreeMusic(c->music_);
        c->chunk_ = nullptr;
        c->music_ = nullptr;
        c->triedChunk_ = c->triedMusic_ = false;  // decoded again if a device opens later
    }
    Holding().clear();
}

// Walks the chunks after the 12-byte RIFF header until it meets data, whose size divided by the
// byte rate from fmt gives seconds: 352800 bytes at 176400 per second is 2. A data chunk before
// fmt, or none at all, gives -1.
float AudioClip::WavLength(const std::string& b) {
    if (b.size() < 12 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0) return -1;
    uint32_t byteRate = 0;
    size_t at = 12;
    while (at + 8 <= b.size()) {
        std::string id = b.substr(at, 4);
        uint32_t size = U32(b, at + 4);
        size_t body = at + 8;
        if (id == "fmt " && body + 16 <= b.size()) {
            if (U16(b, body) != 1 && U16(b, body) != 3) return -1;  // PCM or float only
            byteRate = U32(b, body + 8);
        } else if (id == "data") {
            if (byteRate == 0) return -1;
            uint64_t available = b.size() - body;
            uint64_t bytes = size < available ? size : available;  // a truncated file plays what it has
            return static_cast<float>(static_cast<double>(bytes) / byteRate);
        }
        // Chunk bodies are padded to an even size, so a 5-byte body moves the walk on by 6.
        at = body + size + (size & 1);
    }
    return -1;
}

float AudioClip::OggVorbisLength(const std::string& b) {
    // The first page carries the identification packet alone: the 27-byte
    // page header, its segment table, then "\x01vorbis", version, channels
    // and the 32-bit sample rate.
    if (b.size() < 28 || b.compare(0, 4, "OggS") != 0) return -1;
    const size_t ident = 27 + static_cast<unsigned char>(b[26]);
    if (ident + 16 > b.size() || b.compare(ident, 7, "\x01vorbis") != 0) return -1;
    const uint32_t rate = U32(b, ident + 12);
    if (rate == 0) return -1;
    // The last page (version 0, end-of-stream flag) holds in its granule
    // position the stream's length in frames. Its capture pattern can also
    // turn up inside compressed data, hence the checks.
    for (size_t at = b.rfind("OggS"); at != std::string::npos && at > 0; at = b.rfind("OggS", at - 1)) {
        if (at + 27 > b.size() || b[at + 4] != 0 || (b[at + 5] & 0x04) == 0) continue;
        uint64_t granule;
        std::memcpy(&granule, b.data() + at + 6, 8);
        if (granule == ~uint64_t{0}) return -1;
        return static_cast<float>(static_cast<double>(granule) / rate);
    }
    return -1;  // cut short: no last page
}

std::shared_ptr<AudioClip> AudioClip::Load(std::string_view resourcePath) {
    auto& cache = Cache();
    if (auto it = cache.find(resourcePath); it != cache.end()) return it->second;
    auto file = Resources::FindFile(resourcePath, {".wav", ".ogg"});
    if (!file) {
        Log::Error("Audio clip not found: " + std::string(resourcePath));
        cache.emplace(std::string(resourcePath), nullptr);  // one error per clip
        return nullptr;
    }
    auto bytes = ReadWholeFile(*file);
    float len = -1;
    if (bytes) len = file->extension() == ".ogg" ? OggVorbisLength(*bytes) : WavLength(*bytes);
    if (len < 0) {
        Log::Error("Audio clip unreadable (not a PCM WAV or Ogg Vorbis file): " + file->string());
        cache.emplace(std::string(resourcePath), nullptr);
        return nullptr;
    }
    std::shared_ptr<AudioClip> clip(new AudioClip());
    clip->name_ = std::filesystem::path(std::string(resourcePath)).filename().string();
    clip->file_ = file->string();
    clip->length_ = len;
    cache.emplace(std::string(resourcePath), clip);
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::Silent(std::string name, float seconds) {
    std::shared_ptr<AudioClip> clip(new AudioClip());
    clip->name_ = std::move(name);
    clip->length_ = seconds;
    clip->triedChunk_ = true;
    clip->triedMusic_ = true;
    return clip;
}

void AudioClip::ClearCache() { Cache().clear(); }

Mix_Chunk* AudioClip::chunk() {
    if (!AudioDevice::isOpen()) return nullptr;
    if (!triedChunk_) {
        triedChunk_ = true;
        std::optional<std::string> bytes = ReadWholeFile(file_);
        if (bytes && bytes->size() <= static_cast<size_t>(INT32_MAX)) {
            ClampWavData(*bytes);
            // Closed here, not by the mixer: some of its decoders' failures leave the stream open.
            SDL_RWops* in = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
            chunk_ = in ? Mix_LoadWAV_RW(in, 0) : nullptr;
            if (in) SDL_RWclose(in);
            if (chunk_) Holding().insert(this);
        }
        if (!bytes) Log::Error("Cannot read " + file_);
        else if (bytes->size() > static_cast<size_t>(INT32_MAX)) Log::Error("Cannot decode " + file_ + ": over 2 GB");
        else if (!chunk_) Log::Error("Cannot decode " + file_ + ": " + Mix_GetError());
        else if (length_ <= 0) {
            int freq = 0, channels = 0;
            Uint16 format = 0;
            Mix_QuerySpec(&freq, &format, &channels);
            int bytesPerSample = (format & 0xFF) / 8;
            if (freq > 0 && channels > 0 && bytesPerSample > 0)
                length_ = static_cast<float>(chunk_->alen) / static_cast<float>(freq * channels * bytesPerSample);
        }
    }
    return chunk_;
}

}  // namespace engine

namespace engine {

Mix_Music* AudioClip::music() {
    if (!AudioDevice::isOpen()) return nullptr;
    if (!triedMusic_) {
        triedMusic_ = true;
        music_ = Mix_LoadMUS(file_.c_str());
        if (music_) Holding().insert(this);
        if (!music_) Log::Error("Cannot stream " + file_ + ": " + Mix_GetError());
    }
    return music_;
}

}  // namespace engine
