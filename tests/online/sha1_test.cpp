/*
 * Checks SHA-1, HMAC-SHA1 and PBKDF2-HMAC-SHA1 twice over: against fixed expected digests and
 * against OpenSSL run on the same input. Inputs are held as strings that may contain zero bytes
 * and reach the code under test as byte spans. Results are turned into hex first, so that a failed
 * comparison prints digests that can be read. A table row whose expected text is null is compared
 * with OpenSSL alone.
 */
#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/sha.h>

#include <string>
#include <vector>

#include "online/Sha1.h"

namespace jw {
namespace {

// Returns a view, not a copy, so the string must outlive the span and stay unchanged while it is
// used. The length comes from the string and not from a terminator: the salt "sa\0lt" gives all 5
// bytes.
std::span<const uint8_t> BytesOf(const std::string& text) {
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

std::string Hex(std::span<const uint8_t> bytes) {
    static const char kDigits[] = "0123456789abcdef";
    std::string hex;
    for (uint8_t byte : bytes) {
        // The high half of the byte goes first, so 0xa9 becomes "a9".
        hex += kDigits[byte >> 4];
        hex += kDigits[byte & 15];
    }
    return hex;
}

std::string Repeated(const std::string& piece, size_t times) {
    std::string whole;
    for (size_t i = 0; i < times; ++i) whole += piece;
    return whole;
}

struct DigestCase {
    std::string message;
    const char* digest;
};

TEST(Sha1Test, MatchesTheRfc3174Vectors) {
    const DigestCase cases[] = {
        {"abc", "a9993e364706816aba3e25717850c26c9cd0d89d"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "84983e441c3bd26ebaae4aa1f95129e5e54670f1"},
        {std::string(1000000, 'a'), "34aa973cd4c4daa4f61eeb2bdbad27316534016f"},
        {Repeated("0123456701234567012345670123456701234567012345670123456701234567", 10),
         "dea356a2cddd90c7a7ecedc5ebb563934f460452"},
    };
    for (const DigestCase& test : cases) EXPECT_EQ(Hex(Sha1::Of(BytesOf(test.message))), test.digest);
}

// Every length around the padding's edges (55 bytes leave room for the length in one block, 56 do not),
// fed whole and in uneven pieces, against OpenSSL.
TEST(Sha1Test, AgreesWithOpenSslAtEveryLengthAndHowEverItIsFed) {
    for (size_t length = 0; length <= 200; ++length) {
        std::string message;
        // The bytes depend on the length as well as the position, so messages of different lengths
        // do not merely extend one another. The cast keeps the low 8 bits: at length 200 the last
        // one is 199 * 7 + 200 = 1593, stored as 57.
        for (size_t i = 0; i < length; ++i) message += static_cast<char>(i * 7 + length);
        uint8_t expected[SHA_DIGEST_LENGTH];
        SHA1(BytesOf(message).data(), message.size(), expected);
        Sha1 pieces;
        // 13 does not divide the 64-byte block, so pieces straddle its edge: four pieces hold 52
        // bytes, and a full fifth one fills the block and leaves one byte over. The last piece is
        // cut to what remains, and at length 0 Finish runs without any Add.
        for (size_t from = 0; from < length; from += 13)
            pieces.Add(BytesOf(message).subspan(from, std::min<size_t>(13, length - from)));
        EXPECT_EQ(Hex(Sha1::Of(BytesOf(message))), Hex(expected)) << length;
        EXPECT_EQ(Hex(pieces.Finish()), Hex(expected)) << length;
    }
}

struct MacCase {
    std::string key;
    std::string message;
    const char* mac;
};

TEST(HmacSha1Test, MatchesTheRfc2202VectorsAndOpenSsl) {
    std::string counting;
    // Builds the 25-byte key 0x01, 0x02 and so on up to 0x19.
    for (char byte = 1; byte <= 25; ++byte) counting += byte;
    const MacCase cases[] = {
        {std::string(20, '\x0b'), "Hi There", "b617318655057264e28bc0b6fb378c8ef146be00"},
        {"Jefe", "what do ya want for nothing?", "effcdf6ae5eb2fa2d27416d5f184df9c259a7c79"},
        {std::string(20, '\xaa'), std::string(50, '\xdd'), "125d7342b9ac11cd91a39af48aa17b4f63f175d3"},
        {counting, std::string(50, '\xcd'), "4c9007f4026250c6bc8414f9bf50c86c2d7235da"},
        {std::string(20, '\x0c'), "Test With Truncation", "4c1a03424b55e07fe7f27be1d58bb9324a9a5a04"},
        {std::string(80, '\xaa'), "Test Using Larger Than Block-Size Key - Hash Key First",
         "aa4ae5e15272d00e95705637ce8a3b55ed402112"},
        {std::string(80, '\xaa'), "Test Using Larger Than Block-Size Key and Larger Than One Block-Size Data",
         "e8e99d0f45237d786d6bbaa7965c7808bbff1a91"},
        // A key of exactly one block is used as it is, one byte more is hashed first.
        {std::string(64, 'k'), "edge", nullptr},
        {std::string(65, 'k'), "edge", nullptr},
    };
    for (const MacCase& test : cases) {
        SCOPED_TRACE(test.message);
        uint8_t expected[EVP_MAX_MD_SIZE];
        unsigned int expectedLength = 0;
        // The buffer has room for OpenSSL's longest digest. HMAC reports how much it wrote, 20
        // bytes for SHA-1, and only that part is compared.
        HMAC(EVP_sha1(), test.key.data(), static_cast<int>(test.key.size()), BytesOf(test.message).data(),
             test.message.size(), expected, &expectedLength);
        const std::string mac = Hex(HmacSha1(BytesOf(test.key), BytesOf(test.message)));
        EXPECT_EQ(mac, Hex(std::span(expected, expectedLength)));
        // The null check has to come first, because comparing a string with a null character
        // pointer is undefined.
        if (test.mac) {
            EXPECT_EQ(mac, test.mac);
        }
    }
}

struct DerivationCase {
    std::string password;
    std::string salt;
    int rounds;
    // Counted in bytes, so the hex text in `key` is twice as long. SHA-1 yields 20 bytes per
    // derived block: a length of 25 takes one whole block and 5 bytes of a second.
    size_t length;
    const char* key;
};

TEST(Pbkdf2HmacSha1Test, MatchesTheRfc6070VectorsAndOpenSsl) {
    const DerivationCase cases[] = {
        {"password", "salt", 1, 20, "0c0420aeb2698345cf5eac70bf2d83c965ad8ee6"},
        {"password", "salt", 2, 20, "ea600e44311f192490414fa62d3027f05da0c066"},
        {"password", "salt", 4096, 20, "4b26e5f19ecd8cad1b1bff6b7839d8b12183b633"},
        {"passwordPASSWORDpassword", "saltSALTsaltSALTsaltSALTsaltSALTsalt", 4096, 25,
         "3d2eec4fe41c849b80c8d83662c0e44a8b291a964cf2f07038"},
        {std::string("pass\0word", 9), std::string("sa\0lt", 5), 4096, 16,
         "56fa6aa75548099dcc37d7f03425e0c3"},
        // The credential cipher's own shape: a 22-character passphrase, 32 bytes of salt, 1000 rounds and a
        // 32-byte key, which spans two blocks of the derivation.
        {"JadewellDevPassphrase1", std::string(32, '\x5a'), 1000, 32, nullptr},
    };
    for (const DerivationCase& test : cases) {
        SCOPED_TRACE(test.password);
        // OpenSSL writes exactly the requested number of bytes, so the vector must have that size
        // before the call.
        std::vector<uint8_t> expected(test.length);
        PKCS5_PBKDF2_HMAC(test.password.data(), static_cast<int>(test.password.size()),
                          BytesOf(test.salt).data(), static_cast<int>(test.salt.size()), test.rounds,
                          EVP_sha1(), static_cast<int>(test.length), expected.data());
        const std::string key =
            Hex(Pbkdf2HmacSha1(BytesOf(test.password), BytesOf(test.salt), test.rounds, test.length));
        EXPECT_EQ(key, Hex(expected));
        if (test.key) {
            EXPECT_EQ(key, test.key);
        }
    }
}

}  // namespace
}  // namespace jw
