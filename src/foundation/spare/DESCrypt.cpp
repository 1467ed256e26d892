#include "foundation/spare/DESCrypt.h"

#include "engine/base/Crypto.h"
#include "engine/text/Unicode.h"
#include "foundation/spare/Security.h"

#include <stdexcept>

namespace qorn {

DESCrypt::DESCrypt(std::string_view keyText) {
    const std::u32string characters = engine::DecodeUtf8(keyText);
    std::size_t count = 0;
    for (; count < characters.size() && count < key_.size(); ++count)
        key_[count] = characters[count] < 0x80 ? static_cast<uint8_t>(characters[count]) : uint8_t('?');
    if (count < key_.size())
        throw std::invalid_argument("a DES key text needs at least 8 characters");
}

std::vector<uint8_t> DESCrypt::Encrypt(std::span<const uint8_t> bytes) const {
    return engine::CbcEncrypt(engine::BlockCipher::Des, bytes, key_, key_);
}

std::vector<uint8_t> DESCrypt::Decrypt(std::span<const uint8_t> bytes) const {
    return engine::CbcDecrypt(engine::BlockCipher::Des, bytes, key_, key_);
}

std::string DESCrypt::Encrypt(std::string_view text) const {
    return engine::Base64Encode(Encrypt(engine::AsBytes(text)));
}

std::string DESCrypt::Decrypt(std::string_view base64) const {
    const std::vector<uint8_t> plain = Decrypt(std::span<const uint8_t>(engine::Base64Decode(base64)));
    return Generic::Security::ByteToString(plain);
}

} // namespace qorn
