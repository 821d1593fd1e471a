/*
 * Prints messages to stderr and passes them to registered callbacks. The functions share one state
 * object, and its mutex is held only while that state is read or changed, not while printing or
 * calling back.
 */
#include "engine/core/log.hpp"

#include <cstdio>
#include <mutex>
#include <vector>

namespace engine {

namespace {
struct LogState {
    std::mutex mutex;
    std::vector<std::pair<int, Log::Listener>> listeners;
    int nextToken = 1;
    bool echo = true;
};
LogState& State() {
    static LogState s;
    return s;
}
thread_local int t_depth = 0;  // a listener that logs must not loop forever
}  // namespace

void Log::Emit(std::string_view text, std::string_view stackTrace, LogType type) {
    auto& s = State();
    std::vector<std::pair<int, Listener>> copy;
    bool echo;
    {
        std::lock_guard lock(s.mutex);
        // Listeners run from this copy after the lock is released, so one may log or add and
        // remove listeners without deadlocking. A listener removed meanwhile can still receive
        // this message.
        copy = s.listeners;
        echo = s.echo;
    }
    if (echo) {
        const char* prefix = type == LogType::Log ? "" : (type == LogType::Warning ? "warning: " : "error: ");
        std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(text.size()), text.data());
    }
    // Depths 0, 1 and 2 deliver, so a listener that logs on every call nests three deep; the
    // fourth message reaches stderr only.
    if (t_depth > 2) return;
    ++t_depth;
    for (auto& [token, fn] : copy) fn(text, stackTrace, type);
    --t_depth;
}

int Log::AddListener(Listener listener) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    int token = s.nextToken++;
    s.listeners.emplace_back(token, std::move(listener));
    return token;
}

void Log::RemoveListener(int token) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    std::erase_if(s.listeners, [token](auto& p) { return p.first == token; });
}

void Log::ClearListeners() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.listeners.clear();
}

void Log::SetEcho(bool on) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.echo = on;
}

bool Log::Echo() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    return s.echo;
}

}  // namespace engine
