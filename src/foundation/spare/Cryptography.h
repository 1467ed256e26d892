#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace qorn {

// AES (128-bit blocks) in CBC mode with PKCS7 padding. `key` and `iv` are Base64 texts of the key
// (16, 24 or 32 bytes) and of the 16-byte initialisation vector. Every failure (a bad key, vector or
// cipher text) throws engine::CryptoError.
class Cryptography {
public:
    static std::vector<uint8_t> EncryptBytes(std::span<const uint8_t> bytes, std::string_view key,
                                             std::string_view iv);
    static std::vector<uint8_t> DecryptBytes(std::span<const uint8_t> bytes, std::string_view key,
                                             std::string_view iv);
};

} // namespace qorn
