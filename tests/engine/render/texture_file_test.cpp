// PNG files through TextureCache::Load: what a resource root (an --assets
// overlay) may hold, and the files refused before anything is decoded.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/render/texture_cache.hpp"
#include "engine/resources/resources.hpp"

namespace {
namespace fs = std::filesystem;
using engine::TextureCache;

// Builds small PNG files byte by byte, writes them under a temporary resource root and loads them
// through TextureCache, checking the returned id and the logged error. Png assembles the chunks,
// Stored wraps the pixel rows in a zlib stream without compressing them, and both rely on the
// big-endian writer. Lengths and checksums are computed from the real bytes, so a bad file is
// wrong only in the way its case intends. The fixture points the resource root at its directory
// before a load and restores it afterwards.
void PutBe32(std::string& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((v >> shift) & 0xFF);
}

uint32_t Crc32(const std::string& bytes) {
    // PNG's CRC starts with all bits set and is inverted at the end.
    uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char b : bytes) {
        crc ^= b;
        // The subtraction turns the low bit into a mask of all ones or all zeros, so the
        // polynomial is applied only when the bit shifted out was 1.
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

void PutChunk(std::string& out, const char* type, const std::string& body) {
    // The length counts the body alone, while the checksum covers the type and the body.
    PutBe32(out, static_cast<uint32_t>(body.size()));
    const std::string typed = type + body;
    out += typed;
    PutBe32(out, Crc32(typed));
}

// A zlib stream of stored (uncompressed) blocks.
std::string Stored(const std::string& raw) {
    std::string out = "\x78\x01";
    size_t at = 0;
    // The body runs at least once, so empty input still gets the final block that a valid stream
    // needs.
    do {
        // A stored block keeps its length in 16 bits, so 65535 is the most it can hold. A row of
        // 16384 pixels is 65537 bytes with its filter byte and takes two blocks, of 65535 and 2.
        const size_t n = std::min<size_t>(raw.size() - at, 65535);
        out += static_cast<char>(at + n == raw.size() ? 1 : 0);
        const uint16_t len = static_cast<uint16_t>(n), nlen = static_cast<uint16_t>(~len);
        // Deflate wants the length and its complement low byte first, unlike the big-endian fields
        // around them.
        out += {static_cast<char>(len & 0xFF), static_cast<char>(len >> 8), static_cast<char>(nlen & 0xFF),
                static_cast<char>(nlen >> 8)};
        out.append(raw, at, n);
        at += n;
    } while (at < raw.size());
    // Adler-32 of the uncompressed bytes. The second sum adds the first after its update, so the
    // order of the two lines matters; empty input gives 1.
    uint32_t a = 1, b = 0;
    for (unsigned char c : raw) {
        a = (a + c) % 65521;
        b = (b + a) % 65521;
    }
    PutBe32(out, b << 16 | a);
    return out;
}

// An RGBA PNG whose header says width x height, with `rows` rows of pixel
// data (all of them for a whole image; a claimed huge size needs only one).
std::string Png(uint32_t width, uint32_t height, uint32_t rows) {
    std::string out = "\x89PNG\r\n\x1a\n";
    std::string header;
    PutBe32(header, width);
    PutBe32(header, height);
    // The explicit length keeps the zero bytes, at which a plain literal would end. The fields are
    // 8 bits a channel, RGBA, and zero for compression, filter and interlace.
    header += std::string("\x08\x06\x00\x00\x00", 5);
    PutChunk(out, "IHDR", header);
    std::string raw;
    // Each row starts with filter byte 0, so a width of 5 gives 1 + 20 = 21 bytes.
    for (uint32_t y = 0; y < rows; ++y) raw += '\0' + std::string(static_cast<size_t>(width) * 4, '\x7f');
    PutChunk(out, "IDAT", Stored(raw));
    PutChunk(out, "IEND", "");
    return out;
}

class TextureFileTest : public ::testing::Test {
protected:
    // The process id keeps test processes running side by side out of each other's directory. The
    // cache is cleared so that textures loaded earlier cannot answer for these names.
    TextureFileTest() : dir_(fs::temp_directory_path() / ("hexpop_texture_file_" + std::to_string(::getpid()))) {
        fs::create_directories(dir_);
        engine::Resources::SetRoots({dir_});
        TextureCache::Clear();
        token_ = engine::Log::AddListener([this](std::string_view text, std::string_view, engine::LogType type) {
            if (type == engine::LogType::Error) errors_.emplace_back(text);
        });
        engine::Log::SetEcho(false);
    }
    ~TextureFileTest() override {
        engine::Log::RemoveListener(token_);
        engine::Log::SetEcho(true);
        TextureCache::Clear();
        engine::Resources::SetRoots({});
        fs::remove_all(dir_);
    }
    void Write(const std::string& name, const std::string& bytes) {
        // The temporary stream closes at the end of the statement, so the file is complete before
        // it is loaded.
        std::ofstream(dir_ / (name + ".png"), std::ios::binary) << bytes;
    }
    fs::path dir_;
    int token_ = 0;
    std::vector<std::string> errors_;
};

TEST_F(TextureFileTest, TooManyPixelsNoPngOrCutShortAreRefusedWithOneLine) {
    // The limit is 4096 x 4096 = 16777216 pixels, which 4097 x 4096 exceeds by 4096. In the cut
    // file the signature and header chunk take 33 bytes and the data chunk's body starts at 41 and
    // needs 116, so 60 bytes end inside it. Chunks are counted from 0, hence chunk 1.
    struct Case {
        const char* name;
        std::string bytes;
        const char* line;  // a part of the one error line
    } cases[] = {
        {"huge", Png(16384, 16384, 1), "is 16384x16384 pixels; an image may have at most 16777216"},
        {"just_over", Png(4097, 4096, 1), "is 4097x4096 pixels"},
        {"empty", Png(0, 7, 0), "has no pixels"},
        {"bitmap", "BM" + std::string(64, '\0'), "is not a PNG file"},
        // Found by fuzzing: the decoder read on past the end and checksummed gigabytes.
        {"cut", Png(5, 5, 5).substr(0, 60), "is cut short: its chunk 1 runs past the end of the file"},
    };
    for (const Case& c : cases) {
        Write(c.name, c.bytes);
        // Cleared for each case, so the count of one belongs to this file alone.
        errors_.clear();
        EXPECT_EQ(TextureCache::Load(c.name), 0u) << c.name;
        ASSERT_EQ(errors_.size(), 1u) << c.name;
        EXPECT_NE(errors_[0].find(c.line), std::string::npos) << errors_[0];
        EXPECT_NE(errors_[0].find((dir_ / (std::string(c.name) + ".png")).string()), std::string::npos) << errors_[0];
    }
    // An image at the limit's side decodes.
    Write("wide", Png(4096, 2, 2));
    const engine::Texture* t = TextureCache::Get(TextureCache::Load("wide"));
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->width, 4096);
    EXPECT_EQ(t->height, 2);
}

}  // namespace
