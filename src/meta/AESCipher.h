#pragma once

#include "engine/base/Crypto.h"

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace qorn::Security {

// A failure of the string cipher: the message says what ("[ASEChipher] Failed Decrypt"); `parameter`
// names the argument or the detail the message refers to, when there is one.
class CipherArgumentError : public std::invalid_argument {
public:
    explicit CipherArgumentError(const std::string& message, std::string parameter = {})
        : std::invalid_argument(message)
        , parameter_(std::move(parameter)) {}
    const std::string& parameter() const { return parameter_; }

private:
    std::string parameter_;
};

// The string cipher of the saved texts: AES-128 in CBC mode with PKCS7 padding over the UTF-8 bytes,
// as Base64, with the key and initialisation vector given as 32 hexadecimal digits each. The same
// text always enciphers to the same Base64 (the vector is fixed).
//
// It hides the saved texts from a casual look and no more: the key ships with the game, and CBC with
// padding has no authentication, so about one in 256 damaged texts or texts of another key deciphers
// to garbage without an error. Whoever reads a deciphered text checks it as outside input.
class AESCipher {
public:
    // "[ASEChipher] invalid key" / "[ASEChipher] invalid initial vector" for an empty one; a text that
    // is not hexadecimal throws as hex2Byte does.
    AESCipher(std::string_view key, std::string_view iv);
    ~AESCipher();
    AESCipher(const AESCipher&) = delete;
    AESCipher& operator=(const AESCipher&) = delete;

    // "[ASEChipher] invalid string(Encrypt)" for an empty text, "[ASEChipher] Failed Encrypt" when the
    // cipher fails (a key that is not 16 bytes).
    std::string Encrypt(std::string_view text) const;
    // "[ASEChipher] invalid text" for an empty text, "[ASEChipher] Failed Decrypt" for bad Base64, a
    // wrong length or bad padding.
    std::string Decrypt(std::string_view text) const;

    // The byte forms: the Base64 of the enciphered bytes; and the enciphered or deciphered bytes of a
    // range of the source ("[ASEChipher] null == src" for an empty source, "[ASEChipher] Failed
    // Encrypt, invalid src" or a failure message of its own for a range or cipher fault).
    std::string Encrypt(const std::vector<std::uint8_t>& text) const;
    bool Encrypt(std::vector<std::uint8_t>& dest, const std::vector<std::uint8_t>& src,
                 std::uint32_t read_pos, std::uint32_t length) const;
    void Decrypt(std::vector<std::uint8_t>& dest, const std::vector<std::uint8_t>& src, int src_offset,
                 std::uint16_t len) const;

    // Drops the key material; later calls fail. A second call does nothing.
    void Dispose();
    bool disposed() const { return disposed_; }

    // Two hexadecimal digits per byte (text length / 2, rounded down); a pair that is not hexadecimal
    // throws "[ASEChipher] hex is not a valid hex number!" naming "hex".
    static std::vector<std::uint8_t> hex2Byte(std::string_view hex);
    // Two upper-case hexadecimal digits per byte.
    static std::string byte2Hex(const std::vector<std::uint8_t>& bytes);

private:
    engine::Bytes EncryptBytes(std::span<const std::uint8_t> plain) const;
    std::string EncryptToBase64(std::span<const std::uint8_t> plain) const;
    engine::Bytes DecryptBytes(std::span<const std::uint8_t> encrypted) const;

    engine::Bytes key_;
    engine::Bytes iv_;
    bool disposed_ = false;
};

} // namespace qorn::Security
