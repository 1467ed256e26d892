/*
 * Decodes PNG files to RGBA pixels on a worker thread and hands each result over once. The
 * constructor moves its arguments into the task, so the worker shares nothing with the caller
 * until the future delivers the finished map. The first Take collects that map, waiting if need
 * be, and later calls only look in it; Take holds no lock, so it belongs on one thread.
 */
#include "engine/desktop/PicturePrefetch.h"

#include <stb_image.h>

#include <algorithm>
#include <system_error>
#include <utility>

#include "engine/base/Paths.h"

namespace engine {

void DecodedPicture::FreePixels::operator()(std::uint8_t* pixels) const {
    stbi_image_free(pixels);
}

DecodedPicture DecodePicture(const std::filesystem::path& contentRoot, const std::string& path) {
    DecodedPicture picture;
    // The path comes from the content: it may name only a file inside the content root.
    const std::optional<std::filesystem::path> file = ResolveInside(contentRoot, path + ".png");
    if (!file) {
        picture.error = "not inside the content folder";
        return picture;
    }
    int channels = 0;
    // The last argument forces four channels whatever the file holds, so a row is width x 4 bytes.
    picture.pixels.reset(stbi_load(file->string().c_str(), &picture.width, &picture.height, &channels, 4));
    if (!picture.pixels) {
        picture.error = stbi_failure_reason();
        picture.width = picture.height = 0;
    }
    return picture;
}

PicturePrefetch::PicturePrefetch(std::filesystem::path contentRoot, std::vector<std::string> paths)
    : pending_(std::async(std::launch::async, [root = std::move(contentRoot), paths = std::move(paths)] {
        Decoded decoded;
        for (const std::string& path : paths)
            decoded.emplace(path, DecodePicture(root, path));
        return decoded;
    })) {}

PicturePrefetch::~PicturePrefetch() {
    // A prefetch let go of before its pictures were taken still waits for its worker.
    if (pending_.valid())
        pending_.wait();
}

std::optional<DecodedPicture> PicturePrefetch::Take(const std::string& path) {
    if (!done_) {
        if (!pending_.valid())
            return std::nullopt;
        // get() empties the future, so the map is kept in done_ for the calls that follow.
        done_ = pending_.get();
    }
    auto it = done_->find(path);
    if (it == done_->end())
        return std::nullopt;
    DecodedPicture picture = std::move(it->second);
    done_->erase(it);
    return picture;
}

std::vector<std::string> PicturePrefetch::AtlasPictures(const std::filesystem::path& contentRoot) {
    std::vector<std::string> paths;
    std::error_code ec;
    // A missing folder sets ec at once and gives an empty list, not an exception.
    for (std::filesystem::directory_iterator it(contentRoot / "UI" / "Atlas", ec), end; !ec && it != end;
         it.increment(ec)) {
        if (it->path().extension() == ".png" && it->is_regular_file(ec))
            paths.push_back("UI/Atlas/" + it->path().stem().string());
    }
    std::sort(paths.begin(), paths.end());
    return paths;
}

} // namespace engine
