#pragma once
// Reader of the level table's binary encoding: compact unsigned integers
// (1 to 5 bytes, big-endian payload, length announced by the first byte),
// 32-bit signed fields stored as the bit pattern of the decoded unsigned
// value, and strings as a compact byte length followed by UTF-8 bytes.
//
// Every read first checks that the whole field is present; a short buffer
// throws LevelDataError naming the source and the byte offset of the field.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

class LevelByteReader {
public:
    // `bytes` must outlive the reader; `source` names the data in errors.
    LevelByteReader(std::span<const uint8_t> bytes, std::string source);

    uint32_t ReadCompactUint();
    int32_t ReadInt();
    std::string ReadString();

    size_t Position() const { return pos_; }
    size_t Remaining() const { return bytes_.size() - pos_; }
    const std::string& Source() const { return source_; }

private:
    void Need(size_t count, size_t fieldStart, std::string_view what) const;

    std::span<const uint8_t> bytes_;
    std::string source_;
    size_t pos_ = 0;
};
