#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

using Bytes = std::vector<std::uint8_t>;

// A cipher, digest or encoding that failed: a wrong key size, a cipher text of a wrong length, bad
// padding, text that is no Base64 or hexadecimal. Nothing here answers an empty result for a failure.
class CryptoError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Block ciphers in CBC mode with PKCS7 padding. Aes takes a key of 16, 24 or 32 bytes (AES-128, -192,
// -256), Des a key of 8 bytes, TripleDes one of 16 or 24; the initialisation vector is one block (16
// bytes for Aes, 8 for the others).
//
// CBC with padding carries no authentication: decrypting damaged cipher text, or cipher text made with
// another key, fails only when the padding comes out wrong. About one in 256 such texts has valid
// padding and decrypts to garbage without an error, so whoever reads decrypted bytes must check them
// as it would any outside input.
enum class BlockCipher { Aes, Des, TripleDes };

Bytes CbcEncrypt(BlockCipher cipher, std::span<const std::uint8_t> plain, std::span<const std::uint8_t> key,
                 std::span<const std::uint8_t> iv);
Bytes CbcDecrypt(BlockCipher cipher, std::span<const std::uint8_t> encrypted,
                 std::span<const std::uint8_t> key, std::span<const std::uint8_t> iv);

inline Bytes AesCbcEncrypt(std::span<const std::uint8_t> plain, std::span<const std::uint8_t> key,
                           std::span<const std::uint8_t> iv) {
    return CbcEncrypt(BlockCipher::Aes, plain, key, iv);
}
inline Bytes AesCbcDecrypt(std::span<const std::uint8_t> encrypted, std::span<const std::uint8_t> key,
                           std::span<const std::uint8_t> iv) {
    return CbcDecrypt(BlockCipher::Aes, encrypted, key, iv);
}

// Key and block sizes in bytes, as the ciphers above take them (the largest key for Aes).
std::size_t BlockSize(BlockCipher cipher);
std::size_t DefaultKeySize(BlockCipher cipher);

// Base64 with the standard alphabet and "=" padding. Decoding skips spaces, tabs and line ends and
// refuses anything else that is not Base64.
std::string Base64Encode(std::span<const std::uint8_t> bytes);
Bytes Base64Decode(std::string_view text);

// Hexadecimal: encoding writes lowercase; decoding takes either case, two digits per byte.
std::string HexEncode(std::span<const std::uint8_t> bytes);
Bytes HexDecode(std::string_view text);

std::array<std::uint8_t, 16> Md5(std::span<const std::uint8_t> bytes);

// PBKDF2 with HMAC-SHA1 (RFC 2898), `length` bytes of key material.
Bytes Pbkdf2Sha1(std::span<const std::uint8_t> password, std::span<const std::uint8_t> salt, int iterations,
                 std::size_t length);

// The bytes of a text, and a text of bytes, unchanged (UTF-8 stays UTF-8).
inline std::span<const std::uint8_t> AsBytes(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}
inline std::string ToText(std::span<const std::uint8_t> bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

} // namespace engine
