// Runs the game in a real window under a virtual X server with Mesa's software renderer and checks
// that the PNG it writes shows the grey-box scene and its HUD, not a blank frame.
#include <gtest/gtest.h>

#include <stb_image.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <string_view>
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

    // Runs the game under a virtual X server with `environment` and `arguments`; answers the exit
    // status and leaves the printed output in `output`.
    int RunWindowed(const std::string& environment, const std::string& arguments, std::string& output) {
        // Test programs run in parallel: each run starts its search for a free display at its own
        // number, and tries again when another run took it first. Mesa and SDL keep some allocations
        // to exit, so the leak check is left to the unit tests.
        static int runs = 0;
        const int display = 100 + static_cast<int>((getpid() * 7 + runs++) % 800);
        const std::string command = "xvfb-run -a -n " + std::to_string(display) +
                                    " -s \"-screen 0 1280x720x24\" env LIBGL_ALWAYS_SOFTWARE=1 "
                                    "ASAN_OPTIONS=detect_leaks=0 " +
                                    environment + " " + Game() + arguments;
        int status = 0;
        for (int attempt = 0; attempt < 3; ++attempt) {
            status = RunCommand(command, output);
            // xvfb-run itself can fail to start its server, or to remove its own temporary folder
            // when the game exits while the server is still writing there: both say nothing of the
            // game, so the run is tried again.
            const bool wrapperFailed = output.find("Xvfb failed") != std::string::npos ||
                                       output.find("problem while cleaning up") != std::string::npos;
            if (status == 0 || !wrapperFailed)
                break;
        }
        return status;
    }

    int RunCommand(const std::string& command, std::string& output) {
        const int status = std::system((command + " > '" + (dir_ / "log.txt").string() + "' 2>&1").c_str());
        std::ifstream log(dir_ / "log.txt");
        output.assign(std::istreambuf_iterator<char>(log), std::istreambuf_iterator<char>());
        return status;
    }

    std::string Game() const {
        return "'" + std::string(QORN_BINARY_DIR) + "/app/qorn' --save-dir '" + (dir_ / "save").string() +
               "' ";
    }

    // Runs the game for `frames` frames (on the fixture scene, or with `arguments`) and loads the PNG.
    // `environment` is added to the run's; its printed output is left in `output` when given.
    void Shoot(int frames, Image& image, const std::string& arguments = "",
               const std::string& name = "shot.png", const std::string& environment = "",
               std::string* printed = nullptr) {
        const fs::path shot = dir_ / name;
        const std::string options =
            (arguments.empty() ? std::string("--data '") + QORN_TEST_DATA + "/desktop' " : std::string()) +
            "--screenshot '" + shot.string() + "' --frames " + std::to_string(frames) + " " + arguments;
        std::string output;
        const int status = RunWindowed("SDL_AUDIODRIVER=dummy " + environment, options, output);
        if (printed != nullptr)
            *printed = output;
        ASSERT_EQ(status, 0) << "the game failed under xvfb-run (is the xvfb package installed?): " << options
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
    // The stance selector at the bottom left: its three dark blue direction buttons (the atlas's
    // button picture tinted blue).
    for (const auto& [x, y] : {std::pair{80, 530}, std::pair{200, 380}, std::pair{400, 530}}) {
        const auto [br, bg, bb] = image.At(x, y);
        EXPECT_GT(bb, br + 20) << "stance button at " << x << "," << y;
        EXPECT_GT(bb, bg + 10) << "stance button at " << x << "," << y;
    }
}

// A room of the first dungeon after its duel, played by the watched hero: the hero and the fallen
// monster stand on the floor between the walls, the onward portal shows to their left, and the HUD
// holds the hero's bar and the movement stick.
TEST_F(ScreenshotTest, DungeonRoomShowsItsWallsPortalFightersAndHud) {
    Image image;
    ASSERT_NO_FATAL_FAILURE(Shoot(2200, image, "dungeon --player fighter --seed 1", "dungeon.png"));
    auto count = [&](int x0, int x1, int y0, int y1, auto&& test) {
        int n = 0;
        for (int y = y0; y < y1; y += 2)
            for (int x = x0; x < x1; x += 2) {
                const auto [r, g, b] = image.At(x, y);
                n += test(r, g, b) ? 1 : 0;
            }
        return n;
    };
    // The portal: a large bright blue block on the left of the room.
    EXPECT_GT(count(0, 520, 200, 600, [](int r, int, int b) { return b > 150 && b > r + 80; }), 2000)
        << "portal";
    // The hero's blue body and the monster's red one, in the middle of the picture.
    EXPECT_GT(count(540, 800, 340, 560, [](int r, int, int b) { return b > 100 && b > r + 40; }), 300)
        << "hero";
    EXPECT_GT(count(540, 800, 340, 560, [](int r, int g, int b) { return r > g + 50 && r > b + 50; }), 300)
        << "monster";
    // The floor below them, the far wall behind them and a side wall: three different surfaces.
    const Rgb floor = image.At(640, 650), farWall = image.At(900, 260), sideWall = image.At(400, 260);
    EXPECT_NE(floor, farWall);
    EXPECT_NE(farWall, sideWall);
    EXPECT_NE(floor, sideWall);
    const auto [fr, fg, fb] = floor;
    EXPECT_GT(fr + fg + fb, 150) << "the floor is lit";
    // HUD: the hero's green bar at the top left and the stick's light knob at the bottom left.
    const auto [gr, gg, gb] = image.At(200, 50);
    EXPECT_GT(gg, gr + 60) << "hero bar";
    const auto [kr, kg, kb] = image.At(190, 550);
    EXPECT_GT(kr + kg + kb, 3 * 180) << "stick knob";
}

} // namespace

