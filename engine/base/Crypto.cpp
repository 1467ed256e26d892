/*
 * Wraps OpenSSL's EVP calls for CBC encryption, MD5 and PBKDF2, and converts bytes to and from
 * Base64 and hexadecimal by its own tables and loops. Both cipher directions go through RunCipher,
 * which first asks CipherFor to turn cipher and key length into an OpenSSL algorithm, then checks
 * the vector, and only then touches the data. Failures surface as CryptoError: argument checks
 * throw it directly, while failed library calls go through Fail, which adds OpenSSL's own reason.
 * The one state kept between calls is the single DES algorithm, fetched on first use.
 */
#include "engine/base/Crypto.h"

#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/provider.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>

namespace engine {

namespace {

struct CipherContextFree {
    void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};

// Takes the oldest entry of OpenSSL's error queue as the reason and drops the rest, so a later
// failure can't report a stale one. With an empty queue the message is `what` alone.
[[noreturn]] void Fail(const std::string& what) {
    unsigned long code = ERR_get_error();
    ERR_clear_error();
    std::string message = what;
    if (code != 0) {
        char reason[256];
        ERR_error_string_n(code, reason, sizeof reason);
        message += " (" + std::string(reason) + ")";
    }
    throw CryptoError(message);
}

// Single DES lives in OpenSSL's legacy provider. It is loaded into a library context of its own so the
// rest of the program keeps the default set of algorithms.
const EVP_CIPHER* LegacyDes() {
    struct Legacy {
        OSSL_LIB_CTX* context = nullptr;
        EVP_CIPHER* des = nullptr;
    };
    // A function-local static runs this once, even with several threads calling. A failed load is
    // remembered too: des stays null and later calls get null without trying again.
    static Legacy legacy = [] {
        Legacy made;
        made.context = OSSL_LIB_CTX_new();
        // Loading a provider explicitly turns off OpenSSL's automatic loading of the default one,
        // so this context names both.
        if (made.context && OSSL_PROVIDER_load(made.context, "legacy") &&
            OSSL_PROVIDER_load(made.context, "default")) {
            made.des = EVP_CIPHER_fetch(made.context, "DES-CBC", nullptr);
        }
        // A failed load or fetch leaves entries in the error queue; without this, a later Fail
        // could blame DES for something unrelated.
        ERR_clear_error();
        return made;
    }();
    return legacy.des;
}

// The key length picks the variant, and checking it here matters because EVP_CipherInit_ex gets a
// bare pointer and reads as many bytes as the algorithm wants. A key of 20 bytes for Aes throws
// instead of being cut or padded.
const EVP_CIPHER* CipherFor(BlockCipher cipher, std::size_t keySize) {
    switch (cipher) {
    case BlockCipher::Aes:
        if (keySize == 16)
            return EVP_aes_128_cbc();
        if (keySize == 24)
            return EVP_aes_192_cbc();
        if (keySize == 32)
            return EVP_aes_256_cbc();
        throw CryptoError("AES takes a key of 16, 24 or 32 bytes, not " + std::to_string(keySize));
    case BlockCipher::Des:
        if (keySize != 8)
            throw CryptoError("DES takes a key of 8 bytes, not " + std::to_string(keySize));
        if (const EVP_CIPHER* des = LegacyDes())
            return des;
        throw CryptoError("DES is not available in this OpenSSL");
    case BlockCipher::TripleDes:
        // With 16 bytes, the first 8 serve again as the third DES key.
        if (keySize == 16)
            return EVP_des_ede_cbc();
        if (keySize == 24)
            return EVP_des_ede3_cbc();
        throw CryptoError("triple DES takes a key of 16 or 24 bytes, not " + std::to_string(keySize));
    }
    // Reached only by a value outside the enumerators, for instance one cast from an integer.
    throw CryptoError("unknown cipher");
}

Bytes RunCipher(BlockCipher cipher, std::span<const std::uint8_t> input, std::span<const std::uint8_t> key,
                std::span<const std::uint8_t> iv, bool encrypt) {
    const EVP_CIPHER* evp = CipherFor(cipher, key.size());
    // The vector is also passed on as a bare pointer, so its length has to be compared before the
    // call.
    if (iv.size() != static_cast<std::size_t>(EVP_CIPHER_get_iv_length(evp)))
        throw CryptoError("the initialisation vector must be " +
                          std::to_string(EVP_CIPHER_get_iv_length(evp)) + " bytes, not " +
                          std::to_string(iv.size()));
    // The smart pointer frees the context on the throwing paths as well.
    std::unique_ptr<EVP_CIPHER_CTX, CipherContextFree> context(EVP_CIPHER_CTX_new());
    if (!context ||
        EVP_CipherInit_ex(context.get(), evp, nullptr, key.data(), iv.data(), encrypt ? 1 : 0) != 1)
        Fail("cannot start the cipher");
    // PKCS7 padding is the EVP default; stated so that nobody wonders.
    EVP_CIPHER_CTX_set_padding(context.get(), 1);

    // Padding adds between one byte and a whole block, so one extra block is always enough. For
    // Aes, 20 bytes of plain text get a buffer of 36 and end as 32; 16 bytes also end as 32, and
    // empty input as 16.
    Bytes output(input.size() + static_cast<std::size_t>(EVP_CIPHER_get_block_size(evp)));
    int written = 0;
    if (EVP_CipherUpdate(context.get(), output.data(), &written, input.data(),
                         static_cast<int>(input.size())) != 1)
        Fail(encrypt ? "encryption failed" : "decryption failed");
    int last = 0;
    // Final continues where Update stopped. Encrypting 20 bytes with Aes, Update writes 16 and
    // Final the padded last 16. When decrypting, Update holds back the last block, and Final
    // checks and strips its padding, which is why a wrong key shows up here.
    if (EVP_CipherFinal_ex(context.get(), output.data() + written, &last) != 1)
        Fail(encrypt ? "encryption failed" : "decryption failed: wrong key or damaged cipher text");
    output.resize(static_cast<std::size_t>(written + last));
    return output;
}

// Gives -1 for characters outside the alphabet, "=" included, so padding anywhere but at the end
// is refused by Base64Decode.
constexpr int Base64Value(char c) {
    if (c >= 'A' && c <= 'Z')
        return c - 'A';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 26;
    if (c >= '0' && c <= '9')
        return c - '0' + 52;
    if (c == '+')
        return 62;
    if (c == '/')
        return 63;
    return -1;
}

int HexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace

Bytes CbcEncrypt(BlockCipher cipher, std::span<const std::uint8_t> plain, std::span<const std::uint8_t> key,
                 std::span<const std::uint8_t> iv) {
    return RunCipher(cipher, plain, key, iv, true);
}

Bytes CbcDecrypt(BlockCipher cipher, std::span<const std::uint8_t> encrypted,
                 std::span<const std::uint8_t> key, std::span<const std::uint8_t> iv) {
    return RunCipher(cipher, encrypted, key, iv, false);
}

std::size_t BlockSize(BlockCipher cipher) {
    return cipher == BlockCipher::Aes ? 16 : 8;
}

// Each size returned for a named cipher is one that CipherFor accepts; 0 stands for an unknown
// value.
std::size_t DefaultKeySize(BlockCipher cipher) {
    switch (cipher) {
    case BlockCipher::Aes:
        return 32;
    case BlockCipher::Des:
        return 8;
    case BlockCipher::TripleDes:
        return 24;
    }
    return 0;
}

std::string Base64Encode(std::span<const std::uint8_t> bytes) {
    // Four characters for each group of three bytes begun: 1 byte gives 4, 4 bytes give 8.
    // EVP_EncodeBlock also writes a closing zero, which lands on the string's own terminator.
    std::string text(4 * ((bytes.size() + 2) / 3), '\0');
    if (bytes.empty())
        return text;
    int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()), bytes.data(),
                                  static_cast<int>(bytes.size()));
    if (written < 0)
        Fail("Base64 encoding failed");
    text.resize(static_cast<std::size_t>(written));
    return text;
}

