#pragma once

#include <cstdint>
#include <vector>

namespace hexpop::sfx {

// Encodes interleaved float samples (full scale ±1) as an Ogg Vorbis file
// image at `quality` (libvorbisenc's VBR scale, -0.1 .. 1; 0.5 is about
// 160 kb/s for stereo). The stream's serial number is fixed, so the same
// samples always give the same bytes, and the last page's granule position
// is the exact sample count: a decoder returns exactly as many frames as
// went in. Throws std::runtime_error when the encoder refuses the settings.
std::vector<std::uint8_t> EncodeOggVorbis(const std::vector<float>& samples, int channels, int sample_rate,
                                          float quality);

}  // namespace hexpop::sfx
