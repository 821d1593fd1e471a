#pragma once
// The process's sound output. Without a device (headless runs, tests) every
// source still works and keeps time; it just makes no sound.
namespace engine {

class AudioDevice {
public:
    // Opens the default device, falling back to SDL's dummy driver when there
    // is no sound card. Returns whether a mixer is open.
    static bool Open();
    static void Close();
    static bool isOpen();
    // Makes sure at least n mixer channels exist.
    static void ReserveChannels(int n);
};

}  // namespace engine
