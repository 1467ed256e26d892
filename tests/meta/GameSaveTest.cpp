/*
 * Takes the account through its whole way to disk and back: the player state becomes JSON text, is
 * enciphered, lands in the preferences store and is read again by a load. Restart plays a new
 * process by emptying what is in memory and opening the store from its file. Around that path the
 * tests place unreadable texts, foreign keys, a missing cipher, unwritable files and a process
 * killed while it saves. The rule they share is that a failure is reported and that the text it
 * concerns is kept, either in its place or set aside.
 */
#include "meta/GameSave.h"
#include "engine/base/Files.h"
#include "engine/base/Paths.h"
#include "engine/base/Preferences.h"
#include "meta/AESCipher.h"
#include "meta/ActionManager.h"
#include "meta/SocialService.h"
#include "state/CreateSystem.h"
#include "support/PlayerStateFixture.h"
#include "support/Processes.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;

namespace qorn {
namespace {

// Both values are 32 hexadecimal digits, the form the cipher setting asks for; the letter 'a'
// counts as such a digit.
const std::string kKey(32, 'a');
const std::string kIv = "000102030405060708090a0b0c0d0e0f";

class GameSaveTest : public test::PlayerStateTest {
protected:
    void SetUp() override {
        PlayerStateTest::SetUp();
        // The save folder is a setting of the whole process, so the earlier one is remembered for
        // the teardown.
        previousSaveDir_ = engine::SaveDir();
        engine::SetSaveDir(folder_);
        engine::Preferences::Main().Open(engine::Preferences::FileIn(folder_));
        // The result is an error, so false means the keys were accepted.
        ASSERT_FALSE(GameSave::SetCipherKeys(kKey, kIv));
        // The account and the social id outlive a test; without this, a load could find a hero
        // left by the test before.
        Common::AccountData::Instance().LoadToDefault();
        SocialService::current_social_id.clear();
        AddLevel(1, 0);
        // Weapon 1001 and avatar 2001 are the rows CreateHero names, so they have to exist before
        // it is called.
        AddWeapon(1001, WeaponType::Axe);
        AddAvatar(2001);
        AddArmor(3000, ArmorType::Headgear);
        AddChampion(501);
    }
    void TearDown() override {
        // The store lets go of the folder here, while the folder still exists: temp_ removes it
        // later, when the fixture is destroyed.
        engine::Preferences::Main().Open({});
        engine::SetSaveDir(previousSaveDir_);
        Common::AccountData::Instance().LoadToDefault();
        SocialService::current_social_id.clear();
        PlayerStateTest::TearDown();
    }

    static void CreateHero(int items = 0) {
        // The hero comes from the real creation action. Each extra item gets an id of its own from
        // 100 upward with a count of one, so CreateHero(2) adds 100 and 101.
        ActionManager::Instance().OnCreateCharacter("Ash", 1001, 2001, nullptr);
        for (int i = 0; i < items; ++i) {
            GameInfo::IncreaseCombinable(CreateSystem::CreateCombinable(100 + i, 1));
        }
    }
    // A new run of the game: the store read from its file, the player state and the account empty.
    void Restart() {
        // Memory is emptied before the file is opened, so what a test finds after the next load
        // has come through the file.
        test::ResetPlayerState();
        Common::AccountData::Instance().LoadToDefault();
        SocialService::current_social_id.clear();
        engine::Preferences::Main().Open(engine::Preferences::FileIn(folder_));
    }
    static std::string Stored(const char* key) { return engine::Preferences::Main().GetString(key); }
    static std::string Encipher(const std::string& text) {
        // Uses the key in force, so the text deciphers well and any failure comes later, when its
        // content is read.
        return Security::AESCipher(kKey, kIv).Encrypt(text);
    }
    std::vector<fs::path> Copies(const std::string& prefix) const {
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(folder_)) {
            // A search that may match at position 0 only, so this compares the start of the name.
            // Subfolders are not entered.
            if (entry.path().filename().string().rfind(prefix, 0) == 0) {
                found.push_back(entry.path());
            }
        }
        return found;
    }