namespace {

// Two runs with the same options write the same picture: the frames step a fixed time and the
// presentation's draws are seeded.
TEST_F(ScreenshotTest, SameOptionsGiveTheSameImage) {
    Image first, second;
    ASSERT_NO_FATAL_FAILURE(Shoot(90, first, "arena --seed 5", "first.png"));
    ASSERT_NO_FATAL_FAILURE(Shoot(90, second, "arena --seed 5", "second.png"));
    ASSERT_EQ(first.width, second.width);
    ASSERT_EQ(first.height, second.height);
    EXPECT_EQ(
        std::memcmp(first.pixels, second.pixels, static_cast<std::size_t>(first.width) * first.height * 3),
        0);
}

// Under the software renderer a frame redraws and sends only the part of the window where it differs
// from the frame before; the picture is still the one the whole frame gives: a box crossing a still
// scene leaves no trail, and in a dungeon room the fighters move under the HUD.
TEST_F(ScreenshotTest, ARedrawOfWhatChangedGivesTheWholeFramesPicture) {
    const std::string moving = std::string("--data '") + QORN_TEST_DATA + "/desktop_moving'";
    const std::pair<int, std::string> runs[] = {
        {30, moving}, {50, moving}, {1500, "dungeon --player fighter --seed 1"}};
    for (const auto& [frames, arguments] : runs) {
        SCOPED_TRACE(arguments + ", frame " + std::to_string(frames));
        Image partial, whole;
        std::string printed;
        ASSERT_NO_FATAL_FAILURE(
            Shoot(frames, partial, arguments, "partial.png", "QORN_FRAME_STATS=1", &printed));
        ASSERT_NE(printed.find("changed parts sent"), std::string::npos) << printed;
        EXPECT_EQ(printed.find(" 100% of the window redrawn"), std::string::npos)
            << "every frame was redrawn whole: " << printed;
        ASSERT_NO_FATAL_FAILURE(
            Shoot(frames, whole, arguments, "whole.png", "QORN_FULL_FRAMES=1 QORN_FRAME_STATS=1", &printed));
        ASSERT_NE(printed.find("whole frames swapped"), std::string::npos) << printed;
        ASSERT_EQ(partial.width, whole.width);
        ASSERT_EQ(partial.height, whole.height);
        EXPECT_EQ(std::memcmp(partial.pixels, whole.pixels,
                              static_cast<std::size_t>(partial.width) * partial.height * 3),
                  0);
    }
}

// The game's first frames run while the window is made: the log-in panel counts as taking input only
// once the window draws, and the first frame that shows it is drawn after that.
TEST_F(ScreenshotTest, TheLogInTakesInputOnceTheWindowDrawsIt) {
    std::string output;
    // A returning player: the headless run has tapped the log-in once before.
    ASSERT_EQ(RunCommand(Game() + "--headless --skip-intro --stop-at-login", output), 0) << output;
    ASSERT_EQ(RunWindowed("SDL_AUDIODRIVER=dummy", "--skip-intro --stop-at-login", output), 0) << output;
    const auto input = output.find("the log-in panel takes input after");
    const auto shown = output.find("the log-in panel is on screen after");
    ASSERT_NE(input, std::string::npos) << output;
    ASSERT_NE(shown, std::string::npos) << output;
    EXPECT_LT(input, shown) << output;
    EXPECT_EQ(output.find("cannot"), std::string::npos) << output;
}

// The game loads while the window opens: a game that cannot start says why and exits with its code.
TEST_F(ScreenshotTest, AGameThatCannotStartStopsTheWindowRun) {
    const fs::path pack = dir_ / "pack";
    fs::create_directories(pack / "Scenes");
    fs::create_directories(pack / "Config");
    fs::copy_file(fs::path(QORN_SOURCE_ASSETS) / "Config/SaveCipher.json", pack / "Config/SaveCipher.json");
    std::string output;
    EXPECT_EQ(RunWindowed("SDL_AUDIODRIVER=dummy", "--data '" + pack.string() + "'", output), 1 << 8)
        << output;
    EXPECT_NE(output.find("the start scene \"CI\" is missing"), std::string::npos) << output;
}

TEST_F(ScreenshotTest, WithoutADisplayTheGameSaysSoAndStops) {
    std::string output;
    const int status =
        RunCommand("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER " + Game() + "--frames 5", output);
    EXPECT_NE(status, 0);
    EXPECT_NE(output.find("no display"), std::string::npos) << output;
    EXPECT_NE(output.find("--headless"), std::string::npos) << output;
    EXPECT_NE(output.find("xvfb-run"), std::string::npos) << output;
}

// Asked for by name, the off-screen driver runs, and its memory stays flat however long it runs (under
// the address sanitizer too: its quarantine of freed blocks, which would grow meanwhile, is off).
TEST_F(ScreenshotTest, OffscreenRunsKeepTheirMemoryFlat) {
    auto peak = [&](int frames) {
        std::string output;
        const int status = RunCommand("env -u DISPLAY QORN_FRAME_STATS=1 SDL_VIDEODRIVER=offscreen "
                                      "SDL_AUDIODRIVER=dummy LIBGL_ALWAYS_SOFTWARE=1 "
                                      "ASAN_OPTIONS=detect_leaks=0:quarantine_size_mb=0 " +
                                          Game() + "--frames " + std::to_string(frames) + " arena",
                                      output);
        EXPECT_EQ(status, 0) << output;
        const auto at = output.find("peak memory ");
        return at == std::string::npos ? -1.0 : std::atof(output.c_str() + at + 12);
    };
    const double short_run = peak(100);
    const double long_run = peak(700);
    ASSERT_GT(short_run, 0.0);
    EXPECT_LT(long_run - short_run, 60.0)
        << short_run << " MB after 100 frames, " << long_run << " after 700";
}

// Opening sound on a machine without a sound card prints one line of the game's, not the sound
// library's probes.
TEST_F(ScreenshotTest, OpeningSoundPrintsNoLibraryChatter) {
    std::string output;
    ASSERT_EQ(RunWindowed("", "--frames 3", output), 0) << output;
    EXPECT_EQ(output.find("ALSA lib"), std::string::npos) << output;
}

} // namespace

