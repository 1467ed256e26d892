/*
 * Carries the player from an entry panel into a play, with consumables chosen on the way. A
 * panel's Awake hands UIDungeonInfo a callback, and the widget builds one button per consumable
 * kind. A start button gathers the ticked ids and passes them through that callback to the panel's
 * Enter, which asks ActionManager for the entry; the scene switch happens in the continuation. A
 * normal dungeon may first wait for an interstitial, while the challenge goes straight to its
 * scene. Work that may finish after a widget is gone holds a Handle or captures nothing.
 */
#include "screens/DungeonEntry.h"

#include "engine/base/EventBus.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/text/Format.h"
#include "flow/SceneLoad.h"
#include "foundation/GameHelper.h"
#include "meta/ActionManager.h"
#include "meta/AdvertisementView.h"
#include "screens/DungeonLists.h"
#include "screens/ScreenParts.h"
#include "state/GameInfo.h"
#include "ui/UIColorSetting.h"
#include "ui/UISystem.h"
#include "ui/Utility.h"
#include "ui/UtilityLookup.h"

#include <memory>
#include <string>

namespace qorn {

using UtilityLookup::Text;
using UtilityLookup::TextFormat;

// ---- consumable buttons ----

void UIButtonConsumeItem::SetChecked(bool checked) {
    // The sprite's enabled state is the only record of the tick, so a button without this sprite
    // never counts as checked.
    if (spriteCheck)
        spriteCheck->SetEnabled(checked);
}

void UIButtonConsumeItem::Initialize(ConsumableType type) {
    // If no record is found, id() is 0 and both Setup and Buy return early.
    data = GameData::instance().GetConsumableData(type);
}

void UIButtonConsumeItem::ShowControls(bool owned) {
    // The two controls exclude each other: slot 0 shows while the item is not owned, slot 1 once
    // it is. A shorter list is accepted.
    if (!buttons.empty())
        screens::SetShown(buttons[0], !owned);
    if (buttons.size() > 1)
        screens::SetShown(buttons[1], owned);
}

void UIButtonConsumeItem::ShowCount(int32_t count) {
    screens::SetLabel(labelCount, TextFormat("count", count));
}

void UIButtonConsumeItem::Setup() {
    // Done before the data test, so a tick from an earlier visit is dropped in any case.
    SetChecked(false);
    if (!data)
        return;
    const int32_t owned = GameInfo::GetConsumableCount(data->id);
    ShowCount(owned > 0 ? owned : 0);
    // The price matters only while the item is not owned. With a price of 100, 99 gold gives the
    // lack colour and 100 the abundance colour. If the colour settings are not available, the text
    // is still set and the colour stays as it was.
    if (owned <= 0 && labelPrice) {
        labelPrice->SetText(std::to_string(data->price));
        if (UISystem* ui = UISystem::instance())
            if (UIColorSetting* colors = ui->GetColorSetting())
                labelPrice->SetColor(GameInfo::GetCurrencyCount(CurrencyType::Gold) < data->price
                                         ? colors->GetLackColorCurrency(CurrencyType::Gold)
                                         : colors->GetAbundanceColorCurrency(CurrencyType::Gold));
    }
    ShowControls(owned > 0);
    if (spriteIcon)
        Utility::SetIconTexture(*spriteIcon, Utility::GetConsumableIcon(data->id));
    screens::SetLabel(labelName, Utility::GetConsumableName(data->id));
    screens::SetLabel(labelDesc, Utility::GetConsumableDesc(data->id));
}

void UIButtonConsumeItem::Choice() {
    SetChecked(!isChecked());
}

void UIButtonConsumeItem::Buy() {
    if (!data)
        return;
    const int32_t price = data->price;
    // Gold equal to the price is enough; only less leads to the store offer.
    if (GameInfo::GetCurrencyCount(CurrencyType::Gold) < price) {
        Utility::ShowMessageBox(Text("not_enough_gold_title"), Text("not_enough_gold_message"),
                                MessageBoxType::YESNO, [] { Utility::ShowCashStore(ProductType::Gold); });
        return;
    }
    // The list is shared through GameInfo, so it is emptied first; otherwise ids of an earlier
    // purchase would be sent along at the price of this one.
    GameInfo::buyConsumableList.clear();
    GameInfo::buyConsumableList.push_back(data->id);
    // The button may be destroyed before the purchase completes. The handle then yields null and
    // the callback stops, where a captured raw pointer would dangle.
    ActionManager::instance().BuyConsumable(
        GameInfo::buyConsumableList, price, [self = engine::Handle<UIButtonConsumeItem>(this)] {
            UIButtonConsumeItem* button = self.Get();
            if (!button || !button->data)
                return;
            // Only the controls and the count are refreshed. The tick is left alone, so a bought
            // item still has to be chosen before it is taken along.
            button->ShowControls(true);
            button->ShowCount(GameInfo::GetConsumableCount(button->data->type));
        });
}

void UIButtonConsumeItem::ShowGoldStore() {
    Utility::ShowCashStore(ProductType::Gold);
}

// ---- the consumables widget ----

void UIDungeonInfo::Initialize(JoinCallback callback) {
    // Meant to run once per widget: each call appends new buttons to consumableList without
    // removing the earlier ones.
    onJoinDungeon = std::move(callback);
    for (ConsumableType type : consumables) {
        engine::GameObject* made =
            screens::MakeUnder(UIButtonConsumeItem::kTemplate, grid ? &grid->transform() : nullptr);
        UIButtonConsumeItem* button = made ? made->GetComponent<UIButtonConsumeItem>() : nullptr;
        // A kind whose button could not be made is skipped, so positions in consumableList need
        // not match those in consumables.
        if (!button)
            continue;
        button->Initialize(type);
        consumableList.emplace_back(button);
    }
    // The layout runs once, after all the buttons have been added.
    screens::RepositionGrid(grid);
}

void UIDungeonInfo::Setup() {
    for (const auto& button : consumableList)
        if (button)
            button->Setup();
}

void UIDungeonInfo::OnJoinDungeon(bool isAdvanced) {
    if (!onJoinDungeon)
        return;
    // The selection is rebuilt on each press, in button order. With ids 1, 2 and 3 and the first
    // and third ticked, it becomes 1, 3.
    selectedConsumable.clear();
    for (const auto& button : consumableList)
        if (button && button->isChecked())
            selectedConsumable.push_back(button->id());
    // The run keeps its own copy: the next join refills this list while the run may still read its own.
    const std::vector<int32_t> selected = selectedConsumable;
    onJoinDungeon(isAdvanced, selected);
}

// ---- entry panels ----

void UIPanelDungeonEnter::Awake() {
    UIPanelBase::Awake();
    // A widget assigned beforehand is kept; otherwise it is looked up on the panel's own object.
    if (!dungeonInfo)
        dungeonInfo = gameObject().GetComponent<UIDungeonInfo>();
    // Enter is virtual, so this one callback reaches the override of whichever panel owns the
    // widget. The handle guards against the panel being gone when the callback runs.
    if (dungeonInfo)
        dungeonInfo->Initialize([self = engine::Handle<UIPanelDungeonEnter>(this)](
                                    bool isAdvanced, const std::vector<int32_t>& ids) {
            if (UIPanelDungeonEnter* panel = self.Get())
                panel->Enter(isAdvanced, ids);
        });
}

void UIPanelDungeonEnter::Setup(const DungeonDataPtr& record) {
    // Kept for Enter, which runs later from the start buttons and takes the dungeon id from here.
    data = record;
    if (dungeonInfo)
        dungeonInfo->Setup();
}

void UIPanelNormalDungeonEnter::OnActive() {
    UIPanelDungeonEnter::OnActive();
    // The record is fetched on each activation, so the panel follows the current
    // GameInfo::dungeonId, and the labels, ticks and counts are refreshed with it.
    Setup(GameData::instance().GetDungeonData(GameInfo::dungeonId));
}

void UIPanelNormalDungeonEnter::Setup(const DungeonDataPtr& record) {
    // Runs before the null test so that a missing record also replaces the old one; Enter then
    // does nothing instead of entering the previous dungeon.
    UIPanelDungeonEnter::Setup(record);
    if (!record)
        return;
    screens::SetLabel(labelFieldName, Utility::GetFieldName(GameInfo::fieldId()));
    screens::SetLabel(labelDungeonName, Text("dungeon_name_" + std::to_string(record->id)));
    // A best time of 0 or less is shown as a dash.
    const float best = GameInfo::GetDungeonBestScore(record->id);
    screens::SetLabel(
        labelDungeonBestScore,
        TextFormat("waypoint_clear_time", best > 0.0f ? engine::ToText(best) : std::string("-")));
    screens::SetLabel(labelCharacterLevel, TextFormat("current_character_level", GameInfo::level));
    if (labelRequireLevel) {
        labelRequireLevel->SetText(TextFormat("minimum_demand_level", record->requireLevel));
        if (UISystem* ui = UISystem::instance())
            if (UIColorSetting* colors = ui->GetColorSetting())
                labelRequireLevel->SetColor(colors->GetDefaultColor(GameInfo::level, record->requireLevel));
    }
    // A single cost fills both the stamina and the ticket label.
    screens::SetLabel(labelStamina, std::to_string(record->enterCost));
    screens::SetLabel(labelTicket, std::to_string(record->enterCost));
    auto clear = GameInfo::GetDungeonClearInfo(record->id);
    // A dungeon without clear info passes 0, meaning that none of the three conditions is flagged
    // as met.
    LightStars(rewardGrades, clear ? clear->conditionFlag : 0,
               {ClearRewardConditionType::NormalClear, ClearRewardConditionType::ClearinHpPercent,
                ClearRewardConditionType::ClearinOneMinute});
}

void UIPanelNormalDungeonEnter::Enter(bool isAdvanced, const std::vector<int32_t>& selectedConsumableList) {
    if (!data)
        return;
    // The continuation is static and captures nothing, so it can run even if this panel has been
    // destroyed by then.
    ActionManager::instance().PVEGameEnter(data->id, isAdvanced, selectedConsumableList,
                                           [] { EnterContinuation(); });
}

void UIPanelNormalDungeonEnter::OnBack() {
    // Sent before hiding and outside the UISystem test, so listeners hear of the return even if
    // there is no panel manager.
    engine::EventBus::Global().Broadcast<int>("DungeonChoice", 0);
    if (UISystem* ui = UISystem::instance())
        ui->HidePanel(&transform());
}

namespace {

void MoveDungeon() {
    SceneLoad::instance().MoveScene(Scenes::kDungeon, Scenes::kSpawnDefault);
}

// Waits for the interstitial's own result (others pass by and leave the listener in place), at most
// the time-out, then switches: the entry is paid, so the play always starts.
engine::Sequence WaitInterstitial() {
    // Shared with the listener, which holds its own reference; the flag stays valid for it even if
    // the coroutine's frame is gone.
    auto arrived = std::make_shared<bool>(false);
    AdvertisementView& adverts = AdvertisementView::Instance();
    // Registered before the advert is requested, so a result delivered during the request itself
    // is not lost. The loop below is then skipped and the switch follows without waiting a frame.
    const AdvertisementView::ListenerId listener = adverts.AddResult([arrived](std::string_view id, bool) {
        if (id == AdvertisementView::INTERSTITIAL_EVENT)
            *arrived = true;
    });
    adverts.ShowInterstitialAD();
    float waited = 0.0f;
    while (!*arrived && waited < UIPanelNormalDungeonEnter::kInterstitialTimeout) {
        co_await engine::NextFrame{};
        // Unscaled time keeps the time-out running even when the game's time scale is 0.
        waited += engine::Time::unscaledDeltaTime();
    }
    // Reached after a result and after a time-out alike, so no listener is left behind to pile up
    // over repeated entries.
    AdvertisementView::Instance().RemoveResult(listener);
    Utility::HideConnecting();
    MoveDungeon();
}

} // namespace

void UIPanelNormalDungeonEnter::EnterContinuation() {
    // Counts 1 and 2 go straight in, 3 takes the advert route, and so does 6; a count of 0 would
    // take it too.
    if (GameInfo::dungeonPlayCount % 3 != 0) {
        MoveDungeon();
        return;
    }
    GameInfo::showCashPackage = true;
    // Shown here, ahead of the coroutine, which hides it again just before the switch.
    Utility::ShowConneting();
    // The panel manager outlives the entry panel and the scene: the wait cannot be cut short by either.
    if (UISystem* ui = UISystem::instance())
        ui->StartCoroutine(WaitInterstitial());
    else
        MoveDungeon();
}

void UIPanelChallengeEnter::Awake() {
    UIPanelDungeonEnter::Awake();
    // These labels are written once on waking; the consumables are refreshed separately in
    // OnEnable.
    screens::SetLabel(labelStamina, "1");
    screens::SetLabel(labelScore, std::to_string(GameInfo::challengeClearInfo->score));
}

void UIPanelChallengeEnter::OnEnable() {
    UIPanelDungeonEnter::OnEnable();
    // The challenge has no dungeon record, so the widget is set up directly instead of through the
    // panel's Setup. Each time the panel is enabled, ticks are cleared and counts read again.
    if (dungeonInfo)
        dungeonInfo->Setup();
}

// The advanced flag is ignored, so both start buttons lead to the same play.
void UIPanelChallengeEnter::Enter(bool, const std::vector<int32_t>& selectedConsumableList) {
    ActionManager::instance().ChallengeGameEnter(selectedConsumableList, [] {
        SceneLoad::instance().MoveScene(Scenes::kChallenge, Scenes::kSpawnDefault);
    });
}

void RegisterDungeonEntryComponents() {
    using Consume = UIButtonConsumeItem;
    // Binds names to members and handlers. The names are separate strings, so renaming a member in
    // code does not rename its key.
    engine::RegisterComponent<Consume>("UIButtonConsumeItem")
        .Field("spriteCheck", &Consume::spriteCheck)
        .Field("spriteIcon", &Consume::spriteIcon)
        .Field("labelName", &Consume::labelName)
        .Field("labelDesc", &Consume::labelDesc)
        .Field("labelCount", &Consume::labelCount)
        .Field("labelPrice", &Consume::labelPrice)
        .Field("buttons", &Consume::buttons)
        .Message("Choice", &Consume::Choice)
        .Message("Buy", &Consume::Buy)
        .Message("ShowGoldStore", &Consume::ShowGoldStore);
    // selectedConsumable, consumableList and onJoinDungeon are not listed because they are filled
    // while running.
    engine::RegisterComponent<UIDungeonInfo>("UIDungeonInfo")
        .Field("consumables", &UIDungeonInfo::consumables)
        .Field("grid", &UIDungeonInfo::grid)
        .Message("OnJoinNormalDungeon", &UIDungeonInfo::OnJoinNormalDungeon)
        .Message("OnJoinAdvancedDungeon", &UIDungeonInfo::OnJoinAdvancedDungeon);
    // Names UIPanelBase as its parent and skips UIPanelDungeonEnter, which is not registered here.
    // A field added to that shared base must therefore be listed for each panel; dungeonInfo is
    // not listed, and Awake looks it up.
    engine::RegisterComponent<UIPanelNormalDungeonEnter>("UIPanelNormalDungeonEnter")
        .Inherits<UIPanelBase>()
        .Field("labelFieldName", &UIPanelNormalDungeonEnter::labelFieldName)
        .Field("labelDungeonName", &UIPanelNormalDungeonEnter::labelDungeonName)
        .Field("labelDungeonBestScore", &UIPanelNormalDungeonEnter::labelDungeonBestScore)
        .Field("labelCharacterLevel", &UIPanelNormalDungeonEnter::labelCharacterLevel)
        .Field("labelRequireLevel", &UIPanelNormalDungeonEnter::labelRequireLevel)
        .Field("labelStamina", &UIPanelNormalDungeonEnter::labelStamina)
        .Field("labelTicket", &UIPanelNormalDungeonEnter::labelTicket)
        .Field("rewardGrades", &UIPanelNormalDungeonEnter::rewardGrades)
        .Message("OnBack", &UIPanelNormalDungeonEnter::OnBack);
    engine::RegisterComponent<UIPanelChallengeEnter>("UIPanelChallengeEnter")
        .Inherits<UIPanelBase>()
        .Field("labelStamina", &UIPanelChallengeEnter::labelStamina)
        .Field("labelScore", &UIPanelChallengeEnter::labelScore)
        .Message("OnBack", &UIPanelChallengeEnter::OnBack);
}

} // namespace qorn
