/*
 * Converts a stage to share text and back. Encode writes the table row and the cells, sorted by
 * grid index, into a byte buffer; Wrap appends the check and turns the bytes into text. Decode
 * undoes these steps in reverse and finally encodes its result again to compare it with the input.
 * A change to the byte layout must therefore be made in Encode and Decode together.
 */
#include "src/editor/stage_code.hpp"

#include <cctype>
#include <map>
#include <stdexcept>
#include <vector>

#include "src/core/level_byte_reader.hpp"
#include "src/core/level_byte_writer.hpp"
#include "src/core/level_resources.hpp"
#include "src/core/tile_center.hpp"
#include "src/editor/editor_board.hpp"

namespace {
constexpr char kCodeAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

// n is passed apart from the vector because Decode's buffer still ends with the four check bytes.
// The multiplication wraps modulo 2^32, as FNV expects.
uint32_t CodeCheck(const std::vector<uint8_t>& bytes, size_t n) {
    uint32_t h = 2166136261u;
    for (size_t i = 0; i < n; ++i) h = (h ^ bytes[i]) * 16777619u;
    return h;
}

// Row-major index of a grid cell from the top row, left to right.
int CodeGridIndex(int column, int row) {
    int index = 0;
    for (int y = EditorBoard::kTopRow; y > row; --y)
        index += EditorBoard::RightColumn(y) - EditorBoard::kLeftColumn + 1;
    return index + column - EditorBoard::kLeftColumn;
}

// Inverse of CodeGridIndex: takes off row widths until the rest fits in a row, and gives nullopt
// past the bottom row. The index must not be negative, which Decode ensures by starting at -1 and
// adding at least 1.
std::optional<std::pair<int, int>> CodeGridCell(int index) {
    for (int y = EditorBoard::kTopRow; y >= EditorBoard::kBottomRow; --y) {
        const int width = EditorBoard::RightColumn(y) - EditorBoard::kLeftColumn + 1;
        if (index < width) return std::make_pair(EditorBoard::kLeftColumn + index, y);
        index -= width;
    }
    return std::nullopt;
}

std::string CodeBase64Url(const std::vector<uint8_t>& b) {
    std::string out;
    for (size_t i = 0; i < b.size(); i += 3) {
        const uint32_t v = (uint32_t{b[i]} << 16) | (i + 1 < b.size() ? uint32_t{b[i + 1]} << 8 : 0) |
                           (i + 2 < b.size() ? uint32_t{b[i + 2]} : 0);
        // One byte left gives two characters and two give three, without padding: the single byte
        // 0xFF becomes "_w", while the three bytes of "HXP" become "SFhQ".
        const size_t chars = i + 2 < b.size() ? 4 : i + 1 < b.size() ? 3 : 2;
        for (size_t k = 0; k < chars; ++k) out += kCodeAlphabet[(v >> (18 - 6 * k)) & 63];
    }
    return out;
}
}  // namespace

std::string StageCode::Encode(const Level& fields, const Level_Data& board) {
    LevelByteWriter w;
    fields.Write(w);
    // The map sorts the cells and merges a tile and a gem at one place; of two tiles at one place
    // the later wins.
    std::map<int, EditorCell> cells;  // by grid index
    for (const MapDataItem& m : board.map_data)
        if (EditorBoard::Inside(m.pos.x, m.pos.y) && m.id >= -1) cells[CodeGridIndex(m.pos.x, m.pos.y)].id = m.id;
    for (const MapDataItem& g : board.zuanshi_data)
        if (EditorBoard::Inside(g.pos.x, g.pos.y)) cells[CodeGridIndex(g.pos.x, g.pos.y)].gem = true;
    w.WriteCompactUint(static_cast<uint32_t>(cells.size()));
    int last = -1;
    for (const auto& [index, c] : cells) {
        // Cells at 0 and 3 are stored as steps 0 and 2. Tile 5 with a gem is stored as (5 + 1) * 2
        // + 1 = 13; the + 1 lets id -1 fit an unsigned number.
        w.WriteCompactUint(static_cast<uint32_t>(index - last - 1));
        w.WriteCompactUint(static_cast<uint32_t>(c.id + 1) * 2 + (c.gem ? 1 : 0));
        last = index;
    }
    return Wrap(w.Take());
}

