// The reward pop-up and its item list, and the currency bar, currency count and red dot widgets.

#include "MetaScreenFixture.h"

#include "engine/base/EventBus.h"
#include "foundation/GameHelper.h"
#include "meta/AlarmSystem.h"
#include "meta/Rechargeable.h"
#include "screens/ScreenItemSlots.h"
#include "screens/UIButtonItem.h"
#include "screens/UIRewardWidgets.h"
#include "screens/UIStoreScreens.h"
#include "state/GameInfo.h"
#include "ui/UIColorSetting.h"
#include "ui/UtilityLookup.h"

namespace qorn::test {
namespace {

using UtilityLookup::TextFormat;

// The helpers make numbered gold items and count visible slots. The tests use the widgets at two
// levels: inside their real panels, as with the reward pop-up and the currency bar, or on bare
// objects built on the spot. State is changed directly in the game's shared data, and an event or
// some frames then let the widget catch up before its labels, colours and active flags are read.
class RewardWidgetsTest : public MetaScreenTest {
protected:
    static std::vector<ItemInfoPtr> Golds(int n) {
        std::vector<ItemInfoPtr> items;
        // The amounts run from 1 to n, so the number on a slot also tells which item landed there.
        for (int i = 1; i <= n; ++i) {
            auto gold = std::make_shared<CurrencyInfo>();
            gold->id = kGoldItemId;
            gold->type = CurrencyType::Gold;
            gold->value = i;
            items.push_back(gold);
        }
        return items;
    }
    static int ShownSlots(const std::vector<engine::GameObject*>& slots) {
        int shown = 0;
        for (engine::GameObject* slot : slots)
            shown += slot->activeSelf() ? 1 : 0;
        return shown;
    }
};

TEST_F(RewardWidgetsTest, RewardPopupShowsTenItemsPlaysItsSoundAndCallsBackOnceWhenClosed) {
    int closed = 0;
    Utility::ShowRewardPopup(Golds(12), [&] { ++closed; });
    auto* popup = Panel<UIPanelRewardPopup>(UIPanelRewardPopup::kName);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->label->text(), UtilityLookup::Text("reward_popup_message_1"));
    EXPECT_EQ(ShownSlots(popup->itemList->buttonInfos), 10) << "the first ten of twelve";
    // Index 9 is the tenth slot and shows 10, so the items keep their order and the last two are
    // the ones cut.
    EXPECT_EQ(ItemSlots::CountText(popup->itemList->buttonInfos[9]), "10");
    // Owned items and template items have separate slots. The pop-up was given owned items, so
    // none of the others may show.
    EXPECT_EQ(ShownSlots(popup->itemList->buttonDatas), 0);

    popup->soundClips = {"Sound/a", "Sound/b", "Sound/c"};
    // Index 1 picks the second clip. 5 lies past the three clips and -1 before them, and both fall
    // back to the default sound.
    const std::pair<int, std::string> sounds[] = {
        {1, "Sound/b"}, {5, popup->defaultSoundClip}, {-1, popup->defaultSoundClip}};
    for (const auto& [index, clip] : sounds) {
        popup->PlaySound(index);
        EXPECT_EQ(popup->playedClip(), clip) << index;
    }

