/*
 * Checks a block cipher with 256-bit blocks against fixed vectors, then the text encryption by its
 * observable behaviour. The cipher tests turn hex rows into keys and blocks and compare both
 * directions with the table. The text tests rely on round trips, lengths and inequality instead,
 * because the stored value differs from call to call and cannot be compared with a constant. The
 * tests share only constants, so they can run in any order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "online/Rijndael256.h"
#include "online/StringCipher.h"
#include "platform/codec/Base64.h"

namespace jw {
namespace {

std::vector<uint8_t> FromHex(const std::string& hex) {
    std::vector<uint8_t> bytes;
    // Two digits make one byte, so "2b7e" gives 0x2b, 0x7e; the bound i + 1 drops an unpaired last
    // digit.
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes.push_back(static_cast<uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return bytes;
}

Rijndael256::Block BlockOf(const std::string& hex) {
    Rijndael256::Block block{};
    std::vector<uint8_t> bytes = FromHex(hex);
    // The copy has no bound of its own, so a row may hold at most 64 hex digits; a shorter one
    // leaves zeros at the end of the block.
    std::copy(bytes.begin(), bytes.end(), block.begin());
    return block;
}

struct KnownAnswer {
    const char* source;
    std::string key;
    std::string plain;
    std::string cipher;
};

// Published known answers for the 256-bit block: Gladman's examples for three key lengths (the key and text
// are the first bytes of the same two rows), and the variable-key table's first entry.
const KnownAnswer kKnownAnswers[] = {
    {"Gladman, 128-bit key", "2b7e151628aed2a6abf7158809cf4f3c",
     "3243f6a8885a308d313198a2e03707344a4093822299f31d0082efa98ec4e6c8",
     "7d15479076b69a46ffb3b3beae97ad8313f622f67fedb487de9f06b9ed9c8f19"},
    {"Gladman, 192-bit key", "2b7e151628aed2a6abf7158809cf4f3c762e7160f38b4da5",
     "3243f6a8885a308d313198a2e03707344a4093822299f31d0082efa98ec4e6c8",
     "5d7101727bb25781bf6715b0e6955282b9610e23a43c2eb062699f0ebf5887b2"},
    {"Gladman, 256-bit key", "2b7e151628aed2a6abf7158809cf4f3c762e7160f38b4da56a784d9045190cfe",
     "3243f6a8885a308d313198a2e03707344a4093822299f31d0082efa98ec4e6c8",
     "a49406115dfb30a40418aafa4869b7c6a886ff31602a7dd19c889dc64f7e4e7a"},
    {"variable key, first bit", "8000000000000000000000000000000000000000000000000000000000000000",
     "0000000000000000000000000000000000000000000000000000000000000000",
     "e62abce069837b65309be4eda2c0e149fe56c07b7082d3287f592c4a4927a277"},
};

TEST(Rijndael256Test, MatchesThePublishedKnownAnswersBothWays) {
    for (const KnownAnswer& answer : kKnownAnswers) {
        SCOPED_TRACE(answer.source);
        const Rijndael256 cipher(FromHex(answer.key));
        // Each direction is held against the table separately, since a round trip alone would also
        // pass if both shared the same mistake.
        EXPECT_EQ(cipher.EncryptBlock(BlockOf(answer.plain)), BlockOf(answer.cipher));
        EXPECT_EQ(cipher.DecryptBlock(BlockOf(answer.cipher)), BlockOf(answer.plain));
    }
}

TEST(Rijndael256Test, RefusesAKeyOfAnotherLength) {
    // 20 bytes are 160 bits, between the 128-bit and 192-bit keys of the table.
    EXPECT_THROW(Rijndael256(std::vector<uint8_t>(20)), std::invalid_argument);
}

constexpr const char* kPassPhrase = "TestPassphraseOf22Char";

TEST(StringCipherTest, RoundTripsTextsAroundTheBlockLengthInTheStoredLayout) {
    const std::string texts[] = {
        "", "a", std::string(31, 'x'), std::string(32, 'y'), std::string(33, 'z'), "jo\xc3\xa3o@example.org"};
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        const std::string stored = StringCipher::Encrypt(text, kPassPhrase);
        // Salt and vector, then whole blocks with at least one byte of padding.
        const size_t cipherBytes = DecodeBase64(stored).size() - 64;
        // Lengths 0 and 31 give 32 bytes, while 32 and 33 give 64: a text that fills its block
        // exactly gains a whole block of padding. size() counts bytes, so the accented letter
        // counts twice.
        EXPECT_EQ(cipherBytes, (text.size() / 32 + 1) * 32);
        EXPECT_EQ(StringCipher::Decrypt(stored, kPassPhrase), text);
    }
}

TEST(StringCipherTest, FreshSaltMakesEveryValueNew) {
    EXPECT_NE(StringCipher::Encrypt("player@example.org", kPassPhrase),
              StringCipher::Encrypt("player@example.org", kPassPhrase));
}

TEST(StringCipherTest, AValueThatDoesNotDecipherReadsAsEmpty) {
    const std::string stored = StringCipher::Encrypt("secret", kPassPhrase);
    const std::string decoded = DecodeBase64(stored);
    // The six bytes of "secret" decode to 64 + 32 = 96, so the third case keeps 95 and its last
    // block has 31.
    const std::string cases[] = {
        "not base64 at all!",
        EncodeBase64(decoded.substr(0, 64)),                  // salt and vector without a block
        EncodeBase64(decoded.substr(0, decoded.size() - 1)),  // cut inside a block
        "",
    };
    for (const std::string& bad : cases) EXPECT_EQ(StringCipher::Decrypt(bad, kPassPhrase), "") << bad;
}

TEST(StringCipherTest, TheBuildsPassphraseIsUsedByDefault) {
    const std::string stored = StringCipher::Encrypt("player@example.org");
    EXPECT_EQ(StringCipher::Decrypt(stored), "player@example.org");
}

}  // namespace
}  // namespace jw
