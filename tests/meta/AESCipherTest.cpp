#include "meta/AESCipher.h"

#include <gtest/gtest.h>

#include <functional>

namespace qorn::Security {
namespace {

// The AES-128 example of NIST SP 800-38A (F.2.1, CBC): one block of plain text.
constexpr const char* kKey = "2b7e151628aed2a6abf7158809cf4f3c";
constexpr const char* kIv = "000102030405060708090a0b0c0d0e0f";

std::string Message(const std::function<void()>& call) {
    try {
        call();
    } catch (const CipherArgumentError& error) {
        return error.what();
    }
    return "(no error)";
}

TEST(AESCipherTest, KnownAnswerAndDeterministicText) {
    AESCipher cipher(kKey, kIv);
    std::vector<std::uint8_t> plain = AESCipher::hex2Byte("6bc1bee22e409f96e93d7e117393172a");
    std::vector<std::uint8_t> encrypted;
    ASSERT_TRUE(cipher.Encrypt(encrypted, plain, 0, 16));
    // The full block of PKCS7 padding follows the example's cipher block.
    ASSERT_EQ(encrypted.size(), 32u);
    EXPECT_EQ(AESCipher::byte2Hex({encrypted.begin(), encrypted.begin() + 16}),
              "7649ABAC8119B246CEE98E9B12E9197D");

    std::vector<std::uint8_t> back;
    cipher.Decrypt(back, encrypted, 0, 32);
    EXPECT_EQ(back, plain);

    // A fixed vector: the same text gives the same Base64 every time; non-ASCII text comes back whole.
    const std::string text = "Ash \xED\x95\x9C\xEA\xB8\x80 \xC3\xA9\xF0\x9F\x97\xA1";
    EXPECT_EQ(cipher.Encrypt(text), AESCipher(kKey, kIv).Encrypt(text));
    EXPECT_EQ(cipher.Decrypt(cipher.Encrypt(text)), text);
    // As the openssl command line enciphers it with the same key and vector.
    EXPECT_EQ(cipher.Encrypt("qorn"), "HmoXyj87f61msRSiOQDfhQ==");
}

TEST(AESCipherTest, EveryFailureSaysWhat) {
    AESCipher cipher(kKey, kIv);
    const std::string good = cipher.Encrypt("some text of two blocks or so");
    std::string truncated = good.substr(0, good.size() - 8) + "AAAA====";
    struct Case {
        std::function<void()> call;
        const char* message;
    };
    const Case cases[] = {
        {[] { AESCipher("", kIv); }, "[ASEChipher] invalid key"},
        {[] { AESCipher(kKey, ""); }, "[ASEChipher] invalid initial vector"},
        {[] { AESCipher("zz7e151628aed2a6abf7158809cf4f3c", kIv); },
         "[ASEChipher] hex is not a valid hex number!"},
        {[&] { cipher.Encrypt(std::string_view()); }, "[ASEChipher] invalid string(Encrypt)"},
        {[&] { cipher.Decrypt(std::string_view()); }, "[ASEChipher] invalid text"},
        {[&] { cipher.Decrypt("not base64 at all!"); }, "[ASEChipher] Failed Decrypt"},
        {[&] { cipher.Decrypt("QUJD"); }, "[ASEChipher] Failed Decrypt"}, // three bytes: no whole block
        {[&] { cipher.Decrypt(truncated); }, "[ASEChipher] Failed Decrypt"},
        // A key of 15 bytes is no AES-128 key.
        {[] { AESCipher("2b7e151628aed2a6abf7158809cf4f", kIv).Encrypt("x"); },
         "[ASEChipher] Failed Encrypt"},
        {[&] { cipher.Encrypt(std::vector<std::uint8_t>{}); }, "[ASEChipher] null == text"},
        {[&] {
             std::vector<std::uint8_t> out;
             cipher.Encrypt(out, {1, 2, 3}, 2, 5);
         },
         "[ASEChipher] Failed Encrypt, invalid src"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Message(c.call), c.message);
    }
}

TEST(AESCipherTest, HexConversions) {
    EXPECT_EQ(AESCipher::hex2Byte("0aFf7"), (std::vector<std::uint8_t>{0x0A, 0xFF})); // odd digit dropped
    EXPECT_TRUE(AESCipher::hex2Byte("").empty());
    EXPECT_EQ(AESCipher::byte2Hex({0x00, 0xAB, 0x7f}), "00AB7F");
    try {
        AESCipher::hex2Byte("0g");
        FAIL() << "no error";
    } catch (const CipherArgumentError& error) {
        EXPECT_EQ(error.parameter(), "hex");
    }
}

TEST(AESCipherTest, ADisposedCipherNoLongerWorks) {
    AESCipher cipher(kKey, kIv);
    const std::string text = cipher.Encrypt("x");
    cipher.Dispose();
    cipher.Dispose();
    EXPECT_TRUE(cipher.disposed());
    EXPECT_EQ(Message([&] { cipher.Decrypt(text); }), "[ASEChipher] Failed Decrypt");
}

} // namespace
} // namespace qorn::Security
