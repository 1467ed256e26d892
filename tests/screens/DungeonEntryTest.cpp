// The entry panels over the shipped dungeons and consumables: buying and choosing consumables, paying
// the entry once, and the switch to the play scene with and without the interstitial advert.

#include "ModeScreenFixture.h"

#include "meta/AdvertisementView.h"
#include "screens/DungeonEntry.h"
#include "ui/UIMenuList.h"

namespace qorn::test {
namespace {

// Plays the entry panels from showing them to the scene they request, with the currencies, the
// owned consumables and the requested scene as the evidence. Set-up chooses dungeon 1001 and gives
// stamina before a panel is shown, since the panel takes its dungeon from GameInfo. An entry runs
// from a tap through the payment and the play count to the scene switch, and on every third entry
// an interstitial stands between payment and switch. Tests that need another dungeon, count or
// balance change it before showing the panel.
class DungeonEntryTest : public ModeScreenTest {
protected:
    void SetUp() override {
        ModeScreenTest::SetUp();
        GameInfo::dungeonId = 1001;
        // Adds to whatever the fixture already gave, so the tests compare with a balance read
        // beforehand and not with 20.
        GameInfo::IncreaseCurrency(CurrencyType::Stamina, 20);
    }
    UIPanelNormalDungeonEnter* ShowEntry() {
        auto* panel = Show<UIPanelNormalDungeonEnter>(UIPanelNormalDungeonEnter::kName);
        // An EXPECT, because the ASSERT macros return without a value and cannot be used in a
        // function that returns one.
        EXPECT_NE(panel, nullptr);
        return panel;
    }
    static UIButtonConsumeItem& Consumable(UIPanelDungeonEnter& panel, ConsumableType type) {
        for (const auto& button : panel.dungeonInfo->consumableList)
            if (button->data && button->data->type == type)
                return *button;
        // A reference cannot be null, so a missing button ends the test by an exception.
        throw std::runtime_error("no consumable button of that kind");
    }
    static int32_t Stamina() { return GameInfo::GetCurrencyCount(CurrencyType::Stamina); }
    static int32_t Gold() { return GameInfo::GetCurrencyCount(CurrencyType::Gold); }
};

TEST_F(DungeonEntryTest, ABoughtAndChosenConsumableGoesAlongAndTheEntryIsPaidOnce) {
    // Enough for one purchase at 500, leaving the 300 checked below.
    GameInfo::IncreaseCurrency(CurrencyType::Gold, 800);
    UIPanelNormalDungeonEnter* panel = ShowEntry();
    EXPECT_EQ(panel->labelDungeonName->text(), Text("dungeon_name_1001"));
    EXPECT_EQ(panel->labelStamina->text(), "5");
    ASSERT_EQ(panel->dungeonInfo->consumableList.size(), 4u);

    UIButtonConsumeItem& attack = Consumable(*panel, ConsumableType::Attack);
    // The first control buys and the second chooses; the purchase swaps them, and choosing takes a
    // tap of its own.
    EXPECT_TRUE(attack.buttons[0]->activeSelf()) << "not owned: the buy control";
    EXPECT_EQ(attack.labelPrice->text(), "500");
    Tap(attack.buttons[0].Get());
    EXPECT_EQ(Gold(), 300);
    EXPECT_EQ(GameInfo::GetConsumableCount(attack.id()), 1);
    EXPECT_FALSE(attack.buttons[0]->activeSelf());
    EXPECT_TRUE(attack.buttons[1]->activeSelf());
    EXPECT_FALSE(attack.isChecked()) << "bought, not yet chosen";
    Tap(attack.buttons[1].Get());
    EXPECT_TRUE(attack.isChecked());

    // Read just before the entry, so the difference is the entry's price alone: the 5 on the
    // label.
    const int32_t stamina = Stamina();
    Tap(*panel, "Button Normal");
    EXPECT_EQ(Stamina(), stamina - 5);
    // The chosen item moves from the stock to the run: its id is listed as used and the owned
    // count falls from 1 to 0.
    EXPECT_EQ(GameInfo::usedConsumableList, std::vector<int32_t>{attack.id()});
    EXPECT_EQ(GameInfo::GetConsumableCount(attack.id()), 0);
    EXPECT_EQ(GameInfo::dungeonPlayCount, 1);
    EXPECT_EQ(RequestedScene(), Scenes::kDungeon) << "the first entry goes straight to the dungeon";
    // The run keeps its own list: the widget's next join refills only the widget's.
    panel->dungeonInfo->selectedConsumable.clear();
    EXPECT_EQ(GameInfo::usedConsumableList.size(), 1u);
}

TEST_F(DungeonEntryTest, ShortStaminaOrGoldIsRefusedWithItsMessageAndNothingIsSpent) {
    // Leaves exactly 4, one below the price of 5, which is the nearest balance that must be
    // refused.
    GameInfo::DecreaseCurrency(CurrencyType::Stamina, Stamina() - 4);
    GameInfo::IncreaseCurrency(CurrencyType::Gold, 100);
    UIPanelNormalDungeonEnter* panel = ShowEntry();
    Tap(*panel, "Button Normal");
    EXPECT_EQ(MessageText(), Text("enter_message"));
    EXPECT_EQ(Stamina(), 4);
    EXPECT_EQ(GameInfo::dungeonPlayCount, 0);
    // A refused entry must stop before all its effects: no stamina taken, no play counted, no
    // scene requested.
    EXPECT_EQ(RequestedScene(), "");
    ui->HidePanel(UISystem::kMessageBox, true);
    Frames(1);

    // The price is the design record's, whatever the label says.
    UIButtonConsumeItem& attack = Consumable(*panel, ConsumableType::Attack);
    // The label now asks for less than the 100 gold owned. A purchase that read its price from the
    // text would go through; the record's 500 must still refuse it.
    attack.labelPrice->SetText("50");
    Tap(attack.buttons[0].Get());
    EXPECT_EQ(MessageText(), Text("not_enough_gold_message"));
    EXPECT_EQ(Gold(), 100);
    EXPECT_EQ(GameInfo::GetConsumableCount(attack.id()), 0);
}

TEST_F(DungeonEntryTest, AConsumablesGoldMarkLeadsToTheStoresGoldTab) {
    UIPanelNormalDungeonEnter* panel = ShowEntry();
    Tap(Consumable(*panel, ConsumableType::Attack), "Gold Store");
    // The tab is left in GameInfo for the lobby scene to open on, so both it and the scene request
    // are needed.
    EXPECT_EQ(GameInfo::lobbyTabType, static_cast<int32_t>(UIMenuList::TabType::Shop));
    EXPECT_EQ(RequestedScene(), Scenes::kLobby);
}

TEST_F(DungeonEntryTest, AnEntryWithoutDungeonRowShowsWhatItCanAndStartsNothing) {
    // No dungeon has the id 0, so the panel opens with a null record, and the tap must neither
    // take stamina nor request a scene.
    GameInfo::dungeonId = 0;
    UIPanelNormalDungeonEnter* panel = ShowEntry();
    EXPECT_EQ(panel->data, nullptr);
    const int32_t stamina = Stamina();
    Tap(*panel, "Button Normal");
    EXPECT_EQ(Stamina(), stamina);
    EXPECT_EQ(RequestedScene(), "");
}

// Every third entry waits for the interstitial; the paid entry reaches the dungeon in every case.
TEST_F(DungeonEntryTest, TheThirdEntrySwitchesAfterTheInterstitialEvenWhenItCannotShow) {
    // Two entries are already counted, so this one becomes the third and has to go through the
    // advert.
    GameInfo::dungeonPlayCount = 2;
    // Cleared first, so that finding it true below proves this entry set it.
    GameInfo::showCashPackage = false;
    UIPanelNormalDungeonEnter* panel = ShowEntry();
    const int32_t stamina = Stamina();
    Tap(*panel, "Button Normal"); // the adverts never initialised: the show fails at once
    Frames(2);
    EXPECT_TRUE(GameInfo::showCashPackage);
    EXPECT_EQ(RequestedScene(), Scenes::kDungeon);
    // The price is taken once, although the switch happens on the way back from the failed advert.
    EXPECT_EQ(Stamina(), stamina - 5);
}

TEST_F(DungeonEntryTest, AnInterstitialThatNeverAnswersIsGivenUpAfterTheTimeOut) {
    AdvertisementView& adverts = AdvertisementView::Instance();
    adverts.Init();
    // These steps follow Init, so that here the advert really opens, unlike in the test before.
    adverts.Step(0);
    adverts.Step(1);
    engine::ads::AdService::Instance().SetShowDuration(10000); // it opens and stays open
    // Five entries counted make this the sixth, again a multiple of three.
    GameInfo::dungeonPlayCount = 5;
    UIPanelNormalDungeonEnter* panel = ShowEntry();
    Tap(*panel, "Button Normal");
    // Another advert's result passes by without using up the entry's wait.
    adverts.OnResultReceive(std::string(AdvertisementView::REWARD_VIDEO), true);
    // Half way there is still no switch, which also shows that the result of the reward video was
    // not taken for the interstitial's. After 10.5 seconds in all, the wait must have been given
    // up.
    Seconds(5);
    EXPECT_EQ(RequestedScene(), "");
    Seconds(5.5f);
    EXPECT_EQ(RequestedScene(), Scenes::kDungeon);
    EXPECT_EQ(GameInfo::dungeonPlayCount, 6) << "paid and counted once";
}

TEST_F(DungeonEntryTest, TheChallengeTakesOneAdvancedTicket) {
    auto* panel = Show<UIPanelChallengeEnter>(UIPanelChallengeEnter::kName);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->labelStamina->text(), "1");
    Tap(*panel, "Button Start");
    EXPECT_NE(MessageBox(), nullptr) << "no ticket";
    EXPECT_EQ(RequestedScene(), "");
    ui->HidePanel(UISystem::kMessageBox, true);
    Frames(1);

    // Two tickets, so that the one left over shows that a single ticket was taken and not the
    // whole balance.
    GameInfo::IncreaseCurrency(CurrencyType::AdvancedTicket, 2);
    Tap(*panel, "Button Start");
    EXPECT_EQ(GameInfo::GetCurrencyCount(CurrencyType::AdvancedTicket), 1);
    EXPECT_EQ(RequestedScene(), Scenes::kChallenge);
    // The challenge takes no consumables along, so the list of the run must be empty.
    EXPECT_TRUE(GameInfo::usedConsumableList.empty());
}

} // namespace
} // namespace qorn::test
