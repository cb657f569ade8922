/*
 * Turns text into a self-contained Base64 value and back under a passphrase. Encrypt draws a salt
 * and a vector, derives the key from passphrase and salt, and puts both in front of the CBC
 * output, where Decrypt finds them to rebuild the same key. Both directions share the sizes, the
 * round count and DeriveKey, so changing one of these makes stored values unreadable. Encrypt
 * throws when it gets no random bytes; Decrypt answers malformed input with an empty string.
 */
#include "online/StringCipher.h"

#include <sys/random.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <vector>

#include "online/Rijndael256.h"
#include "online/Sha1.h"
#include "platform/codec/Base64.h"

namespace jw {

namespace {

constexpr size_t kSaltBytes = 32;
// Has to equal the cipher's block size, because CBC XORs the whole vector into the first block.
constexpr size_t kVectorBytes = 32;
constexpr size_t kKeyBytes = 32;
constexpr int kDerivationRounds = 1000;
constexpr size_t kBlock = Rijndael256::kBlockBytes;

using Bytes = std::vector<uint8_t>;
using Block = Rijndael256::Block;

// The system's random source (the browser's crypto.getRandomValues in the web build); at most 256 bytes.
Bytes FreshRandomBytes(size_t count) {
    Bytes bytes(count);
    // Going on after a failure would use the zero-filled buffer as salt or vector.
    if (getentropy(bytes.data(), count) != 0)
        throw std::runtime_error("no random bytes for the credential cipher");
    return bytes;
}

Bytes DeriveKey(std::string_view passPhrase, const Bytes& salt) {
    const auto* phrase = reinterpret_cast<const uint8_t*>(passPhrase.data());
    return Pbkdf2HmacSha1(std::span(phrase, passPhrase.size()), salt, kDerivationRounds, kKeyBytes);
}

// Checks no bounds: the caller makes sure that kBlock bytes follow `offset`.
Block BlockAt(const Bytes& bytes, size_t offset) {
    Block block{};
    std::copy(bytes.begin() + static_cast<std::ptrdiff_t>(offset),
              bytes.begin() + static_cast<std::ptrdiff_t>(offset + kBlock), block.begin());
    return block;
}

Bytes EncryptCbc(const Rijndael256& cipher, Bytes plain, const Bytes& vector) {
    // Between 1 and 32, never 0: 5 bytes of text get 27 bytes of value 27, and 32 bytes get a
    // whole further block, so the last byte always tells how much to remove.
    const size_t padding = kBlock - plain.size() % kBlock;
    plain.insert(plain.end(), padding, static_cast<uint8_t>(padding));
    Bytes out;
    Block chain = BlockAt(vector, 0);
    for (size_t offset = 0; offset < plain.size(); offset += kBlock) {
        Block block = BlockAt(plain, offset);
        for (size_t i = 0; i < kBlock; ++i) block[i] ^= chain[i];
        chain = cipher.EncryptBlock(block);
        out.insert(out.end(), chain.begin(), chain.end());
    }
    return out;
}

// Nothing when the text is not whole blocks or its padding is not PKCS7.
std::optional<Bytes> DecryptCbc(const Rijndael256& cipher, const Bytes& encrypted, size_t from,
                                const Bytes& vector) {
    // `from` must not exceed the size, or the unsigned subtraction wraps; Decrypt's length check
    // sees to that.
    const size_t length = encrypted.size() - from;
    if (length == 0 || length % kBlock != 0) return std::nullopt;
    Bytes plain;
    Block chain = BlockAt(vector, 0);
    for (size_t offset = from; offset < encrypted.size(); offset += kBlock) {
        Block block = BlockAt(encrypted, offset);
        Block decrypted = cipher.DecryptBlock(block);
        for (size_t i = 0; i < kBlock; ++i) decrypted[i] ^= chain[i];
        plain.insert(plain.end(), decrypted.begin(), decrypted.end());
        // The next block was XORed with this block's ciphertext, not with its plain text.
        chain = block;
    }
    const uint8_t padding = plain.back();
    // With the padding held to 1 to 32 and at least one block decrypted, the start index below
    // cannot fall under zero.
    if (padding == 0 || padding > kBlock) return std::nullopt;
    for (size_t i = plain.size() - padding; i < plain.size(); ++i)
        if (plain[i] != padding) return std::nullopt;
    plain.resize(plain.size() - padding);
    return plain;
}

}  // namespace

std::string StringCipher::Encrypt(std::string_view plainText) {
    return Encrypt(plainText, JADEWELL_CREDENTIALS_PASSPHRASE);
}

std::string StringCipher::Decrypt(std::string_view cipherText) {
    return Decrypt(cipherText, JADEWELL_CREDENTIALS_PASSPHRASE);
}

std::string StringCipher::Encrypt(std::string_view plainText, std::string_view passPhrase) {
    // New salt and vector each time make equal texts encipher differently, so two stored values
    // cannot be compared for equality.
    const Bytes salt = FreshRandomBytes(kSaltBytes);
    const Bytes vector = FreshRandomBytes(kVectorBytes);
    const Rijndael256 cipher(DeriveKey(passPhrase, salt));
    const Bytes encrypted = EncryptCbc(cipher, Bytes(plainText.begin(), plainText.end()), vector);
    Bytes whole = salt;
    whole.insert(whole.end(), vector.begin(), vector.end());
    whole.insert(whole.end(), encrypted.begin(), encrypted.end());
    return EncodeBase64(std::string_view(reinterpret_cast<const char*>(whole.data()), whole.size()));
}

std::string StringCipher::Decrypt(std::string_view cipherText, std::string_view passPhrase) {
    std::string decoded;
    try {
        decoded = DecodeBase64(cipherText);
    } catch (const std::exception&) {
        return "";
    }
    const Bytes whole(decoded.begin(), decoded.end());
    // The minimum is 96 bytes, since even an empty text is padded to a full block.
    if (whole.size() < kSaltBytes + kVectorBytes + kBlock) return "";
    const Bytes salt(whole.begin(), whole.begin() + kSaltBytes);
    const Bytes vector(whole.begin() + kSaltBytes, whole.begin() + kSaltBytes + kVectorBytes);
    const Rijndael256 cipher(DeriveKey(passPhrase, salt));
    std::optional<Bytes> plain = DecryptCbc(cipher, whole, kSaltBytes + kVectorBytes, vector);
    // An enciphered empty text also gives "", so callers cannot tell it from a failure.
    return plain ? std::string(plain->begin(), plain->end()) : "";
}

}  // namespace jw
