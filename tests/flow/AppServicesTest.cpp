// The offline social facade's answers, the push token's placeholder and the log file's lines.

#include "FlowFixture.h"

#include "engine/base/Paths.h"
#include "engine/input/Input.h"
#include "engine/render/Rendering.h"
#include "flow/AppServices.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <vector>

namespace qorn::test {
namespace {

// FlowTest does not reset the save folder, the log file or the render backend, so a test that
// changes one of these puts it back itself.
class AppServicesTest : public FlowTest {};

// No frame is stepped here, so an answer counts only if it arrives inside the call. Five calls
// pass `record` and four answers are expected; comparing the whole vector checks their order as
// well as their number.
TEST_F(AppServicesTest, SocialFacadeAnswersAtOnceOrNever) {
    SocialManager& social = SocialManager::instance();
    EXPECT_TRUE(social.isLogin());
    EXPECT_TRUE(social.currentSocialID().empty());
    std::vector<bool> answers;
    auto record = [&](bool ok) {
        answers.push_back(ok);
    };
    social.Login(record); // never answers
    social.Logout(record);
    // Starts as something other than the expected answer, so an empty string afterwards proves
    // that the callback ran.
    std::string id = "unset";
    social.TryGetUserID([&](std::string got) { id = got; });
    EXPECT_EQ(id, "");
    social.Login({}); // a missing callback is skipped
    social.Init(record);
    social.Login(record);
    social.Logout(record);
    EXPECT_EQ(answers, (std::vector<bool>{true, false, true, false}));
    EXPECT_FALSE(social.isLogin());
    EXPECT_TRUE(social.IsCompleteAchievement("any"));
}

TEST_F(AppServicesTest, PushTokenIsThePlaceholderUntilOneArrives) {
    GCMManager& gcm = GCMManager::instance();
    EXPECT_EQ(gcm.GCMToken(), GCMManager::kPlaceholderToken);
    // The new token replaces the placeholder at once, with no frame in between.
    gcm.OnGCMTokenIDFromDevice("device-token");
    EXPECT_EQ(gcm.GCMToken(), "device-token");
    EXPECT_EQ(gcm.gameObject().name(), "_GCMManager");
}

TEST_F(AppServicesTest, LoggerAppendsStampedLinesAndMakesItsFolder) {
    const auto dir = std::filesystem::temp_directory_path() / "qorn_logger_test";
    // The logger appends, so lines left by an aborted run would break the match on the whole text
    // below.
    std::filesystem::remove_all(dir);
    const auto file = dir / "logs" / "game.log";
    Logger::Initialize(file);
    ASSERT_TRUE(Logger::Write("started"));
    const std::vector<std::string> list{"a", "b"};
    // Each entry becomes a stamped line of its own between the two marks, while WriteSpace adds a
    // bare newline without a stamp.
    ASSERT_TRUE(Logger::Write(list, "<", ">"));
    ASSERT_TRUE(Logger::WriteSpace());
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    const std::string stamp = "[0-9]{4}-[0-9]{2}-[0-9]{2} [0-9]{2}:[0-9]{2}";
    // regex_match has to cover the whole file, so an extra line or a missing newline fails too.
    // Only the form of the stamp is checked, as its digits depend on the clock.
    EXPECT_TRUE(std::regex_match(text.str(),
                                 std::regex(stamp + ": started\n" + stamp + ": <a>\n" + stamp + ": <b>\n\n")))
        << text.str();
    // Points the logger away from the test folder before that folder is deleted.
    Logger::Initialize("qorn.log");
    std::filesystem::remove_all(dir);
}

} // namespace
} // namespace qorn::test

