#include "engine/platform/quit_signals.hpp"

#include <time.h>
#include <unistd.h>

#include <csignal>

namespace engine {

namespace {
volatile std::sig_atomic_t g_signal = 0;
volatile std::sig_atomic_t g_firstAt = 0;  // seconds on the monotonic clock

std::sig_atomic_t MonotonicSeconds() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);  // async-signal-safe
    return static_cast<std::sig_atomic_t>(t.tv_sec);
}

extern "C" void OnQuitSignal(int sig) {
    if (g_signal != 0) {
        // Tools that stop a program (timeout, service managers) often signal it
        // twice at once, directly and through its process group: only a signal
        // that comes later is a second request, to go now.
        if (MonotonicSeconds() - g_firstAt < QuitSignals::kRepeatSeconds) return;
        std::signal(sig, SIG_DFL);
        std::raise(sig);
        return;
    }
    g_signal = sig;
    g_firstAt = MonotonicSeconds();
    alarm(QuitSignals::kGraceSeconds);  // SIGALRM's default action ends the process
}
}  // namespace

void QuitSignals::Install() {
    struct sigaction sa {};
    sa.sa_handler = OnQuitSignal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    sigaction(SIGINT, &sa, nullptr);
    sigaction(SIGTERM, &sa, nullptr);
    std::signal(SIGALRM, SIG_DFL);
}

int QuitSignals::pending() { return g_signal; }

const char* QuitSignals::Name(int sig) {
    switch (sig) {
        case SIGINT: return "SIGINT";
        case SIGTERM: return "SIGTERM";
        default: return "a signal";
    }
}

void QuitSignals::Reset() {
    alarm(0);
    g_signal = 0;
}

}  // namespace engine
