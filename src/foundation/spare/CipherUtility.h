#pragma once

#include "engine/base/Crypto.h"

#include <concepts>
#include <string>
#include <string_view>

namespace qorn {

// The symmetric ciphers CipherUtility takes, with their usual default key and block sizes in bits.
struct RijndaelCipher {
    static constexpr engine::BlockCipher kind = engine::BlockCipher::Aes;
    static constexpr int KeySize = 256;
    static constexpr int BlockSize = 128;
};
struct AesCipher : RijndaelCipher {};
struct DESCipher {
    static constexpr engine::BlockCipher kind = engine::BlockCipher::Des;
    static constexpr int KeySize = 64;
    static constexpr int BlockSize = 64;
};
struct TripleDESCipher {
    static constexpr engine::BlockCipher kind = engine::BlockCipher::TripleDes;
    static constexpr int KeySize = 192;
    static constexpr int BlockSize = 64;
};

template <typename T>
concept SymmetricCipher = std::default_initializable<T> && requires {
    { T::kind } -> std::convertible_to<engine::BlockCipher>;
    { T::KeySize } -> std::convertible_to<int>;
    { T::BlockSize } -> std::convertible_to<int>;
};

// Password-based encryption of texts: PBKDF2 (HMAC-SHA1, 1000 iterations) over the password's UTF-8
// bytes and the salt's UTF-16 (little endian) bytes gives the key, then the initialisation vector; the
// text travels as UTF-16 (little endian), CBC with PKCS7, as Base64.
class CipherUtility {
public:
    static constexpr int kIterations = 1000;

    // A salt shorter than 8 bytes (4 characters) is refused with std::invalid_argument, as the
    // key-derivation standard asks; cipher failures throw engine::CryptoError.
    template <SymmetricCipher T>
    static std::string Encrypt(std::string_view value, std::string_view password, std::string_view salt) {
        return EncryptWith(T::kind, T::KeySize / 8, T::BlockSize / 8, value, password, salt);
    }

    template <SymmetricCipher T>
    static std::string Decrypt(std::string_view text, std::string_view password, std::string_view salt) {
        return DecryptWith(T::kind, T::KeySize / 8, T::BlockSize / 8, text, password, salt);
    }

    // UTF-8 to UTF-16 little endian and back (an unpaired surrogate reads as U+FFFD).
    static engine::Bytes ToUtf16(std::string_view text);
    static std::string FromUtf16(std::span<const uint8_t> bytes);

private:
    static std::string EncryptWith(engine::BlockCipher kind, int keyBytes, int blockBytes,
                                   std::string_view value, std::string_view password, std::string_view salt);
    static std::string DecryptWith(engine::BlockCipher kind, int keyBytes, int blockBytes,
                                   std::string_view text, std::string_view password, std::string_view salt);
};

} // namespace qorn
