/*
 * Checks the copying of player state between GameInfo, the live state, and AccountData, the form
 * that is saved. Data goes from GameInfo through SaveToAccountData into the account, from there to
 * JSON text or through GameSave into storage, and back the same way. The round trips take a
 * Snapshot, reset the state and compare after the load; since GameInfo and the account share list
 * objects, the kind of reset decides what is really tested. FreshState keeps the account, while
 * FreshStateAndAccount drops it too, so that the saved text must bring the data back.
 */
#include "engine/base/EventBus.h"
#include "engine/base/Preferences.h"
#include "foundation/ResourceSystem.h"
#include "meta/ActionManager.h"
#include "meta/GameSave.h"
#include "state/CreateSystem.h"
#include "support/PlayerStateFixture.h"

#include <gmock/gmock.h>

namespace qorn {
namespace {

using test::PlayerStateTest;

// What a load must bring back, in a form that compares.
struct Snapshot {
    std::string userName;
    bool tutorialClear;
    int32_t level, exp, dungeonId, acquireTicketCount, serialNumberCount;
    std::vector<std::pair<CurrencyType, int32_t>> currencies;
    // Records are held as JSON, since a load from text makes new objects whose pointers would not
    // match the old ones.
    std::vector<Json> weapons, armors, avatars, combinables, abilities;
    int32_t equippedWeapon, equippedAvatar;
    std::vector<int32_t> equippedArmors;
    std::vector<Json> clears;
    int32_t championScore;
    std::vector<int32_t> champions;
    std::string areaSeason;

    // Compares each member in turn, so a new member must also be filled in Take(); left at its
    // zero value on both sides it would compare equal and prove nothing.
    bool operator==(const Snapshot&) const = default;
};

template <typename List>
std::vector<Json> Records(const List& list) {
    std::vector<Json> records;
    for (const auto& item : list) {
        records.push_back(item->SaveToJsonData());
    }
    return records;
}

Snapshot Take() {
    Snapshot s{};
    s.userName = GameInfo::userName;
    s.tutorialClear = GameInfo::tutorialClear;
    s.level = GameInfo::level;
    s.exp = GameInfo::exp;
    s.dungeonId = GameInfo::dungeonId;
    s.acquireTicketCount = GameInfo::acquireTicketCount;
    s.serialNumberCount = GameInfo::serialNumberCount;
    for (const auto& currency : GameInfo::currencyList) {
        s.currencies.emplace_back(currency->type, currency->value);
    }
    s.weapons = Records(*GameInfo::weaponList);
    s.armors = Records(*GameInfo::armorList);
    s.avatars = Records(*GameInfo::avatarList);
    s.combinables = Records(*GameInfo::combinableList);
    s.abilities = Records(*GameInfo::abilityList);
    // Uid 0 belongs to a real piece, so an empty slot is marked with -1.
    s.equippedWeapon = GameInfo::equipWeapon ? GameInfo::equipWeapon->uid : -1;
    s.equippedAvatar = GameInfo::equipAvatar ? GameInfo::equipAvatar->uid : -1;
    for (const auto& armor : GameInfo::equippedArmors) {
        s.equippedArmors.push_back(armor ? armor->uid : -1);
    }
    s.clears = Records(*GameInfo::dungeonClearList);
    s.championScore = GameInfo::championModeInfo->score;
    for (const auto& champion : GameInfo::championModeInfo->championList) {
        s.champions.push_back(champion->monsterID);
    }
    s.areaSeason = GameInfo::rankKeyAreaRecord->prevRecordSeasonName;
    return s;
}

class AccountCopyTest : public PlayerStateTest {
protected:
    void SetUp() override {
        PlayerStateTest::SetUp();
        ASSERT_FALSE(GameSave::SetCipherKeys(std::string(32, 'a'), std::string(32, 'b')));
        engine::Preferences::Main().DeleteAll();
        AddLevel(1, 0);
        AddLevel(2, 10);
        AddWeapon(1001, WeaponType::Axe, 300);
        AddAbility(300);
        AddAvatar(2001);
        // Item ids follow the part: 3000 plus the enum value. One part is skipped, so a new hero
        // owns seven pieces for eight slots.
        for (ArmorType type : kArmorTypes) {
            if (type != ArmorType::Belt) { // a part the tables list no armour for: its slot stays empty
                AddArmor(3000 + static_cast<int32_t>(type), type);
            }
        }
        AddChampion(501);
        AddFieldOfTen(1, 0, 11, 0);
    }
    void TearDown() override {
        engine::Preferences::Main().DeleteAll();
        PlayerStateTest::TearDown();
    }