std::string StageCode::Wrap(std::vector<uint8_t> bytes) {
    const uint32_t check = CodeCheck(bytes, bytes.size());
    for (int s = 24; s >= 0; s -= 8) bytes.push_back(static_cast<uint8_t>(check >> s));
    return kPrefix + CodeBase64Url(bytes);
}

StageCode::Decoded StageCode::Decode(std::string_view code) {
    Decoded out;
    // The returned copy may hold fields and cells read before the failure, so a caller has to test
    // error first.
    auto fail = [&out](Error e, std::string detail) {
        out.error = e;
        out.detail = std::move(detail);
        return out;
    };
    while (!code.empty() && std::isspace(static_cast<unsigned char>(code.front()))) code.remove_prefix(1);
    while (!code.empty() && std::isspace(static_cast<unsigned char>(code.back()))) code.remove_suffix(1);
    const size_t colon = code.find(':');
    // "HXP:" has its colon at 3 and so no version, which makes it NotACode; "HXP2:" gets as far as
    // the Version test.
    if (code.substr(0, 3) != "HXP" || colon == std::string_view::npos || colon < 4)
        return fail(Error::NotACode, "a stage code starts with HXP1:");
    if (code.substr(0, colon + 1) != kPrefix)
        return fail(Error::Version, "version " + std::string(code.substr(3, colon - 3)) + " (this game reads 1)");
    std::vector<uint8_t> bytes;
    uint32_t acc = 0;
    int bits = 0;
    for (size_t i = colon + 1; i < code.size(); ++i) {
        // The length 64 leaves out the array's closing NUL, which would otherwise pass as a valid
        // character.
        const char* at = std::char_traits<char>::find(kCodeAlphabet, 64, code[i]);
        if (!at) return fail(Error::Character, "character " + std::to_string(i + 1) + " is not base64url");
        acc = (acc << 6) | static_cast<uint32_t>(at - kCodeAlphabet);
        bits += 6;
        // Fewer than 8 bits are carried over, so acc cannot overflow. Bits left at the end are
        // dropped: "_x" yields 0xFF just as "_w" does, and the final comparison is what tells them
        // apart.
        if (bits >= 8) {
            bits -= 8;
            bytes.push_back(static_cast<uint8_t>(acc >> bits));
            acc &= (1u << bits) - 1;
        }
    }
    if (bytes.size() < 5) return fail(Error::Damaged, "cut short");
    const size_t n = bytes.size() - 4;
    const uint32_t check = (uint32_t{bytes[n]} << 24) | (uint32_t{bytes[n + 1]} << 16) | (uint32_t{bytes[n + 2]} << 8) |
                           uint32_t{bytes[n + 3]};
    if (check != CodeCheck(bytes, n)) return fail(Error::Damaged, "the check does not match");
    try {
        LevelByteReader r(std::span<const uint8_t>(bytes.data(), n), "stage code");
        out.fields = Level::Read(r);
        const uint32_t count = r.ReadCompactUint();
        if (count > 400) return fail(Error::Damaged, "too many cells");
        int64_t index = -1;
        for (uint32_t i = 0; i < count; ++i) {
            index += int64_t{r.ReadCompactUint()} + 1;
            const uint32_t value = r.ReadCompactUint();
            // Steps add up in 64 bits and are limited before the cast, so a huge step cannot wrap
            // round to a place on the grid.
            auto cell = index <= 1000 ? CodeGridCell(static_cast<int>(index)) : std::nullopt;
            if (!cell) return fail(Error::OffTheGrid, "cell " + std::to_string(index) + " is off the grid");
            const engine::Vec3Int pos{cell->first, cell->second, 0};
            const int64_t id = int64_t{value / 2} - 1;
            if (id < -1 || id > 1000) return fail(Error::Damaged, "tile id " + std::to_string(id));
            // Id 0 means no tile: such a cell adds only its gem.
            if (id != 0) out.board.map_data.push_back({static_cast<int32_t>(id), pos});
            if (value & 1) out.board.zuanshi_data.push_back({TileCenter::ID_宝石, pos});
        }
        if (r.Remaining() != 0) return fail(Error::Damaged, "bytes after the last cell");
    } catch (const LevelDataError& e) {
        return fail(Error::Damaged, e.what());
    }
    // Only the canonical form is a code (one stage, one text).
    if (Encode(out.fields, out.board) != code) return fail(Error::Damaged, "not in the form this game writes");
    return out;
}
