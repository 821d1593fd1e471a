#pragma once
// A silent mono 16-bit PCM WAV file of `seconds` at a 1000 Hz sample rate,
// for tests that need clips of known lengths.
#include <cstdint>
#include <string>

namespace testsupport {

inline std::string SilentWav(float seconds) {
    uint32_t rate = 1000, samples = static_cast<uint32_t>(seconds * rate + 0.5f), dataBytes = samples * 2;
    std::string b = "RIFF";
    auto u32 = [&](uint32_t v) { b.append(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { b.append(reinterpret_cast<const char*>(&v), 2); };
    u32(36 + dataBytes);
    b += "WAVEfmt ";
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    b += "data";
    u32(dataBytes);
    b.append(dataBytes, '\0');
    return b;
}

}  // namespace testsupport