    void CreateHero() {
        bool called = false;
        ActionManager::Instance().OnCreateCharacter("Ash", 1001, 2001, [&] { called = true; });
        ASSERT_TRUE(called);
        // These values differ from those of a fresh state; a field left at its default would pass
        // the later comparison even if it were not copied at all.
        GameInfo::IncreaseCurrency(CurrencyType::Gold, 500);
        GameInfo::IncreaseCurrency(CurrencyType::Cube, 20);
        GameInfo::IncreaseCombinable(CreateSystem::CreateCombinable(40, 6));
        GameInfo::UpdateDungeonClear(11, 60, 1.0f, 800, false);
        GameInfo::rankKeyAreaRecord->prevRecordSeasonName = "S1";
        GameInfo::tutorialClear = true;
        GameInfo::acquireTicketCount = 3;
    }

    // The player state of a new process, with the account object kept.
    static void FreshState() { test::ResetPlayerState(true); }
    static void FreshStateAndAccount() {
        // Both resets are needed before loading a saved text. The account otherwise keeps its
        // lists, and also a save time with fractions of a second, by which it may refuse its own
        // text, written to the second, as older.
        test::ResetPlayerState();
        Common::AccountData::Instance().LoadToDefault();
    }
};

TEST_F(AccountCopyTest, HeroCreationEquipsAndOwns) {
    CreateHero();
    EXPECT_EQ(GameInfo::userName, "Ash");
    ASSERT_TRUE(GameInfo::equipWeapon);
    EXPECT_EQ(GameInfo::equipWeapon->type, WeaponType::Axe);
    // Same object, not a copy: a change to the equipped weapon shows in the inventory.
    EXPECT_EQ(GameInfo::weaponList->front(), GameInfo::equipWeapon);
    EXPECT_TRUE(GameInfo::GetAbilityInfo(300)); // the weapon's bound ability
    EXPECT_EQ(GameInfo::armorList->size(), 7u);
    EXPECT_FALSE(GameInfo::equippedArmors[static_cast<int>(ArmorType::Belt)]);
    EXPECT_FALSE(GameInfo::newWeapon);
    EXPECT_EQ(GameInfo::championModeInfo->GetCountOfChampionInfo(), 1);
    EXPECT_EQ(GameInfo::dungeonId, 11);
    // Created and saved: the account shares the lists.
    EXPECT_EQ(Common::AccountData::Instance().itemInventory.weaponList, GameInfo::weaponList);
}

TEST_F(AccountCopyTest, EquippingAWeaponOrAnAvatar) {
    CreateHero();
    int updates = 0;
    // The bus is global and the lambda refers to a local, so the listener must be removed before
    // the test returns.
    auto listener = engine::EventBus::Global().AddListener<>("UpdateItem", [&] { ++updates; });
    WeaponInfoPtr spare = CreateSystem::CreateWeapon(1001);
    GameInfo::IncreaseWeapon(spare);
    bool called = false;
    ActionManager::Instance().OnAvatarChange(spare, [&] { called = true; });
    EXPECT_EQ(GameInfo::equipWeapon, spare);
    EXPECT_TRUE(called);
    ActionManager::Instance().OnAvatarChange(CreateSystem::CreateArmor(3000), nullptr); // ignored
    EXPECT_EQ(GameInfo::equipWeapon, spare);
    // Counts the events of everything since the listener was added, so a missing or an extra one
    // from any call above shows here.
    EXPECT_EQ(updates, 2);
    engine::EventBus::Global().RemoveListener(listener);
}

TEST_F(AccountCopyTest, GeoRecordReadsLeniently) {
    GeoIP geo;
    geo.LoadFromJsonData(Json::parse(R"({"country": "NZ", "location": [1.5]})"));
    EXPECT_EQ(geo.country, "NZ");
    EXPECT_EQ(geo.location, (std::array<double, 2>{1.5, 0.0}));
    // The second read starts from the first one's result. The text x is skipped and leaves 1.5, 7
    // fills the second place and 9, past the array's end, is dropped.
    geo.LoadFromJsonData(Json::parse(R"({"location": ["x", 7, 9]})"));
    EXPECT_EQ(geo.location, (std::array<double, 2>{1.5, 7.0}));
}

TEST_F(AccountCopyTest, SaveThenLoadIntoAFreshStateGivesTheSameState) {
    CreateHero();
    GameInfo::SaveToAccountData();
    Snapshot saved = Take();

    FreshState();
    // Guards the test itself: if the reset cleared nothing, the comparison after the load would
    // pass without a load.
    EXPECT_NE(Take(), saved);
    GameInfo::LoadFromAccountData();
    EXPECT_EQ(Take(), saved);
}

TEST_F(AccountCopyTest, TheSavedTextLoadsIntoAFreshAccountAndState) {
    CreateHero();
    GameInfo::SaveToAccountData();
    Snapshot saved = Take();
    std::string text = Common::AccountData::Instance().SaveToJsonText();

    FreshStateAndAccount();
    Common::AccountData::Instance().LoadFromJsonText(text);
    GameInfo::LoadFromAccountData();
    EXPECT_EQ(Take(), saved);
}

TEST_F(AccountCopyTest, GameSaveStoresAndLoadsTheAccount) {
    CreateHero();
    bool called = false;
    GameSave::Save(false, [&] { called = true; });
    EXPECT_TRUE(called);
    called = false;
    GameSave::Save(true, [&] { called = true; });
    EXPECT_FALSE(called); // local only
    Snapshot saved = Take();

    FreshStateAndAccount();
    GameSave::Load();
    EXPECT_EQ(Take().userName, "Ash");
    EXPECT_EQ(Take().weapons, saved.weapons);
    EXPECT_EQ(Take().equippedArmors, saved.equippedArmors);
}

TEST_F(AccountCopyTest, NothingIsSavedWithoutAHero) {
    bool called = false;
    // With no hero the call returns without running the callback or writing the account_data key,
    // so an empty state does not reach the store.
    GameSave::Save(false, [&] { called = true; });
    EXPECT_FALSE(called);
    EXPECT_FALSE(engine::Preferences::Main().HasKey("account_data"));
}

TEST_F(AccountCopyTest, CurrenciesBecomeThreeEntries) {
    Common::AccountData& account = Common::AccountData::Instance();
    account.currency.coin = 500;
    account.currency.cash = 20;
    account.currency.point = 0;
    // The fields coin, cash and point become Gold, Cube and AdvancedTicket, each with its own item
    // id. A zero amount still gets its entry: point is 0 and yields AdvancedTicket, 93000, 0.
    GameInfo::LoadFromAccountData();
    ASSERT_EQ(GameInfo::currencyList.size(), 3u);
    std::vector<std::tuple<CurrencyType, int32_t, int32_t>> entries;
    for (const auto& c : GameInfo::currencyList) {
        entries.emplace_back(c->type, c->id, c->value);
    }
    EXPECT_EQ(entries, (std::vector<std::tuple<CurrencyType, int32_t, int32_t>>{
                           {CurrencyType::Gold, 92000, 500},
                           {CurrencyType::Cube, 91000, 20},
                           {CurrencyType::AdvancedTicket, 93000, 0}}));
}

TEST_F(AccountCopyTest, ListsAreSharedAfterALoad) {
    GameInfo::LoadFromAccountData();
    // After a load both sides hold the same list object, so code that clears or fills one changes
    // the other.
    GameInfo::weaponList->push_back(CreateSystem::CreateWeapon(1001));
    EXPECT_EQ(Common::AccountData::Instance().itemInventory.weaponList->size(), 1u);
}

TEST_F(AccountCopyTest, EquippedSlotsByUid) {
    Common::AccountData& account = Common::AccountData::Instance();
    for (int32_t uid = 0; uid < 4; ++uid) {
        auto armor = std::make_shared<ArmorInfo>();
        armor->uid = uid; // uid 0 is a real piece
        account.itemInventory.armorList->push_back(armor);
    }
    GameInfo::equippedArmors[5] = std::make_shared<ArmorInfo>();
    // Slot n takes the owned piece whose uid is entry n. Three entries touch slots 0 to 2: 0 and 2
    // find a piece, 77 finds none and leaves slot 1 empty.
    account.equipSlot.equipArmorUIDList = {0, 77, 2};
    account.equipSlot.equipWeaponUID = Common::EquipSlots::kEmptyUID;
    GameInfo::LoadFromAccountData();
    EXPECT_EQ(GameInfo::equippedArmors[0]->uid, 0);
    EXPECT_FALSE(GameInfo::equippedArmors[1]); // matches no owned piece
    EXPECT_EQ(GameInfo::equippedArmors[2]->uid, 2);
    EXPECT_TRUE(GameInfo::equippedArmors[5]); // beyond the saved list: kept
    EXPECT_FALSE(GameInfo::equipWeapon);
}

TEST_F(AccountCopyTest, EmptySlotsAreSavedAsNoPiece) {
    auto armor = CreateSystem::CreateArmor(3000); // uid 0
    GameInfo::IncreaseArmor(armor);
    GameInfo::equippedArmors[0] = armor;
    GameInfo::SaveToAccountData();
    const Common::EquipSlots& slots = Common::AccountData::Instance().equipSlot;
    EXPECT_EQ(slots.equipWeaponUID, Common::EquipSlots::kEmptyUID);
    EXPECT_EQ(slots.equipAvatarUID, Common::EquipSlots::kEmptyUID);
    // Eight entries, one for each slot. Only slot 0 is filled, and its uid 0 must stay distinct
    // from the -1 of the others.
    EXPECT_EQ(slots.equipArmorUIDList, (std::vector<int32_t>{0, -1, -1, -1, -1, -1, -1, -1}));

    FreshState();
    GameInfo::LoadFromAccountData();
    // Equal as pointers, because the account still holds the armour list with this very object.
    EXPECT_EQ(GameInfo::equippedArmors[0], armor);
    for (std::size_t slot = 1; slot < 8; ++slot) {
        EXPECT_FALSE(GameInfo::equippedArmors[slot]) << slot;
    }
}

TEST_F(AccountCopyTest, EnhanceIsBroughtIntoRangeOnLoad) {
    auto grade = std::make_shared<EquipmentGradeData>();
    grade->maxEnhance = 5;
    // The one grade row, Axe at grade 1, caps enhance at 5. The first weapon's 40 therefore
    // becomes 5, and its fail count of 70000 stops at 65535, the largest unsigned 16-bit value;
    // negative numbers rise to 0. Grade 7 has no row, so 12 stays.
    tables->weaponGradeDatas.GetOrAdd(WeaponType::Axe).TryAdd(1, grade);
    std::string text = R"({"itemInventory": {"weaponList": [
        {"uid": 1, "id": 1001, "grade": 1, "level": 1, "enhance": 40, "enhanceFailCount": 70000, "type": "Axe"},
        {"uid": 2, "id": 1001, "grade": 1, "level": 1, "enhance": -3, "enhanceFailCount": -1, "type": "Axe"},
        {"uid": 3, "id": 1001, "grade": 7, "level": 1, "enhance": 12, "type": "Axe"}]}})";
    Common::AccountData::Instance().LoadFromJsonText(text);
    GameInfo::LoadFromAccountData();
    ASSERT_EQ(GameInfo::weaponList->size(), 3u);
    EXPECT_EQ(GameInfo::weaponList->at(0)->enhance, 5);
    EXPECT_EQ(GameInfo::weaponList->at(0)->enhanceFailCount, 65535);
    EXPECT_EQ(GameInfo::weaponList->at(1)->enhance, 0);
    EXPECT_EQ(GameInfo::weaponList->at(1)->enhanceFailCount, 0);
    EXPECT_EQ(GameInfo::weaponList->at(2)->enhance, 12); // no grade row to bound it
}