    Click(Child(popup, "Button OK"));
    Frames(30);
    EXPECT_FALSE(Active(UIPanelRewardPopup::kName));
    EXPECT_EQ(closed, 1);
    // The panel is shown again without a new callback, so a callback kept from the first time
    // would raise the count to 2.
    ui->ShowPanel(UIPanelRewardPopup::kName);
    ui->HidePanel(UIPanelRewardPopup::kName, true);
    EXPECT_EQ(closed, 1) << "the callback belonged to the earlier showing";
}

TEST_F(RewardWidgetsTest, ItemReferencesSkipEmptySlotsAndShowExperience) {
    UIRewardItemList& list = engine::GameObject::Create("List").AddComponent<UIRewardItemList>();
    // The middle item is default built and has type None, and the type Max stands for experience.
    // An empty item keeps its place, so the experience stays in the third slot and does not move
    // up.
    const std::vector<ItemData> items = {
        {ItemType::Currency, kGoldItemId, 0, 5}, {}, {ItemType::Max, 0, 0, 40}};
    list.Setup(std::span<const ItemData>(items));
    EXPECT_TRUE(list.buttonDatas[0]->activeSelf());
    EXPECT_FALSE(list.buttonDatas[1]->activeSelf()) << "item type None leaves its slot empty";
    EXPECT_TRUE(list.buttonDatas[2]->activeSelf());
    EXPECT_EQ(ItemSlots::IconName(list.buttonDatas[2]), Utility::GetExpItemIcon());
    EXPECT_EQ(ItemSlots::CountText(list.buttonDatas[2]), "40");
}

TEST_F(RewardWidgetsTest, AReusedSlotThatNowShowsExperienceOrAnIconOpensNoPopupOfItsOldItem) {
    const ItemData gold(ItemType::Currency, kGoldItemId, 0, 5);
    struct Case {
        const char* what;
        void (*show)(engine::GameObject*);
    };
    // The lambdas capture nothing, which is what lets them convert to the plain function pointer
    // in Case.
    const Case cases[] = {
        {"experience",
         [](engine::GameObject* slot) {
             ItemSlots::Show(slot, ItemData(ItemType::Max, 0, 0, 40));
         }},
        {"a bare icon",
         [](engine::GameObject* slot) {
             ItemSlots::ShowIcon(slot, "icon_exp_point", 40);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::GameObject* slot = ItemSlots::Create(&engine::GameObject::Create("Row"), 1.0f, false);
        auto* button = slot->GetComponent<UIButtonItemData>();
        ASSERT_NE(button, nullptr);
        ItemSlots::Show(slot, gold);
        // This first press proves that the slot really held the gold. Without it, the missing
        // popup at the end would prove nothing.
        button->OnClick(); // what the slot's tap runs
        ASSERT_TRUE(Active("Panel ItemPopup")) << "the gold's popup";
        // The gold's popup must be gone before the second press, or the last check would find it
        // still open.
        ui->HidePanel("Panel ItemPopup", true);
        Frames(1);

        c.show(slot);
        button->OnClick();
        EXPECT_FALSE(Active("Panel ItemPopup")) << "the slot still held the gold";
    }
}

TEST_F(RewardWidgetsTest, CurrencyBarShowsStaminaAndItsRechargeTimer) {
    Rechargeable& stamina = Rechargeable::Instance();
    stamina.defaultCount = 50;
    GameInfo::IncreaseCurrency(CurrencyType::Gold, 1234);
    ui->ShowPanel(UIPanelItemStore::kName);
    Frames();
    auto* bar = Panel<UIPanelItemStore>(UIPanelItemStore::kName)->GetComponentInChildren<UIAsset>();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->labelStamina->text(), TextFormat("gagebar", 50, 50));
    EXPECT_EQ(bar->labelStaminaState->text(), "Max");
    EXPECT_EQ(bar->labelGold->text(), "1234");

    stamina.defaultCount = 20;
    // Extra stamina is counted apart from the gauge, so the label reads 20 of 50 with +3 behind
    // it, not 23.
    stamina.expandCount = 3;
    // 4 * 60 + 5 = 245 seconds are shown as 4:05, with no leading zero on the minutes.
    stamina.nextChargeTime = screenNow + std::chrono::seconds(4 * 60 + 5);
    engine::EventBus::Global().Broadcast<>("UpdateAssetInfo");
    EXPECT_EQ(bar->labelStamina->text(), TextFormat("gagebar", 20, 50) + " +3");
    EXPECT_EQ(bar->labelStaminaState->text(), "4:05");
    // The clock jumps by 2 seconds, but the label waits for its own one-second step. 30 frames
    // fall short of that step and 70 in all go past it, and then both seconds come off at once,
    // giving 4:03.
    screenNow += std::chrono::seconds(2);
    Frames(30);
    EXPECT_EQ(bar->labelStaminaState->text(), "4:05") << "the timer steps once a second";
    Frames(40);
    EXPECT_EQ(bar->labelStaminaState->text(), "4:03");
}

TEST_F(RewardWidgetsTest, CurrencyCountAndRedDotFollowTheirEvents) {
    engine::GameObject& holder = engine::GameObject::Create("Count");
    // The holder stays inactive while the fields are filled in, so the widget has its label,
    // currency and limit when it starts.
    holder.SetActive(false);
    auto& count = holder.AddComponent<UICurrencyDisplay>();
    count.currency = &engine::GameObject::Create("Label").AddComponent<engine::UILabel>();
    count.currencyType = CurrencyType::Cube;
    count.maxValue = 10;
    holder.SetActive(true);
    UIColorSetting* colors = ui->GetColorSetting();
    // The player has no cubes yet, below the limit of 10, so the label has the colour for too few.
    // Below, exactly 10 already counts as enough.
    EXPECT_EQ(count.currency->color(), colors->lackCube);
    GameInfo::IncreaseCurrency(CurrencyType::Cube, 10);
    engine::EventBus::Global().Broadcast<>("UpdateAssetInfo");
    EXPECT_EQ(count.currency->text(), "10");
    EXPECT_EQ(count.currency->color(), colors->abundanceCube);

    engine::GameObject& dotHolder = engine::GameObject::Create("Alarm");
    dotHolder.SetActive(false);
    auto& alarm = dotHolder.AddComponent<UIAlarm>();
    alarm.up_ = &engine::GameObject::Create("Dot");
    // The type is a mask of two alarms, and the dot shows while the raised flags share a bit with
    // it. DailyReward is in the mask and lights the dot, RewardField is not and puts it out.
    alarm.type_ = static_cast<int32_t>(AlarmSystem::AlaramType::RewardMission) |
                  static_cast<int32_t>(AlarmSystem::AlaramType::DailyReward);
    AlarmSystem::alarmFalg = static_cast<uint32_t>(AlarmSystem::AlaramType::DailyReward);
    dotHolder.SetActive(true);
    EXPECT_TRUE(alarm.up_->activeSelf());
    AlarmSystem::alarmFalg = static_cast<uint32_t>(AlarmSystem::AlaramType::RewardField);
    engine::EventBus::Global().Broadcast<>("UpdateAlarm");
    EXPECT_FALSE(alarm.up_->activeSelf());
    // The flags are static and would otherwise carry over into the next test.
    AlarmSystem::alarmFalg = 0;
}

} // namespace
} // namespace qorn::test

