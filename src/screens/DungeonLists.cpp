/*
 * Fills the field list, the dungeon list and the star gauge from the game tables and the player's
 * progress, and handles the taps on them. A tap on an open field shows the dungeon panel and hands
 * it the field's id; the panel passes that id to its slider and sets up a button for each dungeon.
 * Buttons are made on demand from templates and kept for reuse, so a rebuild hides the old ones
 * before showing those it needs. Dungeon and reward taps read their permission back from the
 * objects Setup showed or hid, so Setup has to come first.
 */
#include "screens/DungeonLists.h"

#include "data/GameData.h"
#include "engine/base/EventBus.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/text/Format.h"
#include "flow/SceneLoad.h"
#include "meta/ActionManager.h"
#include "state/GameInfo.h"
#include "ui/UISystem.h"
#include "ui/Utility.h"
#include "ui/UtilityLookup.h"

#include <string>

namespace qorn {

using UtilityLookup::Text;
using UtilityLookup::TextFormat;

namespace {

// The last threshold of a field's star rewards: the field's total.
int32_t FieldTotal(const FieldData& record) {
    // back() needs at least one value, so a field record has to list a threshold before it gets
    // here.
    return record.completeValues.back();
}

} // namespace

void LightStars(const std::vector<engine::Handle<engine::GameObject>>& stars, int32_t flag,
                const std::array<ClearRewardConditionType, 3>& order) {
    // With four stars, star 3 tests order[3 % 3], the same condition as star 0.
    for (std::size_t i = 0; i < stars.size(); ++i)
        screens::SetShown(stars[i], HasFlag(flag, static_cast<int32_t>(order[i % order.size()])));
}

// ---- field list ----

void UIButtonField::Setup(const FieldTable::FieldPtr& field) {
    // Stored even when null: OnFieldEnter tests it, so a button set up without a field ignores
    // taps instead of opening the previous one.
    fieldInfo = field;
    if (!field)
        return;
    if (spriteField)
        spriteField->SetSpriteName(Utility::GetFieldBackgroundSpriteName(field->id));
    screens::SetLabel(labelTitle, Utility::GetFieldName(field->id));
    FieldDataPtr record = GameData::instance().GetFieldData(field->id);
    // A missing record gives a total of 0, because FieldTotal needs a record to read.
    screens::SetLabel(labelStarCount, engine::Format("{0} / {1}", GameInfo::GetFieldStarCount(field->id),
                                                     record ? FieldTotal(*record) : 0));
    screens::SetShown(open, field->open);
    screens::SetShown(close, !field->open);
    // A closed field leaves the score label's text as it was; an open one shows a progress text
    // until it is cleared.
    if (field->open) {
        screens::SetLabel(labelBestScore, field->clear
                                              ? engine::ToText(GameInfo::GetFieldBestScore(field->id))
                                              : Text("difficulty_ progress"));
    }
}

void UIButtonField::OnFieldEnter() {
    if (!fieldInfo)
        return;
    if (!fieldInfo->open) {
        Utility::ShowFieldErrorMessage(fieldInfo->id);
        return;
    }
    // The panel is shown first because ShowPanel yields the object to set up; without a UI system
    // or a panel the tap does nothing.
    if (UISystem* ui = UISystem::instance())
        if (auto* list = ui->ShowPanel<UIPanelDungeonScroll>(UIPanelDungeonScroll::kName))
            list->Setup(fieldInfo->id);
}

void UIPanelFieldEnter::OnEnable() {
    UIPanelBase::OnEnable();
    if (FieldTable::fieldList.empty())
        return;
    // Hide the kept buttons first: if the table shrinks from six fields to four, buttons 4 and 5
    // stay hidden instead of showing old fields.
    for (const auto& button : buttonList)
        if (button)
            button->gameObject().SetActive(false);
    for (std::size_t i = 0; i < FieldTable::fieldList.size(); ++i) {
        // Makes just the shortfall: with 3 buttons and 5 fields, i = 3 and i = 4 add one each, so
        // index i is valid below.
        if (i >= buttonList.size()) {
            engine::GameObject* made =
                screens::MakeUnder(UIButtonField::kTemplate, grid ? &grid->transform() : nullptr);
            UIButtonField* button = made ? made->GetComponent<UIButtonField>() : nullptr;
            // Stop rather than skip: after a skipped step the next button would land at the wrong
            // index. The fields shown so far stay, and the label and grid are still updated.
            if (!button)
                break;
            buttonList.emplace_back(button);
        }
        if (UIButtonField* button = buttonList[i].Get()) {
            button->gameObject().SetActive(true);
            button->Setup(FieldTable::fieldList[i]);
        }
    }
    screens::SetLabel(labelDifficultyLevel, TextFormat("difficulty_level", Text("difficulty_normal")));
    screens::RepositionGrid(grid);
    if (scrollView)
        scrollView->ResetPosition();
}

// ---- dungeon list ----

void UIButtonDungeon::Setup(int32_t dungeonId, int32_t dungeonNumber, bool active) {
    id = dungeonId;
    screens::SetLabel(labelNumber, std::to_string(dungeonNumber));
    // The close object doubles as the lock state that OnClick reads back; a button without one
    // counts as open.
    screens::SetShown(close, !active);
    auto clear = GameInfo::GetDungeonClearInfo(dungeonId);
    // The order ties conditions to stars by position, so the objects in rewardGrades have to
    // follow it. A dungeon without a clear record passes an empty flag.
    LightStars(rewardGrades, clear ? clear->conditionFlag : 0,
               {ClearRewardConditionType::NormalClear, ClearRewardConditionType::ClearinOneMinute,
                ClearRewardConditionType::ClearinHpPercent});
    screens::RepositionGrid(rewardGrid);
}

void UIButtonDungeon::OnClick() {
    if (close && close->activeSelf()) {
        Utility::ShowMessageBox(Text("popup_title_1"), Text("popup_message_2"), MessageBoxType::OK);
        return;
    }
    // The id is captured by value, so the answer still concerns the dungeon that was asked about
    // if this button is set up for another one meanwhile. GameInfo::dungeonId is set before the
    // move so that the move starts with the new choice in place.
    Utility::ShowMessageBox(Text("move_checkpoint"), Text("move_checkpoint_msg"), MessageBoxType::YESNO,
                            [dungeon = id] {
                                GameInfo::dungeonId = dungeon;
                                SceneLoad::instance().MoveCheckpoint();
                            });
}

void UIPanelDungeonScroll::Setup(int32_t fieldId) {
    FieldDataPtr record = GameData::instance().GetFieldData(fieldId);
    FieldTable::FieldPtr field = FieldTable::FindFieldInfo(fieldId);
    // Checked before anything changes, so an id without a record or a table entry leaves the panel
    // on its current field.
    if (!record || !field)
        return;
    currentFieldId = fieldId;
    if (slider)
        slider->Setup(fieldId);
    screens::SetLabel(labelFieldName, Utility::GetFieldName(fieldId));
    // Only the way back is hidden at the end of the table; past the last field, OnNext answers
    // with a message.
    screens::SetShown(buttonPrev, !FieldTable::IsFirstField(fieldId));
    for (const auto& button : buttonList)
        if (button)
            button->gameObject().SetActive(false);
    // Locks run down the list as a chain: the first dungeon is open when the field is, and each
    // later one needs all those before it cleared. In an open field with just the first two
    // cleared, k = 0 to 2 are open and k = 3 onwards are locked. A closed field locks them all.
    bool active = field->open;
    int32_t dungeon = record->dungeonStartId;
    for (int32_t k = 0; k < field->dungeonMaxCount; ++k) {
        if (static_cast<std::size_t>(k) >= buttonList.size()) {
            // k % 2 alternates two templates: places 0, 2, 4 use the one ending in 0, and places
            // 1, 3, 5 the one ending in 1. Reuse keeps the pattern, since a button's place in the
            // list does not change.
            const std::string name = std::string(UIButtonDungeon::kTemplatePrefix) + std::to_string(k % 2);
            engine::GameObject* made = screens::MakeUnder(name, grid ? &grid->transform() : nullptr);
            UIButtonDungeon* button = made ? made->GetComponent<UIButtonDungeon>() : nullptr;
            // As in the field list, a failed button ends the loop so that k and the list index
            // stay equal.
            if (!button)
                break;
            made->SetName(engine::Format("{0}. {1}", k + 1, "Dungeon"));
            buttonList.emplace_back(button);
        }
        if (UIButtonDungeon* button = buttonList[static_cast<std::size_t>(k)].Get()) {
            button->gameObject().SetActive(true);
            // The id comes from following the next ids, while the number is computed: field 3 with
            // k = 4 gives 3 * 10 - 9 + 4 = 25. Numbers of neighbouring fields stay apart as long
            // as a field has at most ten dungeons.
            button->Setup(dungeon, DungeonNumber(fieldId, k), active);
        }
        // The order matters: the button above gets the state before this dungeon counts, and the
        // clear record is looked up before the id moves on. Both steps run even if the button's
        // handle is empty, so the chain is not broken.
        active = active && GameInfo::GetDungeonClearInfo(dungeon) != nullptr;
        dungeon = Utility::GetNextDungeonId(dungeon);
    }
    screens::RepositionGrid(grid);
}

void UIPanelDungeonScroll::OnPrev() {
    // The id stays 0 until a Setup succeeds, so before that there is no field to step from.
    if (currentFieldId <= 0)
        return;
    if (FieldTable::FieldPtr prev = FieldTable::GetPrevField(currentFieldId))
        Setup(prev->id);
}

void UIPanelDungeonScroll::OnNext() {
    if (currentFieldId <= 0)
        return;
    // A closed next field is shown too, with its dungeons locked; the message is for when there is
    // no next field.
    if (FieldTable::FieldPtr next = FieldTable::GetNextField(currentFieldId)) {
        Setup(next->id);
        return;
    }
    Utility::ShowMessageBox(Text("difficulty"), Text("update_ready"), MessageBoxType::OK);
}

void UIPanelDungeonScroll::OnFieldSelect() {
    if (UISystem* ui = UISystem::instance())
        ui->ShowPanel(UIPanelFieldEnter::kName);
}

// ---- star gauge and rewards ----

void UIFieldSlider::Setup(int32_t id) {
    // Kept because the "UpdateItem" event carries no id and has to refresh the same field.
    fieldId = id;
    UpdateItem();
}

void UIFieldSlider::UpdateItem() {
    auto reward = GameInfo::GetFieldRewardInfo(fieldId);
    const int32_t flag = reward ? reward->rewardFlag : 0;
    FieldDataPtr record = GameData::instance().GetFieldData(fieldId);
    if (!record)
        return;
    const int32_t stars = GameInfo::GetFieldStarCount(fieldId);
    const int32_t total = FieldTotal(*record);
    // The casts avoid integer division, which would give 0 for a count below the total: 12 of 30
    // stars fill 0.4. A total of 0 gives an empty gauge instead of a division by zero.
    if (spriteProgress)
        spriteProgress->SetFillAmount(total > 0 ? static_cast<float>(stars) / static_cast<float>(total)
                                                : 0.0f);
    screens::SetLabel(labelStarCount, engine::Format("{0}/{1}", stars, total));
    // Ends at the shorter of buttons and thresholds. The items are read with the same index, so
    // they need an entry for each threshold used.
    for (std::size_t i = 0; i < buttons.size() && i < record->completeValues.size(); ++i) {
        UIButtonFieldReward* button = buttons[i].Get();
        if (!button)
            continue;
        // Whether a reward is taken goes by the button's own type, but its threshold and item go
        // by position, so the two have to agree. With thresholds 10, 20 and 30, 20 stars and the
        // first reward taken, the first is closed, the second highlighted and the third neither.
        const bool taken = HasFlag(flag, static_cast<int32_t>(button->type));
        button->Setup(fieldId, record->completeValues[i], record->items[i], taken,
                      !taken && stars >= record->completeValues[i]);
    }
}

void UIFieldSlider::OnEnable() {
    // The lambda holds a bare this, so the listener must not outlive the component; OnDisable
    // removes it by the id kept here.
    listener_ = engine::EventBus::Global().AddListener<>("UpdateItem", [this] { UpdateItem(); });
}

void UIFieldSlider::OnDisable() {
    engine::EventBus::Global().RemoveListener(listener_);
    listener_ = {};
}

void UIButtonFieldReward::Awake() {
    // A slot that is already set is kept. With neither a slot nor a pivot to put one under, the
    // reward works without an item picture.
    if (!buttonItem && imagePivot)
        buttonItem = UIButtonItemBase::CreateButton<UIButtonItemData>(&imagePivot->transform(), 1.0f);
    // The slot covers most of the reward: a tap on it claims, as a tap beside it does.
    if (buttonItem)
        engine::UIEventDelegate::Add(buttonItem->callbackList,
                                     [self = engine::Handle<UIButtonFieldReward>(this)] {
                                         if (UIButtonFieldReward* reward = self.Get())
                                             reward->OnReward();
                                     });
}

void UIButtonFieldReward::Setup(int32_t id, int32_t completeValue, const ItemDataConstPtr& rewardData,
                                bool closeActive, bool isRewardable) {
    fieldId = id;
    screens::SetLabel(labelCompleteValue, std::to_string(completeValue));
    screens::SetShown(close, closeActive);
    screens::SetShown(highLight, isRewardable);
    // Without item data the slot keeps what it showed before.
    if (buttonItem && rewardData)
        buttonItem->Setup(*rewardData);
}

void UIButtonFieldReward::OnReward() {
    // Claiming goes by what Setup last showed, so a reward without a highLight object cannot be
    // claimed.
    if ((close && close->activeSelf()) || !highLight || !highLight->activeSelf())
        return;
    ActionManager::instance().OnRewardField(fieldId, type, [](const ItemInfoPtr& item) {
        // A null item brings no popup. The one-element array lives just until this call returns,
        // and so does the span over it.
        if (item) {
            const ItemInfoPtr one[] = {item};
            Utility::ShowRewardPopup(std::span<const ItemInfoPtr>(one));
        }
    });
}

void UIDungeonState::Setup(engine::Transform* target, int32_t id) {
    dungeonId = id;
    // A null target clears the follower's target instead of leaving it on the old object.
    if (UIFollowPosition* follow = followPosition.Get())
        follow->target = target ? &target->gameObject() : nullptr;
}

void UIDungeonState::SetToggle(bool on) {
    engine::UITweener* t = tween.Get();
    if (!t)
        return;
    // SetEnabled comes after PlayReverse, so when on is false it has the last word and the tween
    // ends disabled at its start.
    t->SetTweenFactor(0.0f);
    t->PlayReverse();
    t->SetEnabled(on);
    if (on)
        t->PlayForward();
}

void UIDungeonState::OnClick() {
    // Only Locked blocks the tap; the default state None broadcasts like the rest.
    if (state == DungeonState::Locked)
        return;
    engine::EventBus::Global().Broadcast<int>("DungeonChoice", dungeonId);
}

void UIDungeonSkipSlot::Setup(std::string_view sprtieName, std::string_view count) {
    // Each part is optional: a slot with just an icon or just a label fills the one it has.
    if (engine::UISprite* icon = spriteIcon.Get())
        icon->SetSpriteName(sprtieName);
    if (engine::UILabel* label = labelIcon.Get())
        label->SetText(count);
}

// The strings are the names by which templates and messages reach these members, so they have to
// stay the same when a member is renamed. The buttonList vectors and the reward's buttonItem are
// left out because the code here fills them at run time.
void RegisterDungeonListComponents() {
    engine::RegisterComponent<UIDungeonState>("UIDungeonState")
        .Field("labelScore", &UIDungeonState::labelScore)
        .Field("stateImage", &UIDungeonState::stateImage)
        .Field("followPosition", &UIDungeonState::followPosition)
        .Field("tween", &UIDungeonState::tween)
        .Field("col", &UIDungeonState::col)
        .Field("dungeonId", &UIDungeonState::dungeonId)
        .Field("state", &UIDungeonState::state)
        .Message("OnClick", &UIDungeonState::OnClick);
    engine::RegisterComponent<UIDungeonSkipSlot>("UIDungeonSkipSlot")
        .Field("spriteIcon", &UIDungeonSkipSlot::spriteIcon)
        .Field("labelIcon", &UIDungeonSkipSlot::labelIcon);
    engine::RegisterComponent<UIButtonField>("UIButtonField")
        .Field("spriteField", &UIButtonField::spriteField)
        .Field("labelTitle", &UIButtonField::labelTitle)
        .Field("labelBestScore", &UIButtonField::labelBestScore)
        .Field("labelStarCount", &UIButtonField::labelStarCount)
        .Field("open", &UIButtonField::open)
        .Field("close", &UIButtonField::close)
        .Message("OnFieldEnter", &UIButtonField::OnFieldEnter);
    engine::RegisterComponent<UIPanelFieldEnter>("UIPanelFieldEnter")
        .Inherits<UIPanelBase>()
        .Field("labelDifficultyLevel", &UIPanelFieldEnter::labelDifficultyLevel)
        .Field("scrollView", &UIPanelFieldEnter::scrollView)
        .Field("grid", &UIPanelFieldEnter::grid);
    engine::RegisterComponent<UIButtonFieldReward>("UIButtonFieldReward")
        .Field("clearType", &UIButtonFieldReward::type) // "type" names the component in a template
        .Field("labelCompleteValue", &UIButtonFieldReward::labelCompleteValue)
        .Field("imagePivot", &UIButtonFieldReward::imagePivot)
        .Field("close", &UIButtonFieldReward::close)
        .Field("highLight", &UIButtonFieldReward::highLight)
        .Message("OnReward", &UIButtonFieldReward::OnReward);
    engine::RegisterComponent<UIFieldSlider>("UIFieldSlider")
        .Field("spriteProgress", &UIFieldSlider::spriteProgress)
        .Field("labelStarCount", &UIFieldSlider::labelStarCount)
        .Field("buttons", &UIFieldSlider::buttons);
    engine::RegisterComponent<UIButtonDungeon>("UIButtonDungeon")
        .Field("close", &UIButtonDungeon::close)
        .Field("labelNumber", &UIButtonDungeon::labelNumber)
        .Field("rewardGrid", &UIButtonDungeon::rewardGrid)
        .Field("rewardGrades", &UIButtonDungeon::rewardGrades)
        .Message("OnClick", &UIButtonDungeon::OnClick);
    engine::RegisterComponent<UIPanelDungeonScroll>("UIPanelDungeonScroll")
        .Inherits<UIPanelBase>()
        .Field("labelFieldName", &UIPanelDungeonScroll::labelFieldName)
        .Field("buttonPrev", &UIPanelDungeonScroll::buttonPrev)
        .Field("buttonNext", &UIPanelDungeonScroll::buttonNext)
        .Field("slider", &UIPanelDungeonScroll::slider)
        .Field("grid", &UIPanelDungeonScroll::grid)
        .Message("Setup", &UIPanelDungeonScroll::Setup)
        .Message("OnPrev", &UIPanelDungeonScroll::OnPrev)
        .Message("OnNext", &UIPanelDungeonScroll::OnNext)
        .Message("OnFieldSelect", &UIPanelDungeonScroll::OnFieldSelect);
}

} // namespace qorn
