/*
 * Computes SHA-256 by collecting input bytes into a 64-byte block, compressing each full block
 * into eight running words, and padding the tail at the end. Hash runs one state over one input.
 * Hmac runs two in turn, feeding the digest of the inner one to the outer, and first shortens long
 * keys with Hash. A state takes any number of Update calls and then a single Finish, which mixes
 * the padding into the words, so it cannot be continued afterwards.
 */
#include "engine/core/sha256.hpp"

namespace engine {

namespace {

constexpr uint32_t kRound[64] = {
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
    0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
    0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
    0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
    0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
    0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
    0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
    0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2};

// n must lie in 1..31: with 0 the left shift would be by 32, which is undefined for a 32-bit
// value.
constexpr uint32_t Rotr(uint32_t x, int n) { return (x >> n) | (x << (32 - n)); }

// Streams 64-byte blocks through the compression function.
class Sha256State {
public:
    void Update(std::string_view data) {
        for (char c : data) {
            block_[fill_++] = static_cast<uint8_t>(c);
            if (fill_ == 64) {
                Compress();
                fill_ = 0;
            }
        }
        // Counts message bytes only; Finish writes its padding straight into block_, so padding
        // never enters the length.
        bits_ += static_cast<uint64_t>(data.size()) * 8;
    }
    Sha256::Digest Finish() {
        const uint64_t bits = bits_;
        // There is room for this byte, because Update empties the block as soon as it holds 64.
        block_[fill_++] = 0x80;
        // The length needs the last 8 bytes. A 55-byte message leaves fill_ at 56 and fits in one
        // block; a 56-byte one gives 57, so this block is zero-filled and compressed and a second
        // one carries the length.
        if (fill_ > 56) {
            while (fill_ < 64) block_[fill_++] = 0;
            Compress();
            fill_ = 0;
        }
        while (fill_ < 56) block_[fill_++] = 0;
        // Most significant byte first: a 3-byte message has 24 bits and ends in seven zero bytes
        // and 0x18.
        for (int i = 7; i >= 0; --i) block_[fill_++] = static_cast<uint8_t>(bits >> (8 * i));
        Compress();
        Sha256::Digest out{};
        for (size_t i = 0; i < 8; ++i)
            for (size_t b = 0; b < 4; ++b) out[i * 4 + b] = static_cast<uint8_t>(h_[i] >> (24 - 8 * b));
        return out;
    }

private:
    void Compress() {
        uint32_t w[64];
        for (size_t i = 0; i < 16; ++i)
            w[i] = uint32_t(block_[i * 4]) << 24 | uint32_t(block_[i * 4 + 1]) << 16 |
                   uint32_t(block_[i * 4 + 2]) << 8 | uint32_t(block_[i * 4 + 3]);
        for (size_t i = 16; i < 64; ++i) {
            uint32_t s0 = Rotr(w[i - 15], 7) ^ Rotr(w[i - 15], 18) ^ (w[i - 15] >> 3);
            uint32_t s1 = Rotr(w[i - 2], 17) ^ Rotr(w[i - 2], 19) ^ (w[i - 2] >> 10);
            w[i] = w[i - 16] + s0 + w[i - 7] + s1;
        }
        uint32_t a = h_[0], b = h_[1], c = h_[2], d = h_[3], e = h_[4], f = h_[5], g = h_[6], h = h_[7];
        for (size_t i = 0; i < 64; ++i) {
            uint32_t t1 = h + (Rotr(e, 6) ^ Rotr(e, 11) ^ Rotr(e, 25)) + ((e & f) ^ (~e & g)) + kRound[i] + w[i];
            uint32_t t2 = (Rotr(a, 2) ^ Rotr(a, 13) ^ Rotr(a, 22)) + ((a & b) ^ (a & c) ^ (b & c));
            // Shifted from h down to a, so that each assignment still reads its neighbour's old
            // value.
            h = g;
            g = f;
            f = e;
            e = d + t1;
            d = c;
            c = b;
            b = a;
            a = t1 + t2;
        }
        h_[0] += a;
        h_[1] += b;
        h_[2] += c;
        h_[3] += d;
        h_[4] += e;
        h_[5] += f;
        h_[6] += g;
        h_[7] += h;
    }

    uint32_t h_[8] = {0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a, 0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};
    uint8_t block_[64] = {};
    size_t fill_ = 0;
    uint64_t bits_ = 0;
};

// The view borrows d's storage. Hmac may pass a temporary digest because the string copy is made
// before that temporary dies.
std::string_view DigestBytes(const Sha256::Digest& d) { return {reinterpret_cast<const char*>(d.data()), d.size()}; }

}  // namespace

Sha256::Digest Sha256::Hash(std::string_view data) {
    Sha256State s;
    s.Update(data);
    return s.Finish();
}

Sha256::Digest Sha256::Hmac(std::string_view key, std::string_view message) {
    std::string k(key);
    if (k.size() > 64) k = std::string(DigestBytes(Hash(k)));
    // Keys of up to 64 bytes are used as they are, a hashed key has 32 bytes, and both are
    // zero-filled to the block size.
    k.resize(64, '\0');
    std::string inner(64, '\0'), outer(64, '\0');
    for (size_t i = 0; i < 64; ++i) {
        inner[i] = static_cast<char>(k[i] ^ 0x36);
        outer[i] = static_cast<char>(k[i] ^ 0x5c);
    }
    Sha256State in;
    in.Update(inner);
    in.Update(message);
    const Digest innerDigest = in.Finish();
    Sha256State out;
    out.Update(outer);
    out.Update(DigestBytes(innerDigest));
    return out.Finish();
}

std::string Sha256::Hex(const Digest& digest) {
    static const char* kHex = "0123456789abcdef";
    std::string out;
    out.reserve(64);
    for (uint8_t b : digest) {
        out += kHex[b >> 4];
        out += kHex[b & 15];
    }
    return out;
}

}  // namespace engine