TEST_F(AccountCopyTest, BadValuesMakeTheAccountUnreadable) {
    for (const char* text : {R"({"level": "ten"})", R"({"equipSlot": {"equipArmorUIDList": [1, "x"]}})",
                             R"({"itemInventory": {"weaponList": [{"type": "Spear"}]}})", "not json"}) {
        EXPECT_ANY_THROW(Common::AccountData::Instance().LoadFromJsonText(text)) << text;
    }
}

// The same round trip over the shipped design tables: a hero as the game creates one.
TEST(ShippedPackAccountTest, ACreatedHeroSurvivesTheSavedText) {
    auto tables = std::make_shared<GameData>();
    std::filesystem::path root = QORN_SOURCE_ASSETS;
    // Initialize asks for a table by name and the lambda reads it under root. The error in the
    // streamed message is fetched only when the assertion fails, so it need not exist on success.
    ASSERT_TRUE(tables->Initialize([root](std::string_view name) {
        return ResourceSystem::ReadCSV(root, name);
    })) << tables->GetFirstError()->ToString();
    GameData::ReplaceInstance(tables);
    test::ResetPlayerState();

    std::vector<int32_t> avatars = tables->GetAvatarIdList();
    ASSERT_FALSE(avatars.empty());
    ActionManager::Instance().OnCreateCharacter("Bryn", tables->GetWeaponId(WeaponType::Polearm, 0),
                                                avatars.front(), nullptr);
    for (const ArmorInfoPtr& armor : GameInfo::equippedArmors) {
        EXPECT_TRUE(armor); // the pack lists an armour for every part
    }
    EXPECT_GE(GameInfo::level, 1);
    ASSERT_TRUE(GameInfo::GetCurrentSkillList());
    GameInfo::SaveToAccountData();
    Snapshot saved = Take();
    std::string text = Common::AccountData::Instance().SaveToJsonText();

    test::ResetPlayerState();
    Common::AccountData::Instance().LoadFromJsonText(text);
    GameInfo::LoadFromAccountData();
    GameInfo::Setup();
    EXPECT_EQ(Take(), saved);

    test::ResetPlayerState();
    // This test has no fixture, so it puts an empty GameData back itself; later tests in the
    // process would otherwise see the shipped tables.
    GameData::ReplaceInstance(std::make_shared<GameData>());
}

} // namespace
} // namespace qorn
