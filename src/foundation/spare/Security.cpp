/*
 * Makes MD5 digests as hexadecimal text and converts between bytes and UTF-8 text, without keeping
 * any state.
 */
#include "foundation/spare/Security.h"

#include "engine/base/Crypto.h"
#include "engine/text/Unicode.h"

namespace qorn::Generic {

std::string Security::Md5Sum(std::span<const uint8_t> bytes) {
    return engine::HexEncode(engine::Md5(bytes));
}

std::string Security::ByteToString(std::span<const uint8_t> bytes) {
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    // Decoding and encoding again is what replaces malformed sequences; a plain copy would pass
    // them on.
    return engine::EncodeUtf8(engine::DecodeUtf8(text));
}

std::vector<uint8_t> Security::StringToByte(std::string_view text) {
    return {text.begin(), text.end()};
}

} // namespace qorn::Generic
