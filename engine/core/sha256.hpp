#pragma once
// SHA-256 (FIPS 180-4) and HMAC-SHA256 (RFC 2104), for identifiers derived
// from others (never for secrets kept by the program).
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

class Sha256 {
public:
    using Digest = std::array<uint8_t, 32>;

    static Digest Hash(std::string_view data);
    static Digest Hmac(std::string_view key, std::string_view message);
    // Lower-case hexadecimal, 64 characters.
    static std::string Hex(const Digest& digest);
};

}  // namespace engine
