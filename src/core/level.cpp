/*
 * Turns a level row into its binary form and back, and formats it for logs. Read and Write go
 * through the same twelve fields in the same order. SplitEntries and ParseEntry work together on
 * the colon lists: the first cuts the text, the second turns one piece into a number or rejects
 * it.
 */
#include "src/core/level.hpp"

#include <fmt/format.h>

#include <charconv>

#include "src/core/level_byte_reader.hpp"
#include "src/core/level_byte_writer.hpp"

std::string Level::ToString() const {
    return fmt::format(
        "{{ id:{},name:{},type:{},gType:{},gNum:{},star1:{},star2:{},star3:{},bullet:{},random:{},colour:{},"
        "queue:{},}}",
        Id, Name, Type, GType, GNum, Star1, Star2, Star3, Bullet, Random, Colour, Queue);
}

// The data carries no field names or tags, so position alone identifies a field. A change of order
// or type here must be made in Write too, and existing tables would no longer decode.
Level Level::Read(LevelByteReader& in) {
    Level l;
    l.Id = in.ReadInt();
    l.Name = in.ReadString();
    l.Type = in.ReadInt();
    l.GType = in.ReadInt();
    l.GNum = in.ReadInt();
    l.Star1 = in.ReadInt();
    l.Star2 = in.ReadInt();
    l.Star3 = in.ReadInt();
    l.Bullet = in.ReadInt();
    l.Random = in.ReadInt();
    l.Colour = in.ReadString();
    l.Queue = in.ReadString();
    return l;
}

void Level::Write(LevelByteWriter& out) const {
    out.WriteInt(Id);
    out.WriteString(Name);
    out.WriteInt(Type);
    out.WriteInt(GType);
    out.WriteInt(GNum);
    out.WriteInt(Star1);
    out.WriteInt(Star2);
    out.WriteInt(Star3);
    out.WriteInt(Bullet);
    out.WriteInt(Random);
    out.WriteString(Colour);
    out.WriteString(Queue);
}

// The views point into `text`, which must outlive them. "1:3:" gives "1", "3" and an empty entry.
std::vector<std::string_view> Level::SplitEntries(std::string_view text) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (true) {
        size_t colon = text.find(':', start);
        parts.push_back(text.substr(start, colon == std::string_view::npos ? std::string_view::npos : colon - start));
        if (colon == std::string_view::npos) break;
        start = colon + 1;
    }
    return parts;
}

std::optional<int32_t> Level::ParseEntry(std::string_view entry) {
    int32_t value = 0;
    const char* end = entry.data() + entry.size();
    auto [ptr, ec] = std::from_chars(entry.data(), end, value);
    // from_chars stops at the first character it cannot use, so the end check is what rejects
    // "12a". A value beyond 32 bits fails through ec.
    if (entry.empty() || ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}
