/*
 * Checks how text turns into numbers, a few global defaults, and how ResourceSystem finds tables,
 * assets and enciphered scripts under a content root. The root, the script cipher and the weak
 * list are static state shared by the whole process. The tests that touch them therefore reset
 * them, and the tests that start an engine shut it down before they return.
 */
#include "engine/base/Crypto.h"
#include "engine/base/Paths.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "foundation/ExtendMethod.h"
#include "foundation/GlobalValues.h"
#include "foundation/ResourceSystem.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

namespace qorn {
namespace {

std::filesystem::path MiniPack() {
    return std::filesystem::path(QORN_TEST_DATA) / "data" / "mini";
}

TEST(ExtendMethod, TextToNumbers) {
    // Two different fallbacks: empty or null text gives -1, while text that is present but not a
    // whole number gives 0.
    EXPECT_EQ(ExtendMethod::ToInt(""), -1);
    EXPECT_EQ(ExtendMethod::ToInt(static_cast<const char*>(nullptr)), -1);
    EXPECT_EQ(ExtendMethod::ToInt("abc"), 0);
    EXPECT_EQ(ExtendMethod::ToInt("7.5"), 0);
    EXPECT_EQ(ExtendMethod::ToInt(" 7 "), 7);
    EXPECT_EQ(ExtendMethod::ToInt("-12"), -12);
    EXPECT_FLOAT_EQ(ExtendMethod::ToFloat("x"), 0.0f);
    EXPECT_FLOAT_EQ(ExtendMethod::ToFloat(""), -1.0f);
    EXPECT_FLOAT_EQ(ExtendMethod::ToFloat(" 0.25 "), 0.25f);
    EXPECT_DOUBLE_EQ(ExtendMethod::ToDouble("1e3"), 1000.0);
    EXPECT_DOUBLE_EQ(ExtendMethod::ToDouble("0,5"), 0.0); // the decimal point is "."
}

TEST(ExtendMethod, NumbersReadThroughTheirText) {
    EXPECT_EQ(ExtendMethod::ToInt(3.0f), 3);
    EXPECT_EQ(ExtendMethod::ToInt(0.05f), 0);
    EXPECT_FLOAT_EQ(ExtendMethod::ToFloat(0.05f), 0.05f);
    // Widening 0.05f directly would give about 0.0500000007. Exactly 0.05 comes out only because
    // the float is first written as "0.05" and that text is read again.
    EXPECT_DOUBLE_EQ(ExtendMethod::ToDouble(0.05f), 0.05);
    EXPECT_EQ(ExtendMethod::ToInt(3), 3);
}

TEST(GlobalValues, RageRecoveryStartsAt2000) {
    EXPECT_FLOAT_EQ(GlobalValues::rageRecoveryAmount, 2000.0f);
    EXPECT_EQ(GlobalValues::dailyRewardID, 9);
    EXPECT_EQ(GlobalValues::pushRewardConditionTime2, "1921");
}

TEST(ResourceSystem, TableBytesComeFromTheContentRoot) {
    auto level = ResourceSystem::ReadCSV(MiniPack(), "Level");
    ASSERT_TRUE(level);
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test.
    EXPECT_EQ(level->rfind("level,exp,", 0), 0u);
    EXPECT_TRUE(ResourceSystem::ReadCSV(MiniPack(), "Avatar/AvatarGrade"));
    EXPECT_FALSE(ResourceSystem::ReadCSV(MiniPack(), "NoSuchTable"));
    // "Avatar" is a table as well as the folder that holds AvatarGrade; the name must reach the
    // file beside the folder.
    EXPECT_FALSE(ResourceSystem::ReadCSV(MiniPack(), "Avatar")->empty());
    // A name with ".." steps is answered with an exception, unlike an absent table, which gives an
    // empty result.
    EXPECT_THROW(ResourceSystem::ReadCSV(MiniPack(), "../mini/CSV/Level"), engine::PathRefused);
    EXPECT_FALSE(ResourceSystem::ReadCSV(MiniPack(), "/etc/passwd")); // "CSV//etc/passwd.csv": inside, absent
}

TEST(ResourceSystem, TablesFollowTheEnginesContentRoot) {
    engine::Engine running(MiniPack());
    EXPECT_EQ(ResourceSystem::GetContentRoot(), MiniPack());
    EXPECT_TRUE(ResourceSystem::LoadCSV("Level"));
    EXPECT_TRUE(ResourceSystem::Load("CSV/Level")); // a text asset through the engine
    EXPECT_FALSE(ResourceSystem::Load("CSV/NoSuchTable"));
    running.Shutdown();
}

TEST(ResourceSystem, PruningDropsDestroyedObjectsAndKeepsTheOrder) {
    engine::Engine running(MiniPack());
    // The list is static and may hold entries from elsewhere, which would spoil the count below.
    ResourceSystem::weakList.clear();
    engine::GameObject& a = engine::GameObject::Create("a");
    engine::GameObject& b = engine::GameObject::Create("b");
    engine::GameObject& c = engine::GameObject::Create("c");
    ResourceSystem::RegisterReference("A", &a);
    ResourceSystem::RegisterReference("B", &b);
    ResourceSystem::RegisterReference("C", &c);
    // A null object may be registered, but it must not survive the pruning: of the four entries
    // only A and C are left.
    ResourceSystem::RegisterReference("none", nullptr);
    engine::DestroyImmediate(&b);
    ResourceSystem::UnloadUnusedAssets();
    ASSERT_EQ(ResourceSystem::weakList.size(), 2u);
    EXPECT_EQ(ResourceSystem::weakList[0].first, "A");
    EXPECT_EQ(ResourceSystem::weakList[1].first, "C");
    ResourceSystem::weakList.clear();
    running.Shutdown();
}

// Gives each test a content root of its own. The process id in its name keeps test processes
// running side by side from sharing files.
class ScriptLoader : public testing::Test {
protected:
    void SetUp() override {
        root = std::filesystem::temp_directory_path() / ("qorn-data-lua-" + std::to_string(::getpid()));
        std::filesystem::create_directories(root / "LuaScripts");
        ResourceSystem::SetContentRoot(root);
    }
    void TearDown() override {
        // The root and the cipher are static, so they are put back to empty before the folder
        // goes; later tests would otherwise look in a deleted place.
        ResourceSystem::SetContentRoot({});
        ResourceSystem::SetScriptCipher("", "");
        std::filesystem::remove_all(root);
    }
    std::filesystem::path root;
};

TEST_F(ScriptLoader, ReadsAndDeciphersLocalFilesOnly) {
    const std::string keyHex = "000102030405060708090a0b0c0d0e0f";
    const std::string ivHex = "f0e0d0c0b0a090807060504030201000";
    engine::Bytes sealed = engine::AesCbcEncrypt(engine::AsBytes("return 1"), engine::HexDecode(keyHex),
                                                 engine::HexDecode(ivHex));
    // The script is encrypted first and then written as Base64 text, and GetLua undoes both steps.
    // The temporary stream closes at the end of the statement, so the file is complete before it
    // is read.
    std::ofstream(root / "LuaScripts" / "main.lua") << engine::Base64Encode(sealed);

    EXPECT_FALSE(ResourceSystem::GetLua("main")); // no cipher set
    ResourceSystem::SetScriptCipher(keyHex, ivHex);
    EXPECT_EQ(ResourceSystem::GetLua("main"), "return 1");
    EXPECT_FALSE(ResourceSystem::GetLua("missing"));
    // An address or a name that climbs with ".." gives an empty result here, where ReadCSV throws
    // for the latter.
    EXPECT_FALSE(ResourceSystem::GetLua("http://example.invalid/main"));
    EXPECT_FALSE(ResourceSystem::GetLua("../LuaScripts/main"));
    std::ofstream(root / "LuaScripts" / "bad.lua") << "not base64 !";
    EXPECT_FALSE(ResourceSystem::GetLua("bad"));
}

} // namespace
} // namespace qorn
