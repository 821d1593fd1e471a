/*
 * Checks SHA-256 and the HMAC built on it by turning each digest into hex text and comparing that
 * with a known answer. The plain hashes come first, because a fault there would normally make the
 * HMAC checks fail too.
 */
#include "engine/core/sha256.hpp"

#include <gtest/gtest.h>

using engine::Sha256;

// Published test vectors (FIPS 180-4 examples, RFC 4231), the padding
// boundaries at 55, 56 and 64 bytes included.
TEST(Sha256, PublishedVectors) {
    // Padding adds a marker byte and an 8-byte length: 55 + 9 = 64 fills one block, 56 spills into
    // a second, and 64 needs a whole extra block.
    const std::pair<std::string, const char*> hashes[] = {
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        {std::string(55, 'a'), "9f4390f8d30c2dd92ec9f095b65e2b9ae9b0a925a5258e241c9f1e910f734318"},
        {std::string(56, 'a'), "b35439a4ac6f0948b6d6f9e3c6af0f5f590ce20f1bde7090ef7970686ec6738a"},
        {std::string(64, 'a'), "ffe054fe7ae0cb6dc65c3af9b61d5209f439851db43d0ba5997337df154668eb"},
        {std::string(1000000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
    };
    // The length printed on failure identifies the row, except for the two of 56 bytes.
    for (auto& [data, hex] : hashes) EXPECT_EQ(Sha256::Hex(Sha256::Hash(data)), hex) << data.size();
    // A 20-byte key is shorter than the 64-byte block, so HMAC extends it with zeros.
    EXPECT_EQ(Sha256::Hex(Sha256::Hmac(std::string(20, '\x0b'), "Hi There")),
              "b0344c61d8db38535ca8afceaf0bf12b881dc200c9833da726e9376c2e32cff7");
    EXPECT_EQ(Sha256::Hex(Sha256::Hmac("Jefe", "what do ya want for nothing?")),
              "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843");
    // At 131 bytes the key exceeds a block, so its 32-byte digest takes its place before the zero
    // padding.
    EXPECT_EQ(
        Sha256::Hex(Sha256::Hmac(std::string(131, '\xaa'), "Test Using Larger Than Block-Size Key - Hash Key First")),
        "60e431591ee0b67f0d8a26aacbf5b77f8e0bc6213728c5140546040f0ee37f54");
}
