#include "PanelFixture.h"

#include "data/StoreData.h"
#include "engine/base/EventBus.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "state/CreateSystem.h"
#include "state/FieldTable.h"
#include "support/PlayerStateFixture.h"
#include "ui/UIColorSetting.h"
#include "ui/UIPanelMessageBox.h"
#include "ui/Utility.h"

#include <cctype>
#include <string>

namespace qorn::test {
namespace {

// The shipped panel manager and message box over a player state of the test's own. With no
// localisation table loaded, a box's title and message read as their keys.
class UtilityBoxTest : public PanelTest {
protected:
    UtilityBoxTest()
        : PanelTest(QORN_SOURCE_ASSETS) {}

    void SetUp() override {
        GameData::ReplaceInstance(tables);
        ResetPlayerState();
        // The manager loads the shipped texts; without them the boxes show their keys.
        UISystem::instance();
        engine::Localization::Main().Clear();
        savedRoute = Utility::lobbyRoute();
        Utility::lobbyRoute() = {[this] { return scene; },
                                 [this] {
                                     ++lobbyMoves;
                                 }};
    }
    void TearDown() override {
        Utility::lobbyRoute() = savedRoute;
        Utility::SetNameFilter(nullptr);
        ResetPlayerState();
        GameData::ReplaceInstance(std::make_shared<GameData>());
    }

    // The box on screen, or null.
    UIPanelMessageBox* Box() {
        UISystem* ui = UISystem::instance();
        auto* box = ui ? ui->FindPanel<UIPanelMessageBox>(UISystem::kMessageBox) : nullptr;
        return box && box->gameObject().activeSelf() ? box : nullptr;
    }
    // "title|message" of the box on screen, or empty; the box is closed afterwards.
    std::string TakeBox() {
        UIPanelMessageBox* box = Box();
        if (!box) {
            return {};
        }
        std::string shown = box->labelTitle->text() + "|" + box->labelMessage->text();
        box->gameObject().SetActive(false);
        return shown;
    }
    static void Press(const engine::Handle<engine::GameObject>& button) {
        button->GetComponent<engine::UIButton>()->OnClick();
    }

