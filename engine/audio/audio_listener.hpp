#pragma once
// Global pause of every audio source (the application pause pauses all sound
// at once). Sources read paused(); listeners hear changes.
#include <functional>

namespace engine {

class AudioListener {
public:
    static bool pause();
    static void SetPause(bool paused);
    static float volume();
    static void SetVolume(float v);
    static int AddChangeListener(std::function<void()> fn);
    static void RemoveChangeListener(int token);
};

}  // namespace engine
