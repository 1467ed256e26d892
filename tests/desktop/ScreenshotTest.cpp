// Runs the game in a real window under a virtual X server with Mesa's software renderer and checks
// that the PNG it writes shows the grey-box scene and its HUD, not a blank frame.
#include <gtest/gtest.h>

#include <stb_image.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <tuple>
#include <utility>

namespace fs = std::filesystem;

namespace {

using Rgb = std::tuple<int, int, int>;

struct Image {
    int width = 0, height = 0;
    stbi_uc* pixels = nullptr;
    Image() = default;
    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;
    ~Image() { stbi_image_free(pixels); }
    Rgb At(int x, int y) const {
        const stbi_uc* p = pixels + (static_cast<std::size_t>(y) * width + x) * 3;
        return {p[0], p[1], p[2]};
    }
};

class ScreenshotTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("qorn-desktop-" + std::to_string(getpid()));
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Runs the game for `frames` frames (on the fixture scene, or with `arguments`) and loads the PNG.
    void Shoot(int frames, Image& image, const std::string& arguments = "") {
        const fs::path shot = dir_ / "shot.png";
        // Test programs run in parallel: each run starts its search for a free display at its own
        // number, and tries again when another run took it first. Mesa and SDL keep some allocations
        // to exit, so the leak check is left to the unit tests.
        static int runs = 0;
        const int display = 100 + static_cast<int>((getpid() * 7 + runs++) % 800);
        const std::string command =
            "xvfb-run -a -n " + std::to_string(display) +
            " -s \"-screen 0 1280x720x24\" env LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy "
            "ASAN_OPTIONS=detect_leaks=0 '" +
            std::string(QORN_BINARY_DIR) + "/app/qorn' " +
            (arguments.empty() ? std::string("--data '") + QORN_TEST_DATA + "/desktop' " : std::string()) +
            "--save-dir '" + (dir_ / "save").string() + "' --screenshot '" + shot.string() + "' --frames " +
            std::to_string(frames) + " " + arguments + " > '" + (dir_ / "log.txt").string() + "' 2>&1";
        int status = 0;
        std::string output;
        for (int attempt = 0; attempt < 3; ++attempt) {
            status = std::system(command.c_str());
            std::ifstream log(dir_ / "log.txt");
            output.assign(std::istreambuf_iterator<char>(log), std::istreambuf_iterator<char>());
            if (status == 0 || output.find("Xvfb failed") == std::string::npos)
                break;
        }
        ASSERT_EQ(status, 0) << "the game failed under xvfb-run (is the xvfb package installed?): " << command
                             << "\n"
                             << output;
        int channels = 0;
        image.pixels = stbi_load(shot.string().c_str(), &image.width, &image.height, &channels, 3);
        ASSERT_NE(image.pixels, nullptr) << "no readable PNG at " << shot;
    }

    fs::path dir_;
};

TEST_F(ScreenshotTest, FrameShowsTheSceneAndItsHud) {
    Image image;
    ASSERT_NO_FATAL_FAILURE(Shoot(10, image));
    ASSERT_EQ(image.width, 1280);
    ASSERT_EQ(image.height, 720);

    std::set<Rgb> colours;
    for (int y = 0; y < image.height; y += 4)
        for (int x = 0; x < image.width; x += 4)
            colours.insert(image.At(x, y));
    // Lit, fogged shapes and anti-aliased text give many shades; a blank or cleared frame gives one.
    EXPECT_GT(colours.size(), 200u);

    // The floor (lower middle) is lit grey-brown, not the camera's background.
    const Rgb background{46, 51, 66};
    const auto [fr, fg, fb] = image.At(640, 600);
    EXPECT_NE(image.At(640, 600), background);
    EXPECT_GT(fr + fg + fb, 150);
    // The hero's blue body stands left of centre, the monster's red one right of it.
    const auto [hr, hg, hb] = image.At(565, 360);
    EXPECT_GT(hb, hr + 40) << "hero body";
    const auto [mr, mg, mb] = image.At(727, 330);
    EXPECT_GT(mr, mb + 40) << "monster body";
    // HUD: the hero's green bar at the top left, the button's orange fill at the bottom right.
    const auto [gr, gg, gb] = image.At(200, 40);
    EXPECT_GT(gg, gr + 60) << "hero bar";
    const auto [br, bg, bb] = image.At(1060, 560);
    EXPECT_GT(br, bb + 60) << "attack button";
    // The clipped log panel ends at its clip rectangle: below it the floor shows again.
    EXPECT_NE(image.At(200, 600), image.At(200, 690));
}

// The arena's duel on the shipped content: the fighters stand on the lit floor under the HUD.
TEST_F(ScreenshotTest, ArenaDuelShowsBothFightersAndTheirBars) {
    Image image;
    ASSERT_NO_FATAL_FAILURE(Shoot(120, image, "arena --seed 3"));
    std::set<Rgb> colours;
    for (int y = 0; y < image.height; y += 4)
        for (int x = 0; x < image.width; x += 4)
            colours.insert(image.At(x, y));
    EXPECT_GT(colours.size(), 100u);
    // The game's HUD: the hero's green bar at the top left, the monster's red one at the top right.
    const auto [gr, gg, gb] = image.At(200, 50);
    EXPECT_GT(gg, gr + 60) << "player bar";
    const auto [rr, rg, rb] = image.At(1000, 50);
    EXPECT_GT(rr, rg + 60) << "monster bar";
    // Something stands between the floor and the camera in the middle of the picture.
    int notFloor = 0;
    const Rgb floor = image.At(640, 560);
    for (int x = 500; x < 780; x += 4)
        notFloor += image.At(x, 400) != floor ? 1 : 0;
    EXPECT_GT(notFloor, 10);
    // The skill bar along the bottom right: orange while ready, grey while cooling down.
    int ready = 0;
    for (const int x : {470, 610, 750, 930, 1070}) {
        EXPECT_NE(image.At(x, 620), floor) << "skill button at " << x;
        const auto [sr, sg, sb] = image.At(x, 620);
        ready += sr > sb + 60 ? 1 : 0;
    }
    EXPECT_GT(ready, 0);
    // The stance selector at the bottom left: its three blue direction buttons.
    for (const auto& [x, y] : {std::pair{80, 530}, std::pair{200, 380}, std::pair{400, 530}}) {
        const auto [br, bg, bb] = image.At(x, y);
        EXPECT_GT(bb, br + 60) << "stance button at " << x << "," << y;
    }
}

} // namespace
