#include "foundation/spare/Cryptography.h"

#include "engine/base/Crypto.h"

namespace qorn {

std::vector<uint8_t> Cryptography::EncryptBytes(std::span<const uint8_t> bytes, std::string_view key,
                                                std::string_view iv) {
    return engine::AesCbcEncrypt(bytes, engine::Base64Decode(key), engine::Base64Decode(iv));
}

std::vector<uint8_t> Cryptography::DecryptBytes(std::span<const uint8_t> bytes, std::string_view key,
                                                std::string_view iv) {
    return engine::AesCbcDecrypt(bytes, engine::Base64Decode(key), engine::Base64Decode(iv));
}

} // namespace qorn
