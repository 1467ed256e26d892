/*
 * Draws abilities from the shared AbilityTable and GameInfo state and hands level and grade
 * upgrades to ActionManager. The list fills reusable buttons; a tap opens the status panel with
 * the design record, and that panel opens the upgrade panel with the owned record and the kind of
 * upgrade. A panel is shown first and given its Setup afterwards. While enabled, the panels listen
 * on the global event bus and redraw when items change, the list and the upgrade panel also when
 * assets change. Before acting on a press, the upgrade panel recomputes the statuses, since they
 * decide between upgrading and explaining a refusal.
 */
#include "screens/UIAbilityScreens.h"

#include "data/GameData.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/text/Format.h"
#include "engine/text/Localization.h"
#include "engine/ui/UIWidget.h"
#include "foundation/GameHelper.h"
#include "meta/ActionManager.h"
#include "screens/UIButtonItem.h"
#include "screens/UIPanelItemUpgrade.h"
#include "state/GameInfo.h"
#include "ui/UIColorSetting.h"
#include "ui/UISystem.h"
#include "ui/Utility.h"

#include <string>

namespace qorn {

namespace {

// Hands out a view and makes no copy, so the callers here use it up within the same expression;
// TextFormat returns a string of its own.
std::string_view Text(std::string_view key) {
    return engine::Localization::Main().Get(key);
}

template <class... Args>
std::string TextFormat(std::string_view key, const Args&... args) {
    return engine::Localization::Main().Format(key, args...);
}

void SetText(const engine::Handle<engine::UILabel>& label, std::string_view text) {
    if (engine::UILabel* l = label.Get())
        l->SetText(text);
}

// A game object is switched directly, a component through the object that carries it; an empty
// handle is skipped.
template <class T>
void SetShown(const engine::Handle<T>& part, bool shown) {
    if (T* p = part.Get()) {
        if constexpr (std::is_same_v<T, engine::GameObject>)
            p->SetActive(shown);
        else
            p->gameObject().SetActive(shown);
    }
}

// "<from> > <to>" of one localised format.
std::string NextStat(std::string_view key, int from, int to) {
    // The same key is formatted twice: for 3 and 4, once with 3 and once with 4, joined by the
    // sign.
    return engine::Format("{0} > {1}", TextFormat(key, from), TextFormat(key, to));
}

// The word is localised first and then put into both the title and the message, so one pair of
// texts serves level and grade.
void MaximumBox(std::string_view wordKey) {
    Utility::ShowMessageBox(TextFormat("character_popup_title_2", Text(wordKey)),
                            TextFormat("character_popup_message_2", Text(wordKey)), MessageBoxType::OK);
}

// Runs as the completion of an upgrade, so the UI system is looked up at that moment and the
// pop-up is skipped when there is none.
void ShowAbilityResult(std::string_view eventName, const AbilityInfoPtr& ability) {
    UISystem* ui = UISystem::instance();
    if (auto* popup = ui ? ui->ShowPanel<UIPanelResultPopup>(UIPanelResultPopup::kName) : nullptr)
        popup->Setup(eventName, UpgradeResultType::Success, ability, {});
}

} // namespace

// ---- ability button ----

void UIButtonAbilityStats::Setup(int abilityId, int level, int grade, int count, bool isExist,
                                 bool upgradeable) {
    // Kept for OnClickCallback, which finds the design record by this id when the button is
    // tapped.
    id = abilityId;
    // The inner button is made on the first call and reused later. The click handler is added only
    // together with it, so repeated set-ups do not stack handlers and one tap opens the panel
    // once.
    if (!button) {
        if (auto* created = UIButtonItemBase::CreateButton<UIButtonItemInfo>(&transform(), 1.0f)) {
            engine::UIEventDelegate::Add(created->callbackList, [this] { OnClickCallback(); });
            button = created;
        }
    }
    // Grade comes before level here, the reverse of this method's own parameters; both are ints,
    // so a swap would compile unnoticed.
    if (UIButtonItemInfo* b = button.Get())
        b->SetupAbilityItemStats(abilityId, grade, level, count, isExist, upgradeable);
}

// Looks up level, grade and upgrade state itself and passes them to the longer overload. An
// unknown id returns before anything changes, so the button keeps what it showed.
void UIButtonAbilityStats::Setup(int abilityId, int count) {
    if (!GameData::instance().GetAbilityData(abilityId))
        return;
    const AbilityTable::StatusPtr status = AbilityTable::FindUpgradeStatus(abilityId);
    // An ability without a status is drawn as not existing, at level and grade 0, but still with
    // its count.
    if (!status) {
        Setup(abilityId, 0, 0, count, false, false);
        return;
    }
    const bool upgradeable = status->isUpgradeLevel() || status->isUpgradeGrade();
    const AbilityInfoPtr owned = GameInfo::GetAbilityInfo(abilityId);
    // Level and grade can be read only from an owned record; without one they are shown as 0,
    // while the existence and upgrade flags still come from the status.
    if (!status->isExist || !owned)
        Setup(abilityId, 0, 0, count, status->isExist, upgradeable);
    else
        Setup(abilityId, owned->level, owned->grade, count, true, upgradeable);
}

void UIButtonAbilityStats::OnClickCallback() {
    AbilityDataPtr record = GameData::instance().GetAbilityData(id);
    UISystem* ui = UISystem::instance();
    // All conditions are checked before the panel is shown, so a button made unclickable, or one
    // whose id has no design record, opens nothing.
    if (!isClickable || !record || !ui)
        return;
    if (auto* panel = ui->ShowPanel<UIPanelAbilityStatus>(UIPanelAbilityStatus::kName))
        panel->Setup(record);
}

// ---- ability list ----

void UIPanelAbility::OnEnable() {
    // Both events rebuild the whole list. The handlers hold this object, so the subscriptions are
    // kept in listeners_ and dropped in OnDisable.
    engine::EventBus& bus = engine::EventBus::Global();
    for (const char* event : {"UpdateItem", "UpdateAssetInfo"})
        listeners_.emplace_back(bus, bus.AddListener<>(event, [this] { UpdatePanel(); }));
    // Nothing listens while the list is disabled, so it is brought up to date once on return.
    UpdatePanel();
}

void UIPanelAbility::OnDisable() {
    listeners_.clear();
}

void UIPanelAbility::HideItems() {
    for (const auto& button : buttonList)
        if (button)
            button->gameObject().SetActive(false);
}

void UIPanelAbility::UpdatePanel() {
    // Every button is hidden first and GetButton shows again those in use; buttons left from a
    // longer list therefore stay hidden.
    HideItems();
    int index = 0;
    for (const AbilityTable::StatusPtr& status : AbilityTable::list) {
        // A skipped entry takes no index: for A, an empty entry and B, the buttons used are 0 and
        // 1, with no gap in the grid.
        if (!status || !status->data)
            continue;
        if (UIButtonAbilityStats* button = GetButton(index++))
            button->Setup(status->data->id, GameInfo::GetAbilityCount(status->data->id));
    }
    // The grid is laid out after the buttons have been made and shown, and the scroll position is
    // reset after that, against the new layout.
    if (engine::UIGrid* g = grid.Get())
        g->Reposition();
    if (engine::UIScrollView* s = scroll.Get())
        s->ResetPosition();
}

// Reuses the button at this index or appends one new button. UpdatePanel asks from 0 upwards in
// steps of one, which is what keeps index and list position together.
UIButtonAbilityStats* UIPanelAbility::GetButton(int index) {
    if (index < static_cast<int>(buttonList.size())) {
        UIButtonAbilityStats* button = buttonList[static_cast<std::size_t>(index)].Get();
        if (button)
            button->gameObject().SetActive(true);
        // A button destroyed meanwhile gives null and keeps its place in the list; the caller
        // skips it.
        return button;
    }
    engine::UIGrid* g = grid.Get();
    engine::GameObject* object = g ? GameHelper::Instantiate(UIButtonAbilityStats::kTemplate) : nullptr;
    UIButtonAbilityStats* button = object ? object->GetComponent<UIButtonAbilityStats>() : nullptr;
    // Reached without a grid, a template or the component on it. An object that lacks the
    // component is destroyed, so no stray object remains.
    if (!button) {
        if (object)
            engine::Destroy(object);
        return nullptr;
    }
    buttonList.emplace_back(button);
    object->SetActive(true);
    Utility::SetParent(&g->gameObject(), object, 1.0f, false);
    // Its widgets draw in the list's panel from now on.
    engine::UIWidget::MarkParentAsChanged(*object);
    return button;
}

// ---- ability status ----

void UIPanelAbilityStatus::OnEnable() {
    // Assigning the new subscription replaces the one held before, and OnDisable empties it again.
    listener_ = engine::EventSubscription(
        engine::EventBus::Global(),
        engine::EventBus::Global().AddListener<>("UpdateItem", [this] { UpdateItem(); }));
    // The ability may have changed while the panel was away.
    if (id > 0) {
        abilityInfo = GameInfo::GetAbilityInfo(id);
        UpdateItem();
    }
}

void UIPanelAbilityStatus::OnDisable() {
    listener_ = {};
    UIPanelBase::OnDisable();
}

// Takes the design record, which exists for locked abilities too; the owned record is looked up
// here and may be null, a case UpdateItem draws separately. Without data the panel closes.
void UIPanelAbilityStatus::Setup(const std::shared_ptr<const AbilityData>& data) {
    if (!data) {
        OnBack();
        return;
    }
    id = data->id;
    abilityInfo = GameInfo::GetAbilityInfo(id);
    UpdateItem();
}

void UIPanelAbilityStatus::UpdateItem() {
    // Both upgrade marks start hidden, so the early return below and an ability without a status
    // leave them off.
    SetShown(levelUp, false);
    SetShown(gradeUp, false);
    SetText(labelName, Utility::GetAbilityItemName(id));
    SetShown(labelDesc, true);
    SetText(labelDesc, "");
    const int copies = GameInfo::GetAbilityCount(id);
    UIButtonAbilityStats* icon = buttonAbility.Get();
    // An ability the player does not own shows its name, icon and copies only; the buttons that
    // lead to an upgrade are hidden with the level and grade.
    if (!abilityInfo) {
        if (icon)
            icon->Setup(id, 0, 0, copies, true, false);
        SetShown(buttons, false);
        SetShown(labelLevel, false);
        SetShown(labelGrade, false);
        return;
    }
    SetShown(buttons, true);
    SetShown(labelLevel, true);
    SetShown(labelGrade, true);
    SetText(labelGrade, TextFormat("grade_text", abilityInfo->grade));
    SetText(labelLevel, TextFormat("level_text", abilityInfo->level));
    if (icon)
        icon->Setup(id, abilityInfo->level, abilityInfo->grade, copies, true, false);
    // The marks follow the status as last computed; this panel does not recompute it.
    if (const AbilityTable::StatusPtr status = AbilityTable::FindUpgradeStatus(id)) {
        SetShown(levelUp, status->isUpgradeLevel());
        SetShown(gradeUp, status->isUpgradeGrade());
    }
}

// Passes the owned record on; if it is null, the upgrade panel's Setup closes that panel again.
void UIPanelAbilityStatus::OnLevelUp() {
    UISystem* ui = UISystem::instance();
    if (auto* panel = ui ? ui->ShowPanel<UIPanelAbilityUpgrade>(UIPanelAbilityUpgrade::kName) : nullptr)
        panel->Setup(UpgradeType::Level, abilityInfo);
}

void UIPanelAbilityStatus::OnGradeUp() {
    UISystem* ui = UISystem::instance();
    if (auto* panel = ui ? ui->ShowPanel<UIPanelAbilityUpgrade>(UIPanelAbilityUpgrade::kName) : nullptr)
        panel->Setup(UpgradeType::Grade, abilityInfo);
}

void UIPanelAbilityStatus::OnBack() {
    if (UISystem* ui = UISystem::instance())
        ui->HidePanel(&transform());
}

// ---- ability upgrade ----

void UIPanelAbilityUpgrade::Awake() {
    UIPanelBase::Awake();
    // Placed under gradeObj, this button appears and disappears with the grade form; UpdateItem
    // only fills it.
    if (engine::GameObject* area = gradeObj.Get()) {
        if (auto* button = UIButtonItemBase::CreateButton<UIButtonItemInfo>(&area->transform(), 1.0f)) {
            button->transform().SetLocalPosition(glm::vec3(-262.0f, -190.0f, 0.0f));
            abilityItemButton = button;
        }
    }
    // The material slots are made once under the grid, which is laid out after the last one; a
    // slot that could not be made stays null and UpdateItem skips it.
    if (engine::UIGrid* grid = combinableGird.Get()) {
        for (auto& slot : combinableList)
            slot = UIButtonItemBase::CreateButton<UIButtonItemData>(&grid->transform(), 1.0f);
        grid->Reposition();
    }
}

void UIPanelAbilityUpgrade::OnEnable() {
    // Item changes redraw the whole form, asset changes only the price colour.
    engine::EventBus& bus = engine::EventBus::Global();
    listeners_.emplace_back(bus, bus.AddListener<>("UpdateItem", [this] { UpdateItem(); }));
    listeners_.emplace_back(bus, bus.AddListener<>("UpdateAssetInfo", [this] { UpdateAsset(); }));
    // The record kept from the last set-up is taken again from the owned list.
    if (abilityInfo)
        abilityInfo = GameInfo::GetAbilityInfo(abilityInfo->id);
}

void UIPanelAbilityUpgrade::OnDisable() {
    listeners_.clear();
    UIPanelBase::OnDisable();
}

// The type and record are stored before drawing, because UpdateItem and UpdateAsset choose their
// form by them. The status is fetched before UpdateItem too, since the grade form reads it. A null
// record closes the panel.
void UIPanelAbilityUpgrade::Setup(UpgradeType type, const AbilityInfoPtr& info) {
    upgradeType = type;
    abilityInfo = info;
    if (!info) {
        OnBack();
        return;
    }
    status = AbilityTable::FindUpgradeStatus(info->id);
    UpdateItem();
    UpdateAsset();
}

bool UIPanelAbilityUpgrade::IsVaild() const {
    if (!abilityInfo)
        return false;
    switch (upgradeType) {
    case UpgradeType::Grade:
        return abilityInfo->grade < kMaxGrade;
    // The level limit grows with the grade: at grade 2 it is 10, so level 9 passes and level 10
    // does not.
    case UpgradeType::Level:
        return abilityInfo->level < abilityInfo->grade * 5;
    default:
        return false;
    }
}

void UIPanelAbilityUpgrade::UpdateItem() {
    if (!abilityInfo)
        return;
    const AbilityInfo& info = *abilityInfo;
    SetText(labelName, Utility::GetAbilityItemName(info.id));
    if (UIButtonAbilityStats* main = abilityButtonMain.Get())
        main->Setup(info.id, info.level, info.grade, GameInfo::GetAbilityCount(info.id), true, false);
    SetText(labelGrade, TextFormat("grade_text", info.grade));
    SetText(labelLevel, TextFormat("level_text", info.level));
    // The level form is drawn completely in this branch and returns; the code after it serves the
    // other types.
    if (upgradeType == UpgradeType::Level) {
        SetShown(buttonOK, false);
        SetShown(levelObj, true);
        SetShown(gradeObj, false);
        SetText(labelPrice, std::to_string(AbilityTable::GetPrice(info.id, info.level)));
        SetShown(labelDesc, true);
        SetText(labelDesc, "");
        // At level 4 this shows the text for 4 and for 5, while the price above is the one for
        // leaving level 4.
        SetText(labelNextStat, NextStat("level_status", info.level, info.level + 1));
        AbilityDataPtr row = GameData::instance().GetAbilityData(info.id);
        // Without a design row the material id and the required count are both 0.
        const int materialId = row ? row->combinableId : 0;
        const int required = row ? row->combinableCount : 0;
        for (std::size_t i = 0; i < combinableList.size(); ++i) {
            UIButtonItemData* slot = combinableList[i].Get();
            if (!slot)
                continue;
            // Only the first slot carries a material, with the owned and required counts; the
            // other three are set to the empty type.
            if (i == 0)
                slot->Setup(ItemType::Combinable, materialId, 0, GameInfo::GetCombinableCount(materialId),
                            required);
            else
                slot->Setup(0, ItemType::None);
        }
        return;
    }
    // The status decides when there is one; otherwise the grade is compared with the maximum, so
    // grade 4 can still rise and grade 5 cannot.
    const bool canRise = status ? status->isUpgradeableGrade : info.grade < kMaxGrade;
    SetShown(levelObj, false);
    SetShown(gradeObj, canRise);
    // The OK button and the grade form exclude each other: at the maximum, only the message and OK
    // remain.
    SetShown(buttonOK, !canRise);
    SetShown(labelDesc, canRise);
    if (canRise) {
        SetText(labelDesc, "");
        SetText(labelNextStat, NextStat("grade_status", info.grade, info.grade + 1));
    } else {
        SetText(labelNextStat, TextFormat("character_popup_message_2", Text("character_grade")));
    }
    // The count is 0 here because the copies are handled by the separate button below, which shows
    // the number this grade step costs.
    if (UIButtonAbilityStats* icon = abilityButton.Get())
        icon->Setup(info.id, info.level, info.grade, 0, true, false);
    if (UIButtonItemInfo* copies = abilityItemButton.Get())
        copies->Setup(Utility::GetAbilityItemIcon(info.id),
                      AbilityTable::GetAbilityPrice(info.id, info.grade));
}

void UIPanelAbilityUpgrade::UpdateAsset() {
    // Gold matters only for a level upgrade, so in the grade form an asset change alters nothing.
    if (upgradeType != UpgradeType::Level || !abilityInfo)
        return;
    UISystem* ui = UISystem::instance();
    UIColorSetting* colors = ui ? ui->GetColorSetting() : nullptr;
    engine::UILabel* price = labelPrice.Get();
    if (!colors || !price)
        return;
    // The comparison is strict: with a price of 500, owning exactly 500 counts as enough and 499
    // as a lack.
    const bool lack = GameInfo::GetCurrencyCount(CurrencyType::Gold) <
                      AbilityTable::GetPrice(abilityInfo->id, abilityInfo->level);
    price->SetColor(lack ? colors->lackGold : colors->abundanceGold);
}

bool UIPanelAbilityUpgrade::RefreshStatus() {
    if (!abilityInfo)
        return false;
    // The statuses are read fresh: the red-dot alarms that keep them current may not be listening.
    AbilityTable::UpdateAll();
    // Looked up again after the recomputation, so that the press is judged by the new values.
    // Callers may read status only after a true answer.
    status = AbilityTable::FindUpgradeStatus(abilityInfo->id);
    return static_cast<bool>(status);
}

void UIPanelAbilityUpgrade::Upgrade(std::string_view resultEvent) {
    // The completion captures the record and not the panel, so it can run after the panel is
    // closed or set up for another ability. The event name is captured as a view and must outlive
    // the request; the callers pass literals.
    AbilityInfoPtr ability = abilityInfo;
    ActionManager::instance().UpgradeAbility(
        upgradeType, ability, [ability, resultEvent] { ShowAbilityResult(resultEvent, ability); });
}

void UIPanelAbilityUpgrade::OnUpgradeLevel() {
    if (!RefreshStatus())
        return;
    // Three outcomes: the upgrade can be made now, the level can rise but something is lacking, or
    // the maximum is reached.
    if (status->isUpgradeLevel()) {
        Upgrade("AbilityLevel");
    } else if (status->isUpgradeableLevel) {
        // The material is checked before gold, so a player short of both is told about the
        // material first. Only the gold message offers a way on, to the store.
        if (!status->isAbundanceCombinableItem)
            Utility::ShowMessageBox(Text("ability_popup_title_1"), Text("ability_popup_message_1"),
                                    MessageBoxType::OK);
        else
            Utility::ShowMessageBox(Text("not_enough_gold_title"), Text("not_enough_gold_message"),
                                    MessageBoxType::OKCANCEL,
                                    [] { Utility::ShowCashStore(ProductType::Gold); });
    } else {
        MaximumBox("character_level");
    }
}

void UIPanelAbilityUpgrade::OnUpgradeGrade() {
    if (!RefreshStatus())
        return;
    // The same three outcomes as for the level, but a shortage has a single message, since no
    // second resource is told apart here.
    if (status->isUpgradeGrade())
        Upgrade("AbilityGrade");
    else if (status->isUpgradeableGrade)
        Utility::ShowMessageBox(Text("ability_popup_title_2"), Text("ability_popup_message_2"),
                                MessageBoxType::OK);
    else
        MaximumBox("character_grade");
}

void UIPanelAbilityUpgrade::OnBack() {
    if (UISystem* ui = UISystem::instance())
        ui->HidePanel(&transform());
}

// Binds the fields and messages by string, so a renamed member needs its string kept in step with
// the templates. Parts made at run time, such as combinableList and abilityItemButton, are not
// listed.
void RegisterAbilityScreens() {
    engine::RegisterComponent<UIButtonAbilityStats>("UIButtonAbilityStats")
        .Field("isClickable", &UIButtonAbilityStats::isClickable);
    // Derives straight from Component, so unlike the two panels below it inherits no panel base
    // fields.
    engine::RegisterComponent<UIPanelAbility>("UIPanelAbility")
        .Field("grid", &UIPanelAbility::grid)
        .Field("scroll", &UIPanelAbility::scroll);
    engine::RegisterComponent<UIPanelAbilityStatus>("UIPanelAbilityStatus")
        .Inherits<UIPanelBase>()
        .Field("buttons", &UIPanelAbilityStatus::buttons)
        .Field("buttonAbility", &UIPanelAbilityStatus::buttonAbility)
        .Field("labelName", &UIPanelAbilityStatus::labelName)
        .Field("labelGrade", &UIPanelAbilityStatus::labelGrade)
        .Field("labelLevel", &UIPanelAbilityStatus::labelLevel)
        .Field("labelDesc", &UIPanelAbilityStatus::labelDesc)
        .Field("levelUp", &UIPanelAbilityStatus::levelUp)
        .Field("gradeUp", &UIPanelAbilityStatus::gradeUp)
        .Message("OnLevelUp", &UIPanelAbilityStatus::OnLevelUp)
        .Message("OnGradeUp", &UIPanelAbilityStatus::OnGradeUp)
        .Message("OnBack", &UIPanelAbilityStatus::OnBack);
    engine::RegisterComponent<UIPanelAbilityUpgrade>("UIPanelAbilityUpgrade")
        .Inherits<UIPanelBase>()
        .Field("abilityButtonMain", &UIPanelAbilityUpgrade::abilityButtonMain)
        .Field("abilityButton", &UIPanelAbilityUpgrade::abilityButton)
        .Field("labelName", &UIPanelAbilityUpgrade::labelName)
        .Field("labelGrade", &UIPanelAbilityUpgrade::labelGrade)
        .Field("labelLevel", &UIPanelAbilityUpgrade::labelLevel)
        .Field("labelDesc", &UIPanelAbilityUpgrade::labelDesc)
        .Field("labelNextStat", &UIPanelAbilityUpgrade::labelNextStat)
        .Field("labelPrice", &UIPanelAbilityUpgrade::labelPrice)
        .Field("levelObj", &UIPanelAbilityUpgrade::levelObj)
        .Field("gradeObj", &UIPanelAbilityUpgrade::gradeObj)
        .Field("buttonOK", &UIPanelAbilityUpgrade::buttonOK)
        .Field("combinableGird", &UIPanelAbilityUpgrade::combinableGird)
        .Message("OnUpgradeLevel", &UIPanelAbilityUpgrade::OnUpgradeLevel)
        .Message("OnUpgradeGrade", &UIPanelAbilityUpgrade::OnUpgradeGrade)
        .Message("OnBack", &UIPanelAbilityUpgrade::OnBack);
}

} // namespace qorn
