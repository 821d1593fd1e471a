#pragma once
// Writer of the level table's binary encoding, the inverse of LevelByteReader.
// Each value is written in the shortest compact form that holds it.
#include <cstdint>
#include <string_view>
#include <vector>

class LevelByteWriter {
public:
    void WriteCompactUint(uint32_t value);
    // Signed fields go out as their 32-bit pattern: -1 is F0 FF FF FF FF.
    void WriteInt(int32_t value) { WriteCompactUint(static_cast<uint32_t>(value)); }
    void WriteString(std::string_view text);

    const std::vector<uint8_t>& Bytes() const { return bytes_; }
    std::vector<uint8_t> Take() { return std::move(bytes_); }

private:
    std::vector<uint8_t> bytes_;
};
