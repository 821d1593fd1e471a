#include "engine/platform/quit_signals.hpp"

#include <unistd.h>

#include <csignal>

namespace engine {

namespace {
volatile std::sig_atomic_t g_signal = 0;

extern "C" void OnQuitSignal(int sig) {
    if (g_signal != 0) {  // asked twice: go now
        std::signal(sig, SIG_DFL);
        std::raise(sig);
        return;
    }
    g_signal = sig;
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
