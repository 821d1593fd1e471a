/*
 * Holds the global pause flag and volume in one function-local state and calls the registered
 * callbacks when they are set. Callbacks get no arguments and read the new value back through
 * pause() or volume(), so the state is written before Notify runs.
 */
#include "engine/audio/audio_listener.hpp"

#include <utility>
#include <vector>

namespace engine {

namespace {
struct State {
    bool paused = false;
    float volume = 1.0f;
    int next = 1;
    std::vector<std::pair<int, std::function<void()>>> listeners;
};
State& S() {
    static State s;
    return s;
}
void Notify() {
    // Iterating over a copy lets a callback add or remove listeners without invalidating the loop;
    // one removed midway is still called this round.
    auto copy = S().listeners;
    for (auto& [t, fn] : copy) fn();
}
}  // namespace

bool AudioListener::pause() { return S().paused; }
void AudioListener::SetPause(bool paused) {
    if (S().paused == paused) return;
    S().paused = paused;
    Notify();
}
float AudioListener::volume() { return S().volume; }
void AudioListener::SetVolume(float v) {
    S().volume = v < 0 ? 0 : (v > 1 ? 1 : v);
    Notify();
}
int AudioListener::AddChangeListener(std::function<void()> fn) {
    // Tokens start at 1, which leaves 0 free to mean "not registered" for callers.
    int t = S().next++;
    S().listeners.emplace_back(t, std::move(fn));
    return t;
}
void AudioListener::RemoveChangeListener(int token) {
    std::erase_if(S().listeners, [token](auto& p) { return p.first == token; });
}

}  // namespace engine
