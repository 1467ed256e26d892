#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace qorn {

// DES in CBC mode with PKCS7 padding. The key is the first 8 ASCII bytes of the key text (a character
// outside ASCII counts as "?"), and the same 8 bytes are the initialisation vector.
class DESCrypt {
public:
    // A key text shorter than 8 characters is refused with std::invalid_argument: it would leave no
    // usable key.
    explicit DESCrypt(std::string_view keyText);

    // The UTF-8 bytes of the text enciphered, as Base64.
    std::string Encrypt(std::string_view text) const;
    // The Base64 text deciphered and read as UTF-8: exactly the text that was enciphered.
    std::string Decrypt(std::string_view base64) const;

    std::vector<uint8_t> Encrypt(std::span<const uint8_t> bytes) const;
    std::vector<uint8_t> Decrypt(std::span<const uint8_t> bytes) const;

    const std::array<uint8_t, 8>& key() const { return key_; }

private:
    std::array<uint8_t, 8> key_{};
};

} // namespace qorn
