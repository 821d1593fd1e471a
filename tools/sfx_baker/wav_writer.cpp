/*
 * Encodes float samples as a 16-bit PCM WAV image in memory, then writes it to disk through a
 * temporary file that is renamed over the target. Encoding finishes before any file is opened, so
 * rejected input leaves the disk untouched.
 */
#include "tools/sfx_baker/wav_writer.hpp"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <stdexcept>
#include <system_error>

#include <fmt/format.h>
#include <fmt/std.h>

namespace hexpop::sfx {

namespace {

void Put16(std::vector<std::uint8_t>& out, std::uint16_t v) {
    // RIFF fields are little-endian, so the low byte goes first whatever the host's byte order.
    out.push_back(static_cast<std::uint8_t>(v & 0xff));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}

void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>((v >> (8 * i)) & 0xff));
}

// A four-letter literal has five chars with its terminator, which is not written.
void PutTag(std::vector<std::uint8_t>& out, const char (&tag)[5]) { out.insert(out.end(), tag, tag + 4); }

}  // namespace

std::vector<std::uint8_t> EncodeWav(const std::vector<float>& samples, int channels, int sample_rate) {
    if (channels < 1 || channels > 2) throw std::invalid_argument("WAV: channels must be 1 or 2");
    const std::uint64_t data_bytes = samples.size() * 2u;
    // The RIFF size field is 32 bits wide and holds the data size plus 36.
    if (data_bytes > 0xFFFFFFFFull - 36) throw std::invalid_argument("WAV: clip too long for RIFF");
    const auto ch = static_cast<std::uint16_t>(channels);
    const auto rate = static_cast<std::uint32_t>(sample_rate);
    std::vector<std::uint8_t> out;
    out.reserve(44 + data_bytes);
    PutTag(out, "RIFF");
    // 36 is the 44-byte header less the 8 bytes of the RIFF tag and this field.
    Put32(out, static_cast<std::uint32_t>(36 + data_bytes));
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    Put32(out, 16);
    Put16(out, 1);  // PCM
    Put16(out, ch);
    Put32(out, rate);
    Put32(out, rate * ch * 2u);                       // byte rate
    Put16(out, static_cast<std::uint16_t>(ch * 2u));  // block align
    Put16(out, 16);
    PutTag(out, "data");
    Put32(out, static_cast<std::uint32_t>(data_bytes));
    for (float x : samples) {
        // 1.2 scales to 39320 and is clamped to 32767. Clamping must precede the cast, as
        // converting an out-of-range double to int16_t is undefined.
        const double v = std::clamp(std::round(static_cast<double>(x) * 32767.0), -32768.0, 32767.0);
        Put16(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(v)));
    }
    return out;
}

void WriteFileAtomically(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    std::filesystem::path part = path;
    // Appending to the full name keeps the temporary file in the target's directory, so the rename
    // doesn't have to cross file systems.
    part += ".part";
    {
        std::ofstream f(part, std::ios::binary | std::ios::trunc);
        if (!f) throw std::runtime_error(fmt::format("cannot open {} for writing", part));
        f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // Closing explicitly flushes the buffer, so the test below also sees late write errors,
        // which the destructor would hide.
        f.close();
        if (!f) {
            // The non-throwing overload keeps a failed clean-up from replacing the write error
            // reported next.
            std::error_code ignored;
            std::filesystem::remove(part, ignored);
            throw std::runtime_error(fmt::format("failed writing {}", part));
        }
    }
    std::error_code ec;
    std::filesystem::rename(part, path, ec);
    if (ec) {
        std::error_code ignored;
        std::filesystem::remove(part, ignored);
        throw std::runtime_error(fmt::format("cannot move {} into place: {}", path, ec.message()));
    }
}

void WriteWav(const std::filesystem::path& path, const std::vector<float>& samples, int channels, int sample_rate) {
    WriteFileAtomically(path, EncodeWav(samples, channels, sample_rate));
}

}  // namespace hexpop::sfx