namespace {

// Three monsters face the camera, one per stance (left, up, right from the viewer's left); their
// blades are yellow. Each stance holds the weapon out on the monster's own side of that stance (the
// viewer's other side), or high over its head.
TEST_F(ScreenshotTest, EachStanceDrawsTheMonstersWeaponOnItsSide) {
    Image image;
    ASSERT_NO_FATAL_FAILURE(
        Shoot(20, image, std::string("--data '") + QORN_TEST_DATA + "/desktop_stances'", "stances.png"));
    struct Band {
        const char* stance;
        int from, to;
    };
    const Band bands[] = {{"left", 180, 510}, {"up", 510, 770}, {"right", 770, 1100}};
    for (const Band& band : bands) {
        double bodyX = 0, bladeX = 0, bladeY = 0;
        int bodies = 0, blades = 0, bodyTop = image.height;
        for (int y = 0; y < image.height; y += 2)
            for (int x = band.from; x < band.to; x += 2) {
                const auto [r, g, b] = image.At(x, y);
                if (r > 150 && g > 110 && b < 60) {
                    bladeX += x, bladeY += y, ++blades;
                } else if (b > 90 && b > r + 20) {
                    bodyX += x, ++bodies;
                    bodyTop = std::min(bodyTop, y);
                }
            }
        ASSERT_GT(blades, 20) << band.stance << ": no blade drawn";
        ASSERT_GT(bodies, 200) << band.stance << ": no figure drawn";
        bodyX /= bodies, bladeX /= blades, bladeY /= blades;
        if (std::string_view(band.stance) == "left")
            EXPECT_GT(bladeX, bodyX + 40) << "the left stance holds the blade on the monster's left";
        else if (std::string_view(band.stance) == "right")
            EXPECT_LT(bladeX, bodyX - 40) << "the right stance holds the blade on the monster's right";
        else
            EXPECT_LT(bladeY, bodyTop) << "the up stance holds the blade over the head";
    }
}

// Two cameras over the whole window: the top one's shapes cover the one's under it wherever they
// lie, even behind them, and the camera under it shows wherever the top one leaves the window empty.
// In the second pack the top camera also sees a pane of blue glass, through which the picture of the
// camera under it shows.
TEST_F(ScreenshotTest, ACameraAboveAnotherCoversItAndLetsItShowAround) {
    for (const bool glass : {false, true}) {
        SCOPED_TRACE(glass ? "with glass" : "without glass");
        Image image;
        ASSERT_NO_FATAL_FAILURE(
            Shoot(5, image,
                  std::string("--data '") + QORN_TEST_DATA + "/desktop_cameras" + (glass ? "_glass'" : "'"),
                  "cameras.png"));
        const auto [nr, ng, nb] = image.At(640, 360);
        EXPECT_GT(nr, ng + 60) << "the top camera's red box, behind the green one";
        const auto [wr, wg, wb] = image.At(510, 360);
        EXPECT_GT(wg, wr + 60) << "the green box of the camera under it, beside the red one";
        EXPECT_EQ(image.At(20, 20), (Rgb{26, 26, 76})) << "the background of the camera under it";
        const auto [gr, gg, gb] = image.At(523, 477);
        if (glass) {
            EXPECT_GT(gb, gg + 12) << "the top camera's blue glass";
            EXPECT_GT(gg, gr + 12) << "the green box of the camera under it, through the glass";
        } else {
            EXPECT_GT(gg, gr + 60) << "the green box of the camera under it";
        }
    }
}

// A lamp low over the middle of a wide floor lights a pool around its foot; the floor's corners lie
// beyond its reach.
TEST_F(ScreenshotTest, ALampLightsAPoolOnTheFloorUnderIt) {
    Image image;
    ASSERT_NO_FATAL_FAILURE(
        Shoot(5, image, std::string("--data '") + QORN_TEST_DATA + "/desktop_lamp'", "lamp.png"));
    const auto [pr, pg, pb] = image.At(640, 360);
    const auto [fr, fg, fb] = image.At(890, 360);
    EXPECT_GT(pr + pg + pb, fr + fg + fb + 3 * 40) << "the pool under the lamp";
    EXPECT_GT(fr + fg + fb, 3 * 20) << "the floor beyond it";
}

} // namespace

