/*
 * Holds the digest, text conversion and password cipher helpers to fixed answers and to their own
 * round trips. The fixed answers catch a change that encrypting and decrypting would share and so
 * hide from a round trip. Refused input is checked by exception type: std::invalid_argument for a
 * password or salt that is too short, engine::CryptoError for keys or data that cannot be used.
 */
#include "foundation/spare/CipherUtility.h"
#include "foundation/spare/Cryptography.h"
#include "foundation/spare/DESCrypt.h"
#include "foundation/spare/Security.h"

#include "engine/base/Crypto.h"

#include <gtest/gtest.h>

#include <stdexcept>

using qorn::CipherUtility;
using qorn::DESCrypt;
using qorn::Generic::Security;

TEST(SpareCrypto, Md5SumIsThirtyTwoLowercaseDigits) {
    EXPECT_EQ(Security::Md5Sum(engine::AsBytes("abc")), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(Security::Md5Sum(engine::AsBytes("27")), "02e74f10e0327ad868d138f2b4fdd6f0"); // leading zero
    EXPECT_EQ(Security::Md5Sum({}), "d41d8cd98f00b204e9800998ecf8427e");
}

TEST(SpareCrypto, TextAndBytesConvertAsUtf8) {
    const std::string text = "d\xC3\xA9j\xC3\xA0 \xF0\x9F\x8E\xAE";
    EXPECT_EQ(Security::ByteToString(Security::StringToByte(text)), text);
    const std::vector<uint8_t> broken{'a', 0xFF, 'b'};
    // 0xFF occurs nowhere in UTF-8, so that one byte becomes U+FFFD, written EF BF BD. The literal
    // is cut before b because a hex escape takes every hex digit that follows, and b is one.
    EXPECT_EQ(Security::ByteToString(broken), "a\xEF\xBF\xBD"
                                              "b");
}

TEST(SpareCrypto, CryptographyTakesBase64KeysAndMatchesTheStandardVector) {
    const auto key = engine::Base64Encode(engine::HexDecode("2b7e151628aed2a6abf7158809cf4f3c"));
    const auto iv = engine::Base64Encode(engine::HexDecode("000102030405060708090a0b0c0d0e0f"));
    const auto plain = engine::HexDecode("6bc1bee22e409f96e93d7e117393172a");
    auto encrypted = qorn::Cryptography::EncryptBytes(plain, key, iv);
    // Sixteen bytes of plain text already fill a block, so the padding adds a second one.
    ASSERT_EQ(encrypted.size(), 32u);
    EXPECT_EQ(engine::HexEncode(std::span(encrypted).first(16)), "7649abac8119b246cee98e9b12e9197d");
    EXPECT_EQ(qorn::Cryptography::DecryptBytes(encrypted, key, iv), plain);
    EXPECT_THROW(qorn::Cryptography::EncryptBytes(plain, "not base64!", iv), engine::CryptoError);
    // The swapped arguments leave a usable 16-byte key, so it is the vector that fails: 12 Base64
    // characters decode to 9 bytes.
    EXPECT_THROW(qorn::Cryptography::DecryptBytes(encrypted, iv, key.substr(0, 12)), engine::CryptoError);
}

TEST(SpareCrypto, DesCryptRoundTripsExactlyAndRefusesShortKeys) {
    EXPECT_THROW(DESCrypt("abcde"), std::invalid_argument);
    DESCrypt des("12345678-and-more");
    EXPECT_EQ(des.Encrypt(std::string_view("hello DES")), "zTqktylyBPGF+wep+hN16A==");
    // Lengths of 0, 1, 8 and more than a block cover the edges of the padding.
    for (std::string_view text : {"", "x", "exactly8", "caf\xC3\xA9 and more than one block"})
        EXPECT_EQ(des.Decrypt(des.Encrypt(text)), text);
    std::vector<uint8_t> bytes{0, 1, 2, 3, 4, 5, 6, 7, 8};
    EXPECT_EQ(des.Decrypt(des.Encrypt(std::span<const uint8_t>(bytes))), bytes);
    EXPECT_THROW(DESCrypt("other-key").Decrypt(des.Encrypt(std::string_view("secret text!"))),
                 engine::CryptoError);
    // Characters outside ASCII count as "?".
    EXPECT_EQ(DESCrypt("\xC3\xA9\xC3\xA9??????").key(), DESCrypt("????????").key());
}

TEST(SpareCrypto, CipherUtilityDerivesKeyAndVectorFromThePassword) {
    // Twelve UTF-16 units, the last character taking two, make 24 bytes. Padding brings them to 32
    // under both block sizes, 16 and 8, hence 44 Base64 characters in each expected text.
    const std::string value = "Hello, \xE4\xB8\x96\xE7\x95\x8C \xF0\x9F\x8E\xAE";
    // Expected texts made independently: PBKDF2-HMAC-SHA1 over UTF-8 password and UTF-16LE salt, then
    // the UTF-16LE value through the cipher.
    EXPECT_EQ(CipherUtility::Encrypt<qorn::AesCipher>(value, "qorn-password", "saltsalt"),
              "XiBlEw446NR2Xn4e7vv56Kaihqv+Qhn08z4XI5T0ZZC=");
    EXPECT_EQ(CipherUtility::Encrypt<qorn::DESCipher>(value, "qorn-password", "saltsalt"),
              "awAFM43vjnSkBtTXmsUWd7+hYJa8zARlxR3QoTbaM6c=");
    for (auto text : {CipherUtility::Encrypt<qorn::RijndaelCipher>(value, "pw", "longer salt"),
                      CipherUtility::Encrypt<qorn::TripleDESCipher>(value, "pw", "longer salt")})
        EXPECT_FALSE(text.empty());
    EXPECT_EQ(
        CipherUtility::Decrypt<qorn::TripleDESCipher>(
            CipherUtility::Encrypt<qorn::TripleDESCipher>(value, "pw", "longer salt"), "pw", "longer salt"),
        value);
    EXPECT_EQ(CipherUtility::Decrypt<qorn::AesCipher>(
                  "XiBlEw446NR2Xn4e7vv56Kaihqv+Qhn08z4XI5T0ZZC=", "qorn-password", "saltsalt"),
              value);
    // Three characters are a salt of 6 bytes in UTF-16LE; the accepted eight-character one has 16.
    EXPECT_THROW(CipherUtility::Encrypt<qorn::AesCipher>(value, "pw", "abc"), std::invalid_argument);
    EXPECT_THROW(CipherUtility::Decrypt<qorn::AesCipher>(
                     "XiBlEw446NR2Xn4e7vv56Kaihqv+Qhn08z4XI5T0ZZC=", "wrong", "saltsalt"),
                 engine::CryptoError);
}
