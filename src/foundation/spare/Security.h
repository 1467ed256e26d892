#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace qorn::Generic {

class Security {
public:
    // The MD5 digest as 32 lowercase hexadecimal digits.
    static std::string Md5Sum(std::span<const uint8_t> bytes);
    // The bytes read as UTF-8 (the platform's text encoding); a malformed sequence becomes U+FFFD.
    static std::string ByteToString(std::span<const uint8_t> bytes);
    // The UTF-8 bytes of the text.
    static std::vector<uint8_t> StringToByte(std::string_view text);
};

} // namespace qorn::Generic