Bytes Base64Decode(std::string_view text) {
    // A saved account is about 120 KB of Base64: one pass over a table, no copy when the text holds no
    // white space (the usual case).
    static constexpr auto kValues = [] {
        std::array<std::int8_t, 256> values{};
        values.fill(-1);
        for (int c = 0; c < 256; ++c)
            values[static_cast<std::size_t>(c)] = static_cast<std::int8_t>(Base64Value(static_cast<char>(c)));
        return values;
    }();
    std::string packed;
    std::string_view form = text;
    const bool spaced = std::any_of(text.begin(), text.end(),
                                    [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; });
    if (spaced) {
        packed.reserve(text.size());
        for (char c : text) {
            if (c != ' ' && c != '\t' && c != '\r' && c != '\n')
                packed.push_back(c);
        }
        // `packed` is declared outside this block because `form` views it until the end of the
        // function.
        form = packed;
    }
    if (form.size() % 4 != 0)
        throw CryptoError("Base64 text length is not a multiple of four");
    std::size_t padding = 0;
    // At most two "=" count as padding, so in "====" the first two are treated as digits and
    // throw.
    while (padding < 2 && padding < form.size() && form[form.size() - 1 - padding] == '=')
        ++padding;
    const std::size_t digits = form.size() - padding;
    Bytes bytes(form.size() / 4 * 3);
    // The padding counts as zero bits, as the length already holds room for them.
    const auto value = [&](std::size_t i) -> std::uint32_t {
        const int v = i < digits ? kValues[static_cast<unsigned char>(form[i])] : 0;
        if (v < 0)
            throw CryptoError("text is not Base64 (character " + std::to_string(i + 1) + ")");
        return static_cast<std::uint32_t>(v);
    };
    // Four 6-bit values make 24 bits, cut into three bytes. "TWE=" has 3 digits, 19, 22 and 4,
    // plus a zero: the group is 0x4D6100, and dropping one padding byte leaves 4D 61, "Ma".
    for (std::size_t i = 0, out = 0; i < form.size(); i += 4, out += 3) {
        std::uint32_t group = 0;
        if (i + 4 <= digits) {
            const auto* four = reinterpret_cast<const unsigned char*>(form.data() + i);
            const int a = kValues[four[0]], b = kValues[four[1]], c = kValues[four[2]], d = kValues[four[3]];
            // The bad value -1 has its sign bit set, so one test on the combined values covers all
            // four. The slower loop then finds the position, counted after white space was
            // removed.
            if ((a | b | c | d) < 0) {
                for (std::size_t k = i; k < i + 4; ++k)
                    value(k); // throws for the first bad one
            }
            group = static_cast<std::uint32_t>(a << 18 | b << 12 | c << 6 | d);
        } else {
            for (std::size_t k = i; k < i + 4; ++k)
                group = group << 6 | value(k);
        }
        bytes[out] = static_cast<std::uint8_t>(group >> 16);
        bytes[out + 1] = static_cast<std::uint8_t>(group >> 8);
        bytes[out + 2] = static_cast<std::uint8_t>(group);
    }
    bytes.resize(bytes.size() - padding);
    return bytes;
}

