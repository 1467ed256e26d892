#include "foundation/spare/CipherUtility.h"

#include "engine/text/Unicode.h"

#include <stdexcept>

namespace qorn {

namespace {

struct KeyAndVector {
    engine::Bytes key;
    engine::Bytes iv;
};

KeyAndVector Derive(int keyBytes, int blockBytes, std::string_view password, std::string_view salt) {
    const engine::Bytes saltBytes = CipherUtility::ToUtf16(salt);
    if (saltBytes.size() < 8)
        throw std::invalid_argument("the salt needs at least 8 bytes (4 characters)");
    // One stream of key material: the key first, the vector next.
    engine::Bytes material =
        engine::Pbkdf2Sha1(engine::AsBytes(password), saltBytes, CipherUtility::kIterations,
                           static_cast<std::size_t>(keyBytes + blockBytes));
    KeyAndVector result;
    result.key.assign(material.begin(), material.begin() + keyBytes);
    result.iv.assign(material.begin() + keyBytes, material.end());
    return result;
}

} // namespace

engine::Bytes CipherUtility::ToUtf16(std::string_view text) {
    engine::Bytes bytes;
    bytes.reserve(text.size() * 2);
    auto put = [&bytes](char32_t unit) {
        bytes.push_back(static_cast<uint8_t>(unit & 0xFF));
        bytes.push_back(static_cast<uint8_t>(unit >> 8));
    };
    for (char32_t c : engine::DecodeUtf8(text)) {
        if (c >= 0x10000) {
            c -= 0x10000;
            put(0xD800 + (c >> 10));
            put(0xDC00 + (c & 0x3FF));
        } else {
            put(c);
        }
    }
    return bytes;
}

std::string CipherUtility::FromUtf16(std::span<const uint8_t> bytes) {
    std::string text;
    text.reserve(bytes.size() / 2);
    const std::size_t units = bytes.size() / 2;
    auto unit = [&bytes](std::size_t i) {
        return char32_t(bytes[2 * i]) | (char32_t(bytes[2 * i + 1]) << 8);
    };
    for (std::size_t i = 0; i < units; ++i) {
        char32_t c = unit(i);
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < units && unit(i + 1) >= 0xDC00 && unit(i + 1) <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (unit(i + 1) - 0xDC00);
            ++i;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            c = engine::kReplacementCharacter;
        }
        engine::AppendUtf8(text, c);
    }
    if (bytes.size() % 2 != 0)
        engine::AppendUtf8(text, engine::kReplacementCharacter);
    return text;
}

std::string CipherUtility::EncryptWith(engine::BlockCipher kind, int keyBytes, int blockBytes,
                                       std::string_view value, std::string_view password,
                                       std::string_view salt) {
    KeyAndVector derived = Derive(keyBytes, blockBytes, password, salt);
    return engine::Base64Encode(engine::CbcEncrypt(kind, ToUtf16(value), derived.key, derived.iv));
}

std::string CipherUtility::DecryptWith(engine::BlockCipher kind, int keyBytes, int blockBytes,
                                       std::string_view text, std::string_view password,
                                       std::string_view salt) {
    KeyAndVector derived = Derive(keyBytes, blockBytes, password, salt);
    return FromUtf16(engine::CbcDecrypt(kind, engine::Base64Decode(text), derived.key, derived.iv));
}

} // namespace qorn
