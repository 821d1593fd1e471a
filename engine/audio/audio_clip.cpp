#include "engine/audio/audio_clip.hpp"

#include <SDL_mixer.h>

#include <cstdint>
#include <cstring>
#include <optional>
#include <map>

#include "engine/audio/audio_device.hpp"
#include "engine/core/log.hpp"
#include "engine/resources/resources.hpp"

namespace engine {

namespace {
std::map<std::string, std::shared_ptr<AudioClip>, std::less<>>& Cache() {
    static std::map<std::string, std::shared_ptr<AudioClip>, std::less<>> c;
    return c;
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
    if (chunk_ && AudioDevice::isOpen()) Mix_FreeChunk(chunk_);
}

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
        at = body + size + (size & 1);
    }
    return -1;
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
    float len = bytes ? WavLength(*bytes) : -1;
    if (len < 0 && file->extension() == ".ogg") len = 0;  // length known once decoded by the device
    if (len < 0) {
        Log::Error("Audio clip unreadable (not a PCM WAV file): " + file->string());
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
