/*
 * Puts simple facades over social, vibration and push services, and adds a log, a picture cache
 * and a screenshot tool. The Logger's Write forms compose their text and hand it to Append. The
 * cache keeps textures in memory under a hash of their URL and mirrors them as PNG files, so
 * GetData can rebuild a texture from a file's header in a later run. WritePng serves both the
 * cache and the screenshots.
 */
#include "flow/AppServices.h"

#include "engine/base/Paths.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/platform/Device.h"
#include "engine/render/Rendering.h"
#include "foundation/SingletonSceneObject.h"

#include <openssl/sha.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <system_error>

namespace qorn {

void SocialManager::Init(engine::Callback<bool> on_result) {
    // Set before the answer goes out, so a callback that asks isFailedInit at once already gets
    // true.
    is_falied_init_ = true;
    on_result(false);
}

void SocialManager::Login(engine::Callback<bool> on_result) {
    if (is_falied_init_)
        on_result(true);
}

void SocialManager::Logout(engine::Callback<bool> on_result) {
    on_result(!is_falied_init_);
}

void SocialManager::TryGetUserID(engine::Callback<std::string> on_result) {
    on_result(std::string());
}

void KestravaPluginManager::OnVibrate(float time) {
    engine::Device::Instance().Vibrate(time);
}

GCMManager& GCMManager::instance() {
    return FindOrCreateSceneService(_instance);
}

const std::string& GCMManager::GCMToken() {
    // The placeholder goes into the same member a real token uses, so a reference handed out
    // earlier shows a token that arrives later. An empty token that arrived still counts as one,
    // because only the optional is tested.
    if (!_token)
        _token = kPlaceholderToken;
    return *_token;
}

std::string Logger::Stamp() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &local);
    return text;
}

bool Logger::Append(const std::filesystem::path& path, std::string_view text, bool makeFolder) {
    if (makeFolder && path.has_parent_path()) {
        std::error_code ec;
        // An error here is not reported on its own: if the folder is missing, the open below fails
        // and the stream test catches it.
        std::filesystem::create_directories(path.parent_path(), ec);
    }
    std::ofstream out(path, std::ios::app | std::ios::binary);
    out << text;
    // Flushed before the test, because a write error may show only when the buffered text reaches
    // the file.
    out.flush();
    if (!out) {
        std::fprintf(stderr, "qorn: could not write the log %s\n", path.string().c_str());
        return false;
    }
    return true;
}

bool Logger::Write(std::string_view msg) {
    return Append(_filePath, Stamp() + ": " + std::string(msg) + "\n", true);
}

bool Logger::Write(const std::filesystem::path& path, std::string_view msg) {
    return Append(path, Stamp() + ": " + std::string(msg) + "\n", false);
}

namespace {
std::string Lines(std::span<const std::string> list, std::string_view prefix, std::string_view suffix) {
    // Taken once, so the lines of one list carry the same minute even if the clock moves on
    // between them.
    const std::string stamp = Logger::Stamp();
    std::string text;
    for (const std::string& entry : list)
        text += stamp + ": " + std::string(prefix) + entry + std::string(suffix) + "\n";
    return text;
}
} // namespace

bool Logger::Write(std::span<const std::string> list, std::string_view prefix, std::string_view suffix) {
    return Append(_filePath, Lines(list, prefix, suffix), true);
}

bool Logger::Write(const std::filesystem::path& path, std::span<const std::string> list,
                   std::string_view prefix, std::string_view suffix) {
    return Append(path, Lines(list, prefix, suffix), false);
}

bool Logger::WriteSpace() {
    return Append(_filePath, "\n", true);
}

// ---- texture cache ----

namespace {

// PNG stores its numbers high byte first: 640 (0x280) goes out as 00 00 02 80.
void PutBig32(std::string& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<char>((v >> shift) & 0xff));
}

std::uint32_t Crc32(std::string_view bytes) {
    std::uint32_t crc = 0xffffffffu;
    for (const char c : bytes) {
        crc ^= static_cast<std::uint8_t>(c);
        // One step per bit, lowest first. The term 0u - (crc & 1u) is all ones when the low bit is
        // set and zero otherwise, so the polynomial is applied without a branch.
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return crc ^ 0xffffffffu;
}

void Chunk(std::string& png, std::string_view type, std::string_view data) {
    // The length counts the data alone, while the checksum covers type and data. IEND, with no
    // data, therefore takes 12 bytes: 4 of length, 4 of type and 4 of checksum.
    PutBig32(png, static_cast<std::uint32_t>(data.size()));
    const std::string body = std::string(type) + std::string(data);
    png += body;
    PutBig32(png, Crc32(body));
}

constexpr std::string_view kPngSignature{"\x89PNG\r\n\x1a\n", 8};

} // namespace