std::string HexEncode(std::span<const std::uint8_t> bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    text.reserve(bytes.size() * 2);
    for (std::uint8_t b : bytes) {
        text.push_back(kDigits[b >> 4]);
        text.push_back(kDigits[b & 15]);
    }
    return text;
}

// The digits pair up from the start: "7F" gives 7 * 16 + 15 = 127. Empty text gives no bytes, and
// the position in the error counts bytes, not characters.
Bytes HexDecode(std::string_view text) {
    if (text.size() % 2 != 0)
        throw CryptoError("hexadecimal text has an odd number of digits");
    Bytes bytes(text.size() / 2);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        int high = HexValue(text[2 * i]);
        int low = HexValue(text[2 * i + 1]);
        if (high < 0 || low < 0)
            throw CryptoError("text is not hexadecimal (byte " + std::to_string(i + 1) + ")");
        bytes[i] = static_cast<std::uint8_t>(high * 16 + low);
    }
    return bytes;
}

std::array<std::uint8_t, 16> Md5(std::span<const std::uint8_t> bytes) {
    std::array<std::uint8_t, 16> digest{};
    unsigned int size = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), digest.data(), &size, EVP_md5(), nullptr) != 1 ||
        size != digest.size())
        Fail("MD5 failed");
    return digest;
}

// The same key comes out only for the same password, salt and iteration count, so whoever decrypts
// later needs the salt and the count as well.
Bytes Pbkdf2Sha1(std::span<const std::uint8_t> password, std::span<const std::uint8_t> salt, int iterations,
                 std::size_t length) {
    if (iterations < 1)
        throw CryptoError("PBKDF2 needs at least one iteration");
    Bytes key(length);
    if (PKCS5_PBKDF2_HMAC(reinterpret_cast<const char*>(password.data()), static_cast<int>(password.size()),
                          salt.data(), static_cast<int>(salt.size()), iterations, EVP_sha1(),
                          static_cast<int>(length), key.data()) != 1)
        Fail("PBKDF2 failed");
    return key;
}

} // namespace engine