namespace {

// The fixture's message box is made of atlas sprites: a sliced popup with rounded corners, shaded
// buttons and a star, not flat rectangles.
TEST_F(ScreenshotTest, SpritesShowTheirAtlasPixels) {
    Image image;
    ASSERT_NO_FATAL_FAILURE(Shoot(10, image));
    // The popup (screen x 160..520, y 110..310): its corner is cut round, its rim is a warm brass, its
    // inside dark (the texts over it are light).
    const auto [rr, rg, rb] = image.At(162, 210);
    EXPECT_GT(rr, rb + 30) << "popup rim";
    EXPECT_NE(image.At(161, 111), image.At(162, 210)) << "the corner is rounded off";
    const auto [ir, ig, ib] = image.At(175, 230);
    EXPECT_LT(ir + ig + ib, 3 * 90) << "popup inside";
    EXPECT_GT(rr + rg + rb, ir + ig + ib + 60) << "the rim stands out from the inside";
    // The blue button shades from its top to its bottom.
    const auto [tr, tg, tb] = image.At(260, 252);
    const auto [br, bg, bb] = image.At(260, 288);
    EXPECT_GT(tb, tr + 80) << "blue button";
    EXPECT_GT(tb, bb + 10) << "the button's gradient";
    // The star in the title bar.
    const auto [sr, sg, sb] = image.At(480, 140);
    EXPECT_GT(sr, 200);
    EXPECT_GT(sg, 150);
    EXPECT_LT(sb, 100);
}

} // namespace

namespace {

// The character creation on the shipped content: the preview hero stands lit in the open upper part of
// the screen, above the strip of choices.
TEST_F(ScreenshotTest, CharacterCreationShowsItsPreviewHero) {
    const fs::path script = dir_ / "create.txt";
    std::ofstream(script) << "tap \"Panel Login\" \"Button Login\"\n"
                             "wait-scene \"Create Character\"\n"
                             "wait 600\n";
    Image image;
    ASSERT_NO_FATAL_FAILURE(Shoot(760, image, "--replay '" + script.string() + "'"));
    // The torso's lit blue outshines the sky beside it; the head above it is skin, not sky.
    const auto [tr, tg, tb] = image.At(640, 230);
    const auto [sr, sg, sb] = image.At(900, 200);
    EXPECT_GT(tb, sb + 40) << "the hero's body in front of the sky";
    EXPECT_GT(tb, tr + 60) << "the hero's body is blue";
    const auto [hr, hg, hb] = image.At(640, 160);
    EXPECT_GT(hr, hb + 20) << "the hero's head";
}

} // namespace
