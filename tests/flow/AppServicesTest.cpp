// The offline social facade's answers, the push token's placeholder and the log file's lines.

#include "FlowFixture.h"

#include "flow/AppServices.h"

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <vector>

namespace qorn::test {
namespace {

class AppServicesTest : public FlowTest {};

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
    gcm.OnGCMTokenIDFromDevice("device-token");
    EXPECT_EQ(gcm.GCMToken(), "device-token");
    EXPECT_EQ(gcm.gameObject().name(), "_GCMManager");
}

TEST_F(AppServicesTest, LoggerAppendsStampedLinesAndMakesItsFolder) {
    const auto dir = std::filesystem::temp_directory_path() / "qorn_logger_test";
    std::filesystem::remove_all(dir);
    const auto file = dir / "logs" / "game.log";
    Logger::Initialize(file);
    ASSERT_TRUE(Logger::Write("started"));
    const std::vector<std::string> list{"a", "b"};
    ASSERT_TRUE(Logger::Write(list, "<", ">"));
    ASSERT_TRUE(Logger::WriteSpace());
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    const std::string stamp = "[0-9]{4}-[0-9]{2}-[0-9]{2} [0-9]{2}:[0-9]{2}";
    EXPECT_TRUE(std::regex_match(text.str(),
                                 std::regex(stamp + ": started\n" + stamp + ": <a>\n" + stamp + ": <b>\n\n")))
        << text.str();
    Logger::Initialize("qorn.log");
    std::filesystem::remove_all(dir);
}

} // namespace
} // namespace qorn::test
