#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace hexpop::sfx {

// Encodes interleaved float samples (full scale ±1) as a canonical 16-bit PCM
// RIFF/WAVE image: 44-byte header then little-endian frames. Samples are
// rounded to nearest and clamped.
std::vector<std::uint8_t> EncodeWav(const std::vector<float>& samples, int channels, int sample_rate);

// Writes the encoded file next to `path` and renames it into place, so a
// failed bake never leaves a truncated clip behind. Throws std::runtime_error
// naming the path on any I/O failure.
void WriteWav(const std::filesystem::path& path, const std::vector<float>& samples, int channels, int sample_rate);

// Same replace-by-rename write for any byte content (the catalogue file).
void WriteFileAtomically(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes);

}  // namespace hexpop::sfx
