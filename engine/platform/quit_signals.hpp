#pragma once
// SIGINT and SIGTERM ask the program to quit. The runners look at the start of
// every frame and then quit the way the window's close button does (the
// progress is saved). A second signal, at least kRepeatSeconds after the
// first, ends the process at once (one sooner is the same request delivered
// twice), and so does the end not coming within kGraceSeconds of the first:
// nothing (a driver stuck in its teardown) can keep the process alive after
// it was told to go.
namespace engine {

class QuitSignals {
public:
    static constexpr unsigned kGraceSeconds = 5;
    static constexpr int kRepeatSeconds = 2;  // whole seconds of the monotonic clock: 1 to 2 s apart

    // Installs the handlers (again after Reset); idempotent.
    static void Install();
    // The signal received (SIGINT, SIGTERM), or 0.
    static int pending();
    // Its name ("SIGTERM"), for messages.
    static const char* Name(int signal);
    // Forgets a received signal and stops the grace timer (tests).
    static void Reset();
};

}  // namespace engine
