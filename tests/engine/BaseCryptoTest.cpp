/*
 * Checks the engine's block ciphers, text encodings and digests against known answers, round trips
 * and inputs they must refuse. Encryption is compared with published ciphertext first and then
 * decrypted again, which also covers the padding that the published vectors lack. Refusals are
 * expected as CryptoError, whether the fault lies in the key, the initialization vector, the data
 * or the text. The tests share no state and can run in any order.
 */
#include "engine/base/Crypto.h"

#include <gtest/gtest.h>

using engine::Bytes;
using engine::CryptoError;
using engine::HexDecode;
using engine::HexEncode;

TEST(BaseCrypto, AesCbcMatchesTheStandardVectors) {
    // CBC vectors of the NIST block-cipher modes recommendation (four blocks, then our PKCS7 block).
    const Bytes iv = HexDecode("000102030405060708090a0b0c0d0e0f");
    const Bytes plain = HexDecode("6bc1bee22e409f96e93d7e117393172aae2d8a571e03ac9c9eb76fac45af8e51"
                                  "30c81c46a35ce411e5fbc1191a0a52eff69f2445df4f9b17ad2b417be66c3710");
    // Both fields are hex text. The key's length picks the AES variant: 32 digits are 16 bytes, 64
    // digits are 32 bytes.
    struct Case {
        const char* key;
        const char* cipher;
    };
    const Case cases[] = {
        {"2b7e151628aed2a6abf7158809cf4f3c",
         "7649abac8119b246cee98e9b12e9197d5086cb9b507219ee95db113a917678b2"
         "73bed6b8e3c1743b7116e69e222295163ff1caa1681fac09120eca307586e1a7"},
        {"603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4",
         "f58c4c04d6e5f1ba779eabfb5f7bfbd69cfc4e967edb808d679f777bc6702c7d"
         "39f23369a9d9bacfa530e26304231461b2eb05e2c39be9fcda6c19078c6a9d1b"},
    };
    for (const Case& c : cases) {
        const Bytes key = HexDecode(c.key);
        Bytes encrypted = engine::AesCbcEncrypt(plain, key, iv);
        // 64 bytes of plain text become 80. This must be an ASSERT, because taking the first 64
        // bytes of a shorter result would be out of range.
        ASSERT_EQ(encrypted.size(), plain.size() + 16) << "a whole padding block follows whole blocks";
        EXPECT_EQ(HexEncode(std::span(encrypted).first(plain.size())), c.cipher);
        EXPECT_EQ(engine::AesCbcDecrypt(encrypted, key, iv), plain);
    }
}

TEST(BaseCrypto, CipherFailuresAreReported) {
    const Bytes key(16, 7), iv(16, 9);
    // The text has 14 bytes, so it fills one block with two bytes of padding.
    const Bytes text = engine::AesCbcEncrypt(engine::AsBytes("secret account"), key, iv);
    EXPECT_EQ(engine::ToText(engine::AesCbcDecrypt(text, key, iv)), "secret account");
    // Empty input still produces one block, made up entirely of padding.
    EXPECT_EQ(engine::AesCbcEncrypt({}, key, iv).size(), 16u);

    Bytes damaged = text;
    // The changed byte passes through the block cipher, so the whole decrypted block is scrambled
    // and its padding no longer fits. With fixed inputs the outcome is the same on every run.
    damaged.back() ^= 0x55;
    Bytes otherKey(16, 8);
    EXPECT_THROW(engine::AesCbcDecrypt(damaged, key, iv), CryptoError);
    EXPECT_THROW(engine::AesCbcDecrypt(text, otherKey, iv), CryptoError);
    // Fifteen bytes are not a whole block. Empty ciphertext is refused too, since even empty text
    // encrypts to one block.
    EXPECT_THROW(engine::AesCbcDecrypt(Bytes(text.begin(), text.end() - 1), key, iv), CryptoError);
    EXPECT_THROW(engine::AesCbcDecrypt({}, key, iv), CryptoError);
    EXPECT_THROW(engine::AesCbcEncrypt(text, Bytes(15), iv), CryptoError);
    EXPECT_THROW(engine::AesCbcEncrypt(text, key, Bytes(8)), CryptoError);
}

TEST(BaseCrypto, DesCbcMatchesTheClassicVector) {
    const Bytes key = HexDecode("0123456789abcdef");
    const Bytes iv = HexDecode("1234567890abcdef");
    // DES works in blocks of 8 bytes, so these 24 bytes are three whole blocks and a fourth of
    // padding follows; only the first three are in the vector.
    Bytes encrypted =
        engine::CbcEncrypt(engine::BlockCipher::Des, engine::AsBytes("Now is the time for all "), key, iv);
    EXPECT_EQ(HexEncode(std::span(encrypted).first(24)), "e5c7cdde872bf27c43e934008c389c0f683788499a7c05f6");
    EXPECT_EQ(engine::ToText(engine::CbcDecrypt(engine::BlockCipher::Des, encrypted, key, iv)),
              "Now is the time for all ");
    EXPECT_THROW(engine::CbcEncrypt(engine::BlockCipher::Des, encrypted, Bytes(5), iv), CryptoError);
}

TEST(BaseCrypto, Base64AndHexRoundTripAndRefuseBadText) {
    // Lengths from zero to six go twice through the three endings: no padding, two signs and one
    // sign.
    const std::pair<const char*, const char*> vectors[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
    };
    for (auto [plain, encoded] : vectors) {
        EXPECT_EQ(engine::Base64Encode(engine::AsBytes(plain)), encoded);
        EXPECT_EQ(engine::ToText(engine::Base64Decode(encoded)), plain);
    }
    // Line ends and spaces between the characters are skipped, while other foreign characters are
    // refused below.
    EXPECT_EQ(engine::ToText(engine::Base64Decode("Zm9v\r\nYmFy ")), "foobar");
    for (const char* bad : {"Zm9", "Zm9v!", "Z=9v", "Zg===", "Zm9vY===", "===="})
        EXPECT_THROW(engine::Base64Decode(bad), CryptoError) << bad;

    // Decoding takes digits of either case; an odd number of digits or a letter beyond f is an
    // error.
    EXPECT_EQ(HexDecode("00fFa0"), (Bytes{0x00, 0xff, 0xa0}));
    EXPECT_THROW(HexDecode("abc"), CryptoError);
    EXPECT_THROW(HexDecode("zz"), CryptoError);
}

TEST(BaseCrypto, DigestsMatchKnownAnswers) {
    EXPECT_EQ(HexEncode(engine::Md5({})), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(HexEncode(engine::Md5(engine::AsBytes("abc"))), "900150983cd24fb0d6963f7d28e17f72");
    // RFC 6070 vectors.
    EXPECT_EQ(HexEncode(engine::Pbkdf2Sha1(engine::AsBytes("password"), engine::AsBytes("salt"), 1, 20)),
              "0c60c80f961f0e71f3a9b524af6012062fe037a6");
    EXPECT_EQ(HexEncode(engine::Pbkdf2Sha1(engine::AsBytes("password"), engine::AsBytes("salt"), 2, 20)),
              "ea6c014dc72d6f8ccd1ed92ace1d41f0d8de8957");
}
