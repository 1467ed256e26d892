/*
 * Encrypts and decrypts with AES-128 in CBC mode, using a key and initial vector given as
 * hexadecimal text and kept until Dispose. The overloads that return a string exchange encrypted
 * data as Base64, while those with `dest` work on raw bytes from a range of the source. All of
 * them end in EncryptBytes or DecryptBytes, which refuse an unusable key with engine::CryptoError;
 * the callers here turn that into CipherArgumentError.
 */
#include "meta/AESCipher.h"

#include <algorithm>
#include <cctype>

namespace qorn::Security {

namespace {

constexpr std::size_t kKeyBytes = 16; // AES-128
const char* const kFailedEncrypt = "[ASEChipher] Failed Encrypt";
const char* const kFailedDecrypt = "[ASEChipher] Failed Decrypt";

// `clear` only sets the size to 0 and does not overwrite the buffer, so the zeros have to be
// written first.
void Wipe(engine::Bytes& bytes) {
    std::fill(bytes.begin(), bytes.end(), std::uint8_t{0});
    bytes.clear();
}

} // namespace

AESCipher::AESCipher(std::string_view key, std::string_view iv) {
    if (key.empty()) {
        throw CipherArgumentError("[ASEChipher] invalid key");
    }
    if (iv.empty()) {
        throw CipherArgumentError("[ASEChipher] invalid initial vector");
    }
    // The key length is not checked here. A key that does not decode to 16 bytes is accepted and
    // refused at the first encryption or decryption.
    key_ = hex2Byte(key);
    iv_ = hex2Byte(iv);
}

AESCipher::~AESCipher() {
    Dispose();
}

// May be called repeatedly, and the destructor calls it too. Afterwards the object stays alive,
// but encryption and decryption throw.
void AESCipher::Dispose() {
    if (disposed_) {
        return;
    }
    Wipe(key_);
    Wipe(iv_);
    disposed_ = true;
}

engine::Bytes AESCipher::EncryptBytes(std::span<const std::uint8_t> plain) const {
    if (disposed_ || key_.size() != kKeyBytes) {
        throw engine::CryptoError("the cipher has no AES-128 key");
    }
    return engine::AesCbcEncrypt(plain, key_, iv_);
}

engine::Bytes AESCipher::DecryptBytes(std::span<const std::uint8_t> encrypted) const {
    if (disposed_ || key_.size() != kKeyBytes) {
        throw engine::CryptoError("the cipher has no AES-128 key");
    }
    return engine::AesCbcDecrypt(encrypted, key_, iv_);
}

std::string AESCipher::Encrypt(std::string_view text) const {
    if (text.empty()) {
        throw CipherArgumentError("[ASEChipher] invalid string(Encrypt)");
    }
    return EncryptToBase64(engine::AsBytes(text));
}

std::string AESCipher::Decrypt(std::string_view text) const {
    if (text.empty()) {
        throw CipherArgumentError("[ASEChipher] invalid text");
    }
    // Bad Base64, a failed decryption and a disposed cipher all end in the same message, so the
    // caller cannot tell them apart.
    try {
        return engine::ToText(DecryptBytes(engine::Base64Decode(text)));
    } catch (const std::exception&) {
        throw CipherArgumentError(kFailedDecrypt);
    }
}

std::string AESCipher::Encrypt(const std::vector<std::uint8_t>& text) const {
    if (text.empty()) {
        throw CipherArgumentError("[ASEChipher] null == text");
    }
    return EncryptToBase64(text);
}

std::string AESCipher::EncryptToBase64(std::span<const std::uint8_t> plain) const {
    try {
        return engine::Base64Encode(EncryptBytes(plain));
    } catch (const std::exception&) {
        throw CipherArgumentError(kFailedEncrypt);
    }
}

bool AESCipher::Encrypt(std::vector<std::uint8_t>& dest, const std::vector<std::uint8_t>& src,
                        std::uint32_t read_pos, std::uint32_t length) const {
    if (src.empty()) {
        throw CipherArgumentError("[ASEChipher] null == src");
    }
    // The sum is taken in 64 bits. In 32 bits, a `read_pos` of 4294967295 plus a `length` of 2
    // would wrap to 1 and pass the check.
    if (std::uint64_t{read_pos} + length > src.size()) {
        throw CipherArgumentError("[ASEChipher] Failed Encrypt, invalid src", std::to_string(src.size()));
    }
    try {
        // `dest` is assigned only once the encryption has succeeded, so a failure leaves its old
        // content. Success replaces all of it.
        dest = EncryptBytes(std::span<const std::uint8_t>(src).subspan(read_pos, length));
    } catch (const std::exception&) {
        throw CipherArgumentError("[ASEChipher] Failed Encrypt, invalid src", std::to_string(src.size()));
    }
    return true;
}

void AESCipher::Decrypt(std::vector<std::uint8_t>& dest, const std::vector<std::uint8_t>& src, int src_offset,
                        std::uint16_t len) const {
    if (src.empty()) {
        throw CipherArgumentError("[ASEChipher] null == src");
    }
    try {
        // The sign is tested before the cast: -1 would become the largest std::size_t, and adding
        // a `len` of 1 would wrap to 0 and pass. The throw sits inside the try so that the handler
        // below converts it like any other failure.
        if (src_offset < 0 || static_cast<std::size_t>(src_offset) + len > src.size()) {
            throw engine::CryptoError("the range lies outside the source");
        }
        dest = DecryptBytes(
            std::span<const std::uint8_t>(src).subspan(static_cast<std::size_t>(src_offset), len));
    } catch (const std::exception& error) {
        // Unlike the text overload, this one passes on the message of the cause, followed by the
        // fixed failure text.
        throw CipherArgumentError(error.what(), kFailedDecrypt);
    }
}

std::vector<std::uint8_t> AESCipher::hex2Byte(std::string_view hex) {
    try {
        // An odd last digit is dropped: for "abc", 3 / 2 * 2 is 2, so only "ab" is decoded.
        return engine::HexDecode(hex.substr(0, hex.size() / 2 * 2));
    } catch (const engine::CryptoError&) {
        throw CipherArgumentError("[ASEChipher] hex is not a valid hex number!", "hex");
    }
}

std::string AESCipher::byte2Hex(const std::vector<std::uint8_t>& bytes) {
    std::string hex = engine::HexEncode(bytes);
    // The parameter is unsigned char because std::toupper is undefined for negative values other
    // than EOF.
    std::transform(hex.begin(), hex.end(), hex.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return hex;
}

} // namespace qorn::Security