namespace qorn::test {
namespace {

TEST_F(AppServicesTest, TextureCacheKeepsByUrlHashAndDropsOldFiles) {
    // Cache files are named by this hash, so a change in its result would leave files already on
    // disk unfindable.
    EXPECT_EQ(CachingTexture::GetHash("abc"), "1691536254716129106186623711312080194108156208216157");
    const std::filesystem::path saves = std::filesystem::temp_directory_path() / "qorn_texture_cache_test";
    std::filesystem::remove_all(saves);
    const std::filesystem::path before = engine::SaveDir();
    engine::SetSaveDir(saves);
    const std::string url = "https://example.com/banner.png";
    const std::filesystem::path file = CachingTexture::directoryPath() / CachingTexture::GetHash(url);
    {
        CachingTexture cache;
        // 300 x 300 is 90,000 pixels, so even at one byte each the data passes the 65,535 bytes
        // that a stored deflate block can hold.
        const auto banner = std::make_shared<const engine::Texture>("banner", 300, 300);
        EXPECT_TRUE(cache.AddData(url, banner)) << "the folder is made";
        EXPECT_EQ(cache.GetData(url), banner);
        // Adding a kept URL again still answers true, though the first texture stays.
        EXPECT_TRUE(cache.AddData(url, std::make_shared<const engine::Texture>("other", 1, 1)));
        EXPECT_EQ(cache.GetData(url), banner) << "a kept URL is not replaced";
    }
    int width = 0, height = 0;
    ASSERT_TRUE(ReadPngSize(file, width, height));
    EXPECT_EQ(width, 300);
    EXPECT_EQ(height, 300) << "more bytes than one stored block holds";
    {
        // A new cache object, so the texture has to come from the file and not from the entry
        // added above.
        CachingTexture cache;
        const auto read = cache.GetData(url);
        ASSERT_TRUE(read) << "read back from its file";
        EXPECT_EQ(read->width(), 300);
        EXPECT_EQ(cache.GetData("https://example.com/none.png"), nullptr);
    }
    {
        CachingTexture cache;
        // 24 * 31 hours is one day past the limit. The lookup itself checks the age and deletes
        // the file; no separate cleanup call is needed.
        std::filesystem::last_write_time(file, std::filesystem::file_time_type::clock::now() -
                                                   std::chrono::hours(24 * 31));
        EXPECT_EQ(cache.GetData(url), nullptr);
        EXPECT_FALSE(std::filesystem::exists(file)) << "a file over 30 days old is dropped";
    }
    engine::SetSaveDir(before);
    std::filesystem::remove_all(saves);
}

} // namespace
} // namespace qorn::test

namespace qorn::test {
namespace {

// A backend that keeps a 2 x 1 picture: a red and a blue pixel.
class PictureBackend final : public engine::RenderBackend {
public:
    void BeginFrame(int, int) override {}
    void DrawView(const engine::RenderView&) override {}
    void EndFrame() override {}
    // Three bytes a pixel, so 2 x 1 fills six. The picture is the same whatever was drawn, which
    // lets the test check the saved size exactly.
    bool ReadPixels(std::vector<std::uint8_t>& rgb, int& width, int& height) const override {
        rgb = {255, 0, 0, 0, 0, 255};
        width = 2;
        height = 1;
        return true;
    }
};

TEST_F(AppServicesTest, TheCaptureKeySwitchesAScreenshotSeries) {
    const std::filesystem::path root = std::filesystem::temp_directory_path() / "qorn_capture_test";
    std::filesystem::remove_all(root);
    const std::filesystem::path before = engine::SaveDir();
    // The screenshot folder is a sibling of the save folder, so saving one level below `root`
    // keeps both inside it and one remove_all clears them.
    engine::SetSaveDir(root / "save");
    std::filesystem::create_directories(root / "save");
    const std::string name = ScreenCapture::ScreenShotName(640, 1136).filename().string();
    EXPECT_TRUE(std::regex_match(name, std::regex(R"(screen_640x1136_\d{4}-\d\d-\d\d_\d\d-\d\d-\d\d\.png)")))
        << name;
    EXPECT_EQ(ScreenCapture::folder(), root / "screenshots") << "beside the save folder";

    engine::GameObject& tool = engine::GameObject::Create("Capture");
    ScreenCapture& capture = tool.AddComponent<ScreenCapture>();
    Frames(1);
    EXPECT_FALSE(std::filesystem::exists(ScreenCapture::folder())) << "the null backend keeps no pixels";
    // Set before the key press, because the first shot of the series is expected within the very
    // next frame.
    engine::Rendering::Instance().SetBackend(std::make_unique<PictureBackend>());
    engine::Input::Instance().PressCaptureKey();
    Frames(1);
    EXPECT_TRUE(capture.takeHiResShot);
    ASSERT_TRUE(std::filesystem::exists(ScreenCapture::folder()));
    EXPECT_FALSE(std::filesystem::is_empty(ScreenCapture::folder()));
    // The key toggles: the second press ends the series instead of starting another.
    engine::Input::Instance().PressCaptureKey();
    Frames(1);
    EXPECT_FALSE(capture.takeHiResShot);

    const std::filesystem::path shot = root / "shot.png";
    // A direct save works with the series off and writes to the given path. The image takes its
    // size from the backend's pixels, hence 2 x 1.
    ASSERT_TRUE(capture.SaveScreenshot(ScreenCapture::CaptureMethod::AppCapture_Synch, shot));
    int width = 0, height = 0;
    ASSERT_TRUE(ReadPngSize(shot, width, height));
    EXPECT_EQ(width, 2);
    EXPECT_EQ(height, 1);
    EXPECT_FALSE(std::filesystem::exists(root / "save" / "screenshotBuffer0.png")) << "the buffer goes";
    // Drops the fake backend, which Rendering owns, so that later tests do not capture its
    // picture.
    engine::Rendering::Instance().SetBackend(nullptr);
    engine::SetSaveDir(before);
    std::filesystem::remove_all(root);
}

} // namespace
} // namespace qorn::test