bool WritePng(const std::filesystem::path& file, int width, int height, std::span<const std::uint8_t> rgb) {
    const auto rowBytes = 3 * static_cast<std::size_t>(width > 0 ? width : 0);
    // Given pixels must fill the picture exactly: 2 by 3 pixels need 6 bytes a row and 18 in all.
    if (width <= 0 || height <= 0 ||
        (!rgb.empty() && rgb.size() != rowBytes * static_cast<std::size_t>(height)))
        return false;
    std::string header;
    PutBig32(header, static_cast<std::uint32_t>(width));
    PutBig32(header, static_cast<std::uint32_t>(height));
    // The length 5 is spelled out because the text holds zero bytes; without it the string would
    // end after the second byte.
    header += std::string("\x08\x02\x00\x00\x00", 5); // 8-bit RGB, no interlace
    // Each row: filter byte 0 and its pixels (zero for a blank picture).
    std::string raw;
    raw.reserve(static_cast<std::size_t>(height) * (1 + rowBytes));
    for (int y = 0; y < height; ++y) {
        raw.push_back('\0');
        if (rgb.empty())
            raw.append(rowBytes, '\0');
        else
            raw.append(reinterpret_cast<const char*>(rgb.data()) + static_cast<std::size_t>(y) * rowBytes,
                       rowBytes);
    }
    // Deflate in stored blocks of at most 65535 bytes, then the Adler-32 of the rows.
    std::string zlib("\x78\x01", 2);
    std::uint32_t a = 1, b = 0;
    // Each row adds at least its filter byte, so raw is not empty here and the last block always
    // carries the final mark. For 70000 bytes, the first block takes 65535 with mark 0 and the
    // second 4465 with mark 1.
    for (std::size_t at = 0; at < raw.size();) {
        const std::size_t n = std::min<std::size_t>(raw.size() - at, 65535);
        zlib.push_back(at + n == raw.size() ? '\x01' : '\x00');
        const auto len = static_cast<std::uint16_t>(n);
        const auto nlen = static_cast<std::uint16_t>(~len);
        // Deflate wants the block length low byte first, unlike the PNG numbers around it, and
        // then its complement as a check.
        for (const std::uint16_t v : {len, nlen}) {
            zlib.push_back(static_cast<char>(v & 0xff));
            zlib.push_back(static_cast<char>(v >> 8));
        }
        zlib.append(raw, at, n);
        at += n;
    }
    // Taking the remainder at each byte keeps both sums below 65521, so they fit the 16-bit halves
    // joined below. The sums run over the rows alone, without the block headers.
    for (const char c : raw) {
        a = (a + static_cast<std::uint8_t>(c)) % 65521u;
        b = (b + a) % 65521u;
    }
    PutBig32(zlib, (b << 16) | a);
    std::string png(kPngSignature);
    Chunk(png, "IHDR", header);
    Chunk(png, "IDAT", zlib);
    Chunk(png, "IEND", {});

    std::filesystem::path temporary = file;
    temporary += ".tmp";
    {
        // The inner block closes the stream before the rename. A failed write returns early, so a
        // picture already stored under the final name keeps its content.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(png.data(), static_cast<std::streamsize>(png.size()));
        out.flush();
        if (!out)
            return false;
    }
    std::error_code ec;
    std::filesystem::rename(temporary, file, ec);
    return !ec;
}

bool ReadPngSize(const std::filesystem::path& file, int& width, int& height) {
    std::ifstream in(file, std::ios::binary);
    // The first 24 bytes are enough: 8 of signature, 4 of chunk length, 4 of type, then the width
    // at 16 and the height at 20. A shorter file fails the read.
    char head[24];
    if (!in.read(head, sizeof head) || std::string_view(head, 8) != kPngSignature ||
        std::string_view(head + 12, 4) != "IHDR")
        return false;
    auto big32 = [&](int at) {
        std::uint32_t v = 0;
        for (int i = 0; i < 4; ++i)
            v = (v << 8) | static_cast<std::uint8_t>(head[at + i]);
        return v;
    };
    width = static_cast<int>(big32(16));
    height = static_cast<int>(big32(20));
    // A declared size of 2^31 or more turns negative in the cast to int and is refused here along
    // with zero. The out values have been overwritten by then.
    return width > 0 && height > 0;
}

CachingTexture& CachingTexture::instance() {
    static CachingTexture cache;
    return cache;
}

std::string CachingTexture::GetHash(std::string_view url) {
    unsigned char digest[SHA_DIGEST_LENGTH];
    SHA1(reinterpret_cast<const unsigned char*>(url.data()), url.size(), digest);
    std::string text;
    // Values are not padded: bytes 10 and 255 add "10255", so a key has 20 to 60 digits. The key
    // is also the file name, so another form would no longer find files already written.
    for (const unsigned char byte : digest)
        text += std::to_string(static_cast<int>(byte));
    return text;
}

std::filesystem::path CachingTexture::directoryPath() {
    return engine::SaveDir() / "Textures";
}

bool CachingTexture::AddData(std::string_view url, std::shared_ptr<const engine::Texture> tex2D) {
    const std::string key = GetHash(url);
    // A null texture also answers true, since there is nothing to write.
    if (!tex2D || textureDatas.contains(key))
        return true;
    std::error_code ec;
    std::filesystem::create_directories(directoryPath(), ec);
    // Read before the move below empties tex2D.
    const int width = tex2D->width(), height = tex2D->height();
    textureDatas.emplace(key, std::move(tex2D));
    return WritePng(directoryPath() / key, width, height, {});
}

