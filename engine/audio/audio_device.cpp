/*
 * Opens and closes the one SDL mixer of the process and tracks its channel count in file-level
 * state. Open must succeed before ReserveChannels or Close has any effect, and a repeated Open or
 * Close does nothing.
 */
#include "engine/audio/audio_device.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/core/log.hpp"

namespace engine {

namespace {
bool g_open = false;
int g_channels = 0;
}  // namespace

bool AudioDevice::Open() {
    if (g_open) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(std::string("No audio subsystem: ") + SDL_GetError());
        return false;
    }
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        // No sound card: SDL does not fall back by itself.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        // SDL picks its driver when the subsystem starts, so the hint has to be set between the
        // quit and the second init.
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 || Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
            Log::Warning(std::string("No audio output: ") + Mix_GetError());
            return false;
        }
        Log::Info("No sound card: audio runs on the dummy driver");
    }
    g_open = true;
    g_channels = Mix_AllocateChannels(16);
    return true;
}

void AudioDevice::Close() {
    if (!g_open) return;
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    g_open = false;
    g_channels = 0;
}

bool AudioDevice::isOpen() { return g_open; }

// Only ever grows the pool, with 8 spare: asking for 17 when 16 exist allocates 25, so requests up
// to 25 then cost nothing.
void AudioDevice::ReserveChannels(int n) {
    if (!g_open || n <= g_channels) return;
    g_channels = Mix_AllocateChannels(n + 8);
}

}  // namespace engine