    std::shared_ptr<GameData> tables = std::make_shared<GameData>();
    std::string scene = "Checkpoint";
    int lobbyMoves = 0;
    Utility::LobbyRoute savedRoute;
};

// A stand-in word list: names holding "bad" in any letter case are refused.
bool NoBadWord(std::string_view name) {
    std::string lower(name);
    for (char& c : lower) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return lower.find("bad") == std::string::npos;
}

TEST_F(UtilityBoxTest, CheckTable) {
    Utility::SetNameFilter(&NoBadWord);
    struct NameCase {
        const char* name;
        const char* box; // empty: accepted
    };
    const NameCase names[] = {
        {"가", ""},                                                  // one Hangul syllable is 2 long
        {"Hero12", ""},                                              //
        {"a", "popup_title_18|popup_message_18_2"},                  // too short
        {"가나다라마바사아자", "popup_title_18|popup_message_18_3"}, // nine syllables: 18
        {"abcdefghijklmnopq", "popup_title_18|popup_message_18_3"},
        {"ab c", "popup_title_18|popup_message_18_4"}, // a space
        {"hero!", "popup_title_18|popup_message_18_4"},
        {"xBaDx", "popup_title_18|popup_message_18_5"}, // a banned piece inside a longer word
    };
    for (const NameCase& c : names) {
        EXPECT_EQ(Utility::CheckNameMessageBox(c.name), c.box[0] == '\0') << c.name;
        EXPECT_EQ(TakeBox(), c.box) << c.name;
    }
    EXPECT_FALSE(Utility::BasicStringCheck("ab c", 2, 16, false));
    EXPECT_EQ(Box(), nullptr); // no box unless asked

    struct CouponCase {
        std::string input;
        const char* code;
    };
    const CouponCase coupons[] = {
        {"abcd-efgh ijkl mnop", "ABCD-EFGH-IJKL-MNOP"},
        {"abcdefghijklmnopq", ""},              // 17 kept
        {"abcdefghijkl", "ABCD-EFGH-IJKL-"},    // 12: three groups and a trailing dash
        {"ab-cdefghijklm", "ABCD-EFGH-IJKL-M"}, // 13: a short last group
        {"가ABCDEFGHIJKL", "ABCD-EFGH-IJKL-"},  // only ASCII letters and digits stay
        {std::string(50, '#') + "abcdefghijklmnop", "ABCD-EFGH-IJKL-MN"}, // only 64 characters are read
        {"", ""},
        {"----", ""},
    };
    for (const CouponCase& c : coupons) {
        EXPECT_EQ(Utility::CheckCoupon(c.input), c.code) << c.input;
    }
    for (int kept = 1; kept <= 11; ++kept) {
        EXPECT_EQ(Utility::CheckCoupon(std::string(kept, 'a')), "") << kept;
    }

    GameInfo::IncreaseCombinable(CreateSystem::CreateCombinable(5, 3));
    GameInfo::IncreaseWeapon(CreateSystem::CreateWeapon(10));
    struct MaterialCase {
        ItemType type;
        std::vector<int32_t> ids, counts;
        bool enough;
    };
    const MaterialCase materials[] = {
        {ItemType::Combinable, {5, 0}, {3, 0}, true},
        {ItemType::Combinable, {5, 0}, {4, 0}, false},
        {ItemType::Combinable, {0, 0}, {1, 1}, false}, // nothing but zeros
        {ItemType::Combinable, {5, 5}, {1}, false},    // an id with no count
        {ItemType::Combinable, {}, {}, false},
        {ItemType::Weapon, {10}, {0}, false}, // only the main copy: held -1
        {ItemType::Armor, {10}, {0}, false},
    };
    for (const MaterialCase& c : materials) {
        EXPECT_EQ(Utility::CombinableCheck(c.type, c.ids, c.counts), c.enough)
            << static_cast<int>(c.type) << " " << c.ids.size() << " " << c.counts.size();
    }
}

TEST_F(UtilityBoxTest, CurrencyChecksExplainARefusalOnce) {
    GameInfo::IncreaseCurrency(CurrencyType::Gold, 50);
    GameInfo::IncreaseCurrency(CurrencyType::Stamina, 4);
    struct Case {
        CurrencyType currency;
        int32_t price;
        bool showMsg;
        bool satisfied;
        const char* box;
    };
    const Case cases[] = {
        {CurrencyType::Gold, 0, true, true, ""},
        {CurrencyType::Gold, 50, true, true, ""},
        {CurrencyType::Gold, 51, false, false, ""},
        {CurrencyType::Cube, 0, true, true, ""},
        {CurrencyType::None, 0, true, false, ""},
        {CurrencyType::Stamina, 5, true, false, "not_enough_stamina_title|not_enough_stamina_message"},
        {CurrencyType::AdvancedTicket, 1, true, false, "not_enough_key_title|not_enough_key_message"},
        {CurrencyType::Gold, -1, true, false, "not_enough_gold_title|not_enough_gold_message"},
        {CurrencyType::Cube, 1, true, false, "not_enough_cube_title|not_enough_cube_message"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Utility::IsSatisfyCurrency(c.currency, c.price, c.showMsg), c.satisfied)
            << static_cast<int>(c.currency) << " " << c.price;
        EXPECT_EQ(TakeBox(), c.box) << static_cast<int>(c.currency) << " " << c.price;
    }

    // Not enough gold: Yes goes to the store's gold tab (here by way of the lobby), No only closes.
    EXPECT_FALSE(Utility::IsSatisfyCurrency(CurrencyType::Gold, 100, true));
    ASSERT_NE(Box(), nullptr);
    Press(Box()->buttonNo);
    Frames(30);
    EXPECT_EQ(lobbyMoves, 0);
    EXPECT_FALSE(Utility::IsSatisfyCurrency(CurrencyType::Gold, 100, true));
    Press(Box()->buttonYes);
    Frames(30);
    EXPECT_EQ(lobbyMoves, 1);
    EXPECT_EQ(GameInfo::lobbyTabType, static_cast<int32_t>(UIMenuList::TabType::Shop));
}

TEST_F(UtilityBoxTest, MessageBoxSharesCallbacksAndProductConfirmations) {
    std::vector<std::string> order;
    Utility::ShowMessageBox(
        "T", "M", MessageBoxType::YESNOCANCEL, [&] { order.push_back("ok"); },
        [&] { order.push_back("cancel"); }, [&] { order.push_back("deactive"); });
    Frames(10);
    Press(Box()->buttonNo); // No shares the cancel callback
    Frames(30);
    EXPECT_EQ(order, (std::vector<std::string>{"cancel", "deactive"}));
    EXPECT_EQ(Box(), nullptr);

    // A custom box opens afresh: the first box's callbacks are gone, its own buttons run theirs.
    order.clear();
    Utility::ShowMessageBox("T", "M", MessageBoxType::OK, [&] { order.push_back("stale"); });
    Utility::ShowMessageBoxCustom(
        "T", "M", "One", "Two", [&] { order.push_back("one"); }, [&] { order.push_back("two"); }, {});
    Frames(10);
    Press(Box()->buttonCustom_2);
    Frames(30);
    EXPECT_EQ(order, (std::vector<std::string>{"two"}));

    int bought = 0;
    auto product = std::make_shared<ProductData>();
    product->id = 3001;
    product->type = ProductType::Stamina;
    auto item = std::make_shared<ItemData>();
    item->count = 30;
    product->item = item;
    Utility::ShowProductBuyPopup(product.get(), [&] { ++bought; });
    EXPECT_EQ(bought, 0);
    Frames(10);
    Press(Box()->buttonYes);
    Frames(30);
    EXPECT_EQ(bought, 1);

    product->buyType = BuyType::AD; // an advert product asks nothing
    Utility::ShowProductBuyPopup(product.get(), [&] { ++bought; });
    EXPECT_EQ(bought, 2);
    product->buyType = BuyType::Gold;
    product->type = ProductType::Avatar;
    Utility::ShowProductBuyPopup(product.get(), [&] { ++bought; });
    EXPECT_EQ(bought, 3);
    EXPECT_EQ(Box(), nullptr);
    Utility::ShowProductBuyPopup(nullptr, [&] { ++bought; });
    EXPECT_EQ(bought, 3);

    // Pop-ups whose panel classes this program has not registered do nothing. (Another test of the
    // same program may have registered the screens; then the pop-ups are real and this says nothing.)
    const auto& registry = engine::ComponentRegistry::Instance();
    if (!registry.Find("UIPanelRewardPopup") && !registry.Find("UIPanelItemPopup") &&
        !registry.Find("UIPanelPurchasePopup")) {
        Utility::ShowRewardPopup(std::vector<std::shared_ptr<ItemInfo>>{}, [&] { ++bought; });
        Utility::ShowItemPopup(ItemType::Weapon, 1, 1, 1);
        Utility::ShowPurchasePopupMessage("T", "M", 5, BuyType::Gold, [&] { ++bought; });
        Frames(5);
        EXPECT_EQ(bought, 3);
    }
}

TEST_F(UtilityBoxTest, FieldErrorNamesTheFieldToClearFirst) {
    ASSERT_TRUE(engine::Localization::Main().Load(
        "KEY,English\npopup_title_1,Closed\npopup_message_1,Clear {0} {1} to open {2} {3}\n"
        "difficulty_normal,Normal\n"));
    for (auto [id, condition] : {std::pair{1, 0}, std::pair{2, 1}, std::pair{3, 9}}) {
        auto row = std::make_shared<FieldData>();
        row->id = id;
        row->conditionField = condition;
        tables->fieldDatas.TryAdd(id, row);
    }
    FieldTable::Initialize();
    Utility::ShowFieldErrorMessage(2);
    EXPECT_EQ(TakeBox(), "Closed|Clear Normal 1 to open Normal 2");
    Utility::ShowFieldErrorMessage(3); // its condition field has no record
    Utility::ShowFieldErrorMessage(1); // nothing to clear first
    Utility::ShowFieldErrorMessage(7);
    EXPECT_EQ(Box(), nullptr);
    FieldTable::Clear();
}

TEST_F(UtilityBoxTest, PartsColourIsTheTierColourOfWeaponsAndAvatars) {
    UIColorSetting* palette = UISystem::instance()->GetColorSetting();
    ASSERT_NE(palette, nullptr);
    auto weapon = std::make_shared<WeaponData>();
    weapon->id = 11003;
    weapon->tier = 2;
    tables->weaponDatas.TryAdd(weapon->id, weapon);
    const glm::vec4 grey(0.5f, 0.5f, 0.5f, 1.0f);
    EXPECT_EQ(Utility::GetPartsColor(ItemType::Weapon, 11003, grey), palette->GetTierColor(2));
    EXPECT_EQ(Utility::GetPartsColor(ItemType::Armor, 31001, grey), grey);
    EXPECT_EQ(Utility::GetPartsColor(ItemType::Avatar, 999, grey), glm::vec4(1.0f)); // tier 0: white
}

TEST_F(UtilityBoxTest, LobbyTabWaitsOutsideTheLobbyAndIsSentInside) {
    int ran = 0;
    Utility::SetLobbyMenuTab(UIMenuList::TabType::None, [&] { ++ran; });
    EXPECT_EQ(lobbyMoves, 1); // outside the lobby, even None moves there
    Utility::SetLobbyMenuTab(UIMenuList::TabType::Shop, [&] { ++ran; });
    EXPECT_EQ(lobbyMoves, 2);
    EXPECT_EQ(GameInfo::lobbyTabType, static_cast<int32_t>(UIMenuList::TabType::Shop));
    GameInfo::onLobbyEnter();
    EXPECT_EQ(ran, 1);

    scene = "Lobby";
    std::vector<UIMenuList::TabType> sent;
    auto id = engine::EventBus::Global().AddListener<UIMenuList::TabType, engine::Callback<>>(
        UIMenuList::kSetupLobbyTab, [&](const UIMenuList::TabType& tab, const engine::Callback<>& callback) {
            sent.push_back(tab);
            callback();
        });
    Utility::SetLobbyMenuTab(UIMenuList::TabType::None, [&] { ++ran; });
    Utility::ShowPanelReborn();
    EXPECT_EQ(sent, (std::vector<UIMenuList::TabType>{UIMenuList::TabType::Character}));
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(lobbyMoves, 2);
    engine::EventBus::Global().RemoveListener(id);
}

} // namespace
} // namespace qorn::test
