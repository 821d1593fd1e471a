/*
 * Appends encoded fields to a growing buffer, choosing the compact length by the size of the
 * value. Strings go out as their byte count followed by their bytes.
 */
#include "src/core/level_byte_writer.hpp"

#include <stdexcept>

void LevelByteWriter::WriteCompactUint(uint32_t v) {
    auto put = [&](uint32_t b) { bytes_.push_back(static_cast<uint8_t>(b & 0xFF)); };
    if (v < 0x80) {
        put(v);
    } else if (v < 0x4000) {
        put(0x80 | (v >> 8));
        // put keeps only the low 8 bits, so no masking is needed here: 300 goes out as 81 2C.
        put(v);
    } else if (v < 0x200000) {
        put(0xC0 | (v >> 16));
        put(v >> 8);
        put(v);
    } else if (v < 0x10000000) {
        put(0xE0 | (v >> 24));
        put(v >> 16);
        put(v >> 8);
        put(v);
    } else {
        // This marker carries no payload; all 32 bits follow it.
        put(0xF0);
        put(v >> 24);
        put(v >> 16);
        put(v >> 8);
        put(v);
    }
}

void LevelByteWriter::WriteString(std::string_view text) {
    if (text.size() > UINT32_MAX) throw std::length_error("level table string longer than 4 GiB");
    WriteCompactUint(static_cast<uint32_t>(text.size()));
    bytes_.insert(bytes_.end(), text.begin(), text.end());
}
