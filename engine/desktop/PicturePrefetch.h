#pragma once

// Pictures decoded ahead of their first drawing. Decoding a large PNG takes a good part of a frame;
// the desktop app names the pictures the first screens draw (the UI atlases) before the window is
// made, and a worker thread decodes them while the window and its GL context are made. The drawing
// backend then takes the pixels on the main thread when it first needs them.

#include <cstdint>
#include <filesystem>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

// One picture's pixels, RGBA 8-bit, top row first; no pixels and `error` set when it could not be read.
struct DecodedPicture {
    struct FreePixels {
        void operator()(std::uint8_t* pixels) const;
    };
    int width = 0, height = 0;
    std::unique_ptr<std::uint8_t, FreePixels> pixels;
    std::string error;
};

// Reads "<path>.png" from inside the content root (a path that leads outside it is refused).
DecodedPicture DecodePicture(const std::filesystem::path& contentRoot, const std::string& path);

class PicturePrefetch {
public:
    // Starts decoding the pictures of `paths` (resource paths, without ".png") on a worker thread.
    PicturePrefetch(std::filesystem::path contentRoot, std::vector<std::string> paths);
    ~PicturePrefetch();
    PicturePrefetch(const PicturePrefetch&) = delete;
    PicturePrefetch& operator=(const PicturePrefetch&) = delete;

    // The picture of `path` when it was named ahead (waiting for the worker when it is not done yet),
    // once: a second call answers nothing. Nothing for a path that was not named.
    std::optional<DecodedPicture> Take(const std::string& path);

    // The resource paths of the pictures of the UI atlases under the content root ("UI/Atlas/<name>"
    // for each "UI/Atlas/<name>.png"), sorted.
    static std::vector<std::string> AtlasPictures(const std::filesystem::path& contentRoot);

private:
    using Decoded = std::unordered_map<std::string, DecodedPicture>;
    std::future<Decoded> pending_;
    std::optional<Decoded> done_;
};

} // namespace engine
