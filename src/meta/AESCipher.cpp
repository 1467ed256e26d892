#include "meta/AESCipher.h"

#include <algorithm>

namespace qorn::Security {

namespace {

constexpr std::size_t kKeyBytes = 16; // AES-128
const char* const kFailedEncrypt = "[ASEChipher] Failed Encrypt";
const char* const kFailedDecrypt = "[ASEChipher] Failed Decrypt";

int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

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
    key_ = hex2Byte(key);
    iv_ = hex2Byte(iv);
}

AESCipher::~AESCipher() {
    Dispose();
}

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
    try {
        return engine::Base64Encode(EncryptBytes(engine::AsBytes(text)));
    } catch (const std::exception&) {
        throw CipherArgumentError(kFailedEncrypt);
    }
}

std::string AESCipher::Decrypt(std::string_view text) const {
    if (text.empty()) {
        throw CipherArgumentError("[ASEChipher] invalid text");
    }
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
    try {
        return engine::Base64Encode(EncryptBytes(text));
    } catch (const std::exception&) {
        throw CipherArgumentError(kFailedEncrypt);
    }
}

bool AESCipher::Encrypt(std::vector<std::uint8_t>& dest, const std::vector<std::uint8_t>& src,
                        std::uint32_t read_pos, std::uint32_t length) const {
    if (src.empty()) {
        throw CipherArgumentError("[ASEChipher] null == src");
    }
    if (std::uint64_t{read_pos} + length > src.size()) {
        throw CipherArgumentError("[ASEChipher] Failed Encrypt, invalid src", std::to_string(src.size()));
    }
    try {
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
        if (src_offset < 0 || static_cast<std::size_t>(src_offset) + len > src.size()) {
            throw engine::CryptoError("the range lies outside the source");
        }
        dest = DecryptBytes(
            std::span<const std::uint8_t>(src).subspan(static_cast<std::size_t>(src_offset), len));
    } catch (const std::exception& error) {
        throw CipherArgumentError(error.what(), kFailedDecrypt);
    }
}

std::vector<std::uint8_t> AESCipher::hex2Byte(std::string_view hex) {
    std::vector<std::uint8_t> bytes(hex.size() / 2);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        int high = HexDigit(hex[2 * i]);
        int low = HexDigit(hex[2 * i + 1]);
        if (high < 0 || low < 0) {
            throw CipherArgumentError("[ASEChipher] hex is not a valid hex number!", "hex");
        }
        bytes[i] = static_cast<std::uint8_t>(high * 16 + low);
    }
    return bytes;
}

std::string AESCipher::byte2Hex(const std::vector<std::uint8_t>& bytes) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string hex;
    hex.reserve(bytes.size() * 2);
    for (std::uint8_t byte : bytes) {
        hex.push_back(kDigits[byte >> 4]);
        hex.push_back(kDigits[byte & 15]);
    }
    return hex;
}

} // namespace qorn::Security