std::shared_ptr<const engine::Texture> CachingTexture::AddPicture(std::string_view url,
                                                                  std::string_view bytes) {
    // A PNG's signature and its header chunk, with a size, before anything is kept.
    if (bytes.size() < 24 || bytes.substr(0, 8) != kPngSignature || bytes.substr(12, 4) != "IHDR")
        return nullptr;
    auto big32 = [&](std::size_t at) {
        std::uint32_t v = 0;
        for (std::size_t i = 0; i < 4; ++i)
            v = (v << 8) | static_cast<std::uint8_t>(bytes[at + i]);
        return v;
    };
    const std::uint32_t width = big32(16), height = big32(20);
    // Tested while still unsigned; the upper bound also keeps the casts to int below in range.
    if (width == 0 || height == 0 || width > 16384 || height > 16384)
        return nullptr;
    const std::string key = GetHash(url);
    const std::filesystem::path file = directoryPath() / key;
    auto texture = std::make_shared<const engine::Texture>(file.string(), static_cast<int>(width),
                                                           static_cast<int>(height));
    // Replaces a texture already kept for this URL, where AddData keeps the first one. It comes
    // before the file work, so a failed write or rename costs only the copy on disk.
    textureDatas.insert_or_assign(key, texture);
    std::error_code ec;
    std::filesystem::create_directories(directoryPath(), ec);
    std::filesystem::path temporary = file;
    temporary += ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        out.flush();
        if (!out)
            return texture; // kept for this run all the same
    }
    std::filesystem::rename(temporary, file, ec);
    return texture;
}

std::shared_ptr<const engine::Texture> CachingTexture::GetData(std::string_view url) {
    const std::string key = GetHash(url);
    // A texture in memory is answered whatever the age of its file; the day limit applies only to
    // reads from disk.
    if (auto kept = textureDatas.find(key); kept != textureDatas.end())
        return kept->second;
    const std::filesystem::path file = directoryPath() / key;
    std::error_code ec;
    const auto written = std::filesystem::last_write_time(file, ec);
    // A missing file ends here, since its write time cannot be read.
    if (ec)
        return nullptr;
    const auto age = std::filesystem::file_time_type::clock::now() - written;
    // Whole days, rounded down: a file aged 30 days and 23 hours gives 30 and is kept, one aged 31
    // days is removed.
    if (std::chrono::floor<std::chrono::days>(age).count() > kKeepDays) {
        std::filesystem::remove(file, ec);
        return nullptr;
    }
    int width = 0, height = 0;
    if (!ReadPngSize(file, width, height))
        return nullptr;
    auto texture = std::make_shared<const engine::Texture>(file.string(), width, height);
    textureDatas.emplace(key, texture);
    return texture;
}

// ---- screenshots ----

std::filesystem::path ScreenCapture::folder() {
    // If the save path has no parent, the screenshots go inside the save folder instead.
    const std::filesystem::path data = engine::SaveDir();
    return (data.has_parent_path() ? data.parent_path() : data) / "screenshots";
}

std::filesystem::path ScreenCapture::ScreenShotName(int width, int height) {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d_%H-%M-%S", &local);
    return folder() /
           ("screen_" + std::to_string(width) + "x" + std::to_string(height) + "_" + stamp + ".png");
}

void ScreenCapture::LateUpdate() {
    // The key is handled before the test, so the frame of the first press is already saved and
    // that of the second is not.
    if (engine::Input::Instance().captureKeyDown())
        takeHiResShot = !takeHiResShot;
    if (!takeHiResShot)
        return;
    std::error_code ec;
    std::filesystem::create_directories(folder(), ec);
    SaveScreenshot(CaptureMethod::RenderToTex_Synch, ScreenShotName(kShotWidth, kShotHeight));
}

bool ScreenCapture::SaveScreenshot(CaptureMethod method, const std::filesystem::path& filePath) {
    // Every method reads the frame the backend drew last: this engine draws each frame once, so the
    // asynchronous and synchronous forms see the same picture.
    std::vector<std::uint8_t> rgb;
    int width = 0, height = 0;
    // The picture takes its size from the backend; the size in the file name plays no part here.
    if (!engine::Rendering::Instance().backend().ReadPixels(rgb, width, height))
        return false;
    if (method != CaptureMethod::AppCapture_Synch)
        return WritePng(filePath, width, height, rgb);
    // The platform's own capture goes through a numbered buffer file, which is read back and removed.
    const std::filesystem::path buffer =
        engine::SaveDir() / ("screenshotBuffer" + std::to_string(tempFileCount++) + ".png");
    if (!WritePng(buffer, width, height, rgb))
        return false;
    std::error_code ec;
    // The answer rests on this copy alone, and a file already at filePath is replaced. The counter
    // in the buffer's name moves on with each such capture, even a failed one.
    std::filesystem::copy_file(buffer, filePath, std::filesystem::copy_options::overwrite_existing, ec);
    std::filesystem::remove(buffer);
    return !ec;
}

} // namespace qorn
