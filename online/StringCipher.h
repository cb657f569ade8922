#pragma once

#include <string>
#include <string_view>

namespace jw {

// Enciphers the stored account credentials. An enciphered value is the Base64 text of 32 bytes of salt,
// 32 bytes of initialisation vector and the ciphertext: Rijndael with a 256-bit block and a 256-bit key
// derived from the build's passphrase and the salt (PBKDF2-HMAC-SHA1, 1000 rounds), CBC with PKCS7
// padding over the text's UTF-8 bytes. Values stored by earlier versions of the game stay readable.
class StringCipher {
  public:
    static std::string Encrypt(std::string_view plainText);
    // "" for a value that does not decipher (wrong length, bad Base64 or padding).
    static std::string Decrypt(std::string_view cipherText);

    // The same with another passphrase, for the tests' known values.
    static std::string Encrypt(std::string_view plainText, std::string_view passPhrase);
    static std::string Decrypt(std::string_view cipherText, std::string_view passPhrase);
};

}  // namespace jw
