/*
 * Decodes the level table's fields one after another from a borrowed byte span. Integers and
 * string lengths share ReadCompactUint, and pos_ moves forward only past bytes already checked to
 * be present.
 */
#include "src/core/level_byte_reader.hpp"

#include <fmt/format.h>

#include "src/core/level_resources.hpp"

LevelByteReader::LevelByteReader(std::span<const uint8_t> bytes, std::string source)
    : bytes_(bytes), source_(std::move(source)) {}

void LevelByteReader::Need(size_t count, size_t fieldStart, std::string_view what) const {
    // pos_ never exceeds the size, so this subtraction cannot wrap.
    if (bytes_.size() - pos_ < count)
        throw LevelDataError(fmt::format("{}: truncated at byte offset {}: {} needs {} byte(s), {} remain", source_,
                                         fieldStart, what, count, bytes_.size() - pos_));
}

uint32_t LevelByteReader::ReadCompactUint() {
    const size_t start = pos_;
    Need(1, start, "compact integer");
    const uint32_t h = bytes_[pos_];
    // The first byte's leading one bits give the length. Bytes 81 2C take two bytes and decode to
    // (1 << 8) | 2C = 300; following bytes carry eight full bits each.
    size_t length = h < 0x80 ? 1 : h < 0xC0 ? 2 : h < 0xE0 ? 3 : h < 0xF0 ? 4 : 5;
    Need(length, start, "compact integer");
    auto b = [&](size_t i) { return static_cast<uint32_t>(bytes_[start + i]); };
    uint32_t value = 0;
    switch (length) {
        case 1: value = h; break;
        case 2: value = ((h & 0x3F) << 8) | b(1); break;
        case 3: value = ((h & 0x1F) << 16) | (b(1) << 8) | b(2); break;
        case 4: value = ((h & 0x0F) << 24) | (b(1) << 16) | (b(2) << 8) | b(3); break;
        default: value = (b(1) << 24) | (b(2) << 16) | (b(3) << 8) | b(4); break;  // low bits of h ignored
    }
    // Set only after a complete decode, so a failed read leaves the position at the field's start.
    pos_ = start + length;
    return value;
}

int32_t LevelByteReader::ReadInt() { return static_cast<int32_t>(ReadCompactUint()); }

std::string LevelByteReader::ReadString() {
    const size_t start = pos_;
    const uint32_t length = ReadCompactUint();
    // The length is already consumed here, so a failure leaves the position after it, while the
    // message reports the field's start.
    if (Remaining() < length)
        throw LevelDataError(fmt::format("{}: truncated at byte offset {}: string of {} byte(s) has only {}", source_,
                                         start, length, Remaining()));
    std::string text(reinterpret_cast<const char*>(bytes_.data() + pos_), length);
    pos_ += length;
    return text;
}