namespace qorn::test {
namespace {

// This builds every listed panel and row once, without data. ASSERT stops at the first one that
// fails and prints its name, so later names in the list are not tried in that run.
TEST_F(RewardWidgetsTest, EveryPanelAndRowTemplateLoadsCleanly) {
    for (const char* panel :
         {"Panel Reward Popup", "Panel RewardPossibilityPopup", "Panel ItemStore", "Panel StorePopup",
          "Panel SpecialCashPackage", "Panel Purchase Popup", "Panel Mission", "Panel Daily Reward",
          "Panel FreeReward", "Panel Ranking", "Panel SeasonResult"}) {
        ASSERT_NE(ui->CreatePanel(panel), nullptr) << panel;
    }
    for (const char* row : {"UI/Button Store", "UI/Button Package", "UI/Button Mission",
                            "UI/Button Achievement", "UI/Button DailyReward", "UI/Button FreeReward",
                            "UI/Button FreeRewardState", "UI/Button Ranking", "UI/Button Rank Reward"}) {
        ASSERT_NE(GameHelper::Instantiate(row), nullptr) << row;
    }
    // The frame runs before the issues are read, so that trouble which shows up when the new
    // objects first update is counted as well as trouble from loading.
    Frames();
    EXPECT_EQ(Issues(), "");
}

} // namespace
} // namespace qorn::test