    // The kill test saves many times: a folder in memory keeps its syncs cheap where there is one.
    test::TempFolder temp_{"qorn-save", test::FastTempBase()};
    // Refers into temp_, which therefore has to be declared before it.
    const fs::path& folder_ = temp_.path();
    fs::path previousSaveDir_;
};

TEST_F(GameSaveTest, TheStoreHoldsEncipheredTextsThatLoadBack) {
    CreateHero();
    GameInfo::guestID = "guest-1";
    SocialService::current_social_id = "social-1";
    bool called = false;
    // With false as the first argument the callback has already run when the call returns; a local
    // save leaves it uncalled.
    EXPECT_TRUE(GameSave::Save(false, [&] { called = true; }));
    EXPECT_TRUE(called);
    called = false;
    EXPECT_TRUE(GameSave::Save(true, [&] { called = true; }));
    EXPECT_FALSE(called); // local only
    // Base64 has neither braces nor quotes: no JSON text is stored in the clear.
    EXPECT_EQ(Stored("account_data").find_first_of("{\""), std::string::npos);
    EXPECT_EQ(Security::AESCipher(kKey, kIv).Decrypt(Stored("guest_id")), "guest-1");

    Restart();
    GameSave::Load();
    EXPECT_TRUE(GameSave::LoadProblems().empty());
    EXPECT_EQ(GameInfo::userName, "Ash");
    EXPECT_TRUE(GameInfo::equipWeapon);
    EXPECT_EQ(GameInfo::guestID, "guest-1");
    EXPECT_EQ(SocialService::current_social_id, "social-1");

    // An empty id leaves what the store holds under its key.
    GameInfo::guestID.clear();
    EXPECT_TRUE(GameSave::Save(true, nullptr));
    EXPECT_EQ(Security::AESCipher(kKey, kIv).Decrypt(Stored("guest_id")), "guest-1");
}

TEST_F(GameSaveTest, NothingIsSavedWithoutAHero) {
    bool called = false;
    EXPECT_FALSE(GameSave::Save(false, [&] { called = true; }));
    EXPECT_FALSE(called);
    // A refused save must not even create the key: an empty account written here would take the
    // place of a real one.
    EXPECT_FALSE(engine::Preferences::Main().HasKey("account_data"));
}

TEST_F(GameSaveTest, UnreadableSavesAreKeptAsideAndTheGameStartsClean) {
    struct Case {
        const char* name;
        std::string stored;
    };
    // The cases fail at successive stages. The first is no Base64, the second was enciphered with
    // another key, and the enciphered ones after it open well but hold a wrong value: "ten" is no
    // number for the level, "Spear" is no weapon type, "yesterday" is no date, and 42 is valid
    // JSON but not an object.
    const Case cases[] = {
        {"bad Base64", "%%% not Base64 %%%"},
        {"bad padding", Security::AESCipher(std::string(32, 'f'), kIv).Encrypt(R"({"userName":"Ash"})")},
        {"bad type", Encipher(R"({"userName":"Ash","level":"ten"})")},
        {"bad enum", Encipher(R"({"userName":"Ash","itemInventory":{"weaponList":[{"type":"Spear"}]}})")},
        {"bad date", Encipher(R"({"userName":"Ash","lastSaveTime":"yesterday"})")},
        {"no object", Encipher("42")},
        // Stored as a number, not a text: kept aside as its digits.
        {"a number", "12345"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        // Copies from the case before are removed, or the count of exactly one further down would
        // not hold.
        for (const fs::path& copy : Copies("account_data.unreadable")) {
            fs::remove(copy);
        }
        engine::Preferences& store = engine::Preferences::Main();
        if (c.stored == "12345")
            store.SetInt("account_data", 12345);
        else
            store.SetString("account_data", c.stored);
        // Two settings that share the store with the account, to show that setting the account
        // aside leaves its neighbours alone.
        store.SetString("Language", "English");
        store.SetInt("qorn_vibrate", 1);
        ASSERT_TRUE(store.Save());

        GameSave::Load();
        EXPECT_FALSE(GameInfo::isExistInfo());
        EXPECT_TRUE(Common::AccountData::Instance().userName.empty());
        ASSERT_EQ(GameSave::LoadProblems().size(), 1u);
        EXPECT_NE(GameSave::LoadProblems()[0].find("new player"), std::string::npos);

        // Kept in the store (on disk, too) and as a file; the settings stay.
        engine::Preferences reread(engine::Preferences::FileIn(folder_));
        // This second store object reads the file itself, so it passes only if the load wrote the
        // move to disk and did not just change the store in memory.
        EXPECT_EQ(reread.GetString("account_data_unreadable"), c.stored);
        EXPECT_FALSE(reread.HasKey("account_data"));
        EXPECT_EQ(reread.GetString("Language"), "English");
        EXPECT_EQ(reread.GetInt("qorn_vibrate"), 1);
        std::vector<fs::path> copies = Copies("account_data.unreadable");
        ASSERT_EQ(copies.size(), 1u);
        EXPECT_EQ(engine::ReadWholeFile(copies[0]), c.stored);
    }
}

TEST_F(GameSaveTest, AnUnreadableIdIsDroppedAndTheAccountStillLoads) {
    CreateHero();
    ASSERT_TRUE(GameSave::Save(true, nullptr));
    // Deciphers with the right key but holds a control character, which an id may not contain. The
    // escape ends before the "i", as that is no hexadecimal digit.
    engine::Preferences::Main().SetString("guest_id", Encipher("bad\x01id"));
    engine::Preferences::Main().SetString("google_plus_id", "###");
    ASSERT_TRUE(engine::Preferences::Main().Save());

    Restart();
    GameSave::Load();
    EXPECT_EQ(GameInfo::userName, "Ash");
    EXPECT_TRUE(GameInfo::guestID.empty());
    // One problem for each of the two ids; the account itself adds none.
    EXPECT_EQ(GameSave::LoadProblems().size(), 2u);
    EXPECT_EQ(Stored("google_plus_id_unreadable"), "###");
    EXPECT_TRUE(engine::Preferences::Main().HasKey("guest_id_unreadable"));
}

TEST_F(GameSaveTest, TextsOfAnotherKeyNeverReachTheGame) {
    // CBC without authentication lets about one wrong key in 256 decipher with valid padding: the
    // garbage must still be caught, for the account and for the ids.
    Security::AESCipher other("0123456789abcdef0123456789abcdef", kIv);
    int keptAside = 0;
    // At one in 256, 600 rounds give about two texts of each kind that pass the padding check. The
    // changing number makes each round a new ciphertext, since key and IV stay the same.
    for (int i = 0; i < 600; ++i) {
        Restart();
        engine::Preferences::Main().SetString(
            "account_data", other.Encrypt(R"({"userName":"Ash","level":)" + std::to_string(i) + "}"));
        engine::Preferences::Main().SetString("guest_id", other.Encrypt("guest-" + std::to_string(i)));
        GameSave::Load();
        EXPECT_FALSE(GameInfo::isExistInfo());
        EXPECT_TRUE(GameInfo::guestID.empty());
        keptAside += static_cast<int>(GameSave::LoadProblems().size());
    }
    // Each round reports two problems, one for the account and one for the id: 600 times 2.
    EXPECT_EQ(keptAside, 1200);
}

TEST_F(GameSaveTest, ASecondLogInKeepsTheAccountInMemory) {
    // The save is stamped 10:00:00.400 in memory but its text says 10:00:00, so the stored account
    // reads as 400 milliseconds older and must not replace the one in memory. The fixed clock
    // makes sure there is such a fraction.
    SetLocalClock([] { return *ParseDateTime("2026-12-27 10:00:00") + std::chrono::milliseconds{400}; });
    CreateHero();
    ASSERT_TRUE(GameSave::Save(true, nullptr));
    SetLocalClock(nullptr);
    GameInfo::level = 7; // changed since the save, not yet saved
    Common::AccountData::Instance().level = 7;
    GameSave::Load(); // the stored text carries the save time to the second only: older
    EXPECT_EQ(Common::AccountData::Instance().level, 7);
    EXPECT_TRUE(GameSave::LoadProblems().empty());
}

// A log-in later in the same run (after the soft restart reset the player state) passes the account
// held on whatever the store holds: the older stored text, none, or one that cannot be read.
TEST_F(GameSaveTest, ALogInAfterTheSoftRestartFindsTheHeroWhateverTheStoreHolds) {
    // Inside this test the enum hides the fixture's Stored function, which is why the store is
    // read through Preferences directly.
    enum class Stored { Older, Missing, Unreadable };
    for (Stored stored : {Stored::Older, Stored::Missing, Stored::Unreadable}) {
        SCOPED_TRACE(static_cast<int>(stored));
        Restart();
        CreateHero(2);
        ASSERT_TRUE(GameSave::Save(true, nullptr));
        // The reference for the whole account: the log-in may not change a single character of it,
        // whichever text the store holds.
        const std::string saved = Common::AccountData::Instance().WriteJsonText();
        if (stored == Stored::Missing) {
            engine::Preferences::Main().DeleteKey("account_data");
        } else if (stored == Stored::Unreadable) {
            engine::Preferences::Main().SetString("account_data", "%%% not Base64 %%%");
        }
        GameInfo::showDailyRewardPopup = true;
        // Empties the player state but keeps the account object, unlike Restart, which clears
        // both.
        Common::AccountData::Instance().ResetInfo();
        ASSERT_FALSE(GameInfo::isExistInfo());

        GameSave::Load();
        EXPECT_EQ(GameInfo::userName, "Ash");
        ASSERT_TRUE(GameInfo::equipWeapon);
        EXPECT_EQ(GameInfo::equipWeapon->id, 1001);
        EXPECT_EQ(GameInfo::GetCombinableCount(101), 1);
        EXPECT_FALSE(GameInfo::showDailyRewardPopup) << "the set-up ran";
        EXPECT_EQ(Common::AccountData::Instance().WriteJsonText(), saved);
        // A missing text is no problem to report; only one that is there and cannot be read
        // counts.
        EXPECT_EQ(GameSave::LoadProblems().size(), stored == Stored::Unreadable ? 1u : 0u);
        if (stored == Stored::Unreadable) {
            EXPECT_NE(GameSave::LoadProblems()[0].find("stays in force"), std::string::npos);
            EXPECT_EQ(engine::Preferences::Main().GetString("account_data_unreadable"), "%%% not Base64 %%%");
        }
        // The next save writes the hero again.
        ASSERT_TRUE(GameSave::Save(true, nullptr));
        EXPECT_FALSE(engine::Preferences::Main().GetString("account_data").empty());
    }
}

TEST_F(GameSaveTest, AFailedSaveIsReportedAndKeepsTheStore) {
    CreateHero();
    ASSERT_TRUE(GameSave::Save(true, nullptr));
    const std::string before = Stored("account_data");
    const DateTime stamped = Common::AccountData::Instance().lastSaveTime;

    // No cipher: nothing is stored, the account's save time stays.
    ASSERT_TRUE(GameSave::ConfigureCipher(folder_ / "none", folder_ / "none"));
    // A changed level makes the account differ from the stored one, so a save that slipped through
    // would show as a different text.
    GameInfo::level = 9;
    bool called = false;
    EXPECT_FALSE(GameSave::Save(false, [&] { called = true; }));
    EXPECT_FALSE(called);
    EXPECT_FALSE(GameSave::LastSaveError().empty());
    EXPECT_EQ(Stored("account_data"), before);
    // A stamp that moved would claim a save that never took place.
    EXPECT_EQ(Common::AccountData::Instance().lastSaveTime, stamped);

    // A store that cannot be written: reported, the file on disk as it was.
    ASSERT_FALSE(GameSave::SetCipherKeys(kKey, kIv));
    const fs::path blocked = folder_ / "blocked";
    // A plain file sits where the store needs a folder, so the path below it cannot be created.
    // Unlike removed permissions, this also stops a test run as root.
    std::ofstream(blocked) << "a file where the folder should be";
    engine::Preferences::Main().Open(blocked / "preferences.json");
    EXPECT_FALSE(GameSave::Save(false, [&] { called = true; }));
    EXPECT_FALSE(called);
    EXPECT_NE(GameSave::LastSaveError().find("could not be saved"), std::string::npos);
}

TEST_F(GameSaveTest, AFullDiskFailsTheSaveAndKeepsTheOldAccount) {
    // Fifty items make the text far longer than the 64 bytes allowed below, so the write is sure
    // to hit the limit.
    CreateHero(50);
    ASSERT_TRUE(GameSave::Save(true, nullptr));
    const std::string before = Stored("account_data");

    // A child whose files may not grow past a few bytes stands in for a full disk: its save of a
    // changed account must say it failed.
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Writing past the size limit raises this signal, which ends the process by default. When
        // it is ignored the write returns an error instead, and the save gets the chance to report
        // it.
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{64, 64};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        GameInfo::level = 9;
        // The child reports through its exit code, 0 meaning the save failed with the expected
        // message. It leaves by _exit, so neither the fixture's teardown nor the parent's buffered
        // output runs a second time.
        const bool saved = GameSave::Save(true, nullptr);
        ::_exit(!saved && GameSave::LastSaveError().find("could not be saved") != std::string::npos ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // A child ended by a signal has no valid exit code, so a normal exit is checked first.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the save did not report its failure";

    Restart();
    EXPECT_EQ(Stored("account_data"), before);
    GameSave::Load();
    EXPECT_TRUE(GameSave::LoadProblems().empty());
    EXPECT_EQ(GameInfo::userName, "Ash");
    EXPECT_EQ(GameInfo::combinableList->size(), 50u);
    // A save that fails while its process lives on removes its own temporary file; only a killed
    // one leaves it behind.
    EXPECT_TRUE(Copies("preferences.json.tmp-").empty()) << "the temporary file was left behind";
}

TEST_F(GameSaveTest, TheCipherSettingIsCheckedAndCanBeOverridden) {
    const fs::path content = folder_ / "content";
    fs::create_directories(content / "Config");
    auto write = [](const fs::path& file, const std::string& key, const std::string& iv) {
        std::ofstream(file) << R"({"key": ")" << key << R"(", "iv": ")" << iv << R"("})";
    };
    write(content / "Config" / "SaveCipher.json", kKey, kIv);
    // The result is an error text or nothing, so false means the setting was accepted. The save
    // folder has no cipher file yet, and the shipped one is used.
    EXPECT_FALSE(GameSave::ConfigureCipher(content, folder_));

    // Each pair breaks one rule: an IV of 31 digits, a key of 33, and a key of the right length
    // whose last character is no hexadecimal digit.
    for (const auto& [key, iv] : {std::pair{kKey, std::string(31, '0')},
                                  {std::string(33, '0'), kIv},
                                  {std::string(31, '0') + "g", kIv}}) {
        write(content / "Config" / "SaveCipher.json", key, iv);
        std::optional<std::string> error = GameSave::ConfigureCipher(content, folder_);
        ASSERT_TRUE(error);
        EXPECT_NE(error->find("32 hexadecimal digits"), std::string::npos) << *error;
    }
    std::ofstream(content / "Config" / "SaveCipher.json") << "{";
    EXPECT_TRUE(GameSave::ConfigureCipher(content, folder_));

    // The save folder's file, then the environment, override the shipped value.
    write(content / "Config" / "SaveCipher.json", std::string(32, '0'), std::string(32, '0'));
    // The key comes from this file and the IV from the environment, so the text deciphers properly
    // below only if both overrides took effect.
    write(folder_ / "save_cipher.json", kKey, std::string(32, '0'));
    ::setenv("QORN_SAVE_IV", kIv.c_str(), 1);
    EXPECT_FALSE(GameSave::ConfigureCipher(content, folder_));
    ::unsetenv("QORN_SAVE_IV");
    CreateHero();
    ASSERT_TRUE(GameSave::Save(true, nullptr));
    // In CBC a wrong IV garbles only the first block of 16 bytes. The 16 characters compared here,
    // a brace and a quoted name of 13 letters, are exactly that block, so this checks the IV as
    // well as the key.
    EXPECT_EQ(Security::AESCipher(kKey, kIv).Decrypt(Stored("account_data")).substr(0, 16),
              R"({"tutorialClear")");
}

TEST_F(GameSaveTest, ASaveKilledAtAnyMomentLeavesTheOldOrTheNewAccount) {
    // A child saves ever newer generations of an account of some hundred items and is killed at a
    // random moment; the store must then load whole, as one generation, never older than the last.
    CreateHero(200);
    ASSERT_TRUE(GameSave::Save(true, nullptr));
    // A fixed seed repeats the same delays, from 0 to 1499 microseconds, though where in the save
    // they strike still varies.
    std::mt19937 timing(2026);
    int lastGeneration = 0;
    for (int round = 0; round < (test::kSanitized ? 100 : 1000); ++round) {
        ASSERT_TRUE(test::KillMidWork(
            [] {
                // The ticket count serves as the generation number and is written into each item
                // as well, so a store mixed from two saves would show items that disagree with it.
                // The child counts on from what the parent loaded last; its own changes reach the
                // parent only through the file.
                const int generation = ++GameInfo::acquireTicketCount;
                for (const auto& item : *GameInfo::combinableList) {
                    item->count = generation;
                }
                return GameSave::Save(true, nullptr);
            },
            std::chrono::microseconds(timing() % 1500)))
            << "the child could not save";
        // The killed save's temporary file is left behind; clear it so the folder stays small.
        for (const fs::path& stale : Copies("preferences.json.tmp-")) {
            fs::remove(stale);
        }

        Restart();
        // Checked before the load: a store whose file was cut short would be set aside on opening,
        // and the load would then just find no account.
        ASSERT_FALSE(engine::Preferences::Main().SetAside()) << "round " << round << ": the store was torn";
        GameSave::Load();
        ASSERT_TRUE(GameSave::LoadProblems().empty())
            << "round " << round << ": " << GameSave::LoadProblems()[0];
        ASSERT_EQ(GameInfo::userName, "Ash") << "round " << round;
        const int generation = GameInfo::acquireTicketCount;
        // Strictly newer, so at least one save of the round has to be complete. If the last was 12
        // and the child is killed while saving 14, both 13 and 14 are right, and 12 is not.
        ASSERT_GT(generation, lastGeneration) << "round " << round;
        lastGeneration = generation;
        ASSERT_EQ(GameInfo::combinableList->size(), 200u);
        for (const auto& item : *GameInfo::combinableList) {
            ASSERT_EQ(item->count, generation) << "round " << round;
        }
    }
}

} // namespace
} // namespace qorn
